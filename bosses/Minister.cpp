#include "bosses/Minister.h"

#include "app/StoredValues.h"
#include "platform/animation/Animator.h"

namespace {

constexpr std::string_view kOwner = "Minister";

}  // namespace

// The removal waits for the frame's end, so the rest of the creation still runs on a whole object; the scene's
// destroy pass comes before any first frame, so a defeated minister never fights.
void Minister::Awake() {
    BaseBossAI::Awake();
    if (stored_values::Int(kOwner, boss_kit::DefeatKey(name()), 0) != 1) return;
    if (engine::GameObject* trigger = CloseGateTrigger.get()) engine::Destroy(trigger);
    engine::Destroy(&gameObject());
}

void Minister::Update() {
    if (isDead || !BossStep()) return;
    if (AttackAnimationTriggered || isGettingDamage || isOpponentDead || isDodging || DontGetInterrupt ||
        isStaggered || doNothing)
        return;
    const float distance = CheckDistance();
    if (distance < CloseRange) {
        StartAttack("CloseAttackRange1");
    } else if (distance > CloseRange + 1) {
        // 1, 2, 1, 2, ...: the long attacks are taken in turn.
        if (++LongRangeAttackIndex > 2) LongRangeAttackIndex = 1;
        StartAttack(LongRangeAttackIndex == 1 ? "LongAttackRange1" : "LongAttackRange2");
    }
    // In between it stands, turned to its opponent by the base step.
}

void Minister::StartAttack(std::string_view state) {
    AttackAnimationTriggered = true;
    CrossFade(state, kCrossFade);
}

void Minister::OnOpponentFound() {
    if (m_kind.intro) {
        AttackAnimationTriggered = true;
        if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("Intro", kCrossFade, 0, kIntroOffset);
    }
    BaseBossAI::OnOpponentFound();
}

void Minister::OnGettingContinuousDamage() {
    SetInterruptionBool(true);
    CrossFade("CloseAttackRange1", kCrossFade);
}

void Minister::SpawnDetachedBelowHalfHealth(const engine::Template& effect) {
    if (healthIsHalf) SpawnDetached(effect);
}

void Minister::SpawnAreaAttackHalfHealth(const engine::Template& areaAttack) {
    if (!healthIsHalf) return;
    SpawnDetached(areaAttack);
    doNothing = true;
    Invoke("DisableDoNothing", kHoldAfterAreaAttack);
}
