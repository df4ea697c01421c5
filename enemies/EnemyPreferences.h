#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Animator;
}

// The settings and events of every enemy and boss. Combat fills its start-up (health by level, the Hard pace,
// the visibility components) and the finisher reaction; what exists here is what the player's finisher rules,
// the HUD and the enemy behaviours read and raise: the designers' values, the relax pose, the state flags, the
// eleven events and the three forwarding operations of the thrown items.
class EnemyPreferences : public engine::Component {
    KIRUE_ENTRY_POINTS(EnemyPreferences, engine::Component)
public:
    // The enemy shows its own overhead bar; without one the HUD's large bar shows it while it is locked.
    bool ShowHealthBar = true;
    bool isBoss = false;
    int Level = 10;
    float DetectRange = 15;
    int DetectAngle = 100;
    float EngageRange = 4;
    float ForgettingDistance = 15;
    engine::Ref<engine::GameObject> BodyRenderer;
    bool BackFinish = false;
    bool PlayerDetected = false;
    // Staggered at low health: a front roll at it, or a hit while strafing at it, starts a finisher.
    bool FinisherAvailable = false;
    bool deathByFinisherMove = false;
    bool DontLockOnMe = false;
    bool OpponentFound = false;
    bool isRelaxing = false;
    bool isGoingBack = false;
    bool isParalyzed = false;

    engine::Event<> OnAttack;
    engine::Event<> OnStaggered;
    engine::Event<> OnUnStaggered;
    engine::Event<> OnLockOn;
    engine::Event<> OnUnLockOn;
    engine::Event<> OnPlayerBehind;
    engine::Event<> OnPlayerNotBehind;
    engine::Event<> OnUnInterrupted;
    engine::Event<> OnBefriended;
    engine::Event<> OnParalyzed;
    engine::Event<> OnSmoked;

    // The world pose at creation, to which the enemy returns.
    engine::Vector3 RelaxPosition;
    engine::Vector3 RelaxRotation;
    float CriticalHealth = 0.15f;
    engine::Ref<engine::Animator> animator;

    void TurnIntoCompanion() { OnBefriended.Raise(); }
    void Paralyzed() { OnParalyzed.Raise(); }
    void Smoked() { OnSmoked.Raise(); }

    void Awake() override;
    void Start() override;
};

KIRUE_ENTRIES(EnemyPreferences, KIRUE_ENTRY(EnemyPreferences, TurnIntoCompanion),
              KIRUE_ENTRY(EnemyPreferences, Paralyzed), KIRUE_ENTRY(EnemyPreferences, Smoked))
