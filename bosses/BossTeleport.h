#pragma once

#include <functional>

#include "platform/core/Engine.h"

class BaseBossAI;

// The sorcerer's teleport: the boss vanishes in an effect and reappears at a random point around the arena's
// centre, uninterruptible throughout, immortal while unseen, with the player's automatic lock-on off meanwhile.
// The sorcerer dodges back first by chance and plays its "Teleport" state; the final boss does neither.
namespace boss_teleport {

struct Options {
    bool dodgeBackBefore = false;
    bool teleportState = true;
};

// What the routine works on, all the boss's own.
struct Parts {
    engine::Ref<engine::Transform> centre;
    engine::Template effects;
    // Hides (false) and shows (true) the body and what goes with it.
    std::function<void(bool)> showBody;
    // The boss's teleport flag, set for the whole routine.
    bool* teleporting = nullptr;
    // Set while the routine holds the player's automatic lock-on off.
    bool* lockOnTaken = nullptr;
};

// A target: r (5 to 10 m) along one of the centre's four axes (forward, back, right, left), then its x shifted
// by up to 5 m either way. Without a centre the boss's own place stands in.
engine::Vector3 Target(const engine::Transform& centre);

// The routine; the boss starts it. Waits are scaled seconds.
engine::Routine Run(BaseBossAI& boss, Parts parts, Options options);

// For a boss that dies (its routines stopped) during a teleport: gives the player's lock-on back.
void Abandon(bool& lockOnTaken);

}  // namespace boss_teleport
