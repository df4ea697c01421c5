/*
 * Shows one enemy's health on the sliders inherited from SubhealthBar. Initialize subscribes the
 * bar to the damage event of healthControl and fills both sliders and the label; UpdateValues then
 * refreshes the main slider alone, so the delay slider can trail behind it. When the delay slider
 * has drained to 0, OnEnemyDead unsubscribes, drops the reference and deactivates the object.
 */
#include "player/ShowCurrentEnemyHealthOnPlayerCanvas.h"

#include "enemies/EnemyPreferences.h"
#include "platform/controller/Health.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

void ShowCurrentEnemyHealthOnPlayerCanvas::Initialize() {
    engine::Health* health = healthControl.get();
    if (!health) {
        engine::Log::Info(kNoHealth);
        return;
    }
    // Removed first, so that a bar initialised again for the same enemy never counts a hit twice.
    health->onReceiveDamage.Remove(static_cast<SubhealthBar*>(this), &SubhealthBar::Damage);
    health->onReceiveDamage.Add(static_cast<SubhealthBar*>(this), &SubhealthBar::Damage);
    for (engine::Slider* slider : {_healthSlider.get(), _damageDelay.get()}) {
        if (!slider) continue;
        slider->SetMaxValue(float(health->maxHealth()));
        slider->SetValue(health->currentHealth());
    }
    ClearCounter();
    if (engine::Text* label = _EnemyName.get()) {
        // An enemy without EnemyPreferences is labelled as level 0.
        const auto* preferences = health->GetComponent<EnemyPreferences>();
        label->text = engine::Str(health->name(), " (Lv. ", preferences ? preferences->Level : 0, ")");
    }
}

void ShowCurrentEnemyHealthOnPlayerCanvas::UpdateValues() {
    const engine::Health* health = healthControl.get();
    engine::Slider* slider = _healthSlider.get();
    // With either one missing, the slider keeps what it last showed.
    if (!health || !slider) return;
    slider->SetMaxValue(float(health->maxHealth()));
    slider->SetValue(health->currentHealth());
}

void ShowCurrentEnemyHealthOnPlayerCanvas::OnEnable() { UpdateValues(); }

// A drain stopped by the hidden bar would otherwise keep every later hit from starting one.
void ShowCurrentEnemyHealthOnPlayerCanvas::OnDisable() { inDelay = false; }

void ShowCurrentEnemyHealthOnPlayerCanvas::OnEnemyDead() {
    // Unsubscribes before the reset below, because healthControl is the way to reach that enemy's
    // event.
    if (engine::Health* health = healthControl.get())
        health->onReceiveDamage.Remove(static_cast<SubhealthBar*>(this), &SubhealthBar::Damage);
    healthControl.reset();
    gameObject().SetActive(false);
}

bool ShowCurrentEnemyHealthOnPlayerCanvas::IgnoresDamage() const {
    const engine::Health* health = healthControl.get();
    return health && health->isImmortal;
}

void ShowCurrentEnemyHealthOnPlayerCanvas::OnDrainCaughtUp() {
    // A drain that ends above 0 means the enemy still lives, so the bar stays attached.
    if (const engine::Slider* delay = _damageDelay.get(); delay && delay->value() == 0) OnEnemyDead();
}

void ShowCurrentEnemyHealthOnPlayerCanvas::CatchUp() {
    const engine::Health* health = healthControl.get();
    engine::Slider* delay = _damageDelay.get();
    if (!health || !delay) return;
    // Sets the delay slider straight to the current health, with no gradual drain.
    delay->SetMaxValue(float(health->maxHealth()));
    delay->SetValue(health->currentHealth());
}
