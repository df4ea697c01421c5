// The carried items' parts of their two buttons: on the elixir button its picture, glow, count and click effect,
// the switch button's click effect and the countdown of a timed elixir; on the special-attack button its
// picture, glow, count and click effects, the loaded bullet's picture and the gun's reload fill. The pictures
// and counts take no taps: a tap anywhere on a button reaches its virtual button.
#include "platform/animation/Animator.h"
#include "player/HUDController.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

engine::Image* Picture(const char* name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size) {
    return ui_build::AddImage(ui_build::RectObject(name, parent, at, size), engine::Color::White(), false);
}

// A count in a small badge at the button's corner; the badge is the count's parent, shown while the slot holds
// something.
engine::Text* Count(const char* badge, const char* name, engine::Transform& button) {
    auto& object = ui_build::RectObject(badge, button, {40, -40}, {44, 36});
    ui_build::AddImage(object, engine::Color(0, 0, 0, 0.6f), false);
    engine::Text* count = ui_build::AddText(ui_build::FullScreenObject(name, object.transform()), "0", 24);
    object.SetActive(false);
    return count;
}

engine::Animator* ClickEffect(const char* name, engine::Transform& button, engine::Vector2 size) {
    return AddOneShotAnimator(ui_build::RectObject(name, button, {0, 0}, size), "OnClick", {"GameplayUIOnClickVFX"});
}

}  // namespace

void AddItemWidgets(HUDController& hud) {
    engine::GameObject* elixir = hud.ElixirButton.get();
    engine::GameObject* special = hud.SpecialAttackButton.get();
    if (!elixir || !special || !hud.ElixirSwitchButton || !hud.SpecialAttackSwitchButton) {
        engine::Log::Warning("HUD: the item buttons are missing; their pictures and counts are not built.");
        return;
    }
    engine::Transform& elixirButton = elixir->transform();
    hud.ElixirImage = Picture("ElixirImage", elixirButton, {0, 0}, {100, 100});
    hud.ElixirGlowImage = Picture("ElixirGlowImage", elixirButton, {0, 0}, {130, 130});
    hud.ElixirGlowImage->gameObject().SetActive(false);
    hud.ElixirQuantityText = Count("ElixirQuantityObject", "ElixirQuantityText", elixirButton);
    hud.ElixirOnClickAnim = ClickEffect("ElixirOnClickAnim", elixirButton, {110, 110});
    hud.ElixirSwitchOnClickAnim = ClickEffect("ElixirSwitchOnClickAnim", hud.ElixirSwitchButton->transform(), {70, 70});
    // Hidden until the faith tree is given and slot A holds an elixir.
    hud.ElixirSwitchButton->SetActive(false);

    // Placed over the player's chest on screen while it counts down.
    auto& countdown = ui_build::RectObject("ElixirDurationObject", hud.transform(), {0, 0}, {120, 40});
    hud.ElixirDurationObject = &countdown;
    hud.ElixirDurationText = ui_build::AddText(ui_build::FullScreenObject("ElixirDurationText", countdown.transform()), "", 24);
    countdown.SetActive(false);

    engine::Transform& specialButton = special->transform();
    hud.SpecialAttackImage = Picture("SpecialAttackImage", specialButton, {0, 0}, {110, 110});
    hud.SpecialAttackGlowImage = Picture("SpecialAttackGlowImage", specialButton, {0, 0}, {140, 140});
    hud.SpecialAttackGlowImage->gameObject().SetActive(false);
    hud.SpecialAttackQuantityText = Count("SpecialAttackQuantityObject", "SpecialAttackQuantityText", specialButton);
    hud.SpecialAttackOnClickAnim = ClickEffect("SpecialAttackOnClickAnim", specialButton, {120, 120});
    hud.SpecialAttackSwitchOnClickAnim =
        ClickEffect("SpecialAttackSwitchOnClickAnim", hud.SpecialAttackSwitchButton->transform(), {70, 70});
    hud.SpecialAttackSwitchButton->SetActive(false);
    hud.BulletImage = Picture("BulletImage", specialButton, {-40, 40}, {40, 40});

    // Beside the button, not in it, so that the relocation moves the two together.
    engine::Transform* controls = specialButton.parent();
    auto& reload = ui_build::RectObject("GunReloadTimeObject", controls ? *controls : hud.transform(),
                                        {specialButton.localPosition().x, specialButton.localPosition().y}, {130, 130});
    hud.GunReloadTimeImage = ui_build::AddImage(ui_build::FullScreenObject("GunReloadTimeImage", reload.transform()),
                                                engine::Color(1, 1, 1, 0.4f), false);
    hud.GunReloadTimeImage->SetFillAmount(0);
    reload.SetActive(false);
}

}  // namespace hud_parts
