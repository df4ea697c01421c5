// The player's own widgets: the level text, the dodge button with its click effect, the mana pop-up text and
// the five mana blocks that animate as they fill, and the movement stick.
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/input/TouchControls.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

void AddPlayerWidgets(HUDController& hud) {
    engine::Transform& root = hud.transform();

    hud.PlayerLevelText = ui_build::AddText(ui_build::RectObject("PlayerLevelText", root, {-880, 480}, {80, 50}), "");

    auto& dodge = ui_build::RectObject("DodgeButton", root, {560, -300}, {130, 130});
    ui_build::AddImage(dodge, engine::Color::White());
    hud.DodgeButton = dodge.AddComponent<engine::Button>();
    dodge.AddComponent<engine::OnScreenButton>()->buttonName = engine::InputNames::Roll;
    auto& dodgeEffect = ui_build::RectObject("DodgeOnClickAnim", dodge.transform(), {0, 0}, {130, 130});
    auto* dodgeAnimator = AddOneShotAnimator(dodgeEffect, "OnClick", {"GameplayUIOnClickVFX"});
    hud.DodgeOnClickAnim = dodgeAnimator;

    // The pop-up's text is the first child of its first child.
    auto& popUp = ui_build::RectObject("ManaBarPopUpTextAnimator", root, {-560, 330}, {160, 50});
    auto* popUpAnimator = AddOneShotAnimator(popUp, "PopUp", {"TextPopAndFadeAway"});
    hud.ManaBarPopUpTextAnimator = popUpAnimator;
    auto& popUpBody = ui_build::FullScreenObject("PopUp", popUp.transform());
    ui_build::AddText(ui_build::FullScreenObject("Text", popUpBody.transform()), "+", 28);

    auto& blocks = ui_build::RectObject("ManaBlocks", root, {-560, 300}, {500, 20});
    for (int i = 0; i < 5; ++i) {
        auto& block = ui_build::RectObject(engine::Str("ManaBlocksForAnimation", i), blocks.transform(),
                                           {-200.f + 100.f * float(i), 0}, {90, 20});
        ui_build::AddImage(block, engine::Color(0.2f, 0.5f, 1, 1), false);
        block.SetActive(false);
        hud.ManaBlocksForAnimation.push_back(&block);
    }

    auto& stick = ui_build::RectObject("touchStick", root, {-700, -300}, {300, 300});
    ui_build::AddImage(stick, engine::Color::White().WithAlpha(0.3f));
    hud.touchStick = stick.AddComponent<engine::TouchStick>();
}

}  // namespace hud_parts
