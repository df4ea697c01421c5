#pragma once

#include "platform/controller/ControllerHooks.h"
#include "player/WeaponManager.h"

// The game's rules at the character controller's hooks: the durability penalty of a worn sword, the lock-on,
// freeze and camera shakes of a landed hit, the roll the dodge plays, which attack a button may start, crouching
// only unseen, the attack power on thrown items and bullets, breakables, the ladder's bottom exit and the
// lock-on's candidates. Only the player's controller is ruled here; every other character gets the template's
// plain answers. It holds no player, so one registration outlives scene changes; the player's hub registers it.
class GameControllerHooks : public engine::ControllerHooks {
public:
    // Below this share of the maximum durability a sword loses damage.
    static constexpr float kWornShare = 0.4f;
    // How long a perfect-dodge hit freezes both fighters, in scaled seconds.
    static constexpr double kFreezeSeconds = 0.3;
    // A sideways input at least this far picks a side roll.
    static constexpr float kSideRollInput = 0.6f;

    // Registers the game's hooks on the current engine unless some are registered.
    static void RegisterOnce();

    // The damage value after the durability penalty of a weapon at `durability` of `maximum`. A stored durability
    // below 0 counts as 0, so a hit never heals.
    static float DurabilityPenalty(float value, int durability, int maximum);
    // The roll for a weapon class, locomotion, perfect-dodge window (with a finisher-ready locked enemy), hand and
    // movement input (x sideways, y forward).
    static engine::RollChoice RollFor(WeaponManager::WeaponType type, bool strafing, bool perfectDodgeWindow,
                                      bool finisherReady, bool emptyHanded, engine::Vector2 input);

    void InitializeHud(engine::MeleeInput& input, engine::GameObject& hud) override;
    void OutgoingHit(engine::MeleeManager& manager, engine::MeleeWeapon& weapon, engine::DamageRecord& record) override;
    void HitGiven(engine::MeleeManager& manager, const engine::DamageRecord& record, engine::Collider& target) override;
    bool RollAllowed(engine::Motor& motor) override;
    engine::RollChoice ChooseRoll(engine::Motor& motor, engine::Vector2 input) override;
    engine::WeakAttackGate WeakAttack(engine::MeleeInput& input) override;
    void StrongAttackRefused(engine::MeleeInput& input) override;
    bool AutoCrouchAllowed(engine::Motor& motor) override;
    void ThrownItemCreated(engine::ObjectDamage& item) override;
    bool BreakOnContact(engine::Breakable& breakable, engine::GameObject& other) override;
    bool LowEndBreakables(engine::Breakable& breakable) override;
    void BreakReported(engine::Breakable& breakable) override;
    bool LadderBottomExitAllowed(engine::LadderAction& ladder, std::string_view state) override;
    bool AcceptLockOnCandidate(engine::LockOn& lockOn, engine::GameObject& candidate) override;

private:
    void Freeze(engine::MeleeManager& manager, engine::Collider& target);
};
