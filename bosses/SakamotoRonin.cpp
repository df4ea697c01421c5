/*
 * Runs a hunter that draws its sword when the fight starts, sidesteps between choices and mixes
 * kicks, close attacks and a long attack. Update starts at most one attack a step by distance,
 * under three limits: a kick cooldown, a chance given by the StartedStrafing event and a cooldown
 * of the long attack. Delayed calls made by name lift the two cooldowns, while clip events switch
 * the foot's hit box and end the long attack.
 */
#include "bosses/SakamotoRonin.h"

#include "platform/animation/Animator.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/Health.h"
#include "platform/core/Random.h"

namespace {

MeleeHunter::Rules RoninRules() {
    MeleeHunter::Rules r;
    r.busy = MeleeHunter::kAttackTriggered | MeleeHunter::kGettingDamage | MeleeHunter::kOpponentDead |
             MeleeHunter::kDodging | MeleeHunter::kUninterrupted | MeleeHunter::kStaggered;
    // Its close-range attack is started by its own step; it neither stops nor turns first.
    r.closeRange = {.range = 1, .inclusive = false, .uninterruptedAbove = 0.7f, .firstBelow = 0.5f, .pair = false,
                    .secondIsUninterruptible = false, .facesFirst = false};
    r.attacking = MeleeHunter::AttackingTest::AttackTriggeredOrLongRange;
    r.dodge = MeleeHunter::DodgeMove::RandomAttackThenAnySide;
    r.revival = {.stopsFollowing = true, .dodgeDelay = 0.5};
    // At 1 the escape is "Dodge Back" without a draw, so randomAttackFirst is never reached.
    r.continuousHits = {.uninterruptible = false, .attackTriggered = false, .stopsFollowing = false,
                        .dodgeBackBelow = 1, .randomAttackFirst = false};
    return r;
}

// The side-step's blend: slow one way, quicker back.
constexpr float kLeftStep = 0.005f;
constexpr float kLeftTurn = 0.9f;
constexpr float kRightStart = 10;
constexpr float kRightStep = 0.04f;
constexpr float kRightTurn = 0.1f;

}  // namespace

SakamotoRonin::SakamotoRonin() : MeleeHunter(RoninRules()) {}

void SakamotoRonin::BindAnimationEvents() {
    MeleeHunter::BindAnimationEvents();
    BindEvent(13, "IsEquipingTrue", [this] { SetIsEquipingBool(true); });
    BindEvent(14, "IsEquipingFalse", [this] { SetIsEquipingBool(false); });
    BindEvent(15, "KickAttackTrue", [this] { EnableFootHitBox(true); });
    BindEvent(16, "KickAttackFalse", [this] { EnableFootHitBox(false); });
    // About 4 of these events in 10 allow one close-range attack, which Update spends between 1
    // and 4 m.
    BindEvent(17, "StartedStrafing",
              [this] { isCloseRangeAttackAvailable = engine::Random::Default().Value() < 0.4f; });
    BindEvent(18, "SpawnAttackSlash", [this] { SpawnAsChild(UninterruptedAttackSlash); });
    for (int i = 0; i < 3; ++i)
        BindEvent(19 + i, engine::Str("SpawnSwordSlash", i + 1), [this, i] {
            // CloseRangeAttack can play the same state as the long attack, "CloseRangeAttack2";
            // this flag keeps the slashes to the long one.
            if (isDoingLongRangeAttack) SpawnAsChild(SwordSlashes[std::size_t(i)]);
        });
    BindEvent(22, "LongRangeAttackDone", [this] { isDoingLongRangeAttack = false; });
}

void SakamotoRonin::OnEnable() {
    if (engine::Animator* a = animator.get()) a->Play("Unequip Idle");
}

void SakamotoRonin::Start() {
    MeleeHunter::Start();
    if (engine::Health* health = HealthController.get()) health->onReceiveDamage.Add(this, &SakamotoRonin::OnHit);
    if (engine::GameObject* foot = FootHitBox.get()) foot->SetActive(false);
    if (engine::GameObject* blade = KatanaBlade.get()) blade->SetActive(false);
    GoLeft = true;
    checkForLongRangeAttackChances = true;
    if (engine::Animator* a = animator.get()) a->Play("Unequip Idle");
}

void SakamotoRonin::OnHit(const engine::DamageRecord& damage) {
    // While DontGetInterrupt is up an ordinary hit leaves a kick's hit box on; a "DodgeAttack"
    // still switches it off.
    if (!DontGetInterrupt || damage.damageType == "DodgeAttack")
        if (engine::GameObject* foot = FootHitBox.get()) foot->SetActive(false);
}

void SakamotoRonin::OnOpponentFound() {
    // Tested before the base call, so it sees the state from before this opponent is handled; once
    // the fight is on, the sword is not drawn again.
    if (!FightStarted) {
        isEquiping = true;
        SetAnimatorTrigger("EquipWeapon");
    }
    EnableWeapon();
    MeleeHunter::OnOpponentFound();
}

void SakamotoRonin::EnableWeapon() {
    if (engine::GameObject* blade = KatanaBlade.get()) blade->SetActive(true);
    if (engine::GameObject* handle = KatanaHandle.get()) handle->SetActive(false);
}

void SakamotoRonin::EnableFootHitBox(bool active) {
    // A dead hunter can still have the box switched off, but not on.
    if (isDead && active) return;
    isAttacking = active;
    if (engine::GameObject* foot = FootHitBox.get()) foot->SetActive(active);
    if (active) OnAttack.Raise();
}

void SakamotoRonin::StepSideways() {
    engine::Animator* a = animator.get();
    // The two sides share StartTime, which jumps at each turn: 0 up to 0.9, then 10 down to 0.1,
    // then 0 again.
    if (GoLeft && StartTime < kRightStart) {
        StartTime += kLeftStep;
        if (a) a->SetFloat("Strafe", 0);
        if (StartTime >= kLeftTurn) {
            StartTime = kRightStart;
            GoLeft = false;
            GoRight = true;
        }
    } else if (GoRight && StartTime > 0) {
        StartTime -= kRightStep;
        if (a) a->SetFloat("Strafe", 1);
        if (StartTime <= kRightTurn) {
            StartTime = 0;
            GoRight = false;
            GoLeft = true;
        }
    }
}

void SakamotoRonin::Update() {
    if (isDead || !Free()) return;
    StepSideways();
    const float distance = CheckDistance();
    if (isFollowing && distance < 3) FollowOpponent(false);
    else if (!isFollowing && distance > 3) FollowOpponent(true);

    // The first choice this near is a kick; until the cooldown ends, later ones take a close-range
    // attack instead and drop a chance left from strafing.
    if (distance < 1) {
        if (dontKickForAWhile) {
            isCloseRangeAttackAvailable = false;
            CloseRangeAttack();
        } else {
            dontKickForAWhile = true;
            Invoke("DisableDontKickForAWhileBool", kKickCooldown);
            AttackAnimationTriggered = true;
            SetInterruptionBool(true);
            CrossFade("KickAttack", kCrossFade);
        }
    }
    // This range overlaps neither the one above nor the one below, so no second attack can start
    // in the same step; exactly 1 m starts nothing.
    if (isCloseRangeAttackAvailable && distance > 1 && distance < 4) {
        isCloseRangeAttackAvailable = false;
        CloseRangeAttack();
    }
    if (checkForLongRangeAttackChances && distance > 8) {
        if (engine::Random::Default().Value() > 0) {
            StartAttack("CloseRangeAttack2");
            isDoingLongRangeAttack = true;
            SetAnimatorTrigger("GetTired");
        }
        // Spent whether or not the attack started, so the next test waits for the cooldown.
        checkForLongRangeAttackChances = false;
        Invoke("EnableCheckForLongRangeAttackChancesBool", kLongRangeCooldown);
    }
}
