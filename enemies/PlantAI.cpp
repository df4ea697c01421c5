/*
 * Drives a rooted enemy on even frames: it turns toward its opponent, wakes from rest, and starts
 * either a bite or a spit by distance, while bombs run on a timer of their own. An attack only
 * sets an animator trigger and isAttacking; the clip's events then open and close the bite's hit
 * box and release the flag. The spit itself is made in ThrowPoisonSpit, apart from the trigger
 * that starts its clip. Hits, the opponent's fate and death arrive as calls that override the
 * shared enemy base.
 */
#include "enemies/PlantAI.h"

#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/HitBox.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kDetectSoundHearing = 30;
constexpr double kLootDelay = 2;
// The bomb's hit box sits three children deep: the bomb, its blast and the blast's area.
constexpr int kBombHitBoxDepth = 3;
constexpr float kBigHitHeight = 1.2f;
constexpr float kBigHitAhead = 0.6f;

}  // namespace

PlantAI::PlantAI() {
    // These switches adapt the steps of EnemyBase to a plant; a rule not set here keeps the base's
    // value.
    rules.detection.viewAngle = false;
    rules.detection.heightFromHeadBone = false;
    rules.detection.demonFlagRefusesEveryone = true;
    rules.lookFactor = 3;
    rules.deathSlideFrames = 0;
    rules.flagsOnPreferences = false;
    rules.smokeAndParalysis = false;
    rules.companionDiesLater = false;
    rules.befriendAchievement = false;
    rules.rooted = true;
    rules.hasRagdoll = false;
    rules.staggers = false;
    rules.forgetSaysWhatIsMissing = false;
    rules.detectSoundHearing = kDetectSoundHearing;
}

// ---- set-up ------------------------------------------------------------------------------------------------------

void PlantAI::BindAnimationEvents() {
    // Slots 0 to 2 fill the three of kAnimationEventSlots. The event name in slot 0 differs from
    // the method it calls, so search for both when changing it.
    BindEvent(0, "DisableAttackBool", [this] { SetAttackBoolFalse(); });
    BindEvent(1, "EnableHitBox", [this] { EnableHitBox(); });
    BindEvent(2, "DisableHitBox", [this] { DisableHitBox(); });
}

void PlantAI::SetUp() {
    // Without preferences the header's values stay: 15 for forgetting and 5 for the bombs.
    if (enemyPreferences) {
        ForgettingDistance = enemyPreferences->ForgettingDistance;
        PlantBombDistance = enemyPreferences->EngageRange;
    }
    for (engine::HitBox* box : TargetedHitBoxes())
        if (box) box->damageSender = transform();
    // The plant starts at rest with its bite closed; Update wakes it once it has an opponent.
    GetActive(false);
    DisableHitBox();
}

std::vector<engine::HitBox*> PlantAI::TargetedHitBoxes() {
    // The list has one entry, which is null when HitBox is unset or lacks the component, so
    // callers must test it.
    return {HitBox ? HitBox->GetComponent<engine::HitBox>() : nullptr};
}

// ---- the frame ------------------------------------------------------------------------------------------------

void PlantAI::Update() {
    // Odd frames are skipped, so looking, waking and attacking happen at half the frame rate.
    if (engine::Time::frameCount() % 2 == 1 || !Opponent || isDead) return;
    LookAtOpponent();
    if (IsRelaxing()) {
        GetActive(true);
        DebugState("Got Active");
    } else if (CheckDistance() > ForgettingDistance) {
        GetActive(false);
        DebugState("InActive");
    } else if (!isAttacking) {
        // With a forgetting distance of 15, an opponent at 4 is bitten, one at 4.1 or at 15 is
        // spat at, and one at 15.1 sends the plant to rest.
        if (CheckDistance() <= kBiteWithin) BiteAttack();
        else PoisonSpitAttack();
    }
    // This test stands outside the chain above and ignores isAttacking, so a bomb can fall while a
    // bite or spit is still playing.
    if (!IsRelaxing() && PlantBombAvailable && Opponent && CheckIfOpponentIsOnSameGround() &&
        CheckDistance() < PlantBombDistance)
        SpawnPlantBombs();
}

// ---- attacks ------------------------------------------------------------------------------------------------

void PlantAI::Launch(std::string_view trigger) {
    if (animator) animator->SetTrigger(trigger);
    // Holds back the next attack until SetAttackBoolFalse, bound to the clip's event, releases it.
    isAttacking = true;
    if (enemyPreferences) enemyPreferences->OnAttack.Raise();
}

void PlantAI::BiteAttack() {
    Launch("BiteAttack");
    DebugState("Bite Attacking");
}

void PlantAI::PoisonSpitAttack() {
    Launch("PoisonSpitAttack");
    DebugState("Poison Spit Attacking");
}

void PlantAI::SetAttackBoolFalse() {
    // A delay of 0 or less frees the plant at once; otherwise isAttacking stays set for that many
    // seconds more.
    if (AttackDelay > 0) Invoke("SetAttackBoolFalseDelayed", AttackDelay);
    else isAttacking = false;
}

void PlantAI::SetAttackBoolFalseDelayed() { isAttacking = false; }
void PlantAI::SetPlantBombBoolTrue() { PlantBombAvailable = true; }

void PlantAI::EnableHitBox() {
    // An event of a clip still playing at death must not reopen the bite; closing needs no such
    // test.
    if (!isDead) Show(HitBox, true);
}

void PlantAI::DisableHitBox() { Show(HitBox, false); }

bool PlantAI::CheckIfOpponentIsOnSameGround() const {
    // Only the drop is limited: with the plant at height 2, an opponent at 1.7 passes and one at
    // 1.5 fails, while one far above still passes.
    return Opponent && Opponent->transform().position().y >= transform().position().y - kBombDrop;
}

void PlantAI::SpawnPlantBombs() {
    // The flag falls and the timer starts before the checks below, so a call that spawns nothing
    // also waits out PlantBombDelay.
    PlantBombAvailable = false;
    Invoke("SetPlantBombBoolTrue", PlantBombDelay);
    if (!PlantBomb || !Opponent) return;
    engine::GameObject* bomb =
        engine::Instantiate(PlantBomb, Opponent->transform().position(), engine::Quaternion::Identity());
    engine::Transform* part = bomb ? &bomb->transform() : nullptr;
    // Follows the first child at each level and stops at a missing one; the bomb then stays in the
    // scene without being aimed.
    for (int depth = 0; depth < kBombHitBoxDepth && part; ++depth) part = part->GetChild(0);
    if (auto* box = part ? part->gameObject().GetComponent<engine::HitBox>() : nullptr) AimAtOpponent(*box);
}

void PlantAI::ThrowPoisonSpit() {
    if (!Opponent || !PoisonSpit) return;
    engine::GameObject* spit = engine::Instantiate(PoisonSpit, &transform());
    if (!spit) return;
    engine::Transform* first = spit->transform().GetChild(0);
    if (auto* box = first ? first->gameObject().GetComponentInChildren<engine::HitBox>(true) : nullptr) AimAtOpponent(*box);
    // Aims one unit above the opponent's origin: from a spit at (0, 1, 0) to an opponent at (0, 0,
    // 5) the aim is (0, 0, 5), a level shot.
    const engine::Vector3 aim = Opponent->transform().position() + engine::Vector3::Up() - spit->transform().position();
    // A direction of almost no length gives no usable rotation, so the spit then keeps the one it
    // has.
    if (aim.SqrMagnitude() > 1e-10f) spit->transform().SetRotation(engine::Quaternion::LookRotation(aim));
}

// ---- hits, its opponent, death --------------------------------------------------------------------------------

void PlantAI::OnRecieveDamage(const engine::DamageRecord& damage) {
    const std::string& type = damage.damageType;
    if (type == "FlyingBomb") KillMe();
    // Closing the bite comes before the death test, so a hit on a dead plant still shuts the box
    // but brings no new opponent, orbs or reaction.
    DisableHitBox();
    if (isDead) return;
    // Unlike the humanoids, a resting plant takes its attacker.
    SwitchOpponentToSender(damage, true);
    ThrowHitOrbs(type, transform().position() + transform().up());
    if (animator) animator->SetTrigger("TriggerHitReaction");
    if (BloodEffects) engine::Instantiate(BloodEffects, &transform());
    if (BigHitEffects)
        if (engine::GameObject* flash = engine::Instantiate(BigHitEffects, &transform())) {
            // Only the sideways offset of the effect is kept; height and forward offset are set to
            // 1.2 and 0.6 in local space.
            const engine::Vector3 at = flash->transform().localPosition();
            flash->transform().SetLocalPosition({at.x, kBigHitHeight, kBigHitAhead});
        }
}

void PlantAI::OnOpponentDead() {
    GetActive(false);
    DebugState("Opponent is Dead");
}

void PlantAI::OnOpponentBefriended() {
    GetActive(false);
    DebugState("Opponent is friend now.");
}

void PlantAI::GoBackAfterOpponentIsDead() {
    if (!isDead) FindOpponent();
}

void PlantAI::OnDeathBody(bool) {
    // The corpse loses its body and capsule at once, while the loot follows two seconds later.
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);
    Invoke("SpawnLootItem", kLootDelay);
}
