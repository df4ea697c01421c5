#pragma once

#include <array>
#include <string_view>

// The scene names, spelled once. The build order: the start scene at 0, the menu and the loading scene at 1 and
// 2, the levels from 3 on, then each level's enemies in two scenes of their own.
namespace scene_names {

inline constexpr std::string_view kEmptyStartScene = "EmptyStartScene";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kLoadingScreenScene = "LoadingScreenScene";

inline constexpr std::string_view kBlackEyeFortress = "BlackEyeFortress";
inline constexpr std::string_view kCreekGarden = "CreekGarden";
inline constexpr std::string_view kMangleWoods = "MangleWoods";
inline constexpr std::string_view kDesertedCastle = "DesertedCastle";
inline constexpr std::string_view kMinistryTown = "MinistryTown";
inline constexpr std::string_view kMinistryTownNight = "MinistryTownNight";
inline constexpr std::string_view kLegacyDungeon = "LegacyDungeon";

inline constexpr std::array<std::string_view, 7> kLevels{
    kBlackEyeFortress, kCreekGarden, kMangleWoods, kDesertedCastle, kMinistryTown, kMinistryTownNight, kLegacyDungeon,
};

inline constexpr std::string_view kEnemiesSuffix = "Enemies";
inline constexpr std::string_view kEnemiesHardModeSuffix = "EnemiesHardMode";

}  // namespace scene_names
