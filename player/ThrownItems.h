#pragma once

#include "platform/core/Engine.h"

// What the player's thrown items (the shuriken, the bomb, the befriender) ask alike of the colliders they meet
// and the enemies they look for.
namespace thrown_items {

// A collider of the player's own body: every item starts inside it, so it is never a contact.
bool IsThrowersBody(const engine::Collider& collider);
// Within `angle` degrees of the player's facing, seen from the player; a point too close to give a direction
// counts as ahead.
bool Ahead(const engine::GameObject& player, const engine::Vector3& at, float angle);
// Its object has a health component that is not dead.
bool Alive(const engine::Collider& collider);

}  // namespace thrown_items
