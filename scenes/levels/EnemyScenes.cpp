// The levels' enemy scenes ("<Level>Enemies", "<Level>EnemiesHardMode"): one root named after the scene holding
// the level's enemies, named by kind and number. The player starts at the origin facing +z; the enemies rest
// from 22 m on, facing the way the player comes, so that nobody sees the player arrive. The Hard set keeps the
// names and places with higher levels. Nothing stands between an enemy's rest, its patrol end and its
// fights: the agents walk straight.
#include <string>
#include <vector>

#include "app/SceneNames.h"
#include "platform/core/Engine.h"
#include "scenes/enemies/MeleeEnemies.h"
#include "scenes/levels/Levels.h"

namespace {

using Type = EnemyAI::EnemyType;
using enemy_scenes::MeleeKind;

struct Placed {
    std::string name;
    MeleeKind kind;
    engine::Vector3 position;
};

constexpr int kHardLevelBonus = 20;

MeleeKind Kind(Type type, const char* controller, int level, bool patrol = false) {
    MeleeKind kind;
    kind.type = type;
    kind.controller = controller;
    kind.level = level;
    kind.patrol = patrol;
    // Patrols walk across the way, within the straight reach of their rest.
    kind.patrolOffset = {6, 0, 0};
    return kind;
}

const char* Controller(int i) {
    static const char* kControllers[] = {enemy_scenes::kSwordController, enemy_scenes::kDualController,
                                         enemy_scenes::kGreatController, enemy_scenes::kGreatSword2Controller};
    return kControllers[i % 4];
}

// `count` enemies of one kind in pairs either side of the way, from `firstZ` on, every `spacing` metres.
void Row(std::vector<Placed>& out, const char* prefix, int count, Type type, int level, float firstZ, float spacing,
         bool mixedWeapons) {
    for (int i = 0; i < count; ++i) {
        const float side = i % 2 == 0 ? -5.f : 5.f;
        const char* controller = type == Type::Fat      ? enemy_scenes::kGreatController
                                 : type == Type::Assassin ? enemy_scenes::kSwordController
                                 : mixedWeapons           ? Controller(i)
                                                          : enemy_scenes::kSwordController;
        out.push_back({prefix + std::to_string(i + 1), Kind(type, controller, level, i % 3 == 2),
                       {side, 0, firstZ + spacing * float(i / 2)}});
    }
}

std::vector<Placed> EnemiesOf(std::string_view level) {
    std::vector<Placed> enemies;
    if (level == scene_names::kBlackEyeFortress) {
        Row(enemies, "Gopher", 3, Type::Gopher, 5, 25, 8, false);
    } else if (level == scene_names::kCreekGarden) {
        // Its gate quests count twelve gophers and two assassins.
        Row(enemies, "Gopher", 12, Type::Gopher, 8, 22, 8, true);
        Row(enemies, "Assassin", 2, Type::Assassin, 14, 75, 8, false);
    } else if (level == scene_names::kMangleWoods) {
        Row(enemies, "Gopher", 4, Type::Gopher, 12, 24, 8, true);
        Row(enemies, "Normal", 2, Type::Normal, 15, 45, 8, true);
    } else if (level == scene_names::kDesertedCastle) {
        // Its first gate's quest counts eight heavy fighters.
        Row(enemies, "Fat", 8, Type::Fat, 18, 24, 9, false);
        Row(enemies, "Normal", 2, Type::Normal, 18, 62, 8, true);
    } else if (level == scene_names::kMinistryTown) {
        // Beyond the far barrier of the arena, which hosts the story's last fights: a homing item thrown there
        // finds the boss, not the level's own fighters.
        Row(enemies, "Normal", 4, Type::Normal, 22, 40, 8, true);
        Row(enemies, "Assassin", 2, Type::Assassin, 24, 58, 8, false);
    } else if (level == scene_names::kMinistryTownNight) {
        Row(enemies, "Normal", 4, Type::Normal, 25, 24, 8, true);
        Row(enemies, "Fat", 2, Type::Fat, 26, 42, 8, false);
    }
    // LegacyDungeon streams none.
    return enemies;
}

std::string LevelOf(const std::string& scene, bool& hard) {
    const std::string hardSuffix(scene_names::kEnemiesHardModeSuffix);
    const std::string suffix(scene_names::kEnemiesSuffix);
    hard = scene.size() > hardSuffix.size() && scene.ends_with(hardSuffix);
    if (hard) return scene.substr(0, scene.size() - hardSuffix.size());
    if (scene.ends_with(suffix)) return scene.substr(0, scene.size() - suffix.size());
    return scene;
}

}  // namespace

void BuildEnemiesScene(engine::Scene& scene) {
    engine::Engine& e = engine::Engine::Current();
    bool hard = false;
    const std::string level = LevelOf(scene.name(), hard);
    auto& root = e.CreateGameObject(scene.name());
    for (Placed& placed : EnemiesOf(level)) {
        if (hard) placed.kind.level += kHardLevelBonus;
        auto& enemy = e.CreateGameObject(placed.name, &root.transform());
        enemy.transform().SetPositionAndRotation(placed.position, engine::Quaternion::Euler(0, 180, 0));
        enemy_scenes::BuildMeleeEnemy(enemy, placed.kind);
    }
}
