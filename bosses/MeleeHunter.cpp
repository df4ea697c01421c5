/*
 * Turns a hunter's rules into its choices and reactions. Free is the gate at the head of the frame
 * step; past it, the hunter may call CloseRangeAttack, which raises AttackAnimationTriggered and
 * so closes the gate when the busy mask includes that flag. The reactions to attacks, revival and
 * continuous hits arrive outside that choice and raise isDodging, which the mask can test in the
 * same way.
 */
#include "bosses/MeleeHunter.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"

namespace {

float Draw() { return engine::Random::Default().Value(); }

}  // namespace

bool MeleeHunter::Free() {
    // BossStep runs before the flags are tested, so the base's work goes on while the hunter is
    // busy; a second call in one frame would run it twice.
    if (isDead || !BossStep()) return false;
    const unsigned busy = m_rules.busy;
    if ((busy & kAttackTriggered) && AttackAnimationTriggered) return false;
    if ((busy & kGettingDamage) && isGettingDamage) return false;
    if ((busy & kOpponentDead) && isOpponentDead) return false;
    if ((busy & kStaggered) && isStaggered) return false;
    if ((busy & kDodging) && isDodging) return false;
    if ((busy & kUninterrupted) && DontGetInterrupt) return false;
    return !OwnBusy();
}

bool MeleeHunter::InCloseRange(float distance) const {
    const CloseRangeChoice& c = m_rules.closeRange;
    return c.inclusive ? distance <= c.range : distance < c.range;
}

void MeleeHunter::StartAttack(std::string_view state) {
    AttackAnimationTriggered = true;
    CrossFade(state, kCrossFade);
}

void MeleeHunter::CloseRangeAttack() {
    const CloseRangeChoice& c = m_rules.closeRange;
    if (c.facesFirst) {
        FollowOpponent(false);
        QuickLookAtOpponent();
    }
    // Every Draw is a fresh number, so firstBelow is a share of the cases the first test left
    // over, not of all.
    if (Draw() > c.uninterruptedAbove) {
        StartAttack("UninterruptedAttack1");
    } else if (Draw() < c.firstBelow) {
        // Without pair the third draw is skipped.
        StartAttack(!c.pair || Draw() < 0.5f ? "CloseRangeAttack1" : "CloseRangeAttack3");
    } else {
        StartAttack("CloseRangeAttack2");
        if (c.secondIsUninterruptible) SetInterruptionBool(true);
    }
}

void MeleeHunter::FollowOpponent(bool active) {
    isFollowing = active;
    SetAnimatorBool("Follow", active);
}

bool MeleeHunter::Attacking() const {
    switch (m_rules.attacking) {
        case AttackingTest::IsAttacking: return isAttacking;
        case AttackingTest::AttackTriggered: return AttackAnimationTriggered;
        case AttackingTest::AttackTriggeredOrLongRange: return AttackAnimationTriggered || LongRangeAttackRunning();
    }
    return false;
}

void MeleeHunter::OnOpponentAttack() {
    if (!Opponent || isGettingDamage || DontGetInterrupt || isDodging || dontLookAtOpponent) return;
    if (CheckDistance() > kDodgeRange || isStaggered || Attacking()) return;
    // DodgeChances is a percentage: 30 dodges on draws below 0.3.
    if (Draw() < float(DodgeChances) / 100.0f) Dodge();
}

// The boss is not made immortal here: the clip's "SetDodgeBoolFalse" event only clears the flag.
void MeleeHunter::Dodge() {
    isDodging = true;
    // Goes through the override, so a second blade such as Kuro Hadan's is switched off too.
    SetAttackBool(false);
    engine::Animator* a = animator.get();
    switch (m_rules.dodge) {
        case DodgeMove::Back: CrossFade("Dodge Back", kCrossFade); return;
        case DodgeMove::RandomAttackThenAnySide:
            // The upper bound is exclusive: 1 or 2.
            if (a) a->SetInteger("RandomAttack", engine::Random::Default().Range(1, 3));
            [[fallthrough]];
        case DodgeMove::AnySide: {
            static constexpr std::string_view kSides[] = {"Dodge Left", "Dodge Right", "Dodge Back"};
            CrossFade(kSides[engine::Random::Default().Range(0, 3)], kCrossFade);
            return;
        }
    }
}

void MeleeHunter::OnOpponentRevived() {
    BaseBossAI::OnOpponentRevived();
    const Revival& r = m_rules.revival;
    // This immediate dodge goes back whatever m_rules.dodge says; the delayed path below calls
    // Dodge and so follows it.
    if (r.dodgeDelay <= 0) {
        isDodging = true;
        SetAttackBool(false);
        CrossFade("Dodge Back", kCrossFade);
        return;
    }
    if (isDead) return;
    if (r.stopsFollowing) FollowOpponent(false);
    // Dodge is called by name here and listed under that name in KIRUE_ENTRIES, so a rename must
    // change both.
    Invoke("Dodge", r.dodgeDelay);
}

void MeleeHunter::OnGettingContinuousDamage() {
    const ContinuousHits& c = m_rules.continuousHits;
    if (c.uninterruptible) SetInterruptionBool(true);
    if (c.attackTriggered) AttackAnimationTriggered = true;
    isDodging = true;
    if (c.stopsFollowing) FollowOpponent(false);
    if (c.dodgeBackBelow >= 1 || (c.dodgeBackBelow > 0 && Draw() < c.dodgeBackBelow)) {
        CrossFade("Dodge Back", kCrossFade);
        return;
    }
    // Here 0 is a possible value, unlike in Dodge.
    if (c.randomAttackFirst)
        if (engine::Animator* a = animator.get()) a->SetInteger("RandomAttack", engine::Random::Default().Range(0, 3));
    CrossFade("Dodge Back 2", kCrossFade);
}
