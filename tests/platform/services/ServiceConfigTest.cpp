/*
 * Checks that the identifier file in the built-in data folder gives each known key a well-formed
 * value, and that loading copes with awkward, absent and redirected files. A table pairs each key
 * with a regular expression. The first test walks it against the loaded configuration, then
 * compares the file's own keys with the set it collected, so both a missing and a surplus key show
 * up. KIRUE_DATA_DIR is two things here: a compile-time macro for the built-in folder and an
 * environment variable that takes precedence over it. Tests that change the variable put it back,
 * because it belongs to the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/services/AttributionService.h"
#include "platform/services/DataPath.h"
#include "platform/services/ServiceConfig.h"

namespace engine {
namespace {

namespace keys = service_keys;

// The form is a regular expression that has to match the whole value. It is a raw pointer, so it
// may only refer to text that outlives the table, such as the string literals used below.
struct KeyForm {
    std::string key;
    const char* form;
};

// A key added to the data file needs an entry here as well, or the first test reports it as
// unexpected. Event and achievement keys are built from a name by the same helpers the code under
// test offers, so their spelling in the file is not repeated here.
std::vector<KeyForm> ExpectedKeys() {
    const char* unitId = "[a-z0-9]{16}";
    const char* appOpenUnit = "ca-app-pub-[0-9]{16}/[0-9]{10}";
    const char* https = "https://[^\\s]+";
    const char* gamesId = "CgkI[A-Za-z0-9_-]{10,}";
    std::vector<KeyForm> forms = {
        {std::string(keys::kMediationAppKey), "[0-9a-f]{9}"},
        {std::string(keys::kRewardedUnit), unitId},
        {std::string(keys::kInterstitialUnit), unitId},
        {std::string(keys::kAppOpenUnit), appOpenUnit},
        {std::string(keys::kAppOpenBackgroundUnit), appOpenUnit},
        {std::string(keys::kAppOpenTestUnit), appOpenUnit},
        {std::string(keys::kAttributionAppToken), "[a-z0-9]{12}"},
        {std::string(keys::kAttributionEnvironment), "sandbox|production"},
        {std::string(keys::kLeaderboard), gamesId},
        {std::string(keys::kStoreLink), https},
        {std::string(keys::kSupportMail), "[^@\\s]+@[^@\\s]+\\.[a-z]{2,}"},
        {std::string(keys::kCommunityInvite), https},
        {std::string(keys::kTermsPage), https},
        {std::string(keys::kPrivacyPage), https},
        {std::string(keys::kMoreGamesLink), https},
        {std::string(keys::kPublisherAttributionId), "[a-z0-9]{12}"},
        {std::string(keys::kPublisherSocialAppId), "[0-9]{16}"},
        {std::string(keys::kPublisherAnalyticsAppId), "1:[0-9]{12}:android:[0-9a-f]{16}"},
    };
    for (const char* event : {"finish_tutorial", "reach_level15", "reach_level20", "reach_level30"})
        forms.push_back({keys::AttributionEvent(event), "[a-z0-9]{6}"});
    for (const char* name : {"MasterTheBasics", "TrappedInTheOath", "PayRespects", "Breaker", "NeverGiveUp",
                             "Vigilance", "SuperVigilance", "HyperVigilance", "ManaHungry", "NothingToFear",
                             "DemonHunter", "MasterHunter", "TryAndStopMe", "UltimateSwordsman", "Illusionist",
                             "Peripatetic"})
        forms.push_back({keys::Achievement(name), gamesId});
    // This value does not have the shape shared by the names in the loop, so it stands apart. A
    // pattern without metacharacters demands exactly this text.
    forms.push_back({keys::Achievement("Mapmatician"), "1234"});
    return forms;
}

TEST(ServiceConfig, EveryIdentifierOfTheDataFileHasItsForm) {
    // The capture has to exist before the load, or warnings raised while parsing would escape the
    // count at the end.
    LogCapture log;
    // The path is built from the macro, so a KIRUE_DATA_DIR set in the environment cannot point
    // this test at another file.
    const ServiceConfig config = ServiceConfig::Load(std::filesystem::path(KIRUE_DATA_DIR) / "services.cfg");
    std::set<std::string> expected;
    for (const auto& [key, form] : ExpectedKeys()) {
        SCOPED_TRACE(key);
        expected.insert(key);
        EXPECT_TRUE(config.Has(key));
        // regex_match needs the entire value to fit, unlike regex_search: a unit id of 17
        // characters fails against [a-z0-9]{16}.
        EXPECT_TRUE(std::regex_match(config.Get(key), std::regex(form))) << config.Get(key);
    }
    // The pattern only limits the spelling; this makes sure the parser accepts the configured word
    // too.
    EXPECT_TRUE(ParseAttributionEnvironment(config.Get(keys::kAttributionEnvironment)));
    // A key the code does not know is a typo of one it does.
    for (const auto& key : config.Keys()) EXPECT_TRUE(expected.count(key)) << "unexpected key " << key;
    // Counted last, so it covers the lookups as well as the load: Get on an absent key also logs a
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The process id in the name keeps test processes running side by side apart. Two instances alive
// in one process would share the folder, and the first to be destroyed would empty it for both.
struct TempFolder {
    TempFolder() : path(std::filesystem::temp_directory_path() / ("services-cfg-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it. An existing file is replaced.
    void Write(const char* name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::filesystem::path path;
};

TEST(ServiceConfig, ValuesComeFromTheFileOfTheDataFolderNamedByTheEnvironment) {
    TempFolder folder;
    // Line numbers in the warnings count comments and blank lines too: the line without '=' is the
    // 4th and the second links.store is the 7th. The third line checks that blanks and the
    // carriage return around key and value are dropped.
    folder.Write("services.cfg",
                 "# identifiers\n"
                 "\n"
                 "  mediation.app_key   =   0123456ab  \r\n"
                 "not a key value line\n"
                 "links.store = https://example.org/app?id=a=b\n"
                 "links.terms =\n"
                 "links.store = https://example.org/again\n");
    const char* previous = std::getenv("KIRUE_DATA_DIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string kept = previous ? previous : "";
    ::setenv("KIRUE_DATA_DIR", folder.path.c_str(), 1);
    LogCapture log;
    const ServiceConfig config = ServiceConfig::LoadDefault();
    // Restored straight after the load. A variable that was unset is removed again rather than set
    // to empty text.
    if (previous) ::setenv("KIRUE_DATA_DIR", kept.c_str(), 1);
    else ::unsetenv("KIRUE_DATA_DIR");

    EXPECT_EQ(config.Get(keys::kMediationAppKey), "0123456ab");
    // The later of two equal keys wins.
    EXPECT_EQ(config.Get(keys::kStoreLink), "https://example.org/again");
    EXPECT_TRUE(config.Has(keys::kTermsPage));
    // A key with nothing after '=' is present with an empty value, which Has tells apart from a
    // missing key.
    EXPECT_EQ(config.Get(keys::kTermsPage), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, ":4:")) << "the bad line is named";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, ":7:")) << "the repeated key is named";

    // Cleared so that the warning below can only come from the lookup and not from the load.
    log.Clear();
    EXPECT_EQ(config.Get(keys::kAttributionAppToken), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "attribution.app_token"));
}

TEST(ServiceConfig, AnUnreadableFileGivesEmptyIdentifiersAndAWarning) {
    LogCapture log;
    const ServiceConfig config = ServiceConfig::Load("/nonexistent/services.cfg");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/services.cfg"));
    EXPECT_EQ(config.Get(keys::kMediationAppKey), "");
}

// Both lookups run in one process with different values, so DataPath has to read the variable on
// each call and must not keep the first answer.
TEST(DataPath, TheEnvironmentOverridesTheBuiltInFolderUnlessEmpty) {
    const char* previous = std::getenv("KIRUE_DATA_DIR");
    const std::string kept = previous ? previous : "";
    ::setenv("KIRUE_DATA_DIR", "/tmp/elsewhere", 1);
    EXPECT_EQ(DataPath("services.cfg"), std::filesystem::path("/tmp/elsewhere/services.cfg"));
    ::setenv("KIRUE_DATA_DIR", "", 1);
    // An empty variable counts as unset; otherwise the result would be a path relative to the
    // working directory.
    EXPECT_EQ(DataPath("services.cfg"), std::filesystem::path(KIRUE_DATA_DIR) / "services.cfg");
    if (previous) ::setenv("KIRUE_DATA_DIR", kept.c_str(), 1);
    else ::unsetenv("KIRUE_DATA_DIR");
}

}  // namespace
}  // namespace engine
