#pragma once

#include <array>

#include "bosses/MeleeHunter.h"

// "Sakamoto Rōnin": draws a sheathed katana when the fight starts, side-steps while it closes in, kicks when
// very close (once per 7 s), attacks from the side-step by chance and, far off, starts a tiring long sequence
// at most once per 10 s.
class SakamotoRonin : public MeleeHunter {
    KIRUE_ENTRY_POINTS(SakamotoRonin, MeleeHunter)
public:
    static constexpr double kKickCooldown = 7;
    static constexpr double kLongRangeCooldown = 10;

    engine::Ref<engine::GameObject> KatanaHandle;
    engine::Ref<engine::GameObject> KatanaBlade;
    engine::Ref<engine::GameObject> FootHitBox;
    engine::Template DodgeDustEffects;
    engine::Template UninterruptedAttackSlash;
    std::array<engine::Template, 3> SwordSlashes;
    bool isCloseRangeAttackAvailable = false;
    bool checkForLongRangeAttackChances = false;
    bool isDoingLongRangeAttack = false;
    bool dontKickForAWhile = false;
    bool GoLeft = false;
    bool GoRight = false;
    // The side-step blend's clock.
    float StartTime = 0;

    SakamotoRonin();

    void OnOpponentFound() override;
    void EnableFootHitBox(bool active);
    void EnableWeapon();
    void SpawnDodgeDust() { SpawnDetached(DodgeDustEffects); }
    void DisableDontKickForAWhileBool() { dontKickForAWhile = false; }
    void EnableCheckForLongRangeAttackChancesBool() { checkForLongRangeAttackChances = true; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

protected:
    void BindAnimationEvents() override;
    bool OwnBusy() const override { return isEquiping || isDoingLongRangeAttack; }
    bool LongRangeAttackRunning() const override { return isDoingLongRangeAttack; }

private:
    void StepSideways();
    void OnHit(const engine::DamageRecord& damage);
};

KIRUE_ENTRIES(SakamotoRonin, KIRUE_ENTRY(SakamotoRonin, EnableFootHitBox), KIRUE_ENTRY(SakamotoRonin, EnableWeapon),
              KIRUE_ENTRY(SakamotoRonin, SpawnDodgeDust), KIRUE_ENTRY(SakamotoRonin, DisableDontKickForAWhileBool),
              KIRUE_ENTRY(SakamotoRonin, EnableCheckForLongRangeAttackChancesBool))
