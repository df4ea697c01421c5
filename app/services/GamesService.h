#pragma once

#include <string>

namespace engine {
class ServiceConfig;
}

// The game's façade for achievements and the leaderboard. The call sites only name the achievement: every
// operation does nothing.
class GamesService {
public:
    static inline std::string leaderboardID;
    static inline std::string MasterTheBasicsID;
    static inline std::string TrappedInTheOathID;
    static inline std::string PayRespectsID;
    static inline std::string BreakerID;
    static inline std::string NeverGiveUpID;
    static inline std::string VigilanceID;
    static inline std::string SuperVigilanceID;
    static inline std::string HyperVigilanceID;
    static inline std::string ManaHungryID;
    static inline std::string NothingToFearID;
    static inline std::string DemonHunterID;
    static inline std::string MasterHunterID;
    static inline std::string TryAndStopMeID;
    static inline std::string UltimateSwordsmanID;
    static inline std::string IllusionistID;
    static inline std::string PeripateticID;
    static inline std::string MapmaticianID;

    // The identifiers of this app, from the service configuration.
    static void LoadIdentifiers(const engine::ServiceConfig& config);

    static void UnlockAchievement(const std::string& achievementId) {}
    static void IncrementAchievement(const std::string& achievementId, int steps) {}
    static void AddScoreToLeaderboard(int score) {}
    static void ShowLeaderboard() {}
    static void ShowAchievements() {}
};
