#include "player/AnimationEvents.h"

#include "platform/controller/Motor.h"

void AnimationEvents::MortalMode() {
    if (engine::Motor* motor = GetComponent<engine::Motor>()) motor->isImmortal = false;
    divineModeActive = false;
    engine::Log::Info("AnimationEvents.MortalMode");
}

void AnimationEvents::KillMe() {
    engine::Motor* motor = GetComponent<engine::Motor>();
    if (!motor) {
        engine::Log::Warning("AnimationEvents: the player's controller is missing.");
        return;
    }
    motor->TakeDamage(engine::DamageRecord::NoReaction(float(motor->maxHealth())));
}

void AnimationEvents::SpawnAlmightyPushEffects() {
    if (!AlmightyPushEffects) {
        engine::Log::Warning("AlmightyPushEffects is not assigned.");
        return;
    }
    engine::Instantiate(AlmightyPushEffects, &transform());
}
