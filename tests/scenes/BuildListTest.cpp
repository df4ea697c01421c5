/*
 * Pins the order of the build list and the links between levels. The first test reads only the
 * list: ten fixed scenes, then two enemy scenes for each level, in level order. The second loads
 * every level in turn and compares its exits with the neighbours in the same level array, so both
 * tests depend on the order of kLevels.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameFixture.h"
#include "app/SceneNames.h"

using game_testing::GameTest;

namespace {
struct BuildOrder : GameTest {};
}  // namespace

TEST_F(BuildOrder, StartMenuLoadingThenTheLevelsThenTheirEnemies) {
    const engine::BuildList& list = engine->buildList();
    const char* front[] = {"EmptyStartScene",  "MainMenu",      "LoadingScreenScene", "BlackEyeFortress",
                           "CreekGarden",      "MangleWoods",   "DesertedCastle",     "MinistryTown",
                           "MinistryTownNight", "LegacyDungeon"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list.At(i)->name, front[i]) << i;
    // The scene change reads these bounds to tell a level's build index from any other.
    EXPECT_EQ(list.IndexOf(LoadLevel::kFirstLevel), LoadLevel::kFirstLevelBuildIndex);
    EXPECT_EQ(list.IndexOf(scene_names::kLevels.back()), LoadLevel::kLastLevelBuildIndex);
    // Each level adds a normal and a hard-mode enemy scene after the first ten, so level i has
    // them at 10 + 2i and 11 + 2i: level 0 at 10 and 11, level 1 at 12 and 13.
    ASSERT_EQ(list.size(), 10 + 2 * int(scene_names::kLevels.size()));
    for (std::size_t i = 0; i < scene_names::kLevels.size(); ++i) {
        const std::string level(scene_names::kLevels[i]);
        EXPECT_EQ(list.At(10 + 2 * int(i))->name, level + "Enemies");
        EXPECT_EQ(list.At(11 + 2 * int(i))->name, level + "EnemiesHardMode");
    }
}

TEST_F(BuildOrder, EveryLevelLeadsToItsNeighbours) {
    const auto& levels = scene_names::kLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Load(levels[i]);
        // A missing exit and an exit without a LoadLevel both read as "(none)", the same text
        // expected before the first level and after the last.
        auto exitTo = [&](const char* name) -> std::string {
            engine::GameObject* exit = engine->Find(name);
            auto* loadLevel = exit ? exit->GetComponent<LoadLevel>() : nullptr;
            return loadLevel ? loadLevel->SceneToLoad : std::string("(none)");
        };
        const std::string next = i + 1 < levels.size() ? std::string(levels[i + 1]) : "(none)";
        const std::string previous = i > 0 ? std::string(levels[i - 1]) : "(none)";
        EXPECT_EQ(exitTo("NextLevelExit"), next) << levels[i];
        EXPECT_EQ(exitTo("PreviousLevelExit"), previous) << levels[i];
        // The end levels lack one of the exits, so the direction is checked only where the exit
        // exists.
        if (auto* exit = engine->Find("NextLevelExit")) {
            EXPECT_EQ(exit->GetComponent<LoadLevel>()->GoingTo, LoadLevel::LoadLevelType::NextLevel);
        }
        if (auto* exit = engine->Find("PreviousLevelExit")) {
            EXPECT_EQ(exit->GetComponent<LoadLevel>()->GoingTo, LoadLevel::LoadLevelType::PreviousLevel);
        }
        EXPECT_TRUE(Active("PlayerCharacter(Clone)")) << levels[i];
        EXPECT_TRUE(Active("BackgroundMusicSystem(Clone)")) << levels[i];
    }
}
