// The levels' enemy scenes ("<Level>Enemies", "<Level>EnemiesHardMode"): one root named after the scene holding
// the level's enemies, named by kind and number. The player starts at the origin facing +z; the melee enemies
// rest from 22 m on, facing the way the player comes, the other kinds beside the way beyond the 15 m in which
// anything sees the player, so that nobody sees the player arrive. The Hard set keeps the names and places with
// higher levels. Nothing stands between an enemy's rest and its patrol end; where a level has no walls, its
// agents walk straight, and the castle's courtyard walls give it a navigation mesh round its low wall.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/SceneNames.h"
#include "platform/core/Engine.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/MeleeEnemies.h"
#include "scenes/levels/Levels.h"

namespace {

using Type = EnemyAI::EnemyType;
using enemy_scenes::DemonKind;
using enemy_scenes::GunKind;
using enemy_scenes::MeleeKind;
using enemy_scenes::WolfKind;

struct PlantKind {
    int level = 10;
};
using AnyKind = std::variant<MeleeKind, GunKind, DemonKind, PlantKind, WolfKind>;

struct Placed {
    std::string name;
    AnyKind kind;
    engine::Vector3 position;
    // Degrees about the vertical: 180 faces the way the player comes.
    float yaw = 180;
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
        // Its gate quests count twelve gophers and two assassins; the gophers among the gunmen count for the
        // gate-5 quest too.
        Row(enemies, "Gopher", 12, Type::Gopher, 8, 22, 8, true);
        Row(enemies, "Assassin", 2, Type::Assassin, 14, 75, 8, false);
        using Gun = GunEnemyAI::EnemyType;
        enemies.push_back({"Gunman1", GunKind{Gun::Gopher, false, 10, true}, {-24, 0, 15}, 90});
        enemies.push_back({"LongRangeGunman1", GunKind{Gun::Gun, true, 10, false}, {24, 0, 15}, 270});
        enemies.push_back({"Gunman2", GunKind{Gun::Gopher, false, 12, true}, {-18, 0, 90}, 90});
        enemies.push_back({"LongRangeGunman2", GunKind{Gun::Gun, true, 12, false}, {18, 0, 95}, 270});
    } else if (level == scene_names::kMangleWoods) {
        Row(enemies, "Gopher", 4, Type::Gopher, 12, 24, 8, true);
        Row(enemies, "Normal", 2, Type::Normal, 15, 45, 8, true);
        // Its gate-2 quest counts six fire demons: the first beside the way in, the others deep in the woods.
        enemies.push_back({"FieryDemon1", DemonKind{FieryDemonHunter::EnemyType::Demon, 14}, {-24, 0, 15}, 90});
        for (int i = 2; i <= 6; ++i) {
            const float side = i % 2 == 0 ? 16.f : -16.f;
            enemies.push_back({"FieryDemon" + std::to_string(i), DemonKind{FieryDemonHunter::EnemyType::Demon, 14},
                               {side, 0, 55 + 12 * float(i)}, side > 0 ? 270.f : 90.f});
        }
        // The first wolf patrols along the way's edge, the others rest in the woods.
        enemies.push_back({"Wolf1", WolfKind{12, true, {0, 0, -6}}, {24, 0, 15}, 180});
        enemies.push_back({"Wolf2", WolfKind{12}, {-24, 0, 60}, 90});
        enemies.push_back({"Wolf3", WolfKind{12}, {24, 0, 66}, 270});
        enemies.push_back({"Plant1", PlantKind{12}, {-9, 0, 58}});
        enemies.push_back({"Plant2", PlantKind{12}, {9, 0, 62}});
    } else if (level == scene_names::kDesertedCastle) {
        // Its first gate's quest counts eight heavy fighters.
        Row(enemies, "Fat", 8, Type::Fat, 18, 24, 9, false);
        Row(enemies, "Normal", 2, Type::Normal, 18, 62, 8, true);
    } else if (level == scene_names::kMinistryTown) {
        Row(enemies, "Normal", 4, Type::Normal, 22, 24, 8, true);
        Row(enemies, "Assassin", 2, Type::Assassin, 24, 42, 8, false);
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

// Fills the placed root with its kind, levelled up on Hard.
struct Builder {
    engine::GameObject& root;
    int bonus;
    void operator()(MeleeKind kind) const {
        kind.level += bonus;
        enemy_scenes::BuildMeleeEnemy(root, kind);
    }
    void operator()(GunKind kind) const {
        kind.level += bonus;
        enemy_scenes::BuildGunEnemy(root, kind);
    }
    void operator()(DemonKind kind) const {
        kind.level += bonus;
        enemy_scenes::BuildFieryDemon(root, kind);
    }
    void operator()(PlantKind kind) const { enemy_scenes::BuildPlant(root, kind.level + bonus); }
    void operator()(WolfKind kind) const {
        kind.level += bonus;
        enemy_scenes::BuildWolf(root, kind);
    }
};

}  // namespace

void BuildEnemiesScene(engine::Scene& scene) {
    engine::Engine& e = engine::Engine::Current();
    bool hard = false;
    const std::string level = LevelOf(scene.name(), hard);
    auto& root = e.CreateGameObject(scene.name());
    for (const Placed& placed : EnemiesOf(level)) {
        auto& enemy = e.CreateGameObject(placed.name, &root.transform());
        enemy.transform().SetPositionAndRotation(placed.position, engine::Quaternion::Euler(0, placed.yaw, 0));
        std::visit(Builder{enemy, hard ? kHardLevelBonus : 0}, placed.kind);
    }
}
