#pragma once

#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"

namespace engine {
class TrailRenderer;
}
class EnemyBase;
class EnemyPreferences;

// The pieces every ordinary enemy's template is made of, whatever its kind.
namespace enemy_scenes {

// Metres per second of the enemies' agents: the walk and the run share the pace.
inline constexpr float kAgentSpeed = 2.5f;

// A child object at a local position.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 at = {});
// The humanoid bones the behaviours look up (hips, spine, chest, neck, head and both hands); the right hand.
engine::Transform& HumanoidBones(engine::GameObject& root);
// A hit box: a trigger in front of the enemy aimed at the player's side, off until an attack switches it on. Its
// default reaches the 2 m at which the melee enemies engage, since their blows carry them no closer.
engine::GameObject& HitBoxObject(engine::GameObject& parent, std::string name, engine::Vector3 at,
                                 engine::Vector3 size = {0.6f, 0.6f, 2.0f});
engine::Ref<engine::TrailRenderer> Trail(engine::GameObject& weapon);

struct EnemyBody {
    std::shared_ptr<const engine::AnimatorController> controller;
    bool humanoid = true;
    int eventSlots = 13;
    float capsuleRadius = 0.35f;
    float capsuleHeight = 1.8f;
    // The pace of its agent; 0 for an enemy that has none.
    float agentSpeed = kAgentSpeed;
    bool ragdoll = true;
    int level = 10;
};
// The root of an ordinary enemy: tag "Enemy" on the enemies' layer, its animator, rigid body, capsule, health,
// animation-event receiver, ragdoll and agent as its body says, the visible "Body" and the preferences.
EnemyPreferences& BuildEnemyRoot(engine::GameObject& root, const EnemyBody& body);
// The detection sound and effect, the blood and hit effects, the loot drop and the mana orb of every kind.
void AddSharedEffects(EnemyBase& enemy, engine::GameObject& root);
// "EnemyHUD" under the enemy: "HealthCanvas" (the two bar pieces, "LevelText", the finisher, back-stab and
// warning icons, the warning with its sound) beside "StaggeredEffect".
void BuildEnemyHud(engine::GameObject& enemy);

}  // namespace enemy_scenes
