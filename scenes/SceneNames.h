#pragma once

#include <array>
#include <string_view>

// The build order. The scene change expects the start scene at 0, the menu and the loading scene at 1 and 2,
// and the levels from 3 on; each level's enemies come in two scenes of their own after the levels.
namespace scene_names {

inline constexpr std::array<std::string_view, 7> kLevels{
    "BlackEyeFortress", "CreekGarden", "MangleWoods", "DesertedCastle", "MinistryTown", "MinistryTownNight",
    "LegacyDungeon",
};

inline constexpr std::string_view kEnemiesSuffix = "Enemies";
inline constexpr std::string_view kEnemiesHardModeSuffix = "EnemiesHardMode";

}  // namespace scene_names
