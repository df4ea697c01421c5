#pragma once

#include <memory>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"

// The builders of the player template's parts, each in a file of its own under scenes/player/, called from the
// template in the order the parts depend on each other.
namespace player_parts {

// The character controller: animator over the humanoid bones, body, capsule, motor, melee input and manager,
// lock-on, ladder action, footsteps, outline highlight and after-image trail.
void AddControllerParts(engine::GameObject& root);
// The player's hub, stats, look (body renderer and clan accessories), sword inventory and wallet.
void AddPlayerCore(engine::GameObject& root);
// The weapon manager and the weapon models in both hands.
void AddWeaponModels(engine::GameObject& root);
// The fight: lock-on, back stab, animation events with their effects, weapon sockets, special attacks, sprint
// and its camera shake, and the melee manager's camera shakes.
void AddCombatParts(engine::GameObject& root);
// The fight's states, tags, clip events and layers on the player's animator controller.
void AddCombatAnimatorStates(engine::AnimatorController& controller);
// The death penalty and its marker.
void AddDeathPenalty(engine::GameObject& root);
// The carried items that loot fills, the level's crate lists and the push's effect.
void AddLootParts(engine::GameObject& root);
// The carried items' pictures, the gun model, the introduction panels and what the item clips spawn. After the
// loot's parts, which put the item systems on the player.
void AddItemParts(engine::GameObject& root);
// The item clips on the player's animator controller: eating, the gun per bullet kind and the throws.
void AddItemAnimatorStates(engine::AnimatorController& controller);

// The streaming of the level's enemies around the player.
void AddEnemyStreaming(engine::GameObject& root);

// The player's animator controller: the states, tags, triggers and parameters the game drives by name.
std::shared_ptr<const engine::AnimatorController> PlayerAnimatorController();

// A bone below the root: "Hips/Spine/Chest/..." as the animator finds them.
engine::Transform& Bone(engine::GameObject& root, std::string_view path);

}  // namespace player_parts
