#include "world/HealingCrystal.h"

#include "app/NotificationCentre.h"
#include "platform/controller/Motor.h"
#include "platform/core/Random.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"

void HealingCrystal::Start() {
    InteractableCrystal::Start();
    // The free chance is drawn only for a crystal that asks for an ad at all.
    const bool free = !WatchAd || engine::Random::Default().Value() < kFreeChance;
    if (free && AdImage) AdImage->SetActive(false);
    if (InteractButton) {
        if (free) InteractButton->onClick.Add(this, &HealingCrystal::OnInteractButtonClickWithNoAd);
        else InteractButton->onClick.Add(this, &HealingCrystal::ShowAd);
    }
}

void HealingCrystal::Heal(float share) {
    engine::Motor* motor = tpController.get();
    if (!motor) return;
    motor->AddHealth(float(int(float(motor->maxHealth()) * share)));
    if (auto* events = motor->GetComponent<AnimationEvents>()) events->OnHeal.Raise();
}

// Free: given even to a dead player, as the free use asks nothing of the player's state.
void HealingCrystal::OnInteractButtonClickWithNoAd() {
    Use(true);
    Heal(kFreeHealShare);
    Dimming();
}

void HealingCrystal::OnInteractButtonClick() {
    NotificationCentre::ShowMessage(std::string(kAbsorbed));
    const bool alive = !PlayerDead();
    Use(alive);
    if (alive) Heal(kAdHealShare);
    Dimming();
}
