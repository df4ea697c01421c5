/*
 * Gives Ki when the player absorbs a crystal, with a larger amount for the ad reward than for the
 * path without one; both paths mark the crystal used, pay through GiveKi and then dim it.
 */
#include "world/KiCrystal.h"

#include "app/NotificationCentre.h"
#include "platform/ui/Selectable.h"
#include "player/KiBar.h"

namespace {

void GiveKi(int amount) {
    if (KiBar* bar = KiBar::instance.get()) bar->IncreaseKi(amount, true);
    else engine::Log::Warning("KiCrystal: KiBar is missing.");
}

}  // namespace

void KiCrystal::Start() {
    InteractableCrystal::Start();
    if (InteractButton) InteractButton->onClick.Add(this, &KiCrystal::ShowAd);
}

void KiCrystal::OnInteractButtonClick() {
    NotificationCentre::ShowMessage(std::string(kAbsorbed));
    // Read once before Use, so marking the crystal and paying the Ki rest on the same answer.
    const bool alive = !PlayerDead();
    Use(alive);
    if (alive) GiveKi(kAdKi);
    Dimming();
}

void KiCrystal::OnInteractButtonClickWithNoAd() {
    Use(true);
    GiveKi(kNoAdKi);
    Dimming();
}
