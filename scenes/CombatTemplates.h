#pragma once

#include "platform/core/Engine.h"

namespace engine {
class ControllerCamera;
}

// The templates of the fight: the mana orb every hit throws out, the player's bullets, the effects of the
// player's clips, and the training dummy that tests fight until the enemies exist.
namespace templates {

// "ManaBall": launched with ManaBall.GiveForce.
engine::Template ManaBall();
// The player's three bullets, named after the fields that hold them.
engine::Template CommonBulletPrefab();
engine::Template SilverBulletPrefab();
engine::Template BeastBulletPrefab();
// "TrainingDummy": an enemy with no behaviour, on the enemies' layer: health, preferences (level 10, its body
// "Body"), a humanoid animator with the finisher reactions, an event receiver of 13 entries and an inactive hit
// box aimed at the player's side. Placed by no level.
engine::Template TrainingDummy();

// An effect known by its name: a particle system that removes its object after `lifetime` seconds.
engine::Template Effect(const char* name, double lifetime);

// The camera states the game asks for by name, "Default" first (the fallback for a name it lacks).
void AddCameraStates(engine::ControllerCamera& camera);

}  // namespace templates
