/*
 * Checks how the lock-on picks, keeps, switches and loses its target, and how the receiver ties
 * listeners to numbered entries. The lock-on tests turn each lock and unlock event into a line of
 * text and compare the list, so a missing or repeated event shows. The receiver tests bind by
 * index but raise by name, once through an animator state and once by a direct call.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/controller/AnimationEventReceiver.h"

using namespace engine;
using controller_test::Arena;

namespace {

struct LockOnRules : Arena {
    std::vector<std::string> events;
    void SetUp() override {
        BuildPlayer(false);
        lockOn->onLockOnTarget.Add(player, std::function<void(Transform&)>(
                                               [this](Transform& t) { events.push_back("lock " + t.gameObject().name()); }));
        // This event passes a pointer, which is null when the target has been destroyed, so a
        // listener must check it before use.
        lockOn->onUnLockOnTarget.Add(player, std::function<void(Transform*)>([this](Transform* t) {
                                                 events.push_back(t ? "unlock " + t->gameObject().name() : "unlock gone");
                                             }));
    }
};

TEST_F(LockOnRules, PicksTheNearestCandidateTheFilterAccepts) {
    // Has to come before the filter is set, because game is null until then.
    AttachGame();
    BuildEnemy("Near", {0, 0, 2});
    BuildEnemy("Middle", {0, 0, 3});
    BuildEnemy("Far", {0, 0, 4});
    // With the enemy at 2 m refused, the one at 3 m wins over the one at 4 m.
    game->acceptCandidate = [](GameObject& g) { return g.name() != "Near"; };
    lockOn->LockAndUpdate();
    EXPECT_EQ(events, std::vector<std::string>{"lock Middle"});
    lockOn->LockAndUpdate();  // a held target is kept
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(LockOnRules, OnlyTaggedVisibleCandidatesAreTaken) {
    // Both candidates fail, for different reasons: this one is hidden by the wall at 2 m, and the
    // nearer one at 3 m stands in the open but has the wrong tag.
    GameObject& hidden = BuildEnemy("Hidden", {0, 0, 4});
    GameObject& wall = Object("Wall");
    wall.transform().SetPosition({0, 1, 2});
    wall.AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    GameObject& friendly = BuildEnemy("Friend", {-3, 0, 0});
    friendly.SetTag("CompanionAI");
    lockOn->LockAndUpdate();
    EXPECT_TRUE(events.empty());
    // Locking stays on even though nothing was found, so this flag does not prove that there is a
    // target.
    EXPECT_TRUE(lockOn->isLocking());
    engine->Destroy(wall);
    Frames(1);
    // Locking is already on, but with no target held the call searches again.
    lockOn->LockAndUpdate();
    EXPECT_EQ(lockOn->currentTarget(), &hidden.transform());
}

TEST_F(LockOnRules, SwitchingRaisesTheLockAgainAndALostTargetUnlocks) {
    GameObject& a = BuildEnemy("A", {0, 0, 2});
    GameObject& b = BuildEnemy("B", {0, 0, 5});
    lockOn->SetTarget(b);  // not locking: nothing
    EXPECT_TRUE(events.empty());
    lockOn->LockAndUpdate();
    lockOn->SetTarget(b);
    // Setting the target already held raises nothing, so the list below has a single line for B.
    lockOn->SetTarget(b);
    engine->Destroy(b);
    // The loss is noticed while frames run. The lock does not move on to A by itself, as the three
    // events show.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"lock A", "lock B", "unlock gone"}));
    lockOn->LockAndUpdate();
    // A deactivated object still exists, so the unlock can name it, unlike the destroyed one
    // above.
    a.SetActive(false);
    Frames(1);
    lockOn->UnlockAndUpdate();
    EXPECT_EQ(events.back(), "unlock A");
    // The three earlier events plus one lock and one unlock of A: the explicit unlock and the
    // deactivation together raise a single event.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_FALSE(lockOn->isLocking());
}

// ---- the indexed animation-event receiver --------------------------------------------------------------------------

struct Receiver : testing_support::EngineTest {
    GameObject* enemy = nullptr;
    AnimationEventReceiver* receiver = nullptr;
    std::vector<std::string> heard;
    void SetUp() override {
        enemy = &Object("Enemy");
        receiver = enemy->AddComponent<AnimationEventReceiver>();
        // Valid indices run from 0 to 12.
        receiver->SetEntryCount(13);
    }
};

TEST_F(Receiver, BindingNamesTheEntryAndAddsTheListener) {
    EXPECT_TRUE(receiver->Bind(3, "AttackTrue", enemy, [&](const std::string& a) { heard.push_back("on " + a); }));
    // A second binding to the same index adds a listener and keeps the first.
    EXPECT_TRUE(receiver->Bind(3, "AttackTrue", enemy, [&](const std::string&) { heard.push_back("second"); }));
    EXPECT_TRUE(receiver->Bind(12, "FootHitBoxFalse", enemy, [&](const std::string&) { heard.push_back("foot"); }));
    EXPECT_EQ(receiver->entry(3)->name, "AttackTrue");
    EXPECT_EQ(receiver->entry(3)->listeners.Count(), 2u);

    // Raised by name from an animator state.
    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    AnimatorState swing = controller_test::State("Swing", 1);
    // Halfway through a state of length 1, so it is raised at about 0.5 s, before the run ends at
    // 0.6. The text "right" is what the listeners receive.
    swing.receiverEvents.push_back({"AttackTrue", "right", 0.5f, ReceiverEventTiming::AtTime});
    layer.states.push_back(swing);
    controller->layers.push_back(layer);
    enemy->AddComponent<Animator>()->SetController(controller);
    RunUntilTime(0.6);
    // Listeners of one entry are called in the order they were bound, and the one on entry 12
    // stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"on right", "second"}));
}

TEST_F(Receiver, AnIndexOutsideTheListIsLoggedAndBindsNothing) {
    LogCapture capture;
    // 13 is one past the last entry. Each refused call logs one error naming the event, and the
    // list does not grow to fit.
    EXPECT_FALSE(receiver->Bind(13, "SpawnSlash", enemy, [&](const std::string&) { heard.push_back("slash"); }));
    EXPECT_FALSE(receiver->Bind(-1, "SpawnSlash", enemy, [&](const std::string&) { heard.push_back("slash"); }));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains("SpawnSlash"));
    EXPECT_EQ(receiver->entryCount(), 13);
    // Raising the name afterwards shows that the refused listeners were not kept anywhere.
    receiver->OnAnimatorEvent("SpawnSlash", "");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
