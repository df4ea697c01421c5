#pragma once

#include <memory>
#include <string>

#include "enemies/FieryDemonHunter.h"
#include "enemies/GunEnemyAI.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"

// The other enemy kinds as the scenes hold them, each on the enemies' layer with its behaviour's components and
// children, its effects, loot drop and overhead HUD: the gunmen of both ranges, the fire demon, the plant and
// the wolf (resting or patrolling).
namespace enemy_scenes {

// The controllers' names: the long-range gunman's holds "2", the patrolling wolf's "Patrol".
inline constexpr const char* kGunController = "GunEnemy";
inline constexpr const char* kLongRangeGunController = "GunEnemy2";
inline constexpr const char* kFieryDemonController = "FieryDemon";
inline constexpr const char* kPlantController = "Plant";
inline constexpr const char* kWolfController = "Wolf";
inline constexpr const char* kPatrolWolfController = "WolfPatrol";

struct GunKind {
    GunEnemyAI::EnemyType type = GunEnemyAI::EnemyType::Gun;
    bool longRange = false;
    int level = 10;
    bool runAfterOpponent = false;
};
struct DemonKind {
    FieryDemonHunter::EnemyType type = FieryDemonHunter::EnemyType::Demon;
    int level = 10;
    bool patrol = false;
    // The far patrol end, from the demon's own place.
    engine::Vector3 patrolOffset{0, 0, 6};
};
struct WolfKind {
    int level = 10;
    bool patrol = false;
    engine::Vector3 patrolOffset{0, 0, 6};
};

// Fill a root the caller made (and named).
void BuildGunEnemy(engine::GameObject& root, const GunKind& kind);
void BuildFieryDemon(engine::GameObject& root, const DemonKind& kind);
void BuildPlant(engine::GameObject& root, int level);
void BuildWolf(engine::GameObject& root, const WolfKind& kind);

std::shared_ptr<const engine::AnimatorController> GunAnimatorController(const std::string& name);
std::shared_ptr<const engine::AnimatorController> FieryDemonAnimatorController();
std::shared_ptr<const engine::AnimatorController> PlantAnimatorController();
std::shared_ptr<const engine::AnimatorController> WolfAnimatorController(const std::string& name);

}  // namespace enemy_scenes

namespace templates {

engine::Template GunEnemy(std::string name, enemy_scenes::GunKind kind);
engine::Template FieryDemon(std::string name, enemy_scenes::DemonKind kind);
engine::Template Plant(std::string name, int level = 10);
engine::Template Wolf(std::string name, enemy_scenes::WolfKind kind);

}  // namespace templates
