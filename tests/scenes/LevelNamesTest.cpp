#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/GameFixture.h"
#include "app/SceneNames.h"
#include "scenes/levels/LevelNames.h"

using game_testing::GameTest;

namespace {

struct LevelNames : GameTest {
    // How often each name, and each "parent/child" pair, occurs in the loaded level.
    std::map<std::string, int> NamesOfLevel(std::string_view level) {
        engine::Prefs::DeleteAll();
        Load(level);
        engine->RunFrames(2);
        std::map<std::string, int> names;
        engine->ForEachObject([&](engine::GameObject& o) {
            ++names[o.name()];
            if (engine::Transform* parent = o.transform().parent()) ++names[parent->gameObject().name() + "/" + o.name()];
        });
        return names;
    }
};

bool Listed(const level_names::NamedObject& entry, std::string_view level) {
    return entry.level == level || entry.level == level_names::kEveryLevel;
}

}  // namespace

// A new save walks every level: each object the game finds by name, or whose name its keys are made of, stands
// once in the level the table places it in; one that the table places in a single level stands in no other, so two
// levels never share its stored state.
TEST_F(LevelNames, EveryNamedObjectStandsOnceInItsLevelAndNowhereElse) {
    std::map<std::string_view, std::set<std::string_view>> levelsOf;
    for (const auto& entry : level_names::Table()) levelsOf[entry.object].insert(entry.level);
    std::set<std::string_view> known(scene_names::kLevels.begin(), scene_names::kLevels.end());
    for (const auto& entry : level_names::Table())
        EXPECT_TRUE(entry.level == level_names::kEveryLevel || known.contains(entry.level)) << entry.level;

    for (std::string_view level : scene_names::kLevels) {
        const auto names = NamesOfLevel(level);
        for (const auto& entry : level_names::Table()) {
            const auto found = names.find(std::string(entry.object));
            const int count = found == names.end() ? 0 : found->second;
            if (Listed(entry, level)) {
                EXPECT_EQ(count, 1) << level << ": " << entry.object;
            } else if (levelsOf[entry.object].size() == 1) {
                EXPECT_EQ(count, 0) << level << ": " << entry.object;
            }
        }
    }
}
