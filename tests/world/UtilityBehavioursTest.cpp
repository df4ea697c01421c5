/*
 * Checks the small scene behaviours one by one: timed removal, delayed and immediate event relays,
 * time scale, pulsing, ground snapping, parenting and motion. Objects are built through the
 * engine's Build step with their fields filled in, then frames or seconds are run and the outcome
 * is read from counters, transforms or components. Several tests set the global time scale, so
 * whether a wait runs in game time or in real time decides what they prove.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameFixture.h"
#include "platform/animation/Animator.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "world/Autodestroy.h"
#include "world/ChangeTimeScale.h"
#include "world/DisableOnAwake.h"
#include "world/EventsWithDelay.h"
#include "world/GetMeOutOfParent.h"
#include "world/GoForward.h"
#include "world/MakeMeChildOf.h"
#include "world/OnAwakeEvent.h"
#include "world/OnDisableEvent.h"
#include "world/OnEnableEvent.h"
#include "world/OnRendererEnableDisable.h"
#include "world/OnTrigger.h"
#include "world/OnTriggerExitScript.h"
#include "world/ScaleUp.h"
#include "world/ScaleUpDown.h"
#include "world/SelfDestruct.h"
#include "world/SetAnimatorSpeed.h"
#include "world/SetParent.h"
#include "world/SetTimeScale.h"
#include "world/SnapToGround.h"
#include "world/StopParticlesAfterSeconds.h"

namespace {

using engine::Vector3;

// The level designers' behaviours on objects of an empty scene, built as a scene would.
class Utilities : public game_testing::GameTest {
protected:
    void SetUp() override { engine->CreateScene("Test"); }
    // The fill function runs inside Build, so fields it sets after AddComponent are in place
    // before the component wakes. SetParent and DisableOnAwake, for instance, have already acted
    // when Make returns.
    engine::GameObject& Make(const std::string& name, const std::function<void(engine::GameObject&)>& fill) {
        engine::GameObject* made = nullptr;
        engine->Build([&] {
            made = &Object(name);
            fill(*made);
        });
        return *made;
    }
    // Gives a collider with the wanted tag, to be handed straight to the trigger methods without
    // any physics contact.
    engine::Collider& Tagged(const char* tag) {
        auto& body = Object(std::string(tag) + "Body");
        body.transform().SetPosition({100, 0, 0});  // out of every volume: the tests call the relays
        body.SetTag(tag);
        return *body.AddComponent<engine::SphereCollider>();
    }
};

TEST_F(Utilities, TimedRemovalsGoAtTheirTimeAndZeroKeeps) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> add;
        double goesAt;  // 0: stays
    };
    const Case cases[] = {
        {"Autodestroy", [](engine::GameObject& o) { o.AddComponent<Autodestroy>(); }, 4},
        {"SelfDestruct 2.5", [](engine::GameObject& o) { o.AddComponent<SelfDestruct>()->selfdestruct_in = 2.5f; }, 2.5},
        {"SelfDestruct 0", [](engine::GameObject& o) { o.AddComponent<SelfDestruct>()->selfdestruct_in = 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<engine::GameObject> object = &Make(c.name, c.add);
        // An object that should stay is watched for 10 seconds. The others are checked 0.05
        // seconds before and after their time, so Autodestroy must still be there at 3.95 and gone
        // at 4.05.
        const double until = c.goesAt ? c.goesAt : 10;
        RunSeconds(until - 0.05);
        EXPECT_TRUE(bool(object));
        RunSeconds(0.1);
        EXPECT_EQ(bool(object), c.goesAt == 0);
        // The kept object is destroyed by hand, and the frame after it lets the removal finish
        // before the next case.
        if (object) engine::Destroy(object.get());
        Frames(1);
    }
}

// Scaled delays stand still while the game does; real-time ones run on.
TEST_F(Utilities, RealTimeDelaysRunAtTimeScaleZeroScaledOnesWait) {
    int enabled = 0, delayed = 0, realDelayed = 0, triggered = 0;
    // Time stops before anything is built, so no scaled delay can gain even a frame.
    engine::Time::SetTimeScale(0);
    // Taken before the objects are made, so the real-time limits below count from no later than
    // their creation.
    const double made = engine->clocks().realtime;
    Make("OnEnable", [&](engine::GameObject& o) {
        auto* relay = o.AddComponent<OnEnableEvent>();
        // Nothing here asks for unscaled time, yet this relay is expected to fire while the game
        // stands still: its delay runs in real time without a flag.
        relay->Delay = 1;
        relay->OnEnableGameobject.Add(relay, std::function<void()>([&] { ++enabled; }));
    });
    Make("Delayed", [&](engine::GameObject& o) {
        auto* relay = o.AddComponent<EventsWithDelay>();
        relay->Delay = 1;
        relay->Event.Add(relay, std::function<void()>([&] { ++delayed; }));
    });
    Make("RealDelayed", [&](engine::GameObject& o) {
        auto* relay = o.AddComponent<EventsWithDelay>();
        relay->Delay = 1;
        relay->unScaledTime = true;
        relay->Event.Add(relay, std::function<void()>([&] { ++realDelayed; }));
    });
    OnTrigger* trigger = nullptr;
    Make("Trigger", [&](engine::GameObject& o) {
        o.AddComponent<engine::BoxCollider>();
        trigger = o.AddComponent<OnTrigger>();
        trigger->Delay = 1;
        trigger->OnPlayerEnter.Add(trigger, std::function<void()>([&] { ++triggered; }));
    });
    Frames(1);
    // The test added a plain box collider; OnTrigger itself has turned it into a trigger.
    EXPECT_TRUE(trigger->GetComponent<engine::BoxCollider>()->isTrigger);
    trigger->OnTriggerEnter(Tagged("Player"));
    // Both entries are made while time stands still. If tags were ignored, the counter would reach
    // 2 at the end.
    trigger->OnTriggerEnter(Tagged("Enemy"));
    RunUntilRealtime(made + 0.95);
    // One sum covers both real-time counters, as neither may have fired by 0.95 seconds.
    EXPECT_EQ(enabled + realDelayed, 0);
    RunUntilRealtime(made + 1.1);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(realDelayed, 1);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(triggered, 0);
    engine::Time::SetTimeScale(1);
    // The scaled delays have not advanced at all, so they need their whole second from here.
    RunSeconds(1.05);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(triggered, 1) << "the enemy's entry does not count";
}

// With RunOnEnable set, both the activation and the start raise the event. Start happens once in a
// component's life, so switching the object off and on later adds only one more.
TEST_F(Utilities, EventsWithDelayRunOnEnableIsRaisedTwiceAtCreation) {
    int raised = 0;
    engine::GameObject& object = Make("Twice", [&](engine::GameObject& o) {
        auto* relay = o.AddComponent<EventsWithDelay>();
        relay->RunOnEnable = true;
        relay->Event.Add(relay, std::function<void()>([&] { ++raised; }));
    });
    // The event is not expected at once: even with the delay left at its default, a short run
    // comes before the count.
    RunSeconds(0.1);
    EXPECT_EQ(raised, 2) << "its activation and its start";
    object.SetActive(false);
    object.SetActive(true);
    RunSeconds(0.1);
    EXPECT_EQ(raised, 3);
}

TEST_F(Utilities, RelaysRaiseAtCreationOnDisableOnExitAndOncePerRendererChange) {
    int awake = 0, disabled = 0, exited = 0, on = 0, off = 0;
    engine::GameObject& object = Make("Relays", [&](engine::GameObject& o) {
        auto* atAwake = o.AddComponent<OnAwakeEvent>();
        atAwake->OnAwakeGameobject.Add(atAwake, std::function<void()>([&] { ++awake; }));
        auto* atDisable = o.AddComponent<OnDisableEvent>();
        atDisable->OnDisableGameobject.Add(atDisable, std::function<void()>([&] { ++disabled; }));
        o.AddComponent<engine::BoxCollider>();
        auto* atExit = o.AddComponent<OnTriggerExitScript>();
        atExit->OnPlayerExit.Add(atExit, std::function<void()>([&] { ++exited; }));
        o.AddComponent<engine::Renderer>();
        auto* renderer = o.AddComponent<OnRendererEnableDisable>();
        renderer->OnRendererEnabled.Add(renderer, std::function<void()>([&] { ++on; }));
        renderer->OnRendererDisabled.Add(renderer, std::function<void()>([&] { ++off; }));
    });
    // Checked before any frame has run, so the event must come from waking, not from the first
    // update.
    EXPECT_EQ(awake, 1);
    Frames(2);
    EXPECT_EQ(on, 1) << "a renderer on at the start raises its event on the first frame";
    auto* renderer = object.GetComponent<engine::Renderer>();
    renderer->SetEnabled(false);
    // Several frames pass in each state, so a relay that fired on every frame instead of on a
    // change would push the counts past 2 and 1.
    Frames(3);
    renderer->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 1);
    object.GetComponent<OnTriggerExitScript>()->OnTriggerExit(Tagged("Player"));
    Frames(1);
    EXPECT_EQ(exited, 1);
    object.SetActive(false);
    EXPECT_EQ(disabled, 1);
}

TEST_F(Utilities, SetTimeScalePinsTheTimeScaleWhileItExists) {
    engine::GameObject& pin = Make("Pin", [](engine::GameObject& o) { o.AddComponent<SetTimeScale>()->timeScale = 0.5f; });
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The component must write its value again after others change it; a single write at the start
    // would leave the scale at 0 here.
    engine::Time::SetTimeScale(0);  // a pause
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The pin has to be gone first, or it would set 0.5 again over the next change.
    engine::Destroy(&pin);
    Frames(1);
    // The method is reached by name with a whole-number argument, the way a scene event would call
    // it.
    Make("Change", [](engine::GameObject& o) { o.AddComponent<ChangeTimeScale>(); })
        .SendMessage("SetTimeScale", engine::Arg(2));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

TEST_F(Utilities, ScaleUpDownPulsesInRealTimeAndPlayResetsIt) {
    engine::GameObject& object = Make("Pulse", [](engine::GameObject& o) {
        auto* pulse = o.AddComponent<ScaleUpDown>();
        pulse->OnStart = true;
        pulse->Speed = 2;
    });
    auto* pulse = object.GetComponent<ScaleUpDown>();
    engine::Time::SetTimeScale(0);
    Frames(20);
    // The scale is the starting 1 plus 1 + sin(2t), with t in unscaled seconds. It is 2 when the
    // sine is 0 and stays between 1 and 3, the limits checked for y.
    const float expected = 1 + 1 + std::sin(float(engine::Time::unscaledTime()) * 2);
    EXPECT_NEAR(object.transform().localScale().x, expected, 1e-4);
    EXPECT_GE(object.transform().localScale().y, 1);
    EXPECT_LE(object.transform().localScale().y, 3);
    pulse->Play(false);
    // Stopping sets the scale back within the call itself, with no frame in between.
    EXPECT_EQ(object.transform().localScale(), Vector3::One());
    Frames(5);
    EXPECT_EQ(object.transform().localScale(), Vector3::One()) << "stopped";
    pulse->Play(true);
    Frames(1);
    EXPECT_NE(object.transform().localScale(), Vector3::One());
}

TEST_F(Utilities, SnapToGroundDropsOntoTheDefaultLayerWithinFiftyUnits) {
    engine->Build([&] {
        auto& ground = Object("Ground");
        ground.transform().SetPosition({0, 0, 0});
        // The box is 1 high and centred on 0, so its top is at 0.5, where a snapped object must
        // land.
        ground.AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
    });
    struct Case {
        float height;
        float x;
        float landsAt;  // the height after; NAN: unmoved
    };
    // From 20 the ground is in reach; from 60 its top is 59.5 away, beyond the fifty units; at x =
    // 30 the object is past the ground's edge at 5.
    for (const Case c : {Case{20, 0, 0.5f}, Case{60, 0, 60}, Case{20, 30, 20}}) {
        SCOPED_TRACE(c.height);
        engine::GameObject& object = Make("Snapped", [](engine::GameObject& o) { o.AddComponent<SnapToGround>(); });
        // The object is moved after it is made but before its first frame, which works because the
        // snap waits for that frame.
        object.transform().SetPosition({c.x, c.height, 0});
        Frames(1);
        EXPECT_NEAR(object.transform().position().y, c.landsAt, 1e-4);
        // The component removes itself once it has landed and stays on when it found no ground. An
        // unmoved case is one where landsAt equals height.
        EXPECT_EQ(object.GetComponent<SnapToGround>() == nullptr, c.landsAt != c.height);
        engine::Destroy(&object);
        Frames(1);
    }
}

TEST_F(Utilities, ParentingMotionAndTheSmallSetters) {
    engine::GameObject& parent = Make("Parent", [](engine::GameObject& o) { o.transform().SetPosition({5, 0, 0}); });
    engine::GameObject& child = Make("Child", [&](engine::GameObject& o) {
        o.transform().SetPosition({1, 2, 3});
        o.AddComponent<SetParent>()->Parent = &parent.transform();
    });
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    // With the parent at x = 5, keeping the world position means the child's local x becomes -4.
    EXPECT_EQ(child.transform().position(), (Vector3{1, 2, 3})) << "the world position kept";
    Frames(1);
    // SetParent is needed only once and is gone after a frame.
    EXPECT_EQ(child.GetComponent<SetParent>(), nullptr);
    engine::GameObject& other = Make("Other", [&](engine::GameObject& o) { o.AddComponent<MakeMeChildOf>()->ParentObject = &parent.transform(); });
    EXPECT_EQ(other.transform().parent(), &parent.transform());

    engine::GameObject& leaving = Make("Leaving", [&](engine::GameObject& o) {
        o.transform().SetParent(&parent.transform());
        // Left under the parent at first, the object must move to the scene's root after one
        // second, not before.
        o.AddComponent<GetMeOutOfParent>()->delay = 1;
    });
    RunSeconds(0.95);
    EXPECT_EQ(leaving.transform().parent(), &parent.transform());
    RunSeconds(0.1);
    EXPECT_EQ(leaving.transform().parent(), nullptr);

    engine::GameObject& mover = Make("Mover", [](engine::GameObject& o) {
        // A turn of 90 degrees about y points forward along +x, so one second at speed 3 ends near
        // x = 3.
        o.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        o.AddComponent<GoForward>()->speed = 3;
        o.AddComponent<ScaleUp>();
        o.AddComponent<engine::Animator>();
        o.AddComponent<SetAnimatorSpeed>()->Speed = 0.5f;
        o.AddComponent<engine::ParticleSystem>();
        o.AddComponent<StopParticlesAfterSeconds>()->delay = 0.5f;
    });
    const float startScale = mover.transform().localScale().x;
    RunSeconds(1);
    EXPECT_NEAR(mover.transform().position().x, 3, 0.1f);
    // Growth compounds: at 60 frames a second it is (1 + 1/60) to the power 60, about 2.7 times.
    // Steady growth by the starting size would only double it.
    EXPECT_GT(mover.transform().localScale().x, startScale * 2.5f) << "grows by itself times the frame time";
    EXPECT_FLOAT_EQ(mover.GetComponent<engine::Animator>()->speed, 0.5f);
    // The particles were to stop after 0.5 seconds, half way through the run.
    EXPECT_FALSE(mover.GetComponent<engine::ParticleSystem>()->isPlaying());

    engine::GameObject& hidden = Make("Hidden", [](engine::GameObject& o) { o.AddComponent<DisableOnAwake>(); });
    EXPECT_FALSE(hidden.activeSelf());
}

}  // namespace
