// The HUD's bars: the player's health with its sub-health bar, counter and texts (on the controller's slider),
// the damage mask and the attack-power icon, the locked enemy's large bar, and the Ki bar with its texts.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerHud.h"
#include "player/HUDController.h"
#include "player/KiBar.h"
#include "player/ShowCurrentEnemyHealthOnPlayerCanvas.h"
#include "player/SubhealthForPlayer.h"
#include "scenes/UiBuild.h"
#include "scenes/hud/HudParts.h"

namespace hud_parts {

namespace {

// A bar the player cannot drag, drawn without taking taps.
engine::Slider* Bar(const std::string& name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size,
                    engine::Color color) {
    auto& object = ui_build::RectObject(name, parent, position, size);
    ui_build::AddImage(object, color, false);
    auto* slider = object.AddComponent<engine::Slider>();
    slider->interactable = false;
    return slider;
}

// The text starts empty, so nothing shows until the component given the label writes to it.
engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 position, int fontSize = 28) {
    return ui_build::AddText(ui_build::RectObject(name, parent, position, {240, 44}), "", fontSize);
}

// Expects a ControllerHud on the HUD's object already, since its slider is set through an
// unchecked pointer. The sub-health component then gets that same slider, so both work on one bar.
void AddPlayerHealth(HUDController& hud) {
    engine::Transform& root = hud.transform();
    auto& healthBar = ui_build::RectObject("PlayerHealthBar", root, {-700, 400}, {700, 36});
    // Idle comes first so that the one-shot damage animation returns to it by itself; no trigger
    // is needed for that.
    hud.PlayerHealthBar = AddAnimator(healthBar, "PlayerHealthBar", {{"Idle", true}, {"HealthBarDamageAnim", false}}, {});
    // The delay bar lies behind the health bar: it is drawn first.
    auto* delay = Bar("PlayerDamageDelaySlider", healthBar.transform(), {0, 0}, {700, 36}, engine::Color(1, 1, 1, 1));
    // Same place and size as the delay bar and added after it, so it covers the delay bar wherever
    // it is filled.
    auto* health = Bar("PlayerHealthSlider", healthBar.transform(), {0, 0}, {700, 36}, engine::Color(0.8f, 0, 0, 1));
    hud.GetComponent<engine::ControllerHud>()->healthSlider = health;

    auto* bar = hud.gameObject().AddComponent<SubhealthForPlayer>();
    bar->_healthSlider = health;
    bar->_damageDelay = delay;
    bar->_damageCounter = Label("PlayerDamageCounter", healthBar.transform(), {420, 0});
    bar->CurrentHealth = Label("PlayerCurrentHealthText", healthBar.transform(), {-60, -40});
    bar->MaxHealth = Label("PlayerMaxHealthText", healthBar.transform(), {60, -40});

    // The mask's first child is the image it frames.
    auto& mask = ui_build::FullScreenObject("DamageScreen", root);
    // The image fills the screen, so it must take no taps: otherwise it would catch those meant
    // for the controls beneath it.
    ui_build::AddImage(ui_build::FullScreenObject("DamageScreenImage", mask.transform()),
                       engine::Color(0.6f, 0, 0, 0.4f), false);
    // The HUD keeps the mask, not the image, so switching the mask off hides both.
    hud.DamageScreen = &mask;
    auto& attackPower = ui_build::RectObject("AttackPowerIncreasedImage", root, {-300, 400}, {60, 60});
    ui_build::AddImage(attackPower, engine::Color(1, 0.3f, 0, 1), false);
    hud.AttackPowerIncreasedImage = &attackPower;
}

// Sliders, counter and name all hang under one object, which also carries the component that
// drives them. The HUD holds that object, so hiding it hides the whole bar.
void AddEnemyHealth(HUDController& hud) {
    auto& enemyBar = ui_build::RectObject("EnemyHealthBar", hud.transform(), {0, 440}, {900, 30});
    auto* bar = enemyBar.AddComponent<ShowCurrentEnemyHealthOnPlayerCanvas>();
    // The delay bar is added before the health bar here too; swapped, it would be drawn over the
    // health it should trail behind.
    bar->_damageDelay = Bar("EnemyDamageDelaySlider", enemyBar.transform(), {0, 0}, {900, 30}, engine::Color::White());
    bar->_healthSlider = Bar("EnemyHealthSlider", enemyBar.transform(), {0, 0}, {900, 30}, engine::Color(0.8f, 0, 0, 1));
    bar->_damageCounter = Label("EnemyDamageCounter", enemyBar.transform(), {540, 0});
    bar->_EnemyName = Label("EnemyName", enemyBar.transform(), {0, 40});
    hud.EnemyHealthBar = &enemyBar;
}

// The Ki bar's object carries the background image, the slider and the KiBar component together;
// the texts and the glow are its children.
void AddKiBar(HUDController& hud) {
    auto& object = ui_build::RectObject("KiBar", hud.transform(), {-700, 340}, {500, 24});
    ui_build::AddImage(object, engine::Color(0.9f, 0.8f, 0.2f, 1), false);
    // The bar reads its slider when it is created.
    object.AddComponent<engine::Slider>()->interactable = false;
    auto* ki = object.AddComponent<KiBar>();
    ki->KiIncrementRateInMinutes = 10;
    ki->CurrentKiText = Label("CurrentKiText", object.transform(), {0, -34});
    ki->KiGainedText = Label("KiGainedText", object.transform(), {300, 0});
    auto& glow = ui_build::FullScreenObject("KiIncreaseAnim", object.transform());
    // Alpha 0 keeps the glow unseen at rest, though it stretches over the whole bar.
    ui_build::AddImage(glow, engine::Color::White().WithAlpha(0), false);
    // The state takes its name from KiBar's own constant, so the two can't drift apart. It doesn't
    // loop, so it falls back to Idle after one run.
    ki->KiIncreaseAnim = AddAnimator(glow, "KiIncreaseAnim", {{"Idle", true}, {KiBar::kGlowState, false}}, {});
    ki->CountDownTimerText = Label("CountDownTimerText", object.transform(), {300, -34}, 24);
    hud.KiBar = &object;
}

}  // namespace

// The order is also the drawing order, as later siblings are drawn over earlier ones: the damage
// mask, added with the player's health, covers that bar but lies under the enemy's bar and the Ki
// bar.
void AddBars(HUDController& hud) {
    AddPlayerHealth(hud);
    AddEnemyHealth(hud);
    AddKiBar(hud);
}

}  // namespace hud_parts
