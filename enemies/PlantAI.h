#pragma once

#include <vector>

#include "enemies/EnemyBase.h"

// The carnivorous plant: rooted where it grew, it turns toward its opponent, bites it within 4 m, spits poison
// at it farther off and drops bombs under an opponent who stands near it on its own level. On the shared enemy
// base (the opponent, the detection without view angle, orbs, the death road) it keeps only that: no patrol,
// movement, stagger, finisher, knock-back, smoke or paralysis, and a befriended plant stays a companion.
class PlantAI : public EnemyBase {
    KIRUE_ENTRY_POINTS(PlantAI, EnemyBase)
public:
    static constexpr int kAnimationEventSlots = 3;
    // The bite within, the spit beyond.
    static constexpr float kBiteWithin = 4;
    // An opponent more than this far below the plant is out of the bombs' reach.
    static constexpr float kBombDrop = 0.4f;

    PlantAI();

    // ---- scene values --------------------------------------------------------------------------------------------
    // Seconds between the end of an attack clip and the next attack.
    float AttackDelay = 0;
    // Seconds before the next plant bomb.
    float PlantBombDelay = 1;
    engine::Template PoisonSpit;
    engine::Template PlantBomb;
    engine::Template BloodEffects;
    // The bite's hit box.
    engine::Ref<engine::GameObject> HitBox;

    // ---- run-time ------------------------------------------------------------------------------------------------
    float ForgettingDistance = 15;
    // Replaced at start by the preferences' engage range.
    float PlantBombDistance = 5;
    bool PlantBombAvailable = true;

    void Update() override;

    // ---- attacks -------------------------------------------------------------------------------------------------
    void BiteAttack();
    void PoisonSpitAttack();
    void SetAttackBoolFalse();
    void SetAttackBoolFalseDelayed();
    void SetPlantBombBoolTrue();
    void EnableHitBox();
    void DisableHitBox();
    void SpawnPlantBombs();
    void ThrowPoisonSpit();
    bool CheckIfOpponentIsOnSameGround() const;

    // ---- hits and its opponent -------------------------------------------------------------------------------------
    void OnRecieveDamage(const engine::DamageRecord& damage) override;
    void OnOpponentDead() override;
    void OnOpponentBefriended() override;
    // A rooted plant has nowhere to walk back to: it only looks about again.
    void GoBackAfterOpponentIsDead() override;

protected:
    void SetUp() override;
    void BindAnimationEvents() override;
    std::vector<engine::HitBox*> TargetedHitBoxes() override;
    void StopChase() override {}
    void SwitchOffAttacks() override { DisableHitBox(); }
    void OnBefriendedSteps() override { SetAttackBoolFalse(); }
    void OnDeathBody(bool finisher) override;

private:
    void Launch(std::string_view trigger);
};

KIRUE_ENTRIES(PlantAI, KIRUE_ENTRY(PlantAI, BiteAttack), KIRUE_ENTRY(PlantAI, PoisonSpitAttack),
              KIRUE_ENTRY(PlantAI, SetAttackBoolFalse), KIRUE_ENTRY(PlantAI, SetAttackBoolFalseDelayed),
              KIRUE_ENTRY(PlantAI, SetPlantBombBoolTrue), KIRUE_ENTRY(PlantAI, EnableHitBox),
              KIRUE_ENTRY(PlantAI, DisableHitBox), KIRUE_ENTRY(PlantAI, SpawnPlantBombs),
              KIRUE_ENTRY(PlantAI, ThrowPoisonSpit))
