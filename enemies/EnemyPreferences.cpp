#include "enemies/EnemyPreferences.h"

#include "platform/animation/Animator.h"

void EnemyPreferences::Awake() {
    RelaxPosition = transform().position();
    RelaxRotation = transform().rotation().ToEulerAngles();
}

void EnemyPreferences::Start() { animator = GetComponent<engine::Animator>(); }
