#pragma once

#include <string_view>
#include <vector>

#include "enemies/EnemyBase.h"
#include "platform/physics/Layers.h"

namespace engine {
class TrailRenderer;
}

// The humanoid melee enemies: swordsmen, twin-sword fighters and great-sword fighters of four kinds. On the
// shared enemy base it adds its own: the weapon chosen by kind and controller, drawing and sheathing, the attack
// on engaging and the repeating attack attempts, strafing, dodging the opponent's attacks and striking back after
// a series of hits, uninterrupted attacks, the ally alarm, the hit reactions of its table, the kinds' special
// moves and the tutorial's hooks, and the gate-keeper quests its kills count for.
class EnemyAI : public EnemyBase {
    KIRUE_ENTRY_POINTS(EnemyAI, EnemyBase)
public:
    enum class EnemyType { Gopher = 0, Normal = 1, Assassin = 2, Fat = 3 };
    enum class WeaponType { Sword = 0, DualSwords = 1, GreatSword = 2 };

    static constexpr int kAnimationEventSlots = 13;
    // The stored keys the quest count reads and writes.
    static constexpr std::string_view kCreekGardenGobler = "CreekGardenGobler";
    static constexpr std::string_view kPlayerHasRestedCreekGardenGate5 = "PlayerHasRestedCreekGardenGate5";
    static constexpr std::string_view kCurrentQuestGateName = "CurrentQuestGateName";

    EnemyAI();

    // ---- scene values --------------------------------------------------------------------------------------------
    EnemyType enemyType = EnemyType::Gopher;
    int DodgeChances = 10;
    int AttackAfterDodgeChances = 10;
    int DodgeAfterHits = 4;
    int UninterruptedAttackChances = 4;
    int AttackFrequency = 10;
    engine::Ref<engine::GameObject> Sword;
    engine::Ref<engine::GameObject> SwordSheath;
    engine::Ref<engine::GameObject> SwordHitBox;
    engine::Ref<engine::TrailRenderer> SwordTrail;
    std::vector<engine::Ref<engine::GameObject>> DualSwords;
    std::vector<engine::Ref<engine::GameObject>> DualSwordsInHolder;
    std::vector<engine::Ref<engine::GameObject>> DualSwordsHitBoxes;
    std::vector<engine::Ref<engine::TrailRenderer>> DualSwordsTrail;
    engine::Ref<engine::GameObject> GreatSword;
    engine::Ref<engine::GameObject> GreatSwordHolder;
    engine::Ref<engine::GameObject> GreatSwordHitBox;
    engine::Ref<engine::TrailRenderer> GreatSwordTrail;
    engine::Ref<engine::HitBox> FootHitBox;
    engine::Template KickHitEffects;
    engine::Template PoisonBullet;
    engine::Template EarthImpactEffects;
    engine::Template DustExplosionEffects;
    // An opponent given before the enemy starts: it then starts awake and fighting it.
    engine::Ref<engine::GameObject> OpponentForDebugPurposes;
    int layerMaskForBreakables = 1 << engine::Layers::Breakable;

    // ---- run-time ------------------------------------------------------------------------------------------------
    WeaponType weaponType = WeaponType::Sword;
    engine::Ref<engine::HitBox> swordDamageComponent;
    engine::Ref<engine::HitBox> dualSword1DamageComponent;
    engine::Ref<engine::HitBox> dualSword2DamageComponent;
    engine::Ref<engine::HitBox> greatSwordDamageCompoenent;
    bool isStrafing = false;
    bool isDodging = false;
    bool isSwordOut = false;
    bool dontDodge = false;
    bool GoLeft = true;
    bool GoRight = false;
    float StartTime = 0;
    int hitCount = 0;
    float hitCountTimer = 0;

    void Update() override;

    // ---- states --------------------------------------------------------------------------------------------------
    void GetActive(bool active) override;
    void EngageOpponent(bool active) override;
    void LeftRightStrafingMovement();
    void ForgetOpponentForTrainingEnemy();

    // ---- combat --------------------------------------------------------------------------------------------------
    void Attack();
    void SlideForwardAndAttack();
    void Dodge(bool mustAttackAfter);
    void DodgeAndAttack();
    void DisableDontDodge();
    void DisableDodgeBool();
    void SetDodgeBool();
    void SetDodgeBoolForAnimationEvents(float seconds);
    void EnableWeapon();
    void DisableWeapon();
    void SetAttackBoolTrue();
    void SetAttackBoolFalse();
    void SetFootHitBox(bool active);
    void SetInterruptionBoolTrue();
    void SetInterruptionBoolFalse();
    void SetDontLookAtOpponentBool(bool active);
    void Strafe(bool active);
    void ActivateAllWeaponTrails();
    void DeactivateAllWeaponTrails();
    void ShootPoison();
    void KickEffects();
    void InstantiateEarthImpactEffects();
    void InstantiateDustExplosionEffects();
    void LeapTowardsOpponent();
    void BreakSurrondingBreakables();
    void OnRecieveDamage(const engine::DamageRecord& damage) override;
    void UpdateQuest() override;

    // The reaction tables of the melee enemies: the ordinary one, and the `Fat` kind's while the player holds a
    // sword.
    static const enemy_rules::HitReactionTable& MeleeReactions();
    static const enemy_rules::HitReactionTable& FatFacingSwordReactions();

protected:
    void SetUp() override;
    void BindAnimationEvents() override;
    std::vector<engine::HitBox*> TargetedHitBoxes() override;
    void RestartSecondDetection() override;
    void OnOpponentTaken() override;
    void TriggerDodge() override;
    void StopChase() override;
    void SwitchOffAttacks() override;
    bool StaggerEndsByItself() const override;
    void OnStaggeredBegins() override;
    void OnPerfectDodgeWindowOpened() override;
    void OnDeathBegins() override;
    void OnBefriendedSteps() override;

private:
    void ChooseWeapon();
    void ShowWeaponObjects();
    void StartAttackOnEngage();
    void ThrowOrFollow();
    void StepHitCounter();
    engine::Routine KeepCheckingForEnemy();
    bool ControllerNameHas(std::string_view part) const;
    std::vector<engine::HitBox*> WeaponHitBoxes() const;
    void SetWeaponHitBoxes(bool active);

    engine::Routine m_allyAlarm;
};

KIRUE_ENTRIES(EnemyAI, KIRUE_ENTRY(EnemyAI, ForgetOpponentForTrainingEnemy), KIRUE_ENTRY(EnemyAI, Attack),
              KIRUE_ENTRY(EnemyAI, DodgeAndAttack), KIRUE_ENTRY(EnemyAI, DisableDontDodge),
              KIRUE_ENTRY(EnemyAI, DisableDodgeBool), KIRUE_ENTRY(EnemyAI, SetDodgeBool),
              KIRUE_ENTRY(EnemyAI, SetDodgeBoolForAnimationEvents), KIRUE_ENTRY(EnemyAI, EnableWeapon),
              KIRUE_ENTRY(EnemyAI, DisableWeapon), KIRUE_ENTRY(EnemyAI, SetAttackBoolTrue),
              KIRUE_ENTRY(EnemyAI, SetAttackBoolFalse), KIRUE_ENTRY(EnemyAI, SetFootHitBox),
              KIRUE_ENTRY(EnemyAI, SetInterruptionBoolTrue), KIRUE_ENTRY(EnemyAI, SetInterruptionBoolFalse),
              KIRUE_ENTRY(EnemyAI, SetDontLookAtOpponentBool), KIRUE_ENTRY(EnemyAI, Strafe),
              KIRUE_ENTRY(EnemyAI, ActivateAllWeaponTrails), KIRUE_ENTRY(EnemyAI, DeactivateAllWeaponTrails),
              KIRUE_ENTRY(EnemyAI, ShootPoison), KIRUE_ENTRY(EnemyAI, KickEffects),
              KIRUE_ENTRY(EnemyAI, InstantiateEarthImpactEffects), KIRUE_ENTRY(EnemyAI, InstantiateDustExplosionEffects),
              KIRUE_ENTRY(EnemyAI, LeapTowardsOpponent), KIRUE_ENTRY(EnemyAI, BreakSurrondingBreakables))
