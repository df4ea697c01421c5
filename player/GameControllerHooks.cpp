#include "player/GameControllerHooks.h"

#include <memory>

#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "player/HUDController.h"

void GameControllerHooks::RegisterOnce() {
    if (engine::HasControllerHooks()) return;
    engine::SetControllerHooks(std::make_unique<GameControllerHooks>());
}

void GameControllerHooks::InitializeHud(engine::MeleeInput& input, engine::GameObject& hud) {
    HUDController* controller = hud.GetComponent<HUDController>();
    engine::Motor* player = input.motor();
    if (!controller || !player) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    controller->Initialize(*player);
}
