/*
 * Follows a gate from its creation through contact and opening to its removal. A gate reads its
 * Lock and Opened keys when it is built, so the tests store them first; Touch then brings the
 * player into contact, which lets the prompt appear, and a tap on the button opens the gate.
 * Opening takes control from the player for a time, so those tests run the clock to just before
 * and just after the moment of release. Gates may destroy themselves along the way, and the tests
 * keep a Ref to ask whether one is still there.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Collider.h"
#include "tests/world/QuestFixture.h"

namespace {

using quest_testing::QuestTest;
using quest_testing::Vector3;
using engine::Prefs;

class Gates : public QuestTest {
protected:
    // The player, free to move, against the gate's box from the near side, facing it.
    void Touch(const GateOpenSystem& gate) {
        player->GetComponent<engine::Rigidbody>()->isKinematic = false;
        // The offsets add up to 0.56 units before the gate's position on z. The frames after it
        // give the physics steps time to report the contact.
        PutPlayer(gate.transform().position() - Vector3{0, 0, 0.25f + 0.3f + 0.01f});
        Face({0, 0, 1});
        Frames(3);
    }
    void StepBack() {
        PutPlayer({0, 0, -2});
        Frames(3);
    }
    // A gate that opens quickly destroys its prompt, so the canvas is tested for existence before
    // its state is read.
    static bool Prompted(const GateOpenSystem& gate) { return gate.Canvas && gate.Canvas->activeSelf(); }
    // The state the doors play or go to.
    static std::string State(const GateOpenSystem& gate) {
        const engine::Animator* animator = gate.GateAnimator.get();
        if (!animator) return "";
        // During a blend the state being entered is the one reported, so a test can name the
        // opening one frame after the press. A gate without an animator gives an empty name.
        return (animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : animator->GetCurrentAnimatorStateInfo(0))
            .name();
    }
};

struct CreationCase {
    const char* name;
    bool locked, key, remembered;
    int storedLock, storedOpened;  // -1: missing
    bool lockedAfter;
    int lockKeyAfter;  // -1: missing
    bool prompted;     // in contact and facing it
    bool quickOpened;
};

TEST_F(Gates, CreationFollowsTheStoredKeys) {
    // A locked gate without a Lock key stores 0, a stored 1 unlocks it, and a gate that was never
    // locked stores nothing. A key gate prompts even while locked, because its button is what asks
    // for the key. Opened at 1 leads to the quick opening only for a remembered gate; the last row
    // ignores it and starts closed.
    const CreationCase cases[] = {
        {"locked, never unlocked", true, false, true, -1, -1, true, 0, false, false},
        {"locked, unlocked on an earlier run", true, false, true, 1, -1, false, 1, true, false},
        {"unlocked", false, false, true, -1, -1, false, -1, true, false},
        {"key gate without its key", true, true, true, 0, -1, true, 0, true, false},
        {"opened before, remembered", true, false, true, 1, 1, false, 1, false, true},
        {"opened before, not remembered", false, false, false, -1, 1, false, -1, true, false},
    };
    int index = 0;
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "Gate" + std::to_string(index++);
        if (c.storedLock >= 0) Prefs::SetInt(name + "Lock", c.storedLock);
        if (c.storedOpened >= 0) Prefs::SetInt(name + "Opened", c.storedOpened);
        quest_scenes::GateLayout layout = AheadLayout(name);
        layout.locked = c.locked;
        layout.keyRequired = c.key;
        layout.remembered = c.remembered;
        engine::Transform& block = Object(name + "Block").transform();
        layout.block = &block;
        GateOpenSystem& gate = Gate(layout);
        engine::Ref<GateOpenSystem> alive = &gate;
        // The frame is the gate's parent and outlives it in the quick case, so it needs a handle
        // that does not go through the gate.
        engine::Ref<engine::GameObject> frame = gate.transform().parent()->gameObject();
        EXPECT_EQ(gate.Locked, c.lockedAfter);
        EXPECT_EQ(Prefs::GetInt(name + "Lock", -1), c.lockKeyAfter);
        if (c.quickOpened) {
            EXPECT_EQ(State(gate), GateOpenSystem::kOpenGateQuick);
            EXPECT_FALSE(bool(gate.Canvas)) << "the prompt goes at once";
            EXPECT_FALSE(frame->transform().IsChildOf(block));
            RunSeconds(0.19);
            EXPECT_TRUE(bool(alive));
            EXPECT_FALSE(frame->transform().IsChildOf(block));
            // 0.19 s and 0.03 s make 0.22 s, which brackets the gate's end at 0.2 s. The frame
            // must not move under its block before that.
            RunSeconds(0.03);
            EXPECT_FALSE(bool(alive)) << "the gate goes 0.2 s in";
            EXPECT_TRUE(frame->transform().IsChildOf(block)) << "after its frame went under its block";
        } else {
            EXPECT_TRUE(frame->transform().IsChildOf(block)) << "the frame goes under its block at the start";
            Touch(gate);
            // The contact counts for a locked gate too, so a missing prompt is due to the lock and
            // not to the distance.
            EXPECT_TRUE(gate.playerIsInRange);
            EXPECT_EQ(Prompted(gate), c.prompted);
            StepBack();
            EXPECT_FALSE(gate.playerIsInRange);
            EXPECT_FALSE(Prompted(gate));
            // Destroying the frame takes the gate below it along and clears the place for the next
            // case.
            engine::Destroy(frame.get());
            Frames(1);
        }
    }
}

struct OpeningCase {
    const char* name;
    bool big;
    bool interstitialAd;
};

TEST_F(Gates, BothOpeningsHoldThePlayerForThreeQuartersOfTheirSoundThenAskForAnInterstitial) {
    InterstitialsOn();
    const OpeningCase cases[] = {{"big", true, true}, {"small", false, true}, {"big, asking for no ad", true, false}};
    int index = 0;
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        quest_scenes::GateLayout layout = AheadLayout("Gate" + std::to_string(index++));
        layout.big = c.big;
        layout.interstitialAd = c.interstitialAd;
        layout.locked = false;
        GateOpenSystem& gate = Gate(layout);
        // Three quarters of 4 s are the 3 s checked below. The big gate keeps the clip it was
        // built with and is held to the same 3 s.
        gate.SmallGateOpenSound = engine::MakeAudioClip("SmallGateOpenSound", 4);
        int opened = 0;
        gate.OnGateOpened.Add(&gate, std::function<void()>([&] { ++opened; }));
        Touch(gate);
        ASSERT_TRUE(Prompted(gate));
        ASSERT_TRUE(Tap("InteractButton"));
        const double pressed = engine->clocks().time;
        // Read after the press, so that a request made by the tap itself would not be mistaken for
        // the one due at the end.
        const int asked = Interstitials();
        EXPECT_EQ(Prefs::GetInt(layout.name + "Opened"), 1);
        EXPECT_TRUE(gate.InteractButtonClicked);
        EXPECT_FALSE(Prompted(gate));
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(gate.GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_EQ(gate.GateOpenSoundAudioSource->clip->name, c.big ? "BigGateOpenSound" : "SmallGateOpenSound");
        Frames(1);
        EXPECT_EQ(State(gate), c.big ? GateOpenSystem::kOpenGate : GateOpenSystem::kOpenSmallGate);
        auto* capsule = player->GetComponent<engine::CapsuleCollider>();
        auto* body = player->GetComponent<engine::Rigidbody>();
        // The two openings hold the player differently: a big gate lets him walk forward without
        // sprinting, a small one freezes his body, capsule and movement input.
        const auto held = [&] {
            if (c.big) return motor->walkForwardOnly && input->sprintInput.enabled == false;
            return body->isKinematic && !capsule->enabled() && !input->horizontalInput.enabled;
        };
        EXPECT_TRUE(held());
        if (c.big) {
            EXPECT_TRUE(input->tpCamera->IsState(GateOpenSystem::kBigGateCamera));
        }
        // The time already spent since the press is taken off, so this stops at 2.96 s whatever
        // the frames before it took; 0.06 s more reach 3.02 s.
        RunSeconds(3 - 0.04 - (engine->clocks().time - pressed));
        EXPECT_TRUE(held()) << "still held just before 3 s";
        EXPECT_EQ(Interstitials(), asked);
        RunSeconds(0.06);
        EXPECT_FALSE(held()) << "control is back after 3 s";
        // One condition ending is enough to turn held false, so the walk, the capsule and the body
        // are each checked as well.
        EXPECT_FALSE(motor->walkForwardOnly);
        EXPECT_TRUE(capsule->enabled());
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(Interstitials(), asked + (c.interstitialAd ? 1 : 0));
        Frames(5);
        EXPECT_FALSE(Prompted(gate)) << "an opened gate never offers its button again";
        engine::Destroy(&gate.transform().parent()->gameObject());
        Frames(1);
    }
}

TEST_F(Gates, AKeyGateAsksForItsKeyAndNamesItWhenItOpens) {
    quest_scenes::GateLayout layout = AheadLayout("Renraku");
    layout.keyRequired = true;
    layout.big = false;
    GateOpenSystem& gate = Gate(layout);
    Touch(gate);
    ASSERT_TRUE(Prompted(gate)) << "a locked key gate offers its button";
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_TRUE(Shown(gate.MessageCanvas));
    // A press without the key must store nothing and leave the gate unclicked, or it could not be
    // pressed again once the key is there.
    EXPECT_EQ(Prefs::GetInt("RenrakuOpened", -1), -1);
    EXPECT_FALSE(gate.InteractButtonClicked);
    StepBack();
    EXPECT_FALSE(Shown(gate.MessageCanvas));

    // The key's grant stores the unlock.
    Prefs::SetInt("RenrakuLock", 1);
    Touch(gate);
    // The unlock was stored after the gate had been built as locked, so the gate has to look at
    // the store again for this press to open it.
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(0.2);
    // The two spaces between the name and the words are part of the expected text.
    EXPECT_EQ(Toasts("Renraku  Key Used"), 1);
    EXPECT_EQ(Prefs::GetInt("RenrakuOpened"), 1);
}

// A gate removed while it holds the player (its scene removes it in the middle of the opening) lets him go.
TEST_F(Gates, AGateRemovedWithThePlayerStillHeldLetsHimGoAtOnce) {
    quest_scenes::GateLayout layout = AheadLayout();
    layout.big = false;
    layout.locked = false;
    GateOpenSystem& gate = Gate(layout);
    Touch(gate);
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(0.5);
    // Makes sure that the hold is really on before the gate is removed; otherwise the checks after
    // it would prove nothing.
    ASSERT_FALSE(player->GetComponent<engine::CapsuleCollider>()->enabled());
    gate.ReEnableBoxCollider();  // a remembered gate removes itself here
    // After this single frame there is no gate left that could release the player later, so the
    // removal itself must undo every part of the hold.
    Frames(1);
    EXPECT_TRUE(player->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(input->horizontalInput.enabled);
}

TEST_F(Gates, ClosingQuicklyPutsTheDoorsBackAndABigGateGoes) {
    quest_scenes::GateLayout layout = AheadLayout();
    layout.locked = false;
    layout.remembered = false;
    GateOpenSystem& gate = Gate(layout);
    engine::Ref<GateOpenSystem> alive = &gate;
    // Taken before the door is turned by hand, which stands in for the opening animation that gets
    // no frames here.
    const engine::Quaternion closed = gate.LeftDoor->transform().rotation();
    gate.LeftDoor->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    gate.OnButtonClick();
    // Not remembered: the animation's end gives the gate its box back.
    gate.ReEnableBoxCollider();
    EXPECT_TRUE(gate.GetComponent<engine::BoxCollider>()->enabled());
    gate.CloseGateQuick();
    // The doors are back within the call itself; the gate's own removal is checked only after two
    // frames, through the Ref.
    EXPECT_EQ(gate.LeftDoor->transform().rotation(), closed);
    Frames(2);
    EXPECT_FALSE(bool(alive));
}

}  // namespace
