/*
 * Runs a boss on a rule set handed to its base. Each frame settles pace, then following, then at
 * most one attack from a single distance reading, while animation events and delayed calls change
 * the flags that gate later frames. Start must record the weapon bone's rest pose before any spear
 * method runs, because those methods move the bone away from that pose and back to it.
 */
#include "bosses/YasukeMasashige.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

MeleeHunter::Rules YasukeRules() {
    MeleeHunter::Rules r;
    r.busy = MeleeHunter::kAttackTriggered | MeleeHunter::kGettingDamage | MeleeHunter::kOpponentDead |
             MeleeHunter::kDodging | MeleeHunter::kUninterrupted | MeleeHunter::kStaggered;
    r.closeRange = {.range = 3, .inclusive = false, .uninterruptedAbove = 0.9f, .firstBelow = 0.5f, .pair = true,
                    .secondIsUninterruptible = false, .facesFirst = true};
    r.attacking = MeleeHunter::AttackingTest::IsAttacking;
    r.dodge = MeleeHunter::DodgeMove::Back;
    r.revival = {.stopsFollowing = true, .dodgeDelay = 0.5};
    r.continuousHits = {.uninterruptible = true, .attackTriggered = true, .stopsFollowing = true,
                        .dodgeBackBelow = 0, .randomAttackFirst = false};
    return r;
}

}  // namespace

YasukeMasashige::YasukeMasashige() : MeleeHunter(YasukeRules()) {}

void YasukeMasashige::BindAnimationEvents() {
    MeleeHunter::BindAnimationEvents();
    BindEvent(13, "IsEquipingTrue", [this] { SetIsEquipingBool(true); });
    BindEvent(14, "IsEquipingFalse", [this] { SetIsEquipingBool(false); });
    BindEvent(15, "SpawnFireEffects", [this] { SpawnAsChild(FireEffects); });
}

void YasukeMasashige::OnEnable() {
    if (engine::Animator* a = animator.get()) a->Play("Unequip Idle");
}

void YasukeMasashige::Start() {
    MeleeHunter::Start();
    if (engine::Transform* bone = weaponBone.get()) {
        originalWeaponBonePosition = bone->localPosition();
        originalSpearRotation = bone->localRotation().ToEulerAngles();
    }
    if (engine::GameObject* mesh = WeaponMesh.get()) mesh->SetActive(false);
    if (engine::Animator* a = animator.get()) a->Play("Unequip Idle");
}

void YasukeMasashige::OnOpponentFound() {
    if (FightStarted) {
        EnableWeapon();
    } else {
        // Set here, not left to the clip's IsEquipingTrue event, so that OwnBusy already reports
        // busy before the draw animation reaches its first event.
        isEquiping = true;
        SetAnimatorTrigger("EquipWeapon");
    }
    MeleeHunter::OnOpponentFound();
}

void YasukeMasashige::EnableWeapon() {
    if (engine::GameObject* mesh = WeaponMesh.get()) mesh->SetActive(true);
}

// Either value stops the following: clearing the flag does not resume the walk. Update does that
// on a later free frame, once the opponent is more than 2 away.
void YasukeMasashige::SetAttackAnimationTriggeredBool(bool active) {
    AttackAnimationTriggered = active;
    FollowOpponent(false);
}

void YasukeMasashige::FollowOpponent(bool active) {
    if (isDead) return;
    if (engine::NavMeshAgent* a = agent.get()) a->isStopped = !active;
    MeleeHunter::FollowOpponent(active);
    // The run's bool and the agent's speed stay as they were.
    if (!active) isRunning = false;
}

void YasukeMasashige::DodgeForwardToCoverDistance() {
    isDodging = true;
    CrossFade("Dodge Forward", kCrossFade);
    dontDodgeForward = true;
    // The flag outlasts the dodge itself, so a second forward dodge from Update has to wait 10
    // seconds even if the opponent stays far away.
    Invoke("DisableDontDodgeForwardBool", kDodgeForwardCooldown);
}

void YasukeMasashige::Update() {
    if (isDead || !Free()) return;
    engine::NavMeshAgent* navigation = agent.get();
    if (isFollowing && navigation && Opponent) navigation->SetDestination(Opponent->transform().position());

    const float distance = CheckDistance();
    // Two thresholds keep the pace from flickering: a run starts beyond 7 and ends below 4. At a
    // distance of 5 a runner keeps running and a walker keeps walking.
    if (isRunning && distance < 4) {
        SetAnimatorBool("Run", false);
        isRunning = false;
        if (navigation) navigation->speed = kWalkSpeed;
    } else if (isFollowing && !isRunning && distance > 7) {
        SetAnimatorBool("Run", true);
        isRunning = true;
        if (navigation) navigation->speed = kRunSpeed;
        // Drawn once as a run begins, not each frame, so roughly three runs in ten earn a long
        // attack. The flag then waits until the distance exceeds 9, or until the next run draws
        // again.
        longRangeAttackAvailable = engine::Random::Default().Value() > 0.7f;
    }
    if (isFollowing && distance < 2) FollowOpponent(false);
    else if (!isFollowing && distance > 2) FollowOpponent(true);
    if (isFollowing && distance > 5 && !dontDodgeForward) DodgeForwardToCoverDistance();

    if (InCloseRange(distance)) {
        CloseRangeAttack();
    } else if (longRangeAttackAvailable && distance > 9) {
        FollowOpponent(false);
        QuickLookAtOpponent();
        longRangeAttackAvailable = false;
        StartAttack("LongRangeAttack1");
    }
}

void YasukeMasashige::ExtendSpear() {
    if (!weaponBone) return;
    // An earlier move is stopped first, since two routines would otherwise write the same bone
    // each frame. The extension starts at the recorded rest position, so repeated calls cannot add
    // up to a longer reach.
    StopRoutine(m_spear);
    m_spear = StartRoutine(MoveSpear(originalWeaponBonePosition, originalWeaponBonePosition + engine::Vector3::Forward()));
}

void YasukeMasashige::ResetSpear() {
    engine::Transform* bone = weaponBone.get();
    if (!bone) return;
    StopRoutine(m_spear);
    // Starts from where the bone is now, so an extension cut short returns without a jump.
    m_spear = StartRoutine(MoveSpear(bone->localPosition(), originalWeaponBonePosition));
}

engine::Routine YasukeMasashige::MoveSpear(engine::Vector3 from, engine::Vector3 to) {
    float t = 0;
    // The bone is tested again after each wait because it can vanish between frames. With 0.1
    // seconds for the move, a frame of 0.02 adds about 0.2 to t, giving about five steps.
    while (t < 1 && weaponBone) {
        t += engine::Time::deltaTime() / float(kSpearMoveSeconds);
        weaponBone->SetLocalPosition(engine::Vector3::Lerp(from, to, t));
        co_await engine::NextFrame();
    }
}

void YasukeMasashige::SetSpearRotation() {
    engine::Transform* bone = weaponBone.get();
    if (!bone) return;
    engine::Vector3 euler = bone->localRotation().ToEulerAngles();
    // Only x is replaced; y and z keep their current values until the delayed reset restores the
    // whole recorded rotation.
    euler.x = kSpearRotationX;
    bone->SetLocalRotation(engine::Quaternion::Euler(euler));
    Invoke("ResetSpearRotation", kSpearRotationSeconds);
}

void YasukeMasashige::ResetSpearRotation() {
    if (engine::Transform* bone = weaponBone.get()) bone->SetLocalRotation(engine::Quaternion::Euler(originalSpearRotation));
}
