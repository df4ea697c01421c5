/*
 * Declares the games service interface and a scripted implementation whose one configurable result
 * is the sign-in status. Callers work through GamesPlatformService, while whoever sets up a run
 * chooses the result in GamesScript, at construction or through Script(). The offline class is the
 * same implementation with the script's defaults.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/ServiceCore.h"

namespace engine {

// A status added here needs a case in SignInStatusName too, or it is reported as InternalError.
enum class SignInStatus { Success, Canceled, NetworkError, InternalError };
// Returns string literals, so the pointer stays valid and is not the caller's to free.
const char* SignInStatusName(SignInStatus status);

// The platform's games service. Achievement and leaderboard calls are recorded and do nothing else.
class GamesPlatformService {
public:
    virtual ~GamesPlatformService() = default;
    virtual void SetDebugLog(bool enabled) = 0;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> onAnswer) = 0;

    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps) = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

struct GamesScript {
    // The offline service relies on this default: another value here would change how its sign-in
    // ends.
    SignInStatus signIn = SignInStatus::NetworkError;
    AnswerTiming timing;
};

class ScriptedGamesPlatformService : public GamesPlatformService {
public:
    explicit ScriptedGamesPlatformService(ServiceContext& context, GamesScript script = {});

    void SetDebugLog(bool enabled) override;
    void Activate() override;
    void Authenticate(std::function<void(SignInStatus)> onAnswer) override;
    void UnlockAchievement(const std::string& id) override;
    void IncrementAchievement(const std::string& id, int steps) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score) override;
    void ShowAchievements() override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    // Hands out the live script: a change reaches the next Authenticate, while one already made
    // keeps the status it copied.
    GamesScript& Script() { return m_script; }

private:
    ServiceCore m_core;
    GamesScript m_script;
};

// A phone without network: the sign-in fails.
class OfflineGamesPlatformService final : public ScriptedGamesPlatformService {
public:
    explicit OfflineGamesPlatformService(ServiceContext& context)
        : ScriptedGamesPlatformService(context, GamesScript{}) {}
};

}  // namespace engine
