// The melee enemy's combat: attacks, dodges, weapons, uninterrupted attacks, the clips' operations and hits.
#include <array>

#include "enemies/EnemyAI.h"
#include "enemies/EnemyPreferences.h"
#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Breakable.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Physics.h"
#include "player/PlayerEvents.h"
#include "player/WeaponManager.h"

namespace {

constexpr float kAttackRange = 3;
constexpr double kDodgeBlock = 3;
constexpr double kStrikeBackDelay = 0.8;
constexpr float kHitSeriesSeconds = 2;
constexpr double kSilverBulletStagger = 0.83;
constexpr float kTrailFade = 0.1f;
constexpr float kLeapMin = 4;
constexpr float kLeapMax = 8;
constexpr float kLeapSeconds = 0.1f;
constexpr float kBreakRadius = 3;
constexpr float kFinisherLessonRange = 4;
// The order is the index Dodge rolls: 0 and 1 are the sideways dodges, 2 the backward one that the
// Fat kind's strike back is fixed to.
constexpr std::array<std::string_view, 3> kDodgeStates{"Dodge Left", "Dodge Right", "Dodge Back"};

engine::Random& Dice() { return engine::Random::Default(); }
// A whole number 1 to 10, against chances in tenths.
int Tenth() { return Dice().Range(1, 11); }

void Emit(const engine::Ref<engine::TrailRenderer>& trail, bool on) {
    if (trail) trail->SetEmitting(on);
}
void Fade(const engine::Ref<engine::TrailRenderer>& trail) {
    if (trail) trail->StopSmoothly(kTrailFade);
}
// An index past the end gives an empty reference, so a scene that lists fewer than two swords, hit
// boxes or trails does not read outside the vector.
engine::Ref<engine::GameObject> EntryOf(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<engine::GameObject>();
}
engine::Ref<engine::TrailRenderer> EntryOf(const std::vector<engine::Ref<engine::TrailRenderer>>& list, std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<engine::TrailRenderer>();
}

}  // namespace

// ---- the reaction tables ------------------------------------------------------------------------------------

const enemy_rules::HitReactionTable& EnemyAI::MeleeReactions() {
    // Built on the first call and shared by every enemy afterwards. A row leads from a damage type
    // to animator state names for PlayHitReaction; one with empty names, such as "Right", gives it
    // nothing to cross-fade to.
    static const enemy_rules::HitReactionTable table{
        .rows = {{"SAThrust", {"Big Hit Reaction", {}, false}},
                 {"DodgeAttack", {"Big Hit Reaction", {}, false}},
                 {"GreatSwordThrust", {"Big Hit Reaction", {}, false}},
                 {"Middle", {"Big Hit Reaction", {}, true}},
                 {"Left", {"Big_From_Left", {}, true}},
                 {"Right", {{}, {}, false}},
                 {"FlyingBomb", {"Knockdown Reaction 1", {}, false}},
                 {"SwordSA", {"Knockdown Reaction 1", {}, false}},
                 {"GreatSwordSA", {"Knockdown Reaction 1", {}, false}},
                 {"SilverGunAttack", {"Big Hit Reaction", {}, false}},
                 {"Random", {"Big_From_Right", "Big_From_Left", false}}},
        .gunFromPlayer = {"Big Hit Reaction", {}, false},
        .gunFromOthers = {"Big_From_Right", "Big_From_Left", false},
        .heavy = {"Big Hit Reaction", {}, false},
        .other = {"Big_From_Right", "Big_From_Front", true},
    };
    return table;
}

// A sword's side cuts read the other way on the heavy kind: its right-hand reaction, none for the left.
const enemy_rules::HitReactionTable& EnemyAI::FatFacingSwordReactions() {
    // Copied once from the ordinary table with two rows rewritten, so an edit to another row in
    // MeleeReactions reaches this kind as well.
    static const enemy_rules::HitReactionTable table = [] {
        enemy_rules::HitReactionTable t = MeleeReactions();
        for (auto& [type, reaction] : t.rows) {
            if (type == "Left") reaction = {{}, {}, false};
            if (type == "Right") reaction = {"Big_From_Right", {}, true};
        }
        return t;
    }();
    return table;
}

// ---- attacks ------------------------------------------------------------------------------------------------

void EnemyAI::EngageOpponent(bool active) {
    // StopChase also comes through here with false, which must not open an attack. Nor may the
    // opening attack cut into a stagger, a running swing or an uninterrupted attack.
    EnemyBase::EngageOpponent(active);
    if (active && !isStaggered && !isAttacking && !DontGetInterrupt) StartAttackOnEngage();
}

void EnemyAI::StartAttackOnEngage() {
    if (!animator) return;
    // Two rolls in a row: the first passes half the time, the second UninterruptedAttackChances
    // times in ten. With the default 4 that is 0.5 x 0.4, so 20% open with "DodgeAttack" and about
    // 40% each with "Attack 1" and "Attack 2".
    if (Dice().Range(0, 2) == 1 && UninterruptedAttackChances >= Tenth()) {
        animator->CrossFadeInFixedTime("DodgeAttack", 0.25f);
        return;
    }
    animator->CrossFadeInFixedTime(Dice().Value() > 0.5f ? "Attack 1" : "Attack 2", 0.25f);
}

void EnemyAI::Attack() {
    // An attack starts only out of strafing, and the other flags keep it from overlapping a dodge,
    // a swing, a hit reaction or a stagger.
    if (!Opponent || !isStrafing || isDodging || isAttacking || isGettingDamage || isStaggered) return;
    if (CheckDistance() >= kAttackRange) {
        SlideForwardAndAttack();
        return;
    }
    if (!animator) return;
    animator->SetInteger("AttackType", Dice().Value() > 0.5f ? 1 : 0);
    if (Dice().Value() > 0.5f) animator->SetTrigger("ContinueAttack");
    animator->SetTrigger("Attack");
    // An enemy or companion fighting this one listens to OnAttack and answers in TriggerDodge, so
    // the raise is its cue to dodge.
    if (enemyPreferences) enemyPreferences->OnAttack.Raise();
}

// "SlideForward" is never cleared here: the controller's slide state consumes it.
void EnemyAI::SlideForwardAndAttack() {
    if (!animator) return;
    animator->SetBool("SlideForward", true);
    animator->SetInteger("AttackType", Dice().Value() > 0.5f ? 1 : 0);
    if (Dice().Value() > 0.5f) animator->SetTrigger("ContinueAttack");
    animator->SetTrigger("Attack");
    if (enemyPreferences) enemyPreferences->OnAttack.Raise();
}

// ---- dodges -------------------------------------------------------------------------------------------------

void EnemyAI::TriggerDodge() {
    if (!Opponent || !isStrafing) return;
    // Beyond EngageRange there is nothing to dodge. A hit reaction, an uninterrupted attack, a
    // running dodge or the block left by the last one also rules a new dodge out.
    if (CheckDistance() > EngageRange || isGettingDamage || DontGetInterrupt || isDodging || dontDodge) return;
    if (Dice().Value() < float(DodgeChances) / 10.0f) Dodge(false);
}

// DodgeAndAttack passes true and forces the attacking branch. The false from TriggerDodge leaves
// it to AttackAfterDodgeChances, where the default 10 always passes, because Tenth gives 10 at
// most.
void EnemyAI::Dodge(bool mustAttackAfter) {
    if (!animator) return;
    std::size_t direction = 0;
    if (AttackAfterDodgeChances >= Tenth() || mustAttackAfter) {
        DontGetInterrupt = mustAttackAfter;
        animator->SetTrigger("DodgeAttack");
        // A failed roll leaves the integer of an earlier dodge in place. With the default 4, 40%
        // of attacking dodges set it anew: 0.4 x 0.4 = 16% to type 0, the other 24% shared by
        // types 1 and 2.
        if (UninterruptedAttackChances >= Tenth())
            animator->SetInteger("DodgeAttackType", UninterruptedAttackChances >= Tenth() ? 0 : Dice().Range(1, 3));
        if (animator->GetInteger("DodgeAttackType") == 1 && Dice().Value() > 0.5f) animator->SetTrigger("ContinueAttack");
        direction = std::size_t(Dice().Range(0, 3));
    } else {
        direction = std::size_t(Dice().Range(0, 2));
    }
    if (enemyType == EnemyType::Fat && mustAttackAfter) direction = 2;
    animator->CrossFadeInFixedTime(kDodgeStates[direction], 0.25f);
    // Blocks TriggerDodge only. Dodge itself does not look at the flag, so the strike back after a
    // series of hits can still come within these 3 seconds.
    dontDodge = true;
    Invoke("DisableDontDodge", kDodgeBlock);
}

void EnemyAI::DodgeAndAttack() { Dodge(true); }
void EnemyAI::DisableDontDodge() { dontDodge = false; }

// OnRecieveDamage adds the hits and this step spends them. With DodgeAfterHits at 4, four hits
// less than 2 seconds apart schedule DodgeAndAttack 0.8 seconds later, provided the enemy is
// strafing and not attacking; otherwise the series waits.
void EnemyAI::StepHitCounter() {
    if (hitCount <= 0) return;
    hitCountTimer += engine::Time::deltaTime();
    // Running out is tested first, so a full series that found no opening within 2 seconds of the
    // last hit is dropped, not answered late.
    if (hitCountTimer >= kHitSeriesSeconds) {
        hitCount = 0;
        hitCountTimer = 0;
    } else if (hitCount >= DodgeAfterHits && isStrafing && !isAttacking) {
        Invoke("DodgeAndAttack", kStrikeBackDelay);
        hitCount = 0;
        hitCountTimer = 0;
    }
}

// A dodging enemy cannot be hurt: the health component's immortal flag follows the dodge.
void EnemyAI::SetDodgeBool() {
    // Flips the state, so calls must come in pairs: the first begins the dodge, the second ends
    // it.
    isDodging = !isDodging;
    if (healthController) healthController->isImmortal = isDodging;
    if (isDodging) {
        SetAttackBoolFalse();
        isGettingDamage = false;
    }
}

void EnemyAI::SetDodgeBoolForAnimationEvents(float seconds) {
    isDodging = true;
    if (healthController) healthController->isImmortal = true;
    // A timer still running from an earlier call would otherwise end this dodge, and its
    // immortality, too soon.
    CancelInvoke("DisableDodgeBool");
    Invoke("DisableDodgeBool", seconds);
    SetAttackBoolFalse();
    isGettingDamage = false;
}

void EnemyAI::DisableDodgeBool() {
    isDodging = false;
    if (healthController) healthController->isImmortal = false;
}

// ---- weapons ------------------------------------------------------------------------------------------------

void EnemyAI::EnableWeapon() {
    isSwordOut = true;
    switch (weaponType) {
        case WeaponType::Sword:
            Show(Sword, true);
            // The sheath's first child is the opposite of the drawn sword: hidden here, shown
            // again by DisableWeapon. GetChild(0) needs a child, hence the count.
            if (SwordSheath && SwordSheath->transform().childCount() > 0)
                SwordSheath->transform().GetChild(0)->gameObject().SetActive(false);
            break;
        case WeaponType::DualSwords:
            Show(EntryOf(DualSwords, 0), true);
            Show(EntryOf(DualSwords, 1), true);
            break;
        case WeaponType::GreatSword: Show(GreatSword, true); break;
    }
}

void EnemyAI::DisableWeapon() {
    isSwordOut = false;
    switch (weaponType) {
        case WeaponType::Sword:
            Show(Sword, false);
            if (SwordSheath && SwordSheath->transform().childCount() > 0)
                SwordSheath->transform().GetChild(0)->gameObject().SetActive(true);
            break;
        case WeaponType::DualSwords:
            Show(EntryOf(DualSwords, 0), false);
            Show(EntryOf(DualSwords, 1), false);
            break;
        case WeaponType::GreatSword:
            // A great sword stays in view after sheathing unless the controller's name has this
            // part; isSwordOut is false either way.
            if (ControllerNameHas("GreatSword2")) Show(GreatSword, false);
            break;
    }
}

void EnemyAI::SetWeaponHitBoxes(bool active) {
    switch (weaponType) {
        case WeaponType::Sword:
            Show(SwordHitBox, active);
            if (active) Emit(SwordTrail, true);
            else Fade(SwordTrail);
            break;
        case WeaponType::DualSwords:
            for (std::size_t i = 0; i < 2; ++i) {
                Show(EntryOf(DualSwordsHitBoxes, i), active);
                if (active) Emit(EntryOf(DualSwordsTrail, i), true);
                else Fade(EntryOf(DualSwordsTrail, i));
            }
            break;
        case WeaponType::GreatSword:
            Show(GreatSwordHitBox, active);
            if (active) Emit(GreatSwordTrail, true);
            else Fade(GreatSwordTrail);
            break;
    }
}

void EnemyAI::SetAttackBoolTrue() {
    // A clip event can arrive after a hit or a death has ended the attack, so switching on is
    // refused then. Switching off has no such check and works in every state.
    if (isDead || isGettingDamage) return;
    isAttacking = true;
    SetWeaponHitBoxes(true);
}

void EnemyAI::SetAttackBoolFalse() {
    isAttacking = false;
    SetWeaponHitBoxes(false);
}

void EnemyAI::SetFootHitBox(bool active) {
    // Other kinds leave before isAttacking is touched, so the call cannot disturb their weapon
    // attacks.
    if (enemyType != EnemyType::Fat) return;
    if (active && (isDead || isGettingDamage)) return;
    isAttacking = active;
    if (FootHitBox) FootHitBox->gameObject().SetActive(active);
}

void EnemyAI::SwitchOffAttacks() {
    SetAttackBoolFalse();
    SetFootHitBox(false);
}

void EnemyAI::ActivateAllWeaponTrails() {
    // The kind decides here, not weaponType: Fat has the great sword's trail alone, Assassin the
    // sword's alone, and the remaining kinds switch all of them.
    if (enemyType == EnemyType::Fat) {
        Emit(GreatSwordTrail, true);
        return;
    }
    Emit(SwordTrail, true);
    if (enemyType == EnemyType::Assassin) return;
    for (const auto& trail : DualSwordsTrail) Emit(trail, true);
    Emit(GreatSwordTrail, true);
}

void EnemyAI::DeactivateAllWeaponTrails() {
    if (enemyType == EnemyType::Fat) {
        Emit(GreatSwordTrail, false);
        return;
    }
    Emit(SwordTrail, false);
    if (enemyType == EnemyType::Assassin) return;
    for (const auto& trail : DualSwordsTrail) Emit(trail, false);
    Emit(GreatSwordTrail, false);
}

// ---- uninterrupted attacks ----------------------------------------------------------------------------------

void EnemyAI::SetInterruptionBoolTrue() {
    // While this is set the enemy does not dodge its opponent's attacks, count hits or turn on
    // being hit, so it has to be cleared again through SetInterruptionBoolFalse.
    DontGetInterrupt = true;
    for (engine::HitBox* box : WeaponHitBoxes()) {
        if (!box) continue;
        box->damage.damageType = "UninterruptedAttack";
        box->damage.reactionID = 3;
    }
    if (enemyPreferences) enemyPreferences->OnUnInterrupted.Raise();
}

void EnemyAI::SetInterruptionBoolFalse() {
    DontGetInterrupt = false;
    for (engine::HitBox* box : WeaponHitBoxes()) {
        if (!box) continue;
        // The boxes get fixed values, not ones remembered from before the uninterrupted attack.
        box->damage.damageType.clear();
        box->damage.reactionID = 1;
    }
}

void EnemyAI::SetDontLookAtOpponentBool(bool active) { dontLookAtOpponent = active; }
// Attack, TriggerDodge and the strike back in StepHitCounter all wait for this flag.
void EnemyAI::Strafe(bool active) { isStrafing = active; }

// ---- stagger and the window's tutorial hooks ----------------------------------------------------------------

// During the tutorial's silver-bullet lesson the stagger lasts until the lesson ends it.
bool EnemyAI::StaggerEndsByItself() const { return TutorialScript::SilverBulletTutorialDone; }

void EnemyAI::OnStaggeredBegins() {
    if (!animator) return;
    // A trigger still waiting in the animator could otherwise start a swing once the stagger is
    // over.
    animator->ResetTrigger("Attack");
    animator->SetInteger("AttackType", 0);
}

void EnemyAI::OnPerfectDodgeWindowOpened() {
    if (TutorialScript::finisherMoveTutorialStarted && !TutorialScript::finisherMoveTutorialDone &&
        CheckDistance() < kFinisherLessonRange) {
        engine::Log::Info("StartFinisherMoveDodgeButtonTutorialon4");
        TutorialScript::StartFinisherMoveDodgeButtonTutorial();
    }
}

// Whichever enemy opened the player's window, a death closes it (once the tutorial's lessons allow).
void EnemyAI::OnDeathBegins() {
    if (TutorialScript::SilverBulletTutorialDone) PlayerEvents::PerfectDodgeDuration = false;
}

// ---- the clips' operations ----------------------------------------------------------------------------------

void EnemyAI::ShootPoison() {
    if (!PoisonBullet) {
        engine::Log::Warning("The poison projectile template is not assigned.");
        return;
    }
    if (!Opponent) {
        engine::Log::Warning("Opponent is not assigned.");
        return;
    }
    engine::GameObject* poison = engine::Instantiate(PoisonBullet, &transform());
    if (!poison) return;
    poison->transform().SetParent(nullptr, true);
    // Aims one unit above the opponent's position. The check below skips the turn when the points
    // coincide, as a zero vector has no direction.
    const engine::Vector3 aim = Opponent->transform().position() + engine::Vector3::Up() - poison->transform().position();
    if (aim.SqrMagnitude() > 1e-10f) poison->transform().SetRotation(engine::Quaternion::LookRotation(aim));
}

void EnemyAI::KickEffects() { SpawnDetached(KickHitEffects); }
void EnemyAI::InstantiateEarthImpactEffects() { SpawnDetached(EarthImpactEffects); }
void EnemyAI::InstantiateDustExplosionEffects() { SpawnDetached(DustExplosionEffects); }

void EnemyAI::LeapTowardsOpponent() {
    if (!Opponent) return;
    const float distance = CheckDistance();
    // Both ends are shut out: at exactly 4 or 8 there is no leap, at 5 there is.
    if (distance <= kLeapMin || distance >= kLeapMax) return;
    // The target lies one unit back along this enemy's own facing: looking along +z at an opponent
    // at z = 6, it lands at z = 5.
    const engine::Vector3 to = Opponent->transform().position() - transform().forward();
    StartRoutine(MoveToPoint(transform().position(), to, kLeapSeconds));
}

void EnemyAI::BreakSurrondingBreakables() {
    const engine::Vector3 from = transform().position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(from, kBreakRadius, layerMaskForBreakables))
        if (auto* breakable = collider->GetComponent<engine::Breakable>()) breakable->BreakObjectWithForce(from);
}

// ---- hits ---------------------------------------------------------------------------------------------------

void EnemyAI::OnRecieveDamage(const engine::DamageRecord& damage) {
    const std::string& type = damage.damageType;
    if (animator) animator->ResetTrigger("Attack");
    // Stands before the early return, so a "DodgeAttack" breaks off an uninterrupted attack even
    // when the hit is then ignored because of a dodge.
    if (DontGetInterrupt && type == "DodgeAttack") SwitchOffAttacks();
    if (isDodging || isDead) return;

    hitCountTimer = 0;
    if (!DontGetInterrupt) ++hitCount;
    // The switch comes before the turn and the orbs, since both use Opponent. With false, a hit
    // gives no opponent to an enemy that holds none.
    SwitchOpponentToSender(damage, false);
    OfferFinisherAtCriticalHealth();
    if (!DontGetInterrupt) QuickLookAtOpponent();
    ThrowHitOrbs(type, SpineBone().position());

    const engine::GameObject* sender = damage.Attacker();
    const bool fromPlayer = sender && sender->GetComponent<PlayerEvents>();
    // Goes by the weapon the player holds at this moment, whoever sent the hit.
    const bool fatFacingSword =
        enemyType == EnemyType::Fat && WeaponManager::weaponType == WeaponManager::WeaponType::Sword;
    const auto& table = fatFacingSword ? FatFacingSwordReactions() : MeleeReactions();
    PlayHitReaction(table.Choose(type, damage.reactionID, fromPlayer));
    if (type == "SilverGunAttack" && !FightPracticeManager::isTrainingMode) {
        // Set at once so that no attack starts during the 0.83 seconds before Staggered does the
        // rest.
        isStaggered = true;
        Invoke("Staggered", kSilverBulletStagger);
    }
    KnockBackFor(damage, enemy_rules::MeleeKnockBack());
    SpawnBloodEffects(type, ChestBone());
    SpawnHitEffect(damage, ChestBone());
}
