/*
 * Checks how pairs of option name and value become service settings, and how those settings reach
 * running services. ApplyServiceOption edits the options in place and returns an error text or
 * nothing, so a false result means success. A table drives it from two opposite starting states,
 * to tell a value that was applied from one that was already there. The remote test follows a
 * file's lines into remoteValues and on through MakeServices, a fetch and an activation, until the
 * getters return them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/services/ServiceOptions.h"
#include "tests/platform/services/ServiceTestSupport.h"

namespace engine {
namespace {

TEST(ServiceOptions, DefaultsAreTheOfflineAnswers) {
    const ServiceOptions options;
    EXPECT_FALSE(options.network);
    EXPECT_EQ(options.consent, ConsentAnswer::Fail);
    EXPECT_EQ(options.mediation, MediationStart::Fail);
    EXPECT_FALSE(options.adsReady);
    EXPECT_EQ(options.remoteFetch, RemoteFetch::Fail);
    // Unset, not an empty text. The parser rejects an empty --opened-by, so the two states cannot
    // be mixed up.
    EXPECT_FALSE(options.openedBy);
}

TEST(ServiceOptions, ParserAcceptsEachValueAndRejectsTheRest) {
    struct Case {
        const char* name;
        const char* value;
        std::function<bool(const ServiceOptions&)> applied;  // empty: the value is an error
    };
    // Rows ending in {} expect a rejection. They cover a wrong word, a wrong case (OK for ok), an
    // empty value, a file that does not exist and, with --clock, a name that is no service option.
    const Case cases[] = {
        {"--network", "on", [](const auto& o) { return o.network; }},
        {"--network", "off", [](const auto& o) { return !o.network; }},
        {"--network", "yes", {}},
        {"--consent", "ok", [](const auto& o) { return o.consent == ConsentAnswer::Ok; }},
        {"--consent", "fail", [](const auto& o) { return o.consent == ConsentAnswer::Fail; }},
        {"--consent", "form", [](const auto& o) { return o.consent == ConsentAnswer::Form; }},
        {"--consent", "denied", [](const auto& o) { return o.consent == ConsentAnswer::Denied; }},
        {"--consent", "OK", {}},
        {"--mediation", "ok", [](const auto& o) { return o.mediation == MediationStart::Ok; }},
        {"--mediation", "fail", [](const auto& o) { return o.mediation == MediationStart::Fail; }},
        {"--mediation", "silent", [](const auto& o) { return o.mediation == MediationStart::Silent; }},
        {"--mediation", "", {}},
        {"--ads", "ready", [](const auto& o) { return o.adsReady; }},
        {"--ads", "none", [](const auto& o) { return !o.adsReady; }},
        {"--ads", "full", {}},
        {"--reward", "granted", [](const auto& o) { return o.rewardGranted; }},
        {"--reward", "closed", [](const auto& o) { return !o.rewardGranted; }},
        {"--reward", "skipped", {}},
        {"--remote-fetch", "ok", [](const auto& o) { return o.remoteFetch == RemoteFetch::Ok; }},
        {"--remote-fetch", "fail", [](const auto& o) { return o.remoteFetch == RemoteFetch::Fail; }},
        {"--remote-fetch", "hang", [](const auto& o) { return o.remoteFetch == RemoteFetch::Hang; }},
        {"--remote-fetch", "slow", {}},
        {"--notifications", "granted", [](const auto& o) { return o.notificationsGranted; }},
        {"--notifications", "denied", [](const auto& o) { return !o.notificationsGranted; }},
        {"--notifications", "maybe", {}},
        {"--opened-by", "daily_reward", [](const auto& o) { return o.openedBy == "daily_reward"; }},
        {"--opened-by", "", {}},
        {"--remote", "/nonexistent/remote.txt", {}},
        {"--remote", "", {}},
        {"--clock", "now", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // From the defaults and from every choice turned the other way, so that no value passes by default.
        ServiceOptions flipped;
        // Each accepted value needs at least one start that differs from it. For --consent denied
        // that is the default, Fail; for --consent fail it is this one, Denied. A parser that
        // ignored the value would fail on one of the two passes.
        flipped.network = true;
        flipped.consent = ConsentAnswer::Denied;
        flipped.mediation = MediationStart::Silent;
        flipped.adsReady = true;
        flipped.rewardGranted = false;
        flipped.remoteFetch = RemoteFetch::Hang;
        flipped.notificationsGranted = true;
        // The loop variable is a copy, so a pass cannot leave its changes behind for the next one.
        for (ServiceOptions options : {ServiceOptions{}, flipped}) {
            const ServiceOptions before = options;
            const auto error = ApplyServiceOption(options, c.name, c.value);
            if (c.applied) {
                // The streamed text is evaluated only when the expectation fails, and then error
                // holds a value, so dereferencing it is valid.
                EXPECT_FALSE(error) << *error;
                EXPECT_TRUE(c.applied(options));
            } else {
                // An assertion rather than an expectation, because the next line dereferences
                // error. It ends the whole test, not just this row.
                ASSERT_TRUE(error);
                // The message has to name the option, so that a user who passed several can tell
                // which one was refused.
                EXPECT_NE(error->find(c.name), std::string::npos) << *error;
                // A rejected value must not leave the options half changed; these three fields are
                // compared with the state before the call.
                EXPECT_EQ(options.consent, before.consent);
                EXPECT_EQ(options.network, before.network);
                EXPECT_EQ(options.remoteFile, before.remoteFile);
            }
        }
        // Only the name decides, so this is true even for rows whose value is rejected. The
        // string_view makes the comparison one of text; two plain pointers would compare
        // addresses.
        EXPECT_EQ(IsServiceOption(c.name), std::string_view(c.name) != "--clock");
    }
}

TEST(ServiceOptions, RemoteFileValuesReachTheRemoteConfiguration) {
    const auto file = std::filesystem::temp_directory_path() / ("remote-values-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // parser opens it. The lines try a comment, a run of blanks before a value, a trailing blank,
    // an empty line and a key without a value.
    std::ofstream(file) << "# remote values\n"
                           "RQT527_interstitial true\n"
                           "RQT527_check_build_version   1.4.0 \n"
                           "\n"
                           "RQT527_lonely\n";
    ServiceOptions options;
    ASSERT_FALSE(ApplyServiceOption(options, "--remote", file.string()));
    ASSERT_FALSE(ApplyServiceOption(options, "--remote-fetch", "ok"));
    // Removed before the services exist, which proves that the values were read while the option
    // was applied and not later by the fetch.
    std::filesystem::remove(file);
    // The order of the file is kept and the values are still text: "true" becomes a bool only in
    // GetBool. The key without a value is kept with an empty one.
    EXPECT_EQ(options.remoteValues,
              (std::vector<std::pair<std::string, std::string>>{
                  {"RQT527_interstitial", "true"}, {"RQT527_check_build_version", "1.4.0"}, {"RQT527_lonely", ""}}));

    // Queue and clock are declared before the services that are built on them, so they are
    // destroyed after them.
    MainThreadQueue queue;
    SimulatedClock clock(testing_support::TestStart());
    auto services = MakeServices(options, queue, clock, ServiceConfig{});
    auto& remote = services->RemoteConfig();
    // Activation is requested from inside the fetch's answer. The first delivery runs that answer
    // and the second gives the activation its own turn, so a single delivery would not be enough
    // before reading the values.
    remote.Fetch(0, [&](TaskOutcome) { remote.Activate({}); });
    queue.Deliver();
    queue.Deliver();
    EXPECT_TRUE(remote.GetBool("RQT527_interstitial"));
    EXPECT_EQ(remote.GetText("RQT527_check_build_version"), "1.4.0");
}

TEST(ServiceOptions, HelpNamesEveryOption) {
    // The blank after --remote matters: without it, the text --remote-fetch would satisfy the
    // search even if --remote were absent from the help.
    for (const char* name : {"--network", "--consent", "--mediation", "--ads", "--reward", "--remote ",
                             "--remote-fetch", "--notifications", "--opened-by"})
        EXPECT_NE(kServiceOptionsHelp.find(name), std::string_view::npos) << name;
}

}  // namespace
}  // namespace engine
