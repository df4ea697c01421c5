#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
}

// The settings and events of every enemy and boss, on its root beside the health component and the animator.
// Designers set the level, ranges and body; the behaviours and the player's components talk through its flags
// and eleven events. By itself it sets the maximum health from the level, speeds enemies up on Hard, plays the
// finisher reaction, relays the befriend, paralyse and smoke effects, and puts an enemy walking home back at its
// relax pose once nobody sees it.
class EnemyPreferences : public engine::Component {
    KIRUE_ENTRY_POINTS(EnemyPreferences, engine::Component)
public:
    static constexpr std::string_view kEnemyVulnerableState = "EnemyVulnerableState";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    // On Easy after the tutorial every level above this is lowered to it.
    static constexpr int kEasyLevelCap = 20;
    static constexpr int kEasyMaximumHealth = 100;
    // From this level on the health is three times the level, not the formula.
    static constexpr int kFlatHealthLevel = 1000;
    static constexpr float kHardAnimatorSpeed = 1.3f;
    static constexpr float kFinisherReactionCrossFade = 0.15f;

    // ---- scene values -------------------------------------------------------------------------------------
    bool ShowHealthBar = true;
    bool isBoss = false;
    int Level = 10;
    float DetectRange = 15;
    int DetectAngle = 100;
    float EngageRange = 4;
    float ForgettingDistance = 15;
    // The visible body, a direct child of the root.
    engine::Ref<engine::GameObject> BodyRenderer;

    // ---- state flags ------------------------------------------------------------------------------------------
    bool BackFinish = false;
    bool PlayerDetected = false;
    bool FinisherAvailable = false;
    bool deathByFinisherMove = false;
    bool DontLockOnMe = false;
    bool OpponentFound = false;
    bool isRelaxing = false;
    bool isGoingBack = false;
    bool isParalyzed = false;

    // ---- events -------------------------------------------------------------------------------------------------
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

    // ---- fixed at creation --------------------------------------------------------------------------------------
    engine::Vector3 RelaxPosition;
    engine::Vector3 RelaxRotation;  // Euler degrees
    float CriticalHealth = 0.15f;
    engine::Ref<engine::Animator> animator;

    // The maximum health of a level by the formula (single precision, truncated toward zero), or three times
    // the level from 1000 on.
    static int MaximumHealthForLevel(int level);

    // ---- operations ---------------------------------------------------------------------------------------------
    void TurnIntoCompanion() { OnBefriended.Raise(); }
    void Paralyzed() { OnParalyzed.Raise(); }
    void Smoked() { OnSmoked.Raise(); }
    // The player finishes this enemy: the reaction of the weapon in the player's hand, then death.
    void EnableFinisherMoveReaction();
    // The body is out of every camera's view.
    void OnInvisible();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

KIRUE_ENTRIES(EnemyPreferences, KIRUE_ENTRY(EnemyPreferences, TurnIntoCompanion),
              KIRUE_ENTRY(EnemyPreferences, Paralyzed), KIRUE_ENTRY(EnemyPreferences, Smoked),
              KIRUE_ENTRY(EnemyPreferences, EnableFinisherMoveReaction), KIRUE_ENTRY(EnemyPreferences, OnInvisible))
