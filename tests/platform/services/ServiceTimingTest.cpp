/*
 * Checks when, and on which thread, the scripted services answer. A call only schedules its
 * answer; the callback runs later, inside a queue delivery, on the thread that makes the delivery.
 * A table of calls is run against a fresh rig per row, once with answers posted from the main
 * thread and once from a worker. The other tests pin the delay counted in deliveries, the delay
 * counted in clock seconds, and the loss of answers whose service is gone. Joining the workers
 * before a delivery is what makes the outcome repeatable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "tests/platform/services/ServiceTestSupport.h"

namespace engine {
namespace {

using testing_support::AllGoodScripts;
using testing_support::ServiceRig;

// A call whose callback is counted; `prepare` brings the service to where the call makes sense.
struct CallbackCase {
    const char* name;
    // May be empty when the call needs no preparation. Answers it leaves in the queue are drained
    // before the counted call is made.
    std::function<void(ServiceRig&)> prepare;
    // The callback outlives this call, so the rows capture hit by value; a reference would dangle
    // by the time of the delivery.
    std::function<void(Services&, std::function<void()> hit)> call;
};

// Built once and shared by both parameter runs. The rows keep no state of their own: the rig and
// the services come in as arguments.
const std::vector<CallbackCase>& CallbackCases() {
    static const std::vector<CallbackCase> cases = {
        {"consent update", {},
         [](Services& s, auto hit) { s.Consent().RequestConsentInfoUpdate({}, [hit](const auto&) { hit(); }); }},
        {"consent form", [](ServiceRig& r) { r.services->Consent().RequestConsentInfoUpdate({}, {}); },
         [](Services& s, auto hit) { s.Consent().LoadAndShowFormIfRequired([hit](const auto&) { hit(); }); }},
        {"mediation start",  {},
         [](Services& s, auto hit) {
             // Mediation reports through handlers stored on the service, not through an argument
             // of the call, so the handler is set before the call that triggers it.
             s.Mediation().onInitializationCompleted = hit;
             s.Mediation().Init("key", {});
         }},
        {"mediation start failed", [](ServiceRig& r) { r.services->Mediation().Script().start = MediationStart::Fail; },
         [](Services& s, auto hit) {
             // The preparation turned the start to Fail in an otherwise successful script, so the
             // answer has to arrive here and not at onInitializationCompleted.
             s.Mediation().onInitializationFailed = [hit](const auto&) { hit(); };
             s.Mediation().Init("key", {});
         }},
        {"rewarded load", [](ServiceRig& r) { r.services->Mediation().Init("key", {}); },
         [](Services& s, auto hit) {
             s.Mediation().rewarded.onLoaded = [hit](const auto&) { hit(); };
             s.Mediation().LoadRewarded();
         }},
        {"rewarded load failed", [](ServiceRig& r) { r.services->Mediation().Script().fill = false; },
         [](Services& s, auto hit) {
             // This row neither starts mediation nor leaves it an ad to fill with, so the load has
             // to end in the failure handler.
             s.Mediation().rewarded.onLoadFailed = [hit](const auto&) { hit(); };
             s.Mediation().LoadRewarded();
         }},
        {"rewarded show", [](ServiceRig& r) {
             // The start has to be answered before the load is requested, hence the drain in
             // between. The load's own answer is delivered by the drain the test makes after every
             // preparation, so the ad is ready when the show is called.
             r.services->Mediation().Init("key", {});
             r.Drain();
             r.services->Mediation().LoadRewarded();
         },
         [](Services& s, auto hit) {
             s.Mediation().rewarded.onDisplayed = [hit](const auto&) { hit(); };
             s.Mediation().ShowRewarded();
         }},
        {"rewarded show failed", {},
         [](Services& s, auto hit) {
             // Nothing was loaded, so the show must fail. Even a failure known at once has to wait
             // for the delivery.
             s.Mediation().rewarded.onDisplayFailed = [hit](const auto&, const auto&) { hit(); };
             s.Mediation().ShowRewarded();
         }},
        {"interstitial load", [](ServiceRig& r) { r.services->Mediation().Init("key", {}); },
         [](Services& s, auto hit) {
             s.Mediation().interstitial.onLoaded = [hit](const auto&) { hit(); };
             s.Mediation().LoadInterstitial();
         }},
        {"interstitial show", [](ServiceRig& r) {
             r.services->Mediation().Init("key", {});
             r.Drain();
             r.services->Mediation().LoadInterstitial();
         },
         [](Services& s, auto hit) {
             s.Mediation().interstitial.onDisplayed = [hit](const auto&) { hit(); };
             s.Mediation().ShowInterstitial();
         }},
        {"app-open initialise", {}, [](Services& s, auto hit) { s.AppOpenAds().Initialize(hit); }},
        {"app-open load", {},
         [](Services& s, auto hit) { s.AppOpenAds().Load("unit", [hit](auto, const auto&) { hit(); }); }},
        {"app-open show", {},
         [](Services& s, auto hit) {
             // The load is answered first; the show is made from inside the load's answer, so it is the
             // presented event that is checked against the frame after the show.
             s.AppOpenAds().Load("unit", [hit](std::shared_ptr<AppOpenAd> ad, const auto&) {
                 ad->onPresented = hit;
                 ad->Show();
             });
         }},
        {"remote dependencies", {},
         [](Services& s, auto hit) { s.RemoteConfig().CheckAndFixDependencies([hit](auto) { hit(); }); }},
        {"remote defaults", {}, [](Services& s, auto hit) { s.RemoteConfig().SetDefaults({{"k", true}}, hit); }},
        {"remote fetch", {}, [](Services& s, auto hit) { s.RemoteConfig().Fetch(0, [hit](auto) { hit(); }); }},
        {"remote activate", {}, [](Services& s, auto hit) { s.RemoteConfig().Activate([hit](bool) { hit(); }); }},
        {"tracking authorisation", {},
         [](Services& s, auto hit) { s.Attribution().RequestTrackingAuthorization([hit](int) { hit(); }); }},
        {"notification permission", {},
         [](Services& s, auto hit) {
             s.Notifications().RequestPermission(std::string(kPostNotificationsPermission), [hit](bool) { hit(); });
         }},
        {"games sign-in", {}, [](Services& s, auto hit) { s.Games().Authenticate([hit](auto) { hit(); }); }},
        {"web probe", {}, [](Services& s, auto hit) { s.Web().Probe("https://example.org", [hit](const auto&) { hit(); }); }},
    };
    return cases;
}

// The parameter is true when answers are posted from a worker thread and false when they come from
// the main thread.
class ServiceCallbacks : public ::testing::TestWithParam<bool> {};

// Each callback: never inside the call, not before the delivery that follows it, then exactly once on the main
// thread, whether the answer was posted from the main thread or from a second one.
TEST_P(ServiceCallbacks, LandOnTheMainThreadInTheDeliveryAfterTheCall) {
    const bool fromWorker = GetParam();
    for (const auto& callbackCase : CallbackCases()) {
        SCOPED_TRACE(callbackCase.name);
        ServiceScripts scripts = AllGoodScripts();
        // One delivery, no seconds. This overrides the timing of all services, so a row does not
        // depend on the default of the service it calls.
        scripts.AnswerAllWith(AnswerTiming{1, 0, fromWorker});
        // A new rig per row, so that a handler left over from an earlier row cannot add to the
        // count.
        ServiceRig rig(scripts);
        Services& services = *rig.services;
        if (callbackCase.prepare) {
            callbackCase.prepare(rig);
            rig.Drain();
        }
        // The app-open show is made from inside the load's answer: that answer is delivered first.
        const bool answersLoadFirst = std::string_view(callbackCase.name) == "app-open show";

        // Plain variables are enough: the callback is expected on this thread, and joining the
        // workers makes anything they wrote visible before the checks that follow the join.
        int hits = 0;
        std::thread::id hitThread;
        callbackCase.call(services, [&] {
            ++hits;
            hitThread = std::this_thread::get_id();
        });
        EXPECT_EQ(hits, 0) << "called inside the call";
        // Two deliveries are needed here. The first answers the load and makes the show from
        // inside that answer; the count must still be 0, because the presented event belongs to
        // the second.
        if (answersLoadFirst) {
            rig.Deliver();
            EXPECT_EQ(hits, 0) << "presented within the show";
        }
        // Deliver joins the workers too, but joining here first allows a check in between: the
        // worker has finished, its answer is queued, and the callback has still not run.
        services.JoinWorkers();
        EXPECT_EQ(hits, 0) << "called from the worker";
        rig.Deliver();
        EXPECT_EQ(hits, 1);
        // A default thread id equals that of no running thread, so this also fails if the callback
        // never ran.
        EXPECT_EQ(hitThread, std::this_thread::get_id());
        // Runs on until the queue is empty, ten deliveries at most, to catch an answer that was
        // posted twice.
        rig.Drain();
        EXPECT_EQ(hits, 1) << "called again";
    }
}

INSTANTIATE_TEST_SUITE_P(FromMainAndWorkerThread, ServiceCallbacks, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Worker" : "Main"; });

TEST(ServiceAnswerTiming, FramesDelayCountsDeliveries) {
    ServiceScripts scripts;
    // The count includes the delivery in which the callback runs: with 3, the first two deliveries
    // pass and the third one answers.
    scripts.web.timing = AnswerTiming{3, 0, false};
    ServiceRig rig(scripts);
    int hits = 0;
    rig.services->Web().Probe("a", [&](const ProbeResult&) { ++hits; });
    rig.Deliver();
    rig.Deliver();
    EXPECT_EQ(hits, 0);
    rig.Deliver();
    EXPECT_EQ(hits, 1);
}

TEST(ServiceAnswerTiming, SecondsDelayWaitsForTheClockOnBothSidesOfTheBoundary) {
    ServiceScripts scripts;
    // Both conditions have to hold: one delivery and two seconds on the simulated clock.
    scripts.web.timing = AnswerTiming{1, 2.0, true};
    ServiceRig rig(scripts);
    int hits = 0;
    rig.services->Web().Probe("a", [&](const ProbeResult&) { ++hits; });
    // Two deliveries more than meet the frame count, yet at 1.98 seconds the answer must stay
    // queued. The next step brings the clock to 2.02. Staying 0.02 off the limit on either side
    // keeps rounding out of the result.
    rig.clock.Advance(1.98);
    rig.Deliver();
    rig.Deliver();
    EXPECT_EQ(hits, 0);
    rig.clock.Advance(0.04);
    rig.Deliver();
    EXPECT_EQ(hits, 1);
    // An answer held back by the clock must leave the queue once it has run.
    EXPECT_EQ(rig.queue.Pending(), 0u);
}

TEST(ServiceAnswerTiming, AnswersOfADestroyedServiceAreDropped) {
    MainThreadQueue queue;
    SimulatedClock clock(testing_support::TestStart());
    // Built by hand instead of with the rig, so that one service can be destroyed while the queue
    // it posted to lives on.
    ServiceContext context(queue, clock);
    int hits = 0;
    {
        ScriptedWebClient web(context, WebScript{true, AnswerTiming{2, 0, true}});
        web.Probe("a", [&](const ProbeResult&) { ++hits; });
        // The answer has to be in the queue before the next delivery, or that delivery would not
        // count as its first frame.
        context.JoinWorkers();
        queue.Deliver();  // the answer is waiting for its second frame
    }
    // This is the delivery in which the callback would have run. The web client is gone by now, so
    // the entry must be removed without calling it.
    queue.Deliver();
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace engine
