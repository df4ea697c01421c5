// The fight's widgets: the lock-on switch, the sprint and attack buttons' hold images, the special-attack button
// with its glow, click effect and availability mark, the mana bar's glow and "-N" pop-up, and the divine
// elixir's screen effects.
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/input/TouchControls.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

engine::Image* HoldImage(const char* name, engine::Transform& parent, engine::Vector2 size) {
    auto& object = ui_build::RectObject(name, parent, {0, 0}, size);
    auto* image = ui_build::AddImage(object, engine::Color::White().WithAlpha(0.4f), false);
    image->SetFillAmount(0);
    return image;
}

}  // namespace

void AddCombatWidgets(HUDController& hud) {
    engine::Transform& root = hud.transform();

    // Shown while a locked enemy has seen the player; on means automatic lock-on. A touch control, so it stands
    // among the others.
    engine::Transform& controls = hud.MobileControls ? hud.MobileControls->transform() : root;
    auto& lockOn = ui_build::RectObject("LockOnButton", controls, {860, -120}, {100, 100});
    ui_build::AddImage(lockOn, engine::Color::White());
    hud.LockOnButton = lockOn.AddComponent<engine::Toggle>();
    lockOn.SetActive(false);

    // The dodge button is also the sprint button: held, it runs.
    if (engine::Button* dodge = hud.DodgeButton.get()) {
        dodge->gameObject().AddComponent<engine::OnScreenButton>()->buttonName = engine::InputNames::Sprint;
        hud.sprintButtonHoldDownImage = HoldImage("sprintButtonHoldDownImage", dodge->transform(), {130, 130});
    }
    if (engine::Image* attack = hud.AttackImage.get())
        hud.onAttackButtonHoldFillImage = HoldImage("onAttackButtonHoldFillImage", attack->transform(), {180, 180});

    // On the sword special-attack button when the controls have one.
    engine::Transform& specialButton = hud.SwordSpecialAttackButton ? hud.SwordSpecialAttackButton->transform() : root;
    auto& special = ui_build::RectObject("AbiliyImage", specialButton, {0, 0}, {120, 120});
    hud.AbiliyImage = ui_build::AddImage(special, engine::Color::White(), false);
    auto& glow = ui_build::RectObject("AbilityGlowImage", special.transform(), {0, 0}, {150, 150});
    hud.AbilityGlowImage = ui_build::AddImage(glow, engine::Color::White(), false);
    glow.SetActive(false);
    auto& click = ui_build::RectObject("AbilityOnClickAnim", special.transform(), {0, 0}, {130, 130});
    hud.AbilityOnClickAnim = AddOneShotAnimator(click, "OnClick", {"GameplayUIOnClickVFX"});
    auto& available = ui_build::RectObject("AbilityAvailableObject", special.transform(), {0, 0}, {160, 160});
    ui_build::AddImage(available, engine::Color(1, 0.8f, 0.2f, 0.6f), false);
    hud.AbilityAvailableObject = &available;
    available.SetActive(false);

    auto& manaGlow = ui_build::RectObject("ManaBarGlow", root, {-560, 300}, {520, 40});
    ui_build::AddImage(manaGlow, engine::Color::White().WithAlpha(0), false);
    hud.ManaBarGlow = &manaGlow;
    manaGlow.SetActive(false);
    auto& popUp = ui_build::RectObject("ManaBarDecreasePopUpTextAnimator", root, {-460, 330}, {160, 50});
    hud.ManaBarDecreasePopUpTextAnimator = AddOneShotAnimator(popUp, "PopUp", {"TextPopAndFadeAway"});
    ui_build::AddText(ui_build::FullScreenObject("ManaBarDecreasePopUpText", popUp.transform()), "-", 28);

    auto& divine = ui_build::FullScreenObject("DivineElixirScreenEffects", root);
    ui_build::AddImage(divine, engine::Color(1, 0.5f, 0.1f, 0.2f), false);
    hud.DivineElixirScreenEffects = &divine;
    divine.SetActive(false);
}

}  // namespace hud_parts
