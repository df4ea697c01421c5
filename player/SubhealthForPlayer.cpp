/*
 * Ties the trailing bar to the player's health and keeps the written numbers in step with it.
 * Initialize moves the event subscriptions to a given health component, and from then on hits go
 * to the base class while heals and revivals raise the delay slider here. The base class calls
 * back through OnDrainStep during a drain and through CatchUp outside one.
 */
#include "player/SubhealthForPlayer.h"

#include "platform/controller/Health.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"
#include "player/PlayerEvents.h"

namespace {

std::string Decimal(float value) { return engine::ToText(engine::PrefValue(value)); }

}  // namespace

void SubhealthForPlayer::Initialize(engine::Health& PlayerHealthController) {
    // Initialize can run again, for the same health or another one: the old subscriptions go
    // first, or a hit would be summed twice. Each Remove must name the same object and method as
    // its Add.
    if (engine::Health* previous = healthControl.get()) {
        previous->onReceiveDamage.Remove(static_cast<SubhealthBar*>(this), &SubhealthBar::Damage);
        previous->onRevived.Remove(this, &SubhealthForPlayer::OnPlayerRevived);
        if (auto* events = previous->GetComponent<AnimationEvents>()) events->OnHeal.Remove(this, &SubhealthForPlayer::OnPlayerHeal);
    }
    healthControl = &PlayerHealthController;
    PlayerHealthController.onReceiveDamage.Add(static_cast<SubhealthBar*>(this), &SubhealthBar::Damage);
    if (auto* events = PlayerHealthController.GetComponent<AnimationEvents>())
        events->OnHeal.Add(this, &SubhealthForPlayer::OnPlayerHeal);
    else
        engine::Log::Warning("SubhealthForPlayer: the player's animation events are missing.");
    PlayerHealthController.onRevived.Add(this, &SubhealthForPlayer::OnPlayerRevived);

    if (engine::Slider* delay = _damageDelay.get()) {
        delay->SetMaxValue(float(PlayerHealthController.maxHealth()));
        // The bar starts full whatever the current health is. If that differs from the health
        // slider, Update brings it to the current health through CatchUp.
        if (const engine::Slider* health = _healthSlider.get()) delay->SetValue(health->maxValue());
    }
    ClearCounter();
    if (engine::Text* current = CurrentHealth.get()) current->text = Decimal(PlayerHealthController.currentHealth());
    if (engine::Text* maximum = MaxHealth.get()) maximum->text = engine::Str("/", PlayerHealthController.maxHealth());
}

void SubhealthForPlayer::UpdateValues() {
    const engine::Health* health = healthControl.get();
    if (!health) return;
    engine::Slider* delay = _damageDelay.get();
    if (delay) {
        delay->SetMaxValue(float(health->maxHealth()));
        delay->SetValue(health->currentHealth());
    }
    if (engine::Text* current = CurrentHealth.get()) current->text = Decimal(health->currentHealth());
    if (engine::Text* maximum = MaxHealth.get()) maximum->text = engine::Str("/", health->maxHealth());
    // Raised last, when the slider and both texts already hold the new values for any listener
    // that reads them.
    if (delay) delay->onValueChanged.Raise(health->currentHealth());
}

void SubhealthForPlayer::OnPlayerHeal() {
    const engine::Health* health = healthControl.get();
    engine::Slider* delay = _damageDelay.get();
    const engine::Slider* slider = _healthSlider.get();
    if (!health || !delay || !slider) return;
    // A jump by a fixed share, not by the amount healed: with a slider maximum of 200 it adds 60.
    // CatchUp then settles the bar on the real health, while the text below shows that health at
    // once.
    delay->SetValue(delay->value() + kHealRaise * slider->maxValue());
    if (engine::Text* current = CurrentHealth.get()) current->text = Decimal(health->currentHealth());
    // The stored health loses its fraction: 63.7 is kept as 63.
    engine::Prefs::SetInt(PlayerEvents::kCurrentHealth, int(health->currentHealth()));
}

void SubhealthForPlayer::OnPlayerRevived() {
    const engine::Health* health = healthControl.get();
    engine::Slider* delay = _damageDelay.get();
    const engine::Slider* slider = _healthSlider.get();
    if (!health || !delay || !slider) return;
    delay->SetValue(delay->value() + kRevivalRaise * slider->maxValue());
    // The number comes from the raised delay slider, not from the health component, so text and
    // bar agree.
    ShowHealth(int(delay->value()));
    if (engine::Text* maximum = MaxHealth.get()) maximum->text = engine::Str("/", health->maxHealth());
}

void SubhealthForPlayer::OnDrainStep(float value) { ShowHealth(int(value)); }

// Update compares the two sliders, but the value set here is the component's own health. While the
// health slider has not reached that value, this runs again each frame.
void SubhealthForPlayer::CatchUp() {
    const engine::Health* health = healthControl.get();
    engine::Slider* delay = _damageDelay.get();
    if (!health || !delay) return;
    delay->SetValue(health->currentHealth());
    ShowHealth(int(delay->value()));
}

void SubhealthForPlayer::ShowHealth(int current) {
    if (engine::Text* text = CurrentHealth.get()) text->text = engine::Str(current);
}
