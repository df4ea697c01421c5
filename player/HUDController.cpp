#include "player/HUDController.h"

#include <string>

#include "platform/controller/MeleeInput.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"

void HUDController::Start() {
    if (engine::Text* level = PlayerLevelText.get())
        level->text = std::to_string(engine::Prefs::GetInt(kPlayerLevel));
    instance = this;
}

HUDController* HUDController::OfPlayerInput(const engine::MeleeInput* input, const Missing& missing) {
    engine::GameObject* hud = input ? input->hud.get() : nullptr;
    HUDController* controller = hud ? hud->GetComponent<HUDController>() : nullptr;
    const std::string_view line = !input ? missing.input : !hud ? missing.hud : !controller ? missing.controller : "";
    if (!line.empty()) engine::Log::Write(missing.level, std::string(line));
    return controller;
}

void HUDController::EnableStaminaBlockForAnimation(int index) {
    if (index < 0 || index >= int(ManaBlocksForAnimation.size())) {
        engine::Log::Warning("HUDController: no mana block ", index, " for the animation.");
        return;
    }
    engine::GameObject* block = ManaBlocksForAnimation[std::size_t(index)].get();
    if (!block) {
        engine::Log::Warning("HUDController: mana block ", index, " is missing.");
        return;
    }
    // The block's animation plays when it becomes active; a block still shown from an earlier gain restarts.
    block->SetActive(false);
    block->SetActive(true);
}
