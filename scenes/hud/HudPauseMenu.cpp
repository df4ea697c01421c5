// The pause menu on the HUD's "PauseMenuPanel": the menu component with its close animation and back button.
#include "menus/PauseMenu.h"
#include "platform/animation/Animator.h"
#include "player/HUDController.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

constexpr float kCloseSeconds = 0.25f;

// Idle, and the close animation whose end closes the menu; on real time, as the game stands still meanwhile.
void AddMenuAnimator(engine::GameObject& panel) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "PauseMenu";
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState close;
    close.name = std::string(PauseMenu::kCloseAnimation);
    close.length = kCloseSeconds;
    close.events.push_back({kCloseSeconds, "OnCloseAnimationEnd", {}});
    layer.states = {idle, close};
    engine::AnimatorTransition back;
    back.from = close.name;
    back.to = idle.name;
    back.hasExitTime = true;
    back.duration = 0;
    layer.transitions.push_back(back);
    controller->layers.push_back(std::move(layer));
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(std::move(controller));
}

}  // namespace

void AddPauseMenu(HUDController& hud) {
    engine::GameObject* panel = hud.PauseMenuPanel.get();
    if (!panel) return;
    AddMenuAnimator(*panel);
    auto* menu = panel->AddComponent<PauseMenu>();
    menu->hudController = &hud;
    if (engine::Button* back = hud.PauseMenuBackButton.get()) back->onClick.Add(menu, &PauseMenu::GoBack);
}

}  // namespace hud_parts
