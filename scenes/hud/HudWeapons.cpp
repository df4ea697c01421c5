// The attack button's parts the weapon manager keeps current: the image of the class in hand and its glow, the
// weapon-switch button (holding the virtual button "WeaponSwitch") with its click effect, the durability bar,
// and the cracked-screen overlay of a worn weapon.
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/input/TouchControls.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

void AddWeaponWidgets(HUDController& hud) {
    engine::Transform& root = hud.transform();

    auto& attack = ui_build::RectObject("AttackImage", root, {760, -380}, {180, 180});
    hud.AttackImage = ui_build::AddImage(attack, engine::Color::White());
    auto& glow = ui_build::RectObject("AttackGlowImage", root, {760, -380}, {200, 200});
    hud.AttackGlowImage = ui_build::AddImage(glow, engine::Color::White(), false);
    glow.SetActive(false);

    auto& switchButton = ui_build::RectObject("WeaponSwitchButton", root, {600, -440}, {90, 90});
    ui_build::AddImage(switchButton, engine::Color::White());
    switchButton.AddComponent<engine::OnScreenButton>()->buttonName = engine::InputNames::WeaponSwitch;
    hud.WeaponSwitchButton = &switchButton;
    auto& switchEffect = ui_build::RectObject("AttackSwitchOnClickAnim", switchButton.transform(), {0, 0}, {90, 90});
    auto* switchAnimator = AddOneShotAnimator(switchEffect, "OnClick", {"GameplayUIOnClickVFX"});
    hud.AttackSwitchOnClickAnim = switchAnimator;
    // Hidden until two classes hold a weapon.
    switchButton.SetActive(false);

    auto& durability = ui_build::RectObject("DurabilityBar", root, {760, -270}, {200, 16});
    auto* bar = ui_build::AddImage(durability, engine::Color::White(), false);
    hud.DurabilityBar = bar;
    durability.SetActive(false);

    auto& cracked = ui_build::FullScreenObject("CrackedScreen", root);
    ui_build::AddImage(cracked, engine::Color::White().WithAlpha(0.5f), false);
    hud.CrackedScreen = &cracked;
    cracked.SetActive(false);
}

}  // namespace hud_parts
