/*
 * Drives an Animator through engine frames and checks its states, transitions, events, parameters,
 * root motion and bone lookup. A test builds a controller in memory, attaches it to a new object
 * and then alternates between requests (Play, SetTrigger, CrossFade) and steps, because a request
 * shows in the states only after the next animation step. Handlers write to one global log, which
 * Take empties and returns, so each check covers what came since the previous Take. The fixture
 * clears that log before each test. Expected values often lag by one frame, since the first step
 * only starts a state at time 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "support/AnimatorStates.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::State;

namespace {

// Shared by all Recorders, so it also keeps the order of calls across components and objects.
std::vector<std::string> g_log;

// Hears clip events by name and receiver events, writing them with the scaled or unscaled time they came at.
class Recorder : public Component, public AnimationEventSink {
    KIRUE_ENTRY_POINTS(Recorder, Component)
public:
    // Goes before receiver events but not before clip events, so two Recorders on one object can
    // be told apart only in the former.
    std::string prefix;
    void Hit() { Write("Hit"); }
    // The number is the third field of the clip event: Run's {0.6f, "Footstep", 2} is logged as
    // "Footstep 2".
    void Footstep(int foot) { Write(Str("Footstep ", foot)); }
    void Begin() { Write("Begin"); }
    void End() { Write("End"); }
    void OnAnimatorEvent(std::string_view event, std::string_view argument) override {
        Write(Str(prefix, "receiver ", event, " ", argument));
    }

private:
    void Write(const std::string& text) { g_log.push_back(text); }
};
KIRUE_ENTRIES(Recorder, KIRUE_ENTRY(Recorder, Hit), KIRUE_ENTRY(Recorder, Footstep), KIRUE_ENTRY(Recorder, Begin),
              KIRUE_ENTRY(Recorder, End))

class Probe : public Component {
    KIRUE_ENTRY_POINTS(Probe, Component)
public:
    // Engine time at each call, which lets a test work out the frame an event came in; g_log holds
    // no times.
    std::vector<double> at;
    void Hit() { at.push_back(Engine::Current().clocks().time); }
};
KIRUE_ENTRIES(Probe, KIRUE_ENTRY(Probe, Hit))

class Stopper : public Component {
    KIRUE_ENTRY_POINTS(Stopper, Component)
public:
    // Switches off the very Animator whose event is being handled, so it needs one on its own
    // object.
    void Hit() { GetComponent<Animator>()->SetEnabled(false); }
};
KIRUE_ENTRIES(Stopper, KIRUE_ENTRY(Stopper, Hit))

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// An empty from stands for any state, as in Hero's upper layer. With no conditions the caller has
// to set an exit time, as Hero does for the way back to Idle.
AnimatorTransition When(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                        float duration = 0.25f) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

AnimatorCondition If(std::string parameter, Mode mode = Mode::If) { return {std::move(parameter), mode, 0}; }

// Base Layer: Idle (loop, 1 s, tagged Locomotion) -> "Attack 1" (1 s, tagged Attack and StrongAttack, Hit at 0.5)
// on the trigger Attack over 0.25 s; back to Idle at exit time 0.9 over 0.1 s. Run (0.8 s, loop, footsteps at 0.2
// and 0.6 s, root motion 2 m/s) while the bool Move holds.
// Upper Body (weight 0.5): Empty -> "Melee Attack" (tagged Attack, EntryAttack) from any state on the trigger Melee.
std::shared_ptr<AnimatorController> Hero() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Hero";
    // Only the first element names std::pair: it fixes the element type of the list, and the
    // braced ones after it are converted to that type.
    for (auto [name, type] : {std::pair{"Attack", Type::Trigger}, {"Melee", Type::Trigger}, {"Move", Type::Bool},
                              {"Speed", Type::Float}, {"WeaponType", Type::Int}}) {
        AnimatorParameter p;
        p.name = name;
        p.type = type;
        c->parameters.push_back(p);
    }
    AnimatorLayer base;
    base.name = "Base Layer";
    base.states.push_back(State("Idle", 1, {"Locomotion"}, true));
    AnimatorState attack = State("Attack 1", 1, {"Attack", "StrongAttack"});
    attack.events = {{0.5f, "Hit", {}}};
    // Wrapped in std::string because the reader uses std::any_cast<std::string>, which would throw
    // on a stored string literal.
    attack.data = std::string("window 0.3-0.6");
    base.states.push_back(attack);
    AnimatorState run = State("Run", 0.8f, {}, true);
    run.events = {{0.2f, "Footstep", 1}, {0.6f, "Footstep", 2}};
    run.rootMotionSpeed = 2;
    base.states.push_back(run);
    // Has to stand before the Move transition out of Idle: when both conditions hold, the one
    // listed first is taken, and the test of pending triggers relies on that.
    base.transitions.push_back(When("Idle", "Attack 1", {If("Attack")}));
    AnimatorTransition back = When("Attack 1", "Idle", {}, 0.1f);
    // The exit time alone starts this transition. It is a fraction of the clip, here 0.9 of 1 s,
    // so the 0.1 s blend ends just as the clip does.
    back.hasExitTime = true;
    back.exitTime = 0.9f;
    base.transitions.push_back(back);
    // Duration 0 switches within one step, so Run is current at once and no transition can be
    // observed.
    base.transitions.push_back(When("Idle", "Run", {If("Move")}, 0));
    base.transitions.push_back(When("Run", "Idle", {If("Move", Mode::IfNot)}, 0));
    AnimatorLayer upper;
    upper.name = "Upper Body";
    upper.defaultWeight = 0.5f;
    upper.states.push_back(State("Empty", 1));
    upper.states.push_back(State("Melee Attack", 0.6f, {"Attack", "EntryAttack"}));
    upper.transitions.push_back(When("", "Melee Attack", {If("Melee")}, 0.2f));
    c->layers = {base, upper};
    return c;
}

// The order of the states matters: the layer starts in the first one.
AnimatorLayer OneLayer(std::vector<AnimatorState> states) {
    AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.states = std::move(states);
    return layer;
}

// One state of the given length with a Hit event at each of the given times.
std::shared_ptr<AnimatorController> Single(float length, bool loop, std::vector<float> hits) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Single";
    AnimatorState s = State("Clip", length, {}, loop);
    // Times are seconds into the clip, not fractions: with a length of 0.1 and a hit at 0.05 the
    // event sits in the middle.
    for (float t : hits) s.events.push_back({t, "Hit", {}});
    c->layers = {OneLayer({s})};
    return c;
}

struct Animators : EngineTest {
    Animators() { g_log.clear(); }
    // The Animator has not run when this returns. Its default states start at the next step, so
    // most tests step before they read a state.
    Animator& Make(std::shared_ptr<const AnimatorController> controller, const std::string& name = "Hero") {
        GameObject& o = Object(name);
        o.AddComponent<Recorder>();
        auto* a = o.AddComponent<Animator>();
        a->SetController(std::move(controller));
        return *a;
    }
    // Runs whole frames and may overshoot: 1 s at 0.03 s takes 34 frames and ends at 1.02 s. It
    // measures unscaled time because the scaled clock stands still at time scale 0, and the loop
    // would then never end.
    void Seconds(double s, double dt = 1.0 / 60) {
        // The 1e-9 absorbs rounding. Without it, twelve frames of 1/60 s that add up to slightly
        // less than 0.2 s would be followed by a thirteenth.
        const double end = engine->clocks().unscaledTime + s - 1e-9;
        while (engine->clocks().unscaledTime < end) engine->Step(dt);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(g_log);
        return out;
    }
    using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(Animators, AStateWithTwoTagsReadsAsBothOnItsLayerFromTheFrameItsTransitionStarts) {
    Animator& a = Make(Hero());
    engine->Step();
    a.SetTrigger("Melee");
    engine->Step();
    ASSERT_TRUE(a.IsInTransition(1));
    AnimatorStateInfo next = a.GetNextAnimatorStateInfo(1);
    EXPECT_TRUE(next.IsName("Melee Attack"));
    // A state answers to its bare name and to the name with its layer in front.
    EXPECT_TRUE(next.IsName("Upper Body.Melee Attack"));
    EXPECT_TRUE(next.IsTag("Attack"));
    EXPECT_TRUE(next.IsTag("EntryAttack"));
    // StrongAttack belongs to "Attack 1" on the base layer; sharing the tag Attack must not bring
    // it along.
    EXPECT_FALSE(next.IsTag("StrongAttack"));
    // The source stays the current state until the transition ends; the base layer is untouched.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Empty"));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).valid());
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Locomotion"));
    // Twelve frames, exactly the 0.2 s of the Melee transition.
    Seconds(0.2);
    EXPECT_FALSE(a.IsInTransition(1));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsTag("Attack"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsTag("EntryAttack"));
}

TEST_F(Animators, ATriggerTransitionLastsItsDurationAndConsumesTheTrigger) {
    Animator& a = Make(Hero());
    engine->Step();
    a.SetTrigger("Attack");
    engine->Step();  // the transition starts in this frame's animation step
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Locomotion"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsTag("StrongAttack"));
    EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime(), 0, 1e-6f);
    engine->RunFrames(14);  // 14/60 s: not yet 0.25 s
    EXPECT_TRUE(a.IsInTransition(0));
    engine->Step();  // 15/60 s = 0.25 s
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Attack 1"));
    // The target has been playing throughout the blend, so it becomes current a quarter of the way
    // through its 1 s clip and not at its start.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.25f, 1e-4f);
    // Consumed: back in Idle nothing leads on.
    a.Play("Idle");
    engine->RunFrames(3);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(Animators, ATriggerStaysPendingUntilATransitionTakesItOrItIsReset) {
    Animator& a = Make(Hero());
    // Set before the first step, so Idle is started and left for Run within that one step.
    a.SetBool("Move", true);
    engine->Step();
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a.SetTrigger("Attack");  // Run has no transition on it
    Seconds(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a.Play("Idle");
    engine->Step();
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Attack 1"));  // tried before Idle's way back to Run

    a.Play("Run");
    engine->Step();
    a.SetTrigger("Attack");
    a.ResetTrigger("Attack");
    a.Play("Idle");
    engine->Step();
    // Play did start Idle in this step, but with the trigger withdrawn only Move holds, and its
    // transition of no duration leads straight back to Run.
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(Animators, CrossFadeInFixedTimeWithAStartOffset) {
    Animator& a = Make(Hero());
    engine->Step();
    Take();
    a.SetBool("Move", true);  // so that Run, once current, stays
    a.CrossFadeInFixedTime("Run", 0.5f, 0, 0.3f);
    EXPECT_FALSE(a.IsInTransition(0));  // requests take effect at the next animation step
    engine->Step();
    ASSERT_TRUE(a.IsInTransition(0));
    // The offset is in seconds here, so it is divided by Run's length: 0.3 / 0.8 = 0.375.
    EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime(), 0.3f / 0.8f, 1e-5f);
    engine->Step();
    EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime(), (0.3f + 1 / 60.0f) / 0.8f, 1e-5f);
    // Run has then played to 0.3 + 31/60 = 0.82 s. That is past its loop point at 0.8 s but short
    // of the next footstep, due at 1.0 s, so the log checked below holds one line.
    Seconds(0.5);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // Started 0.3 s in: the footstep at 0.2 s is behind it, the one at 0.6 s has come.
    EXPECT_EQ(Take(), (Lines{"Footstep 2"}));

    // In normalised terms the duration is a fraction of the current state's length (Run: 0.8 s).
    a.CrossFade("Attack 1", 0.5f, 0, 0.25f);
    engine->Step();
    EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime(), 0.25f, 1e-5f);
    // The blend lasts 0.5 x 0.8 = 0.4 s. This takes 23 frames and reaches 0.383 s; the 2 frames of
    // the next call reach 0.417 s.
    Seconds(0.38);
    EXPECT_TRUE(a.IsInTransition(0));
    Seconds(0.02);
    EXPECT_FALSE(a.IsInTransition(0));
}

TEST_F(Animators, AClipEventFiresExactlyOnceWhenCrossedAtAnyFrameRate) {
    // All but 0.07 divide 0.5 s evenly, which puts the events on the boundary between two frames,
    // where they could be missed or fired twice. At 0.07 the middle one falls inside a frame.
    const double frameTimes[] = {1.0 / 10, 1.0 / 24, 1.0 / 30, 1.0 / 60, 1.0 / 144, 0.07, 0.25, 0.5};
    for (double dt : frameTimes) {
        SCOPED_TRACE(testing::Message() << "frame time " << dt);
        // Destroyed before its successor is built: the assignment alone would construct the new
        // engine while the old one still existed.
        engine.reset();
        engine = std::make_unique<Engine>();
        Take();
        // Events at both ends and in the middle. The 3 s run goes on long after the clip has
        // ended, so an end event that repeated while the clip is held there would show.
        Make(Single(1, false, {0, 0.5f, 1}));
        Seconds(3, dt);
        EXPECT_EQ(Take(), (Lines{"Hit", "Hit", "Hit"}));
    }
}

TEST_F(Animators, AnEventFiresInTheFrameThatCrossesItsTime) {
    GameObject& o = Object("Hero");
    // Put together without Make, because the time of the call is wanted and Recorder does not log
    // it.
    auto* probe = o.AddComponent<Probe>();
    o.AddComponent<Animator>()->SetController(Single(1, false, {0.5f}));
    Seconds(1, 0.03);
    ASSERT_EQ(probe->at.size(), 1u);
    // The state starts in the first frame; 17 further frames of 0.03 s reach 0.51, 16 only 0.48.
    EXPECT_NEAR(probe->at[0], 18 * 0.03, 1e-6);
}

TEST_F(Animators, NoEventsWhileTheSpeedIsZero) {
    Animator& a = Make(Single(1, true, {0, 0.5f}));
    a.speed = 0;
    Seconds(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0, 1e-6f);
    a.Play("Clip", 0, 0.5f);  // restarts at 0.5, still frozen
    Seconds(1);
    EXPECT_TRUE(Take().empty());
    a.speed = 1;
    engine->Step();
    // One line, not two: the event at 0 belonged to the pass that Play cut short, and it is not
    // made up for.
    EXPECT_EQ(Take(), Lines{"Hit"});  // the event at the start point, once time moves
}

TEST_F(Animators, AnUnscaledAnimatorRunsAtTimeScaleZero) {
    Animator& menu = Make(Single(1, true, {0.5f}), "Menu");
    menu.updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator& game = Make(Single(1, true, {0.5f}), "Game");
    engine->SetTimeScale(0);
    Seconds(0.75);
    // Of the 45 frames the first only starts the state, which leaves 44/60 = 0.733 s.
    EXPECT_NEAR(menu.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.75f - 1 / 60.0f, 1e-4f);
    EXPECT_NEAR(game.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0, 1e-6f);
    // Both Recorders write to the same log, so a Hit from the frozen object would appear as a
    // second line.
    EXPECT_EQ(Take(), Lines{"Hit"});
}

TEST_F(Animators, LoopingStatesFireTheirEventsOnEveryLoop) {
    Animator& slow = Make(Single(0.5f, true, {0, 0.25f}));
    Seconds(1.9);  // loops start at 0, 0.5, 1.0 and 1.5 s of its time
    // Two events in each of four loops, the last at 1.75 s.
    EXPECT_EQ(Take().size(), 8u);
    // Keeps this object's events out of the count for the next one.
    slow.SetEnabled(false);
    Animator& fast = Make(Single(0.1f, true, {0.05f}), "Fast");
    fast.speed = 2;
    Seconds(0.5);  // 29 frames of time at speed 2 cover 0.97 s: ten loops, several per frame
    // The hits fall at 0.05, 0.15 and so on up to 0.95 s of the animator's own time.
    EXPECT_EQ(Take().size(), 10u);
}

TEST_F(Animators, ReceiverEventsReachEveryReceiverByName) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Enemy";
    AnimatorState attack = State("Attack", 1);
    // The timing field decides when an event is sent, not its place in the list: "Started" is
    // listed second but arrives first.
    attack.receiverEvents = {{"EnableWeapon", "Right", 0.3f, ReceiverEventTiming::AtTime},
                             {"Started", "a", 0, ReceiverEventTiming::OnEnter},
                             {"Ended", "b", 0, ReceiverEventTiming::OnExit}};
    c->layers = {OneLayer({State("Idle", 1), attack})};
    Animator& a = Make(c, "Enemy");
    // Make has already added one Recorder without a prefix; this one makes two receivers on the
    // same object.
    a.gameObject().AddComponent<Recorder>()->prefix = "second ";
    engine->Step();
    a.Play("Attack");
    Seconds(0.5);
    a.Play("Idle");
    engine->Step();
    // Each event reaches both receivers, in the order they were added, before the next event is
    // sent.
    EXPECT_EQ(Take(), (Lines{"receiver Started a", "second receiver Started a", "receiver EnableWeapon Right",
                             "second receiver EnableWeapon Right", "receiver Ended b", "second receiver Ended b"}));
}

TEST_F(Animators, PlayRestartsTheCurrentStateAndNoticesFollowTheStates) {
    Animator& a = Make(Hero());
    std::vector<std::string> notices;
    // Attached before the first step, so the entry into the default states is heard as well.
    a.stateEntered.Add([&](const AnimatorStateInfo& s) { notices.push_back(Str("enter ", s.layer(), " ", s.name())); });
    a.stateExited.Add([&](const AnimatorStateInfo& s) { notices.push_back(Str("exit ", s.layer(), " ", s.name())); });
    engine->Step();
    EXPECT_EQ(notices, (Lines{"enter 0 Idle", "enter 1 Empty"}));
    notices.clear();
    a.Play("Attack 1");
    Seconds(0.6);
    EXPECT_EQ(std::any_cast<std::string>(a.GetCurrentAnimatorStateInfo(0).data()), "window 0.3-0.6");
    // Playing the state that is already current counts as leaving and entering it, so the notices
    // gain an exit and an enter for "Attack 1".
    a.Play("Attack 1", 0, 0.25f);
    engine->Step();
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.25f, 1e-6f);
    // Takes the second pass from 0.25 to 0.65 s and so across Hit at 0.5 s again.
    Seconds(0.4);
    // Hit fired in both passes; the exit-time transition to Idle starts at 0.9 and ends 0.1 s later.
    Seconds(0.4);
    EXPECT_EQ(Take(), (Lines{"Hit", "Hit"}));
    // Play exits the old state before it enters the new one. A transition with a duration does the
    // reverse: Idle is entered when the blend starts, and "Attack 1" is exited when it ends.
    EXPECT_EQ(notices,
              (Lines{"exit 0 Idle", "enter 0 Attack 1", "exit 0 Attack 1", "enter 0 Attack 1", "enter 0 Idle",
                     "exit 0 Attack 1"}));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).data().has_value());
}

TEST_F(Animators, ParametersDriveTransitionsAndMisnamedOnesAreLoggedOnce) {
    Animator& a = Make(Hero());
    engine->Step();
    a.SetBool("Move", true);
    engine->Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));  // no duration: at once
    a.SetBool("Move", false);
    engine->Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a.SetFloat("Speed", 2.5f);
    a.SetInteger("WeaponType", 3);
    EXPECT_EQ(a.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(a.GetInt("WeaponType"), 3);

    LogCapture log;
    a.SetFloat("Sped", 1);
    a.SetFloat("Sped", 1);
    a.SetBool("Speed", true);
    // Writing a bool to a Float parameter leaves its value alone.
    EXPECT_EQ(a.GetFloat("Speed"), 2.5f);
    // Three bad calls give two warnings: one for "Sped", whose repetition is silent, and one for
    // the wrong type on "Speed".
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("\"Sped\""));
}

TEST_F(Animators, RootMotionMovesAlongTheFacingTimesSpeedAndLayerWeight) {
    Animator& a = Make(Hero());
    a.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    a.SetBool("Move", true);
    // Move is set as well, because otherwise Run's own transition would lead back to Idle.
    a.Play("Run");
    a.speed = 0.5f;
    Seconds(1);
    // The tolerance leaves room for the frame in which Run starts: at 1 m/s one frame is about
    // 0.017 m.
    EXPECT_NEAR(a.transform().position().x, 1.0f, 0.02f);  // 2 m/s x 0.5 for 1 s
    EXPECT_NEAR(a.transform().position().z, 0, 1e-4f);
    a.applyRootMotion = false;
    Seconds(1);
    // Run goes on playing, but the position must stay where the first second left it.
    EXPECT_NEAR(a.transform().position().x, 1.0f, 0.02f);
}

TEST_F(Animators, HumanoidBonesAreNamedObjectsBelowTheAnimator) {
    Animator& a = Make(Hero());
    // Builds the chain Armature, Hips, Spine, Chest, Head, so the bones have to be found several
    // levels below the animator and not just among its children.
    GameObject& hips = Object("Hips", &Object("Armature", &a.transform()).transform());
    GameObject& chest = Object("Chest", &Object("Spine", &hips.transform()).transform());
    GameObject& head = Object("Head", &chest.transform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), nullptr);  // not a humanoid model
    a.humanoid = true;
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), &head.transform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Chest), &chest.transform());
    // No object of that name exists, which yields null even on a humanoid model.
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
    engine::Destroy(&head);
    engine->Step();
    // The earlier successful lookup must not leave a pointer to the destroyed object behind.
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), nullptr);
}

TEST_F(Animators, SwitchedOffAndOnItStartsOverFromItsDefaults) {
    Animator& a = Make(Hero());
    a.SetBool("Move", true);
    a.SetLayerWeight(1, 1);
    engine->RunFrames(2);
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a.gameObject().SetActive(false);
    engine->Step();
    a.gameObject().SetActive(true);
    // Read without a step after switching on: the default state is already in place. Rebind,
    // further down, leaves Run current until the next step.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a.GetBool("Move"));
    EXPECT_EQ(a.GetLayerWeight(1), 0.5f);
    EXPECT_EQ(a.controllerName(), "Hero");

    // Rebind does the same on request: parameters and weights at once, states at the next step.
    a.SetBool("Move", true);
    engine->Step();
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a.SetLayerWeight(1, 1);
    a.Rebind();
    EXPECT_FALSE(a.GetBool("Move"));
    EXPECT_EQ(a.GetLayerWeight(1), 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    engine->Step();
    // Idle stays current because Rebind has also put Move back to false; had it remained true,
    // this same step would have gone on to Run.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(Animators, AHandlerThatSwitchesTheAnimatorOffEndsTheStepsEvents) {
    Animator& a = Make(Single(1, false, {0.2f, 0.3f}));
    a.gameObject().AddComponent<Stopper>();
    // Only two steps: the first starts the clip at 0, and the second covers 0 to 0.5 s, with the
    // events at 0.2 and 0.3 s both inside it.
    Seconds(1, 0.5);  // the state starts, then both events fall in the second step
    // The event at 0.2 s is logged and also reaches Stopper, which switches the animator off; the
    // one at 0.3 s is then dropped, although the step had already passed its time.
    EXPECT_EQ(Take(), Lines{"Hit"});
}
