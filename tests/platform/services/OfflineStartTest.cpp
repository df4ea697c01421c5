/*
 * All services are started the way a launch would do it, with scripts that play a phone without
 * network, and every request must still get its answer. Calls are only queued at first, then Drain
 * runs the answers, some of which ask for more, and the checks come after the queue is empty. Most
 * results are kept in optionals, so a missing answer can be told from a negative one. A second
 * test takes the two modes that stay silent and shows that they leave the queue empty as well.
 */
#include <gtest/gtest.h>

#include "tests/platform/services/ServiceTestSupport.h"

namespace engine {
namespace {

using testing_support::ServiceRig;

// Each service's start road, as the game walks it at launch, on the offline services.
TEST(OfflineStart, EveryRoadIsAnsweredAsAPhoneWithoutNetworkAndNothingStaysQueued) {
    ServiceRig rig;  // default scripts: offline
    Services& s = *rig.services;
    std::vector<std::string> heard;
    // Attached before the first request, because the list heard here is later compared with the
    // recorder's complete one.
    s.Recorder().SetListener([&](const std::string& line) { heard.push_back(line); });

    std::optional<ServiceError> consentError;
    s.Consent().RequestConsentInfoUpdate({false, DebugGeography::Eea, {"TEST-DEVICE-HASHED-ID"}},
                                         [&](const auto& error) { consentError = error; });

    // Two flags instead of one, so that the test can demand the failure and also rule out a start
    // reported beside it.
    bool mediationFailed = false, mediationStarted = false;
    s.Mediation().onInitializationFailed = [&](const ServiceError&) { mediationFailed = true; };
    s.Mediation().onInitializationCompleted = [&] { mediationStarted = true; };
    s.Mediation().Init("4f1c9a2e7", {{AdFormat::Interstitial, "i"}, {AdFormat::Rewarded, "r"}});
    s.Mediation().SetConsent(false);

    bool appOpenStarted = false;
    std::optional<ServiceError> appOpenError;
    s.AppOpenAds().SetRaiseEventsOnMainThread(true);
    // The start itself succeeds offline and only the load inside its callback fails. That load is
    // queued while the first answer is being handled, so it needs a further delivery.
    s.AppOpenAds().Initialize([&] {
        appOpenStarted = true;
        s.AppOpenAds().Load("unit", [&](auto ad, const auto& error) {
            EXPECT_FALSE(ad);
            appOpenError = error;
        });
    });

    std::optional<DependencyStatus> dependencies;
    bool defaultsInstalled = false;
    std::optional<TaskOutcome> fetched;
    s.RemoteConfig().CheckAndFixDependencies([&](DependencyStatus status) {
        dependencies = status;
        // Defaults are asked for before the fetch, so the value 10.0 can still be read after the
        // fetch has faulted.
        s.RemoteConfig().SetDefaults({{"RQT527_interstitial_timer", 10.0}}, [&] { defaultsInstalled = true; });
        s.RemoteConfig().Fetch(0, [&](TaskOutcome outcome) { fetched = outcome; });
        s.RemoteConfig().SetUncaughtExceptionsFatal(true);
    });

    std::optional<int> tracking;
    s.Attribution().RequestTrackingAuthorization([&](int status) { tracking = status; });
    s.Attribution().Start("k8v2q9m4x7pz", AttributionEnvironment::Production);

    std::optional<bool> permission;
    s.Notifications().RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    // Android asks for the notification permission at run time from level 33 on, hence the test
    // for more than 32. On a lower level no request would be made, permission would stay empty,
    // and the check for false below would fail.
    if (s.Bridge().GetStaticInt(*s.Bridge().FindClass(kBuildVersionClass), kSdkIntField) > 32 &&
        !s.Notifications().HasPermission(kPostNotificationsPermission))
        s.Notifications().RequestPermission(std::string(kPostNotificationsPermission),
                                            [&](bool granted) { permission = granted; });

    std::optional<SignInStatus> signIn;
    s.Games().SetDebugLog(true);
    s.Games().Activate();
    s.Games().Authenticate([&](SignInStatus status) { signIn = status; });

    std::optional<ProbeResult> probe;
    s.Web().Probe("https://example.org", [&](const ProbeResult& result) { probe = result; });

    // Several rounds are needed because the app-open load and the remote fetch are requested from
    // inside other answers. Four is the most that is accepted, and the next check makes sure that
    // the queue really is empty.
    EXPECT_LE(rig.Drain(5), 4);
    EXPECT_EQ(rig.queue.Pending(), 0u);

    EXPECT_TRUE(consentError.has_value());
    EXPECT_FALSE(s.Consent().CanRequestAds());
    EXPECT_TRUE(mediationFailed);
    EXPECT_FALSE(mediationStarted);
    EXPECT_TRUE(appOpenStarted);
    EXPECT_TRUE(appOpenError.has_value());
    // An empty optional never equals a value, so this comparison, like those for fetched,
    // tracking, permission and signIn, also proves that the callback ran.
    EXPECT_EQ(dependencies, DependencyStatus::Available);
    EXPECT_TRUE(defaultsInstalled);
    EXPECT_EQ(fetched, TaskOutcome::Faulted);
    EXPECT_EQ(s.RemoteConfig().LastFetch().status, FetchStatus::Failure);
    EXPECT_EQ(s.RemoteConfig().LastFetch().failure, FetchFailure::Error);
    EXPECT_EQ(s.RemoteConfig().GetDouble("RQT527_interstitial_timer"), 10.0);
    EXPECT_EQ(tracking, 0);
    EXPECT_EQ(permission, false);
    EXPECT_FALSE(s.Notifications().LastNotificationIntent());
    EXPECT_EQ(signIn, SignInStatus::NetworkError);
    // Asserted, not just expected, since the next line reads the result. The probe has to answer
    // with a result that says not reached, instead of staying silent.
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->reached);
    EXPECT_EQ(s.Web().Reachability(), NetworkReachability::NotReachable);

    // The listener must have received the same lines in the same order as the recorder kept.
    EXPECT_EQ(heard, s.Recorder().Lines());
    EXPECT_TRUE(s.Recorder().Contains(
        "consent: update request (underAge=0, debugGeography=eea, testDevice=TEST-DEVICE-HASHED-ID)"));
    EXPECT_TRUE(s.Recorder().Contains("ads: init (appKey=4f1c9a2e7, units=interstitial,rewarded)"));
    EXPECT_TRUE(s.Recorder().Contains("remote: fetch (cacheAge=0)"));
}

// The two modes that never answer do so by posting nothing: the queue still drains.
TEST(OfflineStart, ModesThatNeverAnswerLeaveNothingQueued) {
    ServiceScripts scripts;
    scripts.mediation.start = MediationStart::Silent;
    scripts.remote.fetch = RemoteFetch::Hang;
    ServiceRig rig(scripts);
    bool answered = false;
    // Success and failure set the same flag, so an answer of either kind fails the test.
    rig.services->Mediation().onInitializationCompleted = [&] { answered = true; };
    rig.services->Mediation().onInitializationFailed = [&](const auto&) { answered = true; };
    rig.services->Mediation().Init("key", {});
    rig.services->RemoteConfig().Fetch(0, [&](TaskOutcome) { answered = true; });
    EXPECT_EQ(rig.Drain(), 0);
    EXPECT_FALSE(answered);
    // The status stays Pending instead of turning into Failure, which is how a hanging fetch can
    // be told from a failed one.
    EXPECT_EQ(rig.services->RemoteConfig().LastFetch().status, FetchStatus::Pending);
}

}  // namespace
}  // namespace engine
