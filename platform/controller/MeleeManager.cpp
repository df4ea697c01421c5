/*
 * Decides when the held weapons can hurt and what a contact is worth. Entering an animator state
 * that carries attack data copies that data and closes the window; LateUpdate then opens and
 * closes it by the state's time. While it is open, a weapon's hit box reports contacts through the
 * weapon to OnDamageHit, which builds the damage record and gives it to the target's health. Hold
 * keeps the link between hand and weapon in both directions, and the reports depend on it.
 */
#include "platform/controller/MeleeManager.h"

#include <algorithm>
#include <any>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerHooks.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/physics/Collider.h"

namespace engine {

void MeleeManager::Hold(Ref<MeleeWeapon>& hand, MeleeWeapon* weapon) {
    // Setting the weapon already held changes nothing, so an open window is not cut short.
    if (hand.get() == weapon) return;
    if (MeleeWeapon* old = hand.get()) {
        // The weapon leaving the hand is closed first, because SetWindow no longer reaches it
        // afterwards. Its link is cleared just when it still points here: another manager may have
        // taken the weapon in the meantime.
        old->SetActiveDamage(false);
        if (old->m_manager.get() == this) old->m_manager.reset();
    }
    hand = weapon;
    if (weapon) weapon->m_manager = this;
}

void MeleeManager::SetRightWeapon(MeleeWeapon* weapon) { Hold(m_right, weapon); }
void MeleeManager::SetLeftWeapon(MeleeWeapon* weapon) { Hold(m_left, weapon); }

void MeleeManager::SetRightWeapon(GameObject* weaponObject) {
    // Inactive children are searched too, so a hidden weapon can be put in the hand. An object
    // without a weapon clears the hand, as null does.
    SetRightWeapon(weaponObject ? weaponObject->GetComponentInChildren<MeleeWeapon>(true) : nullptr);
}

void MeleeManager::SetLeftWeapon(GameObject* weaponObject) {
    SetLeftWeapon(weaponObject ? weaponObject->GetComponentInChildren<MeleeWeapon>(true) : nullptr);
}

MeleeWeapon* MeleeManager::CurrentActiveAttackWeapon() const {
    if (MeleeWeapon* r = m_right.get()) return r;
    return m_left.get();
}

float MeleeManager::GetAttackStaminaCost() const {
    MeleeWeapon* w = CurrentActiveAttackWeapon();
    return w ? w->staminaCost : 0.0f;
}

// ---- attack windows ---------------------------------------------------------------------------------------------

void MeleeManager::Start() {
    if (Animator* a = GetComponent<Animator>()) a->stateEntered.Add(this, &MeleeManager::OnStateEntered);
}

void MeleeManager::OnStateEntered(const AnimatorStateInfo& info) {
    // The pointer form of any_cast gives null instead of throwing when a state carries other data
    // or none. Such a state leaves the current attack alone; LateUpdate ends it when its state is
    // gone.
    const auto* data = std::any_cast<MeleeAttackData>(&info.data());
    if (!data) return;
    // A copy is kept because LateUpdate needs the window limits and hands after this call has
    // returned.
    m_attack = *data;
    m_inAttack = true;
    m_attackLayer = info.layer();
    m_attackState = info.name();
    attackName = data->attackName;
    damageMultiplier = data->damageMultiplier;
    reactionID = data->reactionID;
    recoilID = data->recoilID;
    activeRagdoll = data->activeRagdoll;
    ignoreDefense = data->ignoreDefense;
    // A new attack starts a new span for every hit box, even when the window never closed in between.
    SetWindow(false);
}

void MeleeManager::SetWindow(bool open) {
    m_windowOpen = open;
    // Both excludes neither hand, so it opens the two. Closing gives false for both, whatever
    // hands the attack names.
    bool right = open && m_attack.hands != AttackHands::Left;
    bool left = open && m_attack.hands != AttackHands::Right;
    // A weapon is told just on a change, so its hit boxes do not start a new span on every frame
    // of an open window. A weapon put in the hand during the window is opened by the next
    // LateUpdate.
    if (MeleeWeapon* r = m_right.get(); r && r->activeDamage() != right) r->SetActiveDamage(right);
    if (MeleeWeapon* l = m_left.get(); l && l->activeDamage() != left) l->SetActiveDamage(left);
}

void MeleeManager::LateUpdate() {
    // After the animation step: the window follows the attack state's time, whichever of the layer's current and
    // next states it is (the next one is the newer when the state was entered again).
    if (!m_inAttack) return;
    Animator* a = GetComponent<Animator>();
    AnimatorStateInfo info;
    if (a && m_attackLayer < a->layerCount()) {
        AnimatorStateInfo next = a->GetNextAnimatorStateInfo(m_attackLayer);
        AnimatorStateInfo current = a->GetCurrentAnimatorStateInfo(m_attackLayer);
        if (next.valid() && next.name() == m_attackState)
            info = next;
        else if (current.valid() && current.name() == m_attackState)
            info = current;
    }
    // The attack state is neither current nor next, so the attack was left or interrupted, perhaps
    // before endDamage; the window must not stay open.
    if (!info.valid()) {
        m_inAttack = false;
        SetWindow(false);
        return;
    }
    float t = info.normalizedTime();
    // Both ends count. With the default limits 0.05 and 0.9, a time of 0.05 is open and 0.91 is
    // closed.
    SetWindow(t >= m_attack.startDamage && t <= m_attack.endDamage);
}

// ---- the hit pipeline -------------------------------------------------------------------------------------------

void MeleeManager::OnDamageHit(MeleeWeapon& weapon, HitBox& hitBox, Collider& target) {
    Health* health = target.GetComponentInParent<Health>();
    if (!health) return;
    // A copy is changed, so the weapon's own record stays as set for the next hit.
    DamageRecord record = weapon.damage;
    record.sender = &weapon.transform();
    record.senderParent = &transform();
    record.reactionID = reactionID;
    record.recoilID = recoilID;
    record.activeRagdoll = activeRagdoll;
    record.ignoreDefense = ignoreDefense;
    if (!attackName.empty()) record.damageType = attackName;
    record.hitPosition = hitBox.transform().position();

    ControllerHooks& hooks = Hooks();
    // The hook runs before the formula, so a change it makes to the value is multiplied as well.
    hooks.OutgoingHit(*this, weapon, record);
    // The multipliers cannot lower a hit, since anything under 1 counts as 1. A value of 10 with
    // attack power 5, multiplier 2 and custom multiplier 0 gives (10 + 5) x 2 x 1 = 30.
    record.damageValue = (record.damageValue + float(attackPower)) * float(std::max(1, damageMultiplier)) *
                         float(std::max(1, customDamageMultiplier));

    health->TakeDamage(record);
    onDamageHit.Raise(record, target);
    onGiveDamage.Raise(record);
    hooks.HitGiven(*this, record, target);
}

// ---- freeze reset -----------------------------------------------------------------------------------------------

Routine MeleeManager::FreezeResetAfter(double seconds, std::function<void()> reset) {
    co_await Seconds(seconds);
    reset();
}

void MeleeManager::ScheduleFreezeReset(double seconds, std::function<void()> reset) {
    // The pending reset is stopped without being run, so a second call restarts the wait with the
    // new action.
    CancelFreezeReset();
    m_freezeReset = StartRoutine(FreezeResetAfter(seconds, std::move(reset)));
}

void MeleeManager::CancelFreezeReset() {
    if (m_freezeReset.valid()) StopRoutine(m_freezeReset);
    m_freezeReset = Routine();
}

}  // namespace engine
