#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys of the service identifiers in data/services.cfg.
namespace service_keys {
inline constexpr std::string_view kMediationAppKey = "mediation.app_key";
inline constexpr std::string_view kRewardedUnit = "mediation.rewarded_unit";
inline constexpr std::string_view kInterstitialUnit = "mediation.interstitial_unit";
inline constexpr std::string_view kAppOpenUnit = "appopen.unit";
inline constexpr std::string_view kAppOpenBackgroundUnit = "appopen.background_unit";
inline constexpr std::string_view kAppOpenTestUnit = "appopen.test_unit";
inline constexpr std::string_view kAttributionAppToken = "attribution.app_token";
inline constexpr std::string_view kAttributionEnvironment = "attribution.environment";
inline constexpr std::string_view kAttributionEventPrefix = "attribution.event.";  // + "finish_tutorial", ...
inline constexpr std::string_view kLeaderboard = "games.leaderboard";
inline constexpr std::string_view kAchievementPrefix = "games.achievement.";      // + "MasterTheBasics", ...
inline constexpr std::string_view kStoreLink = "links.store";
inline constexpr std::string_view kSupportMail = "links.support_mail";
inline constexpr std::string_view kCommunityInvite = "links.community_invite";
inline constexpr std::string_view kTermsPage = "links.terms";
inline constexpr std::string_view kPrivacyPage = "links.privacy";
inline constexpr std::string_view kMoreGamesLink = "links.more_games";
inline constexpr std::string_view kPublisherAttributionId = "publisher.attribution_id";
inline constexpr std::string_view kPublisherSocialAppId = "publisher.social_app_id";
inline constexpr std::string_view kPublisherAnalyticsAppId = "publisher.analytics_app_id";

std::string AttributionEvent(std::string_view eventName);
std::string Achievement(std::string_view name);
}  // namespace service_keys

// Service identifiers: `key = value` lines; blank lines and lines starting with '#' are skipped. Spaces around
// key and value are trimmed. A line without '=' is skipped with a warning; a repeated key keeps its last value.
class ServiceConfig {
public:
    ServiceConfig() = default;

    // A file that cannot be read gives an empty configuration and a warning.
    static ServiceConfig Load(const std::filesystem::path& file);
    // data/services.cfg of the data folder.
    static ServiceConfig LoadDefault();
    static ServiceConfig Parse(std::string_view text, std::string_view origin = "services.cfg");

    // A missing key logs a warning and gives an empty text.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;  // sorted

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::string m_origin;
};

}  // namespace engine
