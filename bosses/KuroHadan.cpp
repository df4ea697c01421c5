/*
 * Extends the shared hunter to a second blade by repeating on the left hand what the base does
 * with its own weapon. Awake caches the left hit box, and the overrides call the base first, then
 * switch the left blade, aim it at the opponent or copy damage to it. Update adds a run on top of
 * following, with isRunning as the state it shares with FollowOpponent.
 */
#include "bosses/KuroHadan.h"

#include "platform/controller/HitBox.h"
#include "platform/effects/Effects.h"

namespace {

MeleeHunter::Rules KuroRules() {
    MeleeHunter::Rules r;
    r.busy = MeleeHunter::kAttackTriggered | MeleeHunter::kGettingDamage | MeleeHunter::kOpponentDead |
             MeleeHunter::kDodging | MeleeHunter::kUninterrupted | MeleeHunter::kStaggered;
    // About 10 % UninterruptedAttack1, 36 % each for CloseRangeAttack1 and CloseRangeAttack3 (0.9
    // x 0.8 / 2) and 18 % CloseRangeAttack2.
    r.closeRange = {.range = 2, .inclusive = true, .uninterruptedAbove = 0.9f, .firstBelow = 0.8f, .pair = true,
                    .secondIsUninterruptible = true, .facesFirst = true};
    r.attacking = MeleeHunter::AttackingTest::AttackTriggered;
    r.dodge = MeleeHunter::DodgeMove::Back;
    r.revival = {.stopsFollowing = true, .dodgeDelay = 1};
    // About three escapes in ten are "Dodge Back"; the others set RandomAttack and take "Dodge
    // Back 2".
    r.continuousHits = {.uninterruptible = true, .attackTriggered = true, .stopsFollowing = true,
                        .dodgeBackBelow = 0.3f, .randomAttackFirst = true};
    return r;
}

}  // namespace

KuroHadan::KuroHadan() : MeleeHunter(KuroRules()) { DodgeChances = 30; }

// Taken at creation: a called friend starts its fight inside the base's start, before this one's start runs.
void KuroHadan::Awake() {
    MeleeHunter::Awake();
    if (engine::GameObject* left = LeftHandKatanaDamageCollider.get())
        LeftKatanaWeaponDamageComponent = left->GetComponent<engine::HitBox>();
}

void KuroHadan::Start() {
    MeleeHunter::Start();
    if (engine::GameObject* left = LeftHandKatanaDamageCollider.get()) left->SetActive(false);
    if (engine::TrailRenderer* trail = LeftHandKatanaTrail.get()) {
        trail->SetEmitting(true);
        trail->StopSmoothly(1);
    }
}

void KuroHadan::OnOpponentFound() {
    MeleeHunter::OnOpponentFound();
    engine::HitBox* left = LeftKatanaWeaponDamageComponent.get();
    if (left && Opponent) left->tags[0] = Opponent->tag();
}

void KuroHadan::SetAttackBool(bool active) {
    MeleeHunter::SetAttackBool(active);
    if (engine::GameObject* left = LeftHandKatanaDamageCollider.get()) left->SetActive(active);
    if (engine::TrailRenderer* trail = LeftHandKatanaTrail.get()) {
        if (active) trail->SetEmitting(true);
        else trail->StopSmoothly(0.1f);
    }
}

void KuroHadan::SetInterruptionBool(bool active) {
    // The base goes first, so the left blade copies the right blade's values as they stand after
    // the switch.
    MeleeHunter::SetInterruptionBool(active);
    engine::HitBox* left = LeftKatanaWeaponDamageComponent.get();
    engine::HitBox* right = WeaponDamageComponent.get();
    if (!left || !right) return;
    left->damage.damageType = right->damage.damageType;
    left->damage.reactionID = right->damage.reactionID;
    left->damage.damageValue = right->damage.damageValue;
}

void KuroHadan::onDead(engine::GameObject& self) {
    MeleeHunter::onDead(self);
    if (engine::GameObject* left = LeftHandKatanaDamageCollider.get()) left->SetActive(false);
    if (engine::TrailRenderer* trail = LeftHandKatanaTrail.get()) trail->StopSmoothly(1);
}

void KuroHadan::FollowOpponent(bool active) {
    MeleeHunter::FollowOpponent(active);
    // Covers stops made by the base too, as CloseRangeAttack and OnOpponentRevived call this
    // override.
    if (!active) isRunning = false;
    SetAnimatorBool("Run", isRunning);
}

void KuroHadan::Update() {
    if (isDead || !Free()) return;
    const float distance = CheckDistance();
    // Running starts above 7 m and ends below 4 m; at 5 m it stays as it was, so small changes of
    // distance do not flip it.
    if (isRunning && distance < 4) {
        SetAnimatorBool("Run", false);
        isRunning = false;
    } else if (isFollowing && !isRunning && distance > 7) {
        SetAnimatorBool("Run", true);
        isRunning = true;
    }
    // At exactly 2 m following stays as it is, yet the inclusive close range already attacks.
    if (isFollowing && distance < 2) FollowOpponent(false);
    else if (!isFollowing && distance > 2) FollowOpponent(true);
    if (InCloseRange(distance)) CloseRangeAttack();
}
