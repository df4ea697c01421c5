/*
 * Plays the bell tree and the path barriers through simulated time and checks the state they
 * reach. The tree tests store their preferences first, then load the scene with the arena, and
 * move the player or start the fight after that, since the scene starts from what is stored.
 * Delays are bracketed by one check shortly before the moment and one shortly after. The barrier
 * tests run without the arena: they build a bare object with a renderer and follow its opacity.
 */
#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/CallerTree.h"
#include "bosses/DestroyBlockedPath.h"
#include "platform/audio/Audio.h"
#include "platform/device/Analytics.h"
#include "platform/effects/Effects.h"

namespace boss_testing {
namespace {

// The arena of "CreekGarden" with a hunter waiting, so its bell tree stands (at (2.5, 0, 18), 3 m reach).
class BellTree : public BossFight {
protected:
    // Stored before the scene loads, so the arena finds a two-entry order already there: 2 in
    // place 0 and 1 in place 1.
    BellTree() {
        Prefs::SetInt("TutorialDone", 1);
        Prefs::SetInt("randomizedTotalLevel1BossesListCount", 2);
        Prefs::SetInt(BattleGround::OrderKey(0), 2);
        Prefs::SetInt(BattleGround::OrderKey(1), 1);
    }
    // Fetches the tree again on each call, because a test may load the scene twice and the pointer
    // from the first load would then be stale. The player is made immortal so that a hunter's
    // blows cannot end the test.
    void EnterArena() {
        Enter(true);
        motor->isImmortal = true;
        tree = engine->Find("CallerTree")->GetComponent<CallerTree>();
        ASSERT_NE(tree, nullptr);
        // Its delayed start has run.
        RunSeconds(0.2);
    }
    // Stands the player 2.5 m from the tree, inside its reach, and waits until the arena has
    // started the fight.
    void StartFight() {
        MovePlayer({0, 0, 18});
        RunSeconds(1.6);
    }
    engine::Color Leaves() { return tree->renderer->materials[1]->GetColor(CallerTree::kEmissionColor); }
    engine::GameObject& Button() { return *tree->InteractButton; }
    CallerTree* tree = nullptr;
};

// At exactly 5 m nothing changes in either direction: the tree put to sleep at 5.1 m stays asleep
// at 5 m and wakes at 4.9 m. The leaves fade over one second, and the trail emits while they are
// dark.
TEST_F(BellTree, ItSleepsBeyondFiveMetresAndWakesWithinButNotAtFive) {
    EnterArena();
    const engine::Color awake = tree->originalColor;
    const Vector3 at = tree->transform().position();
    MovePlayer(at + Vector3{0, 0, -5.1f});
    Frames(1);
    EXPECT_TRUE(tree->TreeDisabled);
    RunSeconds(1.05);
    EXPECT_EQ(Leaves(), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(tree->trail->emitting());
    MovePlayer(at + Vector3{0, 0, -5});
    RunSeconds(0.5);
    EXPECT_TRUE(tree->TreeDisabled);
    MovePlayer(at + Vector3{0, 0, -4.9f});
    Frames(1);
    EXPECT_TRUE(tree->TreeEnabled);
    RunSeconds(0.5);
    // Halfway through the one-second fade; the tolerance allows for a few frames.
    EXPECT_NEAR(Leaves().g, 0.5f * awake.g, 0.05f);
    RunSeconds(0.55);
    EXPECT_EQ(Leaves(), awake);
    EXPECT_FALSE(tree->trail->emitting());
}

// Entering counts, not being inside: a player already in reach when the fight starts gets no
// button until he has left and come back. The inner point is 2.3 m from the tree on x and 2 m on
// z, the outer one 10 m away on z.
TEST_F(BellTree, ItsButtonComesOnlyToAPlayerWhoEntersDuringTheFight) {
    EnterArena();
    // The arena starts no fight here: the test says when it is on.
    BattleGround::instance->shouldBlockPathsOnTrigger = false;
    // Inside the tree's reach before the fight: nothing, even once the fight has started.
    MovePlayer({4.8f, 0, 16});
    Frames(2);
    EXPECT_FALSE(tree->PlayerIsInRange);
    BattleGround::instance->FightStarted = true;
    RunSeconds(0.5);
    EXPECT_FALSE(tree->Canvas->activeSelf());
    // Out and in again while it is on.
    MovePlayer({4.8f, 0, 8});
    // The exit has to be noticed before the player returns, or there would be no new entry.
    Frames(2);
    MovePlayer({4.8f, 0, 16});
    Frames(2);
    EXPECT_TRUE(tree->PlayerIsInRange);
    EXPECT_TRUE(tree->Canvas->activeSelf());
    MovePlayer({4.8f, 0, 8});
    Frames(2);
    EXPECT_FALSE(tree->Canvas->activeSelf());
}

TEST_F(BellTree, TheFirstRingIsFreeAndTheFriendComesASecondLater) {
    Prefs::SetInt("DivineChings", 0);
    EnterArena();
    StartFight();
    ASSERT_TRUE(BattleGround::instance->FightStarted);
    // The button's first child is hidden while the ring is free and shown once the first use is
    // stored.
    EXPECT_FALSE(Button().transform().GetChild(0)->gameObject().activeSelf());
    tree->OnInteractButtonClick();
    EXPECT_EQ(Prefs::GetInt("UsingCallerTreeFirstTime"), 1);
    EXPECT_TRUE(Button().transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("DivineChings"), 0);
    EXPECT_FALSE(Button().activeSelf());
    EXPECT_TRUE(tree->BellAudioSource->isPlaying());
    int clicked = 0;
    for (const auto& event : engine::Analytics::Events()) clicked += event.name == "Caller Tree Clicked";
    EXPECT_EQ(clicked, 1);
    // 0.95 s and then 1.05 s after the ring: the friend's one-second delay lies between the two
    // checks.
    RunSeconds(0.95);
    EXPECT_FALSE(BattleGround::instance->companionHunter);
    RunSeconds(0.1);
    ASSERT_TRUE(BattleGround::instance->companionHunter);
    EXPECT_EQ(BattleGround::instance->companionHunter->tag(), "CompanionAI");
    // Rung, it went dark and was stripped.
    RunSeconds(0.2);
    EXPECT_EQ(engine->Find("CallerTree")->GetComponent<CallerTree>(), nullptr);
    EXPECT_EQ(Count("Fog"), 0);
    EXPECT_EQ(Count("FireFlies"), 0);
    EXPECT_EQ(engine->Find("CallerTree")->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(BellTree, LaterRingsCostADivineChingAndNothingHappensWithoutOne) {
    Prefs::SetInt("UsingCallerTreeFirstTime", 1);
    Prefs::SetInt("DivineChings", 0);
    EnterArena();
    StartFight();
    EXPECT_TRUE(Button().transform().GetChild(0)->gameObject().activeSelf());
    tree->OnInteractButtonClick();
    EXPECT_FALSE(tree->InteractButtonClicked);
    EXPECT_TRUE(Button().activeSelf());
    // Longer than the friend's one-second delay, so a late arrival would be caught too.
    RunSeconds(1.2);
    EXPECT_FALSE(BattleGround::instance->companionHunter);

    // The scene loaded anew: the tree is whole, and the ring costs the last Ching.
    Prefs::SetInt("DivineChings", 1);
    EnterArena();
    StartFight();
    tree->OnInteractButtonClick();
    EXPECT_TRUE(tree->InteractButtonClicked);
    EXPECT_EQ(Prefs::GetInt("DivineChings"), 0);
    RunSeconds(1.05);
    EXPECT_TRUE(BattleGround::instance->companionHunter);
}

// ---- path barriers ----------------------------------------------------------------------------------------------

class PathBarrier : public BossFight {
protected:
    // The object is switched off before the component is added, so a barrier made with `shown`
    // false has never been active, and one made with true becomes active with its renderer already
    // in place.
    DestroyBlockedPath& Barrier(bool shown) {
        auto& object = Object("Barrier");
        object.AddComponent<engine::Renderer>();
        object.SetActive(false);
        auto* path = object.AddComponent<DestroyBlockedPath>();
        if (shown) object.SetActive(true);
        return *path;
    }
    static float Opacity(DestroyBlockedPath& path) {
        return path.GetComponent<engine::Renderer>()->material().GetFloat("_Opacity");
    }
};

TEST_F(PathBarrier, ItFadesInWhenShownAndOutBeforeItGoes) {
    Enter();
    DestroyBlockedPath& path = Barrier(true);
    EXPECT_FLOAT_EQ(Opacity(path), 0);
    RunSeconds(1);
    EXPECT_NEAR(Opacity(path), 0.5f, 0.02f);
    RunSeconds(0.93);
    // A straight two-second ramp would stand at 0.965 after 1.93 s, so the fade jumps to full
    // opacity shortly before its end.
    EXPECT_FLOAT_EQ(Opacity(path), 1);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(path.resultTime, 0);

    path.DisableMe();
    RunSeconds(1);
    EXPECT_NEAR(Opacity(path), 0.5f, 0.02f);
    EXPECT_TRUE(path.gameObject().activeSelf());
    RunSeconds(1.05);
    EXPECT_FALSE(path.gameObject().activeSelf());
    // Count includes inactive objects, so 1 means that DisableMe switched the barrier off without
    // destroying it.
    EXPECT_EQ(Count("Barrier"), 1);

    path.DestroyMe();
    RunSeconds(2.1);
    EXPECT_EQ(Count("Barrier"), 0);
}

TEST_F(PathBarrier, AHiddenOneFadesInAndOutTogetherAndUnderAHiddenParentGoesAtOnce) {
    Enter();
    DestroyBlockedPath& path = Barrier(false);
    path.DisableMe();
    // DisableMe has to activate a hidden barrier first, so it is visible for the length of its
    // fade and then goes off again.
    EXPECT_TRUE(path.gameObject().activeSelf());
    RunSeconds(2.1);
    EXPECT_FALSE(path.gameObject().activeSelf());

    auto& parent = Object("Hidden");
    DestroyBlockedPath& inside = Barrier(true);
    inside.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    inside.DestroyMe();
    Frames(1);
    // The one left is the first barrier, merely disabled. The one under the hidden parent cannot
    // become active to fade, so it is gone after a single frame.
    EXPECT_EQ(Count("Barrier"), 1);
}

}  // namespace
}  // namespace boss_testing
