/*
 * Plays the games service from a script: the calls become lines of text passed to m_core.Record,
 * and Authenticate alone also schedules an answer, with the sign-in status the script holds.
 * Achievement and score calls do not look at the sign-in result, as the class keeps none.
 */
#include "platform/services/GamesPlatformService.h"

#include "platform/core/Log.h"

namespace engine {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast, so the result
    // is never null. With no default case, compilers can warn when a new status lacks a name.
    return "InternalError";
}

ScriptedGamesPlatformService::ScriptedGamesPlatformService(ServiceContext& context, GamesScript script)
    : m_core(context, "games"), m_script(script) {}

void ScriptedGamesPlatformService::SetDebugLog(bool enabled) {
    m_core.Record(Str("debug log (", enabled ? 1 : 0, ")"));
}

void ScriptedGamesPlatformService::Activate() { m_core.Record("activate"); }

void ScriptedGamesPlatformService::Authenticate(std::function<void(SignInStatus)> onAnswer) {
    m_core.Record("authenticate");
    // The status is copied now, so changing the script before the delivery does not change this
    // answer.
    const SignInStatus status = m_script.signIn;
    m_core.Answer(m_script.timing, [status, onAnswer = std::move(onAnswer)] { RaiseCallback(onAnswer, status); });
}

void ScriptedGamesPlatformService::UnlockAchievement(const std::string& id) {
    m_core.Record(Str("unlock achievement ", id));
}

void ScriptedGamesPlatformService::IncrementAchievement(const std::string& id, int steps) {
    m_core.Record(Str("increment achievement ", id, " by ", steps));
}

void ScriptedGamesPlatformService::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    m_core.Record(Str("report score ", score, " to ", leaderboardId));
}

void ScriptedGamesPlatformService::ShowAchievements() { m_core.Record("show achievements"); }

void ScriptedGamesPlatformService::ShowLeaderboard(const std::string& leaderboardId) {
    m_core.Record(Str("show leaderboard ", leaderboardId));
}

}  // namespace engine
