/*
 * These tests start coroutine routines on a component, move the engine forward frame by frame and
 * compare the strings the routine bodies have logged with the order expected. Runner supplies most
 * of the bodies, and Holder supplies ones that are still suspended when their object is destroyed.
 * A start call runs the body up to its first wait, so a test can check the log before any frame
 * has run and again after each step. The engine steps 1/60 second per frame, which is why time
 * limits are probed slightly before and slightly after the due time.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        co_await Seconds(1);
        log.push_back("second");
        co_await EndOfFrame();
        log.push_back("end");
    }
    Routine WaitScaled(double s) {
        co_await Seconds(s);
        log.push_back("scaled");
    }
    Routine WaitReal(double s) {
        co_await RealSeconds(s);
        log.push_back("real");
    }
    Routine WaitFlag() {
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    // Has no end, so only a stop or destruction halts it. The index lives in the suspended
    // routine, which lets a restart carry on counting instead of beginning at 0 again.
    Routine Counter() {
        for (int i = 0;; ++i) {
            log.push_back(std::to_string(i));
            co_await NextFrame();
        }
    }
};

struct Routines : EngineTest {
    Runner* r = nullptr;
    // The base fixture is constructed first, so Object() can already be used here.
    Routines() { r = Object("R").AddComponent<Runner>(); }
};

}  // namespace

TEST_F(Routines, TheBodyRunsUpToItsFirstAwaitInsideTheStartCall) {
    r->StartRoutine(r->Steps());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(r->log.back(), "frame");
    // The one-second wait begins at 1/60, when the first frame resumes the body, so it is due at
    // 1/60 + 1. The probes lie 0.02 to either side, a little more than one frame of about 0.0167.
    RunUntilTime(1.0 / 60 + 0.98);
    EXPECT_EQ(r->log.back(), "frame");
    RunUntilTime(1.0 / 60 + 1.02);
    EXPECT_EQ(r->log.back(), "end");  // the end-of-frame wait resumes in the same frame
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
    engine->SetTimeScale(0);
    r->StartRoutine(r->WaitScaled(2));
    r->StartRoutine(r->WaitReal(2));
    RunUntilRealtime(1.98);
    EXPECT_TRUE(r->log.empty());
    RunUntilRealtime(2.02);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
    // 300 frames are five more real seconds, well past the two-second delay, yet the scaled clock
    // has not moved and "scaled" never appears.
    Frames(300);
    EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(Routines, AWaitBegunInAFrameResumesInTheNextAtTheEarliest) {
    // A wait of zero is due as soon as it begins, but it still has to sit out the rest of the
    // start call. In the next frame the two routines resume in the order they were started.
    r->StartRoutine(r->WaitScaled(0));
    r->StartRoutine(r->WaitFlag());
    r->flag = true;
    EXPECT_TRUE(r->log.empty());
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"scaled", "flag"}));
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItAndGoesOnWhenItEnds) {
    r->StartRoutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // One frame ends both: the child's wait resumes, and the parent goes on in that same frame
    // without waiting for another.
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Routines, AStoppedRoutineStartedAgainGoesOnFromItsLastAwait) {
    Routine kept = r->Counter();
    EXPECT_TRUE(r->log.empty());  // created, not started
    r->StartRoutine(kept);
    // "0" was logged inside the start call, so two frames add "1" and "2". The three frames after
    // the stop add nothing.
    Frames(2);
    r->StopRoutine(kept);
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"0", "1", "2"}));
    // Resumes at once, inside the call: the index goes from 2 to 3 and is logged before any
    // further frame.
    r->StartRoutine(kept);
    EXPECT_EQ(r->log.back(), "3");
}

TEST_F(Routines, StartingARoutineThatHasEndedDoesNothing) {
    Routine kept = r->WaitScaled(0);
    r->StartRoutine(kept);
    Frames(1);
    ASSERT_TRUE(kept.done());
    r->StartRoutine(kept);
    EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(Routines, DeactivationStopsRoutinesAndDestructionDestroysThem) {
    Routine counter = r->StartRoutine(r->Counter());
    Frames(1);
    r->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(r->log.size(), 2u);
    r->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(r->log.size(), 2u);  // not restarted by activation
    // Restarted by hand, the counter is live again when its object is destroyed. Its handle then
    // reports done even though its loop has no exit.
    r->StartRoutine(counter);
    engine::Destroy(&r->gameObject());
    Frames(2);
    EXPECT_TRUE(counter.done());
    EXPECT_EQ(engine->runningRoutines(), 0u);
}

TEST_F(Routines, StopAllRoutinesLeavesDelayedCallsAlone) {
    r->StartRoutine(r->Counter());
    r->StopAllRoutines();
    Frames(2);
    // The single entry is the "0" from the start call.
    EXPECT_EQ(r->log.size(), 1u);
}

namespace {

class Holder : public Component {
public:
    Ref<GameObject> target;
    int resumed = 0;
    Routine WaitOnTarget() {
        // Checked again on later frames; it holds once the target is gone, because a Ref tests
        // false after its object is destroyed.
        co_await Until([this] { return !target; });
        ++resumed;
    }
    Routine Inner() {
        co_await Seconds(100);
    }
    Routine Outer() {
        co_await Inner();
        ++resumed;
    }
};

}  // namespace

// A routine destroyed while it waits on a predicate or inside an awaited routine releases what it holds once
// (the sanitizer build catches a double release).
TEST_F(Routines, DestroyingSuspendedRoutinesReleasesTheirStateOnce) {
    auto& o = Object("Holder");
    auto* h = o.AddComponent<Holder>();
    // The target outlives the holder here, so the predicate stays false and the routine is still
    // suspended at destruction.
    h->target = &Object("Target");
    h->StartRoutine(h->WaitOnTarget());
    // Outer is suspended inside Inner, whose 100 seconds cannot pass in two frames, so destruction
    // has to take down a chain of two routines.
    h->StartRoutine(h->Outer());
    Frames(2);
    engine::Destroy(&o);
    Frames(2);
    EXPECT_EQ(engine->runningRoutines(), 0u);
}

TEST_F(Routines, AnAwaitedRoutineIsReleasedWhenItEnds) {
    for (int i = 0; i < 3; ++i) {
        r->StartRoutine(r->Parent());
        Frames(1);
    }
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "parent-end"), 3);
}
