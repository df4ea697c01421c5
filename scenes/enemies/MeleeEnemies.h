#pragma once

#include <memory>
#include <string>

#include "enemies/EnemyAI.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "scenes/enemies/EnemyParts.h"

// The melee enemies as the scenes hold them: one template per kind and weapon, each a humanoid on the enemies'
// layer with the behaviour's components and children, its weapons, effects, loot drop and overhead HUD.
namespace enemy_scenes {

struct MeleeKind {
    EnemyAI::EnemyType type = EnemyAI::EnemyType::Gopher;
    // The animator controller's name: the weapon follows it ("Great", "GreatSword2", "Dual", else the sword).
    std::string controller;
    int level = 10;
    bool patrol = false;
    // The far patrol end, from the enemy's own place.
    engine::Vector3 patrolOffset{0, 0, 6};
    bool runAfterOpponent = false;
};

// The controllers' names by weapon.
inline constexpr const char* kSwordController = "MeleeSword";
inline constexpr const char* kDualController = "MeleeDual";
inline constexpr const char* kGreatController = "MeleeGreat";
inline constexpr const char* kGreatSword2Controller = "MeleeGreatSword2";

// Fills a root the caller made (and named) with a melee enemy of that kind.
void BuildMeleeEnemy(engine::GameObject& root, const MeleeKind& kind);
// The melee enemies' animator controller under that name.
std::shared_ptr<const engine::AnimatorController> MeleeAnimatorController(const std::string& name);

}  // namespace enemy_scenes

namespace templates {

// A melee template of its own name.
engine::Template MeleeEnemy(std::string name, enemy_scenes::MeleeKind kind);
// "PracticeEnemy": the practice station's fighter, a `Normal` sword enemy of level 10.
engine::Template PracticeEnemy();

}  // namespace templates
