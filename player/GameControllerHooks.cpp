#include "player/GameControllerHooks.h"

#include <memory>

void GameControllerHooks::RegisterOnce() {
    if (engine::HasControllerHooks()) return;
    engine::SetControllerHooks(std::make_unique<GameControllerHooks>());
}
