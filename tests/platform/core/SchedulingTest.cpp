/*
 * These tests queue calls on a component by method name or as callbacks, run the engine to just
 * before and just after the due time, and count what fired. Invoke follows scaled time,
 * InvokeRealtime follows real time, and posted jobs wait for the next frame of the main thread.
 * Caller is the shared target: its counters show how often each named method ran.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Caller : public Component {
    KIRUE_ENTRY_POINTS(Caller, Component)
public:
    int pings = 0;
    int pongs = 0;
    int texts = 0;
    std::string lastText;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    void Say(std::string text) {
        ++texts;
        lastText = std::move(text);
    }
    void DestroySelf() { engine::Destroy(&gameObject()); }
    // Cancels its own repeat while that repeat is running, then counts, so the count also shows
    // that the current call finishes.
    void CancelMe() { CancelInvoke("CancelMe"); ++pings; }
};
// These are the names that string-based calls can find. "Nope", used below, is not among them.
KIRUE_ENTRIES(Caller, KIRUE_ENTRY(Caller, Ping), KIRUE_ENTRY(Caller, Pong), KIRUE_ENTRY(Caller, Say),
              KIRUE_ENTRY(Caller, DestroySelf), KIRUE_ENTRY(Caller, CancelMe))

struct Scheduling : EngineTest {
    Caller* caller = nullptr;
    Scheduling() { caller = Object("Caller").AddComponent<Caller>(); }
};

}  // namespace

TEST_F(Scheduling, ScaledDelayFiresOnTheFarSideOfItsBoundaryOnly) {
    caller->Invoke("Ping", 2.0);
    RunUntilTime(1.98);
    EXPECT_EQ(caller->pings, 0);
    RunUntilTime(2.02);
    EXPECT_EQ(caller->pings, 1);
}

TEST_F(Scheduling, ScaledDelayNeverFiresAtTimeScaleZero) {
    caller->Invoke("Ping", 2.0);
    engine->SetTimeScale(0);
    // 600 frames are ten real seconds, five times the delay. The scaled clock stays at 0, so the
    // call is kept pending and fires at 2 once the scale is restored.
    Frames(600);
    EXPECT_EQ(caller->pings, 0);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    engine->SetTimeScale(1);
    RunUntilTime(2.02);
    EXPECT_EQ(caller->pings, 1);
}

TEST_F(Scheduling, CancelInvokeByNameRemovesEveryCallOfThatNameAndNoOther) {
    caller->Invoke("Ping", 0.5);
    caller->Invoke("Ping", 1.0);
    // Single and repeating calls under one name are all dropped by the one cancel.
    caller->InvokeRepeating("Ping", 0.1, 0.1);
    caller->Invoke("Pong", 0.5);
    caller->CancelInvoke("Ping");
    EXPECT_FALSE(caller->IsInvoking("Ping"));
    EXPECT_TRUE(caller->IsInvoking("Pong"));
    RunUntilTime(2);
    EXPECT_EQ(caller->pings, 0);
    EXPECT_EQ(caller->pongs, 1);
}

TEST_F(Scheduling, AMissingEntryPointIsLoggedAtTheCall) {
    LogCapture log;
    caller->Invoke("Nope", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(Scheduling, RepeatingCallsKeepTheirPeriodAndAZeroPeriodFiresOncePerFrame) {
    caller->InvokeRepeating("Ping", 0.5, 0.5);
    RunUntilTime(2.01);
    // Due at 0.5, 1.0, 1.5 and 2.0, which makes four by 2.01.
    EXPECT_EQ(caller->pings, 4);
    auto* other = Object("Zero").AddComponent<Caller>();
    // With no delay and no period the call would always be due again; it is held to one firing per
    // frame, so five frames give five.
    other->InvokeRepeating("Pong", 0, 0);
    Frames(5);
    EXPECT_EQ(other->pongs, 5);
}

TEST_F(Scheduling, ACallThatCancelsItselfStopsItsRepeat) {
    caller->InvokeRepeating("CancelMe", 0.1, 0.1);
    RunUntilTime(1);
    EXPECT_EQ(caller->pings, 1);
}

TEST_F(Scheduling, DelayedCallsSurviveDeactivationAndFireOnDisabledComponents) {
    caller->Invoke("Ping", 0.5);
    caller->gameObject().SetActive(false);
    RunUntilTime(0.6);
    EXPECT_EQ(caller->pings, 1);
    caller->gameObject().SetActive(true);
    caller->SetEnabled(false);
    // Asked for at about 0.6, so it is due at about 0.7, inside the next run to 0.8.
    caller->Invoke("Ping", 0.1);
    RunUntilTime(0.8);
    EXPECT_EQ(caller->pings, 2);
}

TEST_F(Scheduling, ACallThatDestroysItsOwnObjectIsSafe) {
    caller->Invoke("DestroySelf", 0.1);
    caller->Invoke("Ping", 0.1);  // same due time, after it: the object is marked, so it gets no more calls
    Ref<Caller> ref(caller);
    RunUntilTime(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Scheduling, SendMessageReachesDisabledComponentsOfAnActiveObject) {
    caller->SetEnabled(false);
    EXPECT_TRUE(caller->gameObject().SendMessage("Say", std::string("hello")));
    EXPECT_EQ(caller->lastText, "hello");
    caller->gameObject().SetActive(false);
    // The return value tells whether anyone received the message; on an inactive object nobody
    // does, and the text count stays at 1.
    EXPECT_FALSE(caller->gameObject().SendMessage("Say", std::string("again")));
    EXPECT_EQ(caller->texts, 1);
}

TEST_F(Scheduling, RealtimeCallsRunAtTimeScaleZeroAndIgnoreCancelInvoke) {
    engine->SetTimeScale(0);
    int fired = 0;
    caller->InvokeRealtime(1.0, [&] { ++fired; });
    // Adds 10 where the first call adds 1, so the final total tells which of them ran: 1 means the
    // first alone. This one is cancelled through its own handle, because CancelInvoke does not
    // reach realtime calls.
    RealtimeCall second = caller->InvokeRealtime(1.0, [&] { fired += 10; });
    caller->CancelInvoke();
    second.Cancel();
    RunUntilRealtime(0.98);
    EXPECT_EQ(fired, 0);
    RunUntilRealtime(1.02);
    EXPECT_EQ(fired, 1);
}

TEST_F(Scheduling, DestructionDropsPendingCalls) {
    int fired = 0;
    caller->Invoke("Ping", 0.5);
    caller->InvokeRealtime(0.5, [&] { ++fired; });
    engine::Destroy(&caller->gameObject());
    // Lets the destruction take effect; the due time of 0.5 is still ahead.
    Frames(1);
    RunUntilTime(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine->pendingInvokes(), 0u);
}

TEST_F(Scheduling, TheGuardStopsARunawayFrame) {
    EngineSettings settings;
    settings.maxCallsPerFrame = 100;
    // The old engine goes before the new one is built, since the limit is passed in at
    // construction. The fixture's Caller belonged to the old engine, so the test makes another.
    engine.reset();
    engine = std::make_unique<Engine>(settings);
    auto* c = Object("Many").AddComponent<Caller>();
    // 150 calls are due at once against a limit of 100. The first frame runs 100 and logs an
    // error, and the remaining 50 are kept for the second, giving 150.
    for (int i = 0; i < 150; ++i) c->Invoke("Ping", 0);
    LogCapture log;
    Frames(1);
    EXPECT_EQ(c->pings, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Caller.Ping"));
    Frames(1);
    EXPECT_EQ(c->pings, 150);
}

TEST_F(Scheduling, MainThreadJobsPostedFromAnotherThreadRunInTheNextFrame) {
    int ran = 0;
    std::thread poster([&] { engine->mainThread().Post([&] { ++ran; }); });
    // Joining first guarantees that the job is already queued, so a count of 0 shows that posting
    // does not run it. It also keeps the counter from being touched by two threads at once.
    poster.join();
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
}
