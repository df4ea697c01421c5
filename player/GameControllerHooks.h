#pragma once

#include "platform/controller/ControllerHooks.h"

// The game's rules at the character controller's hooks. It holds no player, so one registration outlives
// scene changes; the player's hub registers it at its creation unless hooks are registered already. Every hook
// still answers as the plain controller does: the combat and HUD rules are added here by their owners.
class GameControllerHooks : public engine::ControllerHooks {
public:
    // Registers the game's hooks on the current engine unless some are registered.
    static void RegisterOnce();

    // The gameplay HUD is connected to the player once both have started.
    void InitializeHud(engine::MeleeInput& input, engine::GameObject& hud) override;
};
