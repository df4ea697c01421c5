#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class Motor;
}

// Gives each level its ordinary enemies, from a scene of their own loaded on top of the level ("<Level>Enemies",
// or "<Level>EnemiesHardMode" on Hard). On the player: it loads that scene, collects its enemies, keeps only
// those near the player active, and reloads the scene after a shrine rest so that every enemy is back at full
// strength at its place.
class EnableEnemiesNearPlayer : public engine::Component {
    KIRUE_ENTRY_POINTS(EnableEnemiesNearPlayer, engine::Component)
public:
    static constexpr std::string_view kTutorialDone = "TutorialDone";
    static constexpr double kSearchDelay = 0.2;
    static constexpr double kFirstDistanceCheck = 2;
    static constexpr double kDistanceCheckPeriod = 5;

    float Radius = 0;
    bool SpawnEnemies = true;
    // The collected enemies of the level (the divine elixir slows and speeds them up); one level streams at a time.
    static inline std::vector<engine::Ref<engine::GameObject>> AllEnemies;
    engine::Ref<engine::Motor> tpController;

    void Start() override;

    void ResetEnemies();
    void SearchForAllEnemies();
    void CheckEnemiesDistance();
    void DisableAllEnemies();

    // The enemy scene this level streams, by the difficulty now.
    static std::string EnemySceneName(std::string_view level);

private:
    void Begin();
    engine::Routine ReloadEnemyScene();

    std::string m_loadedScene;
    engine::AsyncOperation m_load;
    engine::AsyncOperation m_unload;
    engine::Routine m_reload;
};

KIRUE_ENTRIES(EnableEnemiesNearPlayer, KIRUE_ENTRY(EnableEnemiesNearPlayer, ResetEnemies),
              KIRUE_ENTRY(EnableEnemiesNearPlayer, SearchForAllEnemies),
              KIRUE_ENTRY(EnableEnemiesNearPlayer, CheckEnemiesDistance),
              KIRUE_ENTRY(EnableEnemiesNearPlayer, DisableAllEnemies))
