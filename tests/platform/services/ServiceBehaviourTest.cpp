/*
 * Consent, remote config, notifications and the platform bridge are each checked against scripted
 * answers. A test fills in the scripts, builds a rig from them, makes its requests and delivers
 * the queued answers before it looks at the result. Where a request has several outcomes, a table
 * or loop runs each on a rig of its own, so no state carries over. Several checks sit between
 * request and delivery on purpose, because the state must not change before the answer arrives.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/services/ServiceTestSupport.h"

namespace engine {
namespace {

using testing_support::ServiceRig;

TEST(Consent, EachAnswerEndsTheRoadWithItsErrorsAndAdPermission) {
    struct Case {
        ConsentAnswer answer;
        bool updateError;
        bool formError;
        bool canRequestAds;
    };
    // Fail reports an error at both steps, while Denied reports none and still gives no
    // permission, so the absence of an error must not be taken as consent.
    const Case cases[] = {
        {ConsentAnswer::Ok, false, false, true},
        {ConsentAnswer::Fail, true, true, false},
        {ConsentAnswer::Form, false, false, true},
        {ConsentAnswer::Denied, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        ServiceScripts scripts;
        scripts.consent.answer = c.answer;
        ServiceRig rig(scripts);
        auto& consent = rig.services->Consent();
        std::optional<ServiceError> updateError, formError;
        // Needed beside formError, which is empty both when the form ended without an error and
        // when it never answered.
        bool formDone = false;
        consent.RequestConsentInfoUpdate({}, [&](const auto& error) {
            updateError = error;
            // The form is asked for even when the update reported an error; that is how the Fail
            // case comes to its second error.
            consent.LoadAndShowFormIfRequired([&](const auto& error2) {
                formError = error2;
                formDone = true;
            });
        });
        // A single delivery runs the update's callback, which asks for the form. In the Form case
        // permission must still be missing at this point and may come only with the form's own
        // answer.
        rig.Deliver();
        if (c.answer == ConsentAnswer::Form) {
            EXPECT_FALSE(consent.CanRequestAds()) << "before the form is answered";
        }
        rig.Drain();
        EXPECT_TRUE(formDone);
        EXPECT_EQ(updateError.has_value(), c.updateError);
        EXPECT_EQ(formError.has_value(), c.formError);
        EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds);
    }
}

TEST(RemoteConfig, FetchModesGiveTheirTaskAndStatus) {
    // The fetch, failedTask and failure fields go into the script, the rest are expectations. The
    // failure settings take effect only with Fail: the ok row scripts Faulted and Error but
    // expects Completed and None. An empty outcome means that the callback never runs.
    struct Case {
        const char* name;
        RemoteFetch fetch;
        TaskOutcome failedTask;
        FetchFailure failure;
        std::optional<TaskOutcome> outcome;
        FetchStatus status;
        FetchFailure statusFailure;
        bool remoteValueHolds;
    };
    const Case cases[] = {
        {"ok", RemoteFetch::Ok, TaskOutcome::Faulted, FetchFailure::Error, TaskOutcome::Completed,
         FetchStatus::Success, FetchFailure::None, true},
        {"fail", RemoteFetch::Fail, TaskOutcome::Faulted, FetchFailure::Error, TaskOutcome::Faulted,
         FetchStatus::Failure, FetchFailure::Error, false},
        {"cancelled and throttled", RemoteFetch::Fail, TaskOutcome::Cancelled, FetchFailure::Throttled,
         TaskOutcome::Cancelled, FetchStatus::Failure, FetchFailure::Throttled, false},
        {"hang", RemoteFetch::Hang, TaskOutcome::Faulted, FetchFailure::Error, std::nullopt, FetchStatus::Pending,
         FetchFailure::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceScripts scripts;
        scripts.remote.fetch = c.fetch;
        scripts.remote.failedTask = c.failedTask;
        scripts.remote.failure = c.failure;
        scripts.remote.throttleSeconds = 60;
        // Every case has this remote value on offer, so reading 10 after a failed or hanging fetch
        // shows that it did not get through.
        scripts.remote.remoteValues = {{"RQT527_interstitial_timer", "3"}};
        ServiceRig rig(scripts);
        auto& remote = rig.services->RemoteConfig();
        remote.SetDefaults({{"RQT527_interstitial_timer", 10.0}}, {});
        EXPECT_EQ(remote.GetDouble("RQT527_interstitial_timer"), 0) << "defaults land in the next frame";
        std::optional<TaskOutcome> outcome;
        remote.Fetch(0, [&](TaskOutcome o) {
            outcome = o;
            // The status is read inside the callback, so the service has to update it before it
            // reports the outcome. Activating is what makes the fetched 3 replace the default 10.
            if (remote.LastFetch().status == FetchStatus::Success) remote.Activate({});
        });
        rig.Drain();
        EXPECT_EQ(outcome, c.outcome);
        const FetchInfo info = remote.LastFetch();
        EXPECT_EQ(info.status, c.status);
        EXPECT_EQ(info.failure, c.statusFailure);
        if (c.statusFailure == FetchFailure::Throttled) {
            // The throttle ends 60 seconds after the fetch. The difference is exactly 60 because
            // the rig's clock stands still while the queue is drained.
            EXPECT_EQ(info.throttledEndTime.SecondsSince(rig.clock.UtcNow()), 60);
        }
        EXPECT_EQ(remote.GetDouble("RQT527_interstitial_timer"), c.remoteValueHolds ? 3 : 10);
    }
}

TEST(RemoteConfig, GettersReadActivatedValuesOverDefaultsAndParseTexts) {
    ServiceScripts scripts;
    scripts.remote.fetch = RemoteFetch::Ok;
    // Remote values arrive as text, and the getter that is called decides how to read them. "TRUE"
    // counts as true despite its capitals, while "seven" cannot be read as a number.
    scripts.remote.remoteValues = {{"flag", "TRUE"}, {"number", "seven"}, {"version", "1.4.0"}};
    ServiceRig rig(scripts);
    auto& remote = rig.services->RemoteConfig();
    remote.SetDefaults({{"flag", false}, {"number", 7.5}, {"other", std::string("x")}}, {});
    std::optional<bool> activatedEarly, activated;
    // Asked before the fetch in the same frame. Answers keep the order of the requests, so this
    // one finds nothing to activate and reports false.
    remote.Activate([&](bool a) { activatedEarly = a; });
    remote.Fetch(0, [&](TaskOutcome) {});
    rig.Drain();
    EXPECT_EQ(activatedEarly, false) << "nothing was fetched yet";
    // The fetch has succeeded by now, but without a later activation the defaults still count.
    EXPECT_FALSE(remote.GetBool("flag"));
    EXPECT_EQ(remote.GetDouble("number"), 7.5);

    remote.Activate([&](bool a) { activated = a; });
    rig.Drain();
    EXPECT_EQ(activated, true);
    EXPECT_TRUE(remote.GetBool("flag"));
    LogCapture log;
    // The activated text wins even though it cannot be parsed: the result is 0 with a warning, not
    // the default 7.5.
    EXPECT_EQ(remote.GetDouble("number"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "number"));
    EXPECT_EQ(remote.GetText("version"), "1.4.0");
    EXPECT_EQ(remote.GetText("other"), "x");
    EXPECT_EQ(remote.GetText("missing"), "");
    // Names from defaults and remote values are merged in sorted order, with flag and number
    // listed once although both sides have them.
    EXPECT_EQ(remote.Keys(), (std::vector<std::string>{"flag", "number", "other", "version"}));
}

TEST(Notifications, TheLocalScheduleKeepsSendsUntilCancelled) {
    ServiceRig rig;
    auto& notifications = rig.services->Notifications();
    notifications.RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    const DateTime fire = *DateTime::FromParts(2024, 5, 2, 20, 0, 0, DateKind::Local);
    // 86400 seconds is one day, so the reminder repeats daily from its first time on.
    Notification reminder{"Kirue", "Your reward", fire, 86400.0, "icon_0", "icon_1", "attendance_reward"};
    EXPECT_EQ(notifications.Send(reminder, "default_channel"), 0);
    // Changes the same object after it was sent. The first entry must keep its old text, which
    // shows that the schedule holds a copy of its own.
    reminder.intentData = "daily_reward";
    EXPECT_EQ(notifications.Send(reminder, "default_channel"), 1);

    // This is a copy of the list, so the cancelling below does not show in it and the schedule has
    // to be asked for again.
    auto schedule = notifications.Schedule();
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].notification.intentData, "attendance_reward");
    EXPECT_EQ(schedule[1].notification.fireTime, fire);
    EXPECT_EQ(schedule[1].notification.repeatIntervalSeconds, 86400.0);

    notifications.Cancel(0);
    // No entry has the id 7; cancelling it must leave the remaining one alone.
    notifications.Cancel(7);
    ASSERT_EQ(notifications.Schedule().size(), 1u);
    EXPECT_EQ(notifications.Schedule()[0].id, 1);
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Schedule().empty());
    // Two sends have used 0 and 1, and clearing the schedule does not set the counter back. An old
    // id can therefore never cancel a newer notification.
    EXPECT_EQ(notifications.Send(reminder, "default_channel"), 2) << "ids are never handed out twice";

    LogCapture log;
    // A channel that was not registered brings exactly one warning, and the capture starts just
    // before so that it counts only this send.
    notifications.Send(reminder, "no_such_channel");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(Notifications, PermissionIsHeldOnlyAfterAGrantedAnswer) {
    for (bool grant : {true, false}) {
        ServiceScripts scripts;
        scripts.notifications.grantPermission = grant;
        scripts.notifications.openedBy = "daily_reward";
        ServiceRig rig(scripts);
        auto& notifications = rig.services->Notifications();
        notifications.RequestPermission(std::string(kPostNotificationsPermission), {});
        // Right after the request the permission is missing in both rounds, even where the script
        // will grant it, because only the delivered answer changes it.
        EXPECT_FALSE(notifications.HasPermission(kPostNotificationsPermission));
        rig.Drain();
        EXPECT_EQ(notifications.HasPermission(kPostNotificationsPermission), grant);
        // The text of the notification that opened the app can be read whether or not the
        // permission was granted.
        EXPECT_EQ(notifications.LastNotificationIntent(), "daily_reward");
    }
}

TEST(PlatformBridge, KnowsTheSdkLevelAndTheActivityAndRecordsStaticCalls) {
    ServiceScripts scripts;
    scripts.bridge.sdkLevel = 32;
    ServiceRig rig(scripts);
    auto& bridge = rig.services->Bridge();
    EXPECT_EQ(bridge.GetStaticInt(*bridge.FindClass(kBuildVersionClass), kSdkIntField), 32);
    const PlatformObject activity = bridge.GetStaticObject(*bridge.FindClass(kEnginePlayerClass), kCurrentActivityField);
    EXPECT_FALSE(activity.IsNull());
    EXPECT_FALSE(bridge.FindClass(""));
    LogCapture log;
    // The class lookup succeeds for this name, but the bridge has no such number for it, so the
    // read gives 0 and one warning instead of failing.
    EXPECT_EQ(bridge.GetStaticInt(*bridge.FindClass("TessaraWrapper"), "VERSION"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Covers three kinds of argument in one call: the activity is recorded by its name, a string
    // in quotes and an empty object as null.
    bridge.CallStatic(*bridge.FindClass("TessaraWrapper"), "initTessaraSdk", {activity, std::string("1.0.3"), PlatformObject{}});
    EXPECT_TRUE(rig.services->Recorder().Contains(
        "bridge: call static TessaraWrapper.initTessaraSdk(activity, \"1.0.3\", null)"));
}

}  // namespace
}  // namespace engine
