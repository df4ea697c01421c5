/*
 * Declares the pace, cooldown and weapon state that lets per-frame decisions, animation clips and
 * delayed calls work on one boss. Clips reach the spear and effect methods, timers end what those
 * methods and the forward dodge began, and the base asks through the overrides whether the boss is
 * free.
 */
#pragma once

#include "bosses/MeleeHunter.h"

// "Yasuke Masashige", the spear hunter: draws the spear when the fight starts, follows on its navigation agent,
// runs when far and then may throw a long attack beyond 9 m, and dodges forward to close the distance.
class YasukeMasashige : public MeleeHunter {
    KIRUE_ENTRY_POINTS(YasukeMasashige, MeleeHunter)
public:
    static constexpr float kWalkSpeed = 1.5f;
    static constexpr float kRunSpeed = 3.5f;
    static constexpr double kDodgeForwardCooldown = 10;
    static constexpr double kSpearMoveSeconds = 0.1;
    static constexpr float kSpearRotationX = -17;
    static constexpr double kSpearRotationSeconds = 0.6;

    engine::Ref<engine::GameObject> WeaponMesh;
    engine::Ref<engine::Transform> weaponBone;
    engine::Template FireEffects;
    engine::Template DustSlashEffects;
    bool isRunning = false;
    bool dontDodgeForward = false;
    // Granted by chance when a run begins and spent by the long attack, so one grant gives one
    // attack.
    bool longRangeAttackAvailable = false;
    // Rest pose of the weapon bone in its parent's space, taken once in Start; the spear methods
    // return to it.
    engine::Vector3 originalWeaponBonePosition;
    engine::Vector3 originalSpearRotation;

    YasukeMasashige();

    void OnOpponentFound() override;
    void SetAttackAnimationTriggeredBool(bool active) override;
    void FollowOpponent(bool active) override;
    void DodgeForwardToCoverDistance();
    void DisableDontDodgeForwardBool() { dontDodgeForward = false; }

    // ---- clip entry points ---------------------------------------------------------------------------------
    void ExtendSpear();
    void ResetSpear();
    void SetSpearRotation();
    void ResetSpearRotation();
    void InstantiateDustSlash() { SpawnDetached(DustSlashEffects); }
    void EnableWeapon();

    void OnEnable() override;
    void Start() override;
    void Update() override;

protected:
    void BindAnimationEvents() override;
    // Adds the weapon draw to the busy states listed in the rules, so no attack is chosen while
    // the spear is being equipped.
    bool OwnBusy() const override { return isEquiping; }

private:
    engine::Routine MoveSpear(engine::Vector3 from, engine::Vector3 to);
    // Holds the one spear move under way, so that a new move can stop it before starting.
    engine::Routine m_spear;
};

// Both methods that the class calls by name through Invoke, DisableDontDodgeForwardBool and
// ResetSpearRotation, are in this list; a renamed method needs its string and its entry changed
// together.
KIRUE_ENTRIES(YasukeMasashige, KIRUE_ENTRY(YasukeMasashige, DodgeForwardToCoverDistance),
              KIRUE_ENTRY(YasukeMasashige, DisableDontDodgeForwardBool), KIRUE_ENTRY(YasukeMasashige, ExtendSpear),
              KIRUE_ENTRY(YasukeMasashige, ResetSpear), KIRUE_ENTRY(YasukeMasashige, SetSpearRotation),
              KIRUE_ENTRY(YasukeMasashige, ResetSpearRotation), KIRUE_ENTRY(YasukeMasashige, InstantiateDustSlash),
              KIRUE_ENTRY(YasukeMasashige, EnableWeapon))
