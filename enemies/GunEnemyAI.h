#pragma once

#include <string_view>
#include <vector>

#include "enemies/EnemyBase.h"

// The gunmen: humanoids with a long gun on the back and a hand gun in a holster, who fight with shots, a blow
// with the gun and a kick. One behaviour serves two kinds, chosen by the animator controller: the short-range
// gunman chases on its agent, engages within the engage range, dodges, strikes and shoots, and answers every
// second hit with a blow of the gun; the long-range gunman (a controller whose name holds "2") engages from
// where it stands and shoots by range. On the shared enemy base it adds its attack routine, its shots, its hit
// handling by its own tables and the gate-5 quest count of its kind.
class GunEnemyAI : public EnemyBase {
    KIRUE_ENTRY_POINTS(GunEnemyAI, EnemyBase)
public:
    // The gunmen's own order (scene data): only `Gopher` counts for a quest.
    enum class EnemyType { Gun = 0, Gopher = 1, Normal = 2, Assassin = 3, Fat = 4, Demon = 5 };

    static constexpr int kAnimationEventSlots = 10;
    // The states of the upper-body layer in which a shot event fires no bullet.
    static constexpr std::string_view kFootAttackState = "Melee Attack";
    static constexpr std::string_view kBackDodgeState = "DodgeBack";

    GunEnemyAI();

    // ---- scene values --------------------------------------------------------------------------------------------
    EnemyType enemyType = EnemyType::Gun;
    // Seconds of the pause that closes every attack cycle.
    int AttackFrequency = 10;
    engine::Template Bullet;
    engine::Template RifleBullet;
    engine::Template HandGunBullet;
    engine::Template KickHitEffects;
    // The long gun in the hand (its first child is the gun's melee hit box) and on the back.
    engine::Ref<engine::GameObject> Weapon2;
    engine::Ref<engine::GameObject> WeaponHolder2;
    engine::Ref<engine::GameObject> HandGun;
    engine::Ref<engine::GameObject> HandGunHolder;
    // The kick's hit box.
    engine::Ref<engine::GameObject> HitBox;

    // ---- run-time ------------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Weapon2HitBox;
    bool LongRangeEnemy = false;
    // Hits taken since the last counter blow; never cleared otherwise.
    int HitCount = 0;

    void Update() override;

    // ---- states --------------------------------------------------------------------------------------------------
    // The attack routine started at each engagement; it ends at its first check that finds the gunman
    // disengaged, so an engagement may start one while an older one still waits.
    engine::Routine Attack();
    void Dodge();

    // ---- the clips' operations ---------------------------------------------------------------------------------
    void EnableWeapon();
    void DisableWeapon();
    void SetAttackBoolTrue();
    void SetAttackBoolFalse();
    void EnableFootHitBox();
    void EnableGunHitBox();
    void SetInterruptionBoolTrue();
    void SetInterruptionBoolFalse();
    void Shoot();
    void ShootHandGun();
    void ShootRifle();
    void EnableHandGun();
    void DisableHandGun();
    void EnableBigGun();
    void DisableBigGun();
    void KickEffects();

    // ---- hits ------------------------------------------------------------------------------------------------------
    void OnRecieveDamage(const engine::DamageRecord& damage) override;
    void UpdateQuest() override;

    static const enemy_rules::HitReactionTable& GunReactions();
    static const enemy_rules::KnockBackTable& GunKnockBack();

protected:
    void SetUp() override;
    void BindAnimationEvents() override;
    std::vector<engine::HitBox*> TargetedHitBoxes() override;
    void SwitchOffAttacks() override;

private:
    void Fire(const engine::Template& bullet);
    void StartAttackRoutine();
    void CounterBlow();
    engine::HitBox* KickHitBox() const;
    engine::HitBox* GunHitBox() const;
};

KIRUE_ENTRIES(GunEnemyAI, KIRUE_ENTRY(GunEnemyAI, EnableWeapon), KIRUE_ENTRY(GunEnemyAI, DisableWeapon),
              KIRUE_ENTRY(GunEnemyAI, SetAttackBoolTrue), KIRUE_ENTRY(GunEnemyAI, SetAttackBoolFalse),
              KIRUE_ENTRY(GunEnemyAI, EnableFootHitBox), KIRUE_ENTRY(GunEnemyAI, EnableGunHitBox),
              KIRUE_ENTRY(GunEnemyAI, SetInterruptionBoolTrue), KIRUE_ENTRY(GunEnemyAI, SetInterruptionBoolFalse),
              KIRUE_ENTRY(GunEnemyAI, Shoot), KIRUE_ENTRY(GunEnemyAI, ShootHandGun), KIRUE_ENTRY(GunEnemyAI, ShootRifle),
              KIRUE_ENTRY(GunEnemyAI, EnableHandGun), KIRUE_ENTRY(GunEnemyAI, DisableHandGun),
              KIRUE_ENTRY(GunEnemyAI, EnableBigGun), KIRUE_ENTRY(GunEnemyAI, DisableBigGun),
              KIRUE_ENTRY(GunEnemyAI, KickEffects))
