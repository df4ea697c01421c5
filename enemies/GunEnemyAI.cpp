// The gunmen's set-up, states, attack routine and shots; their hits, stagger and rewards are the base's steps
// with the gunmen's tables.
#include "enemies/GunEnemyAI.h"

#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/HitBox.h"
#include "platform/core/Random.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"

namespace {

constexpr std::string_view kLongRangeMark = "2";
constexpr double kFirstAttackWait = 1;
constexpr float kMeleeRange = 1.5f;
constexpr double kAfterDodge = 0.3;
constexpr double kAfterShortShot = 0.8;
constexpr float kCloseShotRange = 4;
constexpr float kFarShotRange = 10;
constexpr double kAfterFirstCloseShot = 0.5;
constexpr double kAfterSecondCloseShot = 2.5;
constexpr double kAfterLongShot = 3;
constexpr float kNoBackDodgeWithin = 3;
constexpr float kAimedBeyond = 3;
// Keeps a gap between starting an attack and resuming the chase, so an opponent at the edge of
// EngageRange does not flip the state every frame.
constexpr float kChaseSlack = 1;
constexpr float kRunBeyond = 6;
constexpr double kSilverBulletStagger = 0.83;

engine::Random& Dice() { return engine::Random::Default(); }

engine::HitBox* HitBoxOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::HitBox>() : nullptr;
}

}  // namespace

GunEnemyAI::GunEnemyAI() {
    rules.steerFactor = 2;
    rules.forgetSaysWhatIsMissing = false;
    rules.noOpponentToFaceLine = "Opponent is not assigned.";
}

// ---- set-up ------------------------------------------------------------------------------------------------------

void GunEnemyAI::BindAnimationEvents() {
    BindEvent(0, "EnableWeapon", [this] { EnableWeapon(); });
    BindEvent(1, "DisableWeapon", [this] { DisableWeapon(); });
    BindEvent(2, "AttackTrue", [this] { SetAttackBoolTrue(); });
    BindEvent(3, "AttackFalse", [this] { SetAttackBoolFalse(); });
    BindEvent(4, "FootAttack", [this] { EnableFootHitBox(); });
    BindEvent(5, "MeleeAttack", [this] { EnableGunHitBox(); });
    BindEvent(6, "InterruptibleTrue", [this] { SetInterruptionBoolTrue(); });
    BindEvent(7, "InterruptibleFalse", [this] { SetInterruptionBoolFalse(); });
    // The clips write this flag themselves. While it is set, Update does nothing beyond the
    // knock-back, and shots and kicks are refused.
    BindEvent(8, "isGettingDamageTrue", [this] { isGettingDamage = true; });
    BindEvent(9, "isGettingDamageFalse", [this] { isGettingDamage = false; });
}

void GunEnemyAI::SetUp() {
    // A "2" anywhere in the controller's name makes a long-range gunman; without an animator it
    // counts as short-range.
    LongRangeEnemy = animator && animator->controllerName().find(kLongRangeMark) != std::string_view::npos;
    // The gun's hit box is the first child of Weapon2. It must be found before the loop below,
    // which reaches it through TargetedHitBoxes.
    if (Weapon2 && Weapon2->transform().childCount() > 0) Weapon2HitBox = &Weapon2->transform().GetChild(0)->gameObject();
    for (engine::HitBox* box : TargetedHitBoxes())
        if (box) box->damageSender = transform();
    // The kick hurts by the gunman's level; the gun's blow keeps its template's damage.
    if (engine::HitBox* kick = KickHitBox(); kick && enemyPreferences) kick->damage.damageValue = float(enemyPreferences->Level);
    // Starts with both guns out of the hands and shown in their holders, and with no hit box live,
    // until the clips' events switch them.
    Show(HitBox, false);
    Show(Weapon2HitBox, false);
    Show(Weapon2, false);
    Show(HandGun, false);
    Show(WeaponHolder2, true);
    Show(HandGunHolder, true);
    GetActive(false);
}

// Inside this class HitBox names the kick's object, so the component type needs its engine::
// prefix.
engine::HitBox* GunEnemyAI::KickHitBox() const { return HitBoxOf(HitBox); }
engine::HitBox* GunEnemyAI::GunHitBox() const { return HitBoxOf(Weapon2HitBox); }

std::vector<engine::HitBox*> GunEnemyAI::TargetedHitBoxes() { return {GunHitBox(), KickHitBox()}; }

// ---- states ------------------------------------------------------------------------------------------------------

void GunEnemyAI::StartAttackRoutine() {
    // Attack loops only while isEngaged holds, so engaging has to come before its first wait runs
    // out.
    EngageOpponent(true);
    StartRoutine(Attack());
    DebugState("Engaged with opponent");
}

void GunEnemyAI::Update() {
    // Stepped ahead of the guard, so a gunman that is dead or reeling from a hit still gets its
    // knock-back.
    StepKnockBack();
    if (isDead || isGettingDamage) return;
    StepCompanionFollowing();
    const bool fighting = Opponent && !isOpponentDead;
    // Turns only while standing free: following, running and going back are left out, and an
    // attack keeps the direction it began with.
    if (fighting && !IsRelaxing() && !isFollowing && !isRunning && !IsGoingBack() && !isAttacking) LookAtOpponent();
    SteerTowardsOpponent();
    if (IsOpponentFound() && IsRelaxing()) {
        GetActive(true);
        DebugState("Got Active");
        // The long-range gunman fights from where it stands.
        if (LongRangeEnemy) StartAttackRoutine();
    }

    if (!LongRangeEnemy) {
        // Reached when no state holds, such as right after waking. RunAfterOpponent decides
        // whether the approach is a run or a walk.
        if (fighting && !isFollowing && !isEngaged && !IsGoingBack() && !IsRelaxing() && !isRunning) {
            EngageOpponent(false);
            if (RunAfterOpponent) FollowOpponentInRun(true);
            else FollowOpponent(true);
            DebugState("Following Opponent to get in range");
        }
        // With an EngageRange of 5 the attack begins below 5 and the chase resumes only beyond 6.
        // An attack in progress is finished first.
        if (fighting && !isFollowing && isEngaged && !isAttacking && CheckDistance() > EngageRange + kChaseSlack) {
            EngageOpponent(false);
            FollowOpponent(true);
            DebugState("Following Opponent who got out of engage range");
        }
        // A walk turns into a run when the gap grows: with an EngageRange of 5, beyond 11.
        if (isFollowing && !isEngaged && !isRunning && RunAfterOpponent && CheckDistance() > EngageRange + kRunBeyond) {
            FollowOpponent(false);
            FollowOpponentInRun(true);
            DebugState("Running after Opponent who got out of engage range");
        }
        // Beyond DetectRange the gunman gives up. This case ends a walk and the next one a run;
        // they differ only in the movement they stop.
        if (IsOpponentFound() && isFollowing && !IsRelaxing() && CheckDistance() > DetectRange) {
            EngageOpponent(false);
            FollowOpponent(false);
            GoBack(true);
            ForgetOpponent();
            DebugState("Going back to relax position");
        }
        if (IsOpponentFound() && isRunning && !IsRelaxing() && CheckDistance() > DetectRange) {
            EngageOpponent(false);
            FollowOpponentInRun(false);
            GoBack(true);
            ForgetOpponent();
            DebugState("Going back to relax position");
        }
    } else if (Opponent && !IsGoingBack() && !IsRelaxing() && CheckDistance() > DetectRange) {
        // The long-range gunman never follows, so there is no movement to stop; clearing the
        // engagement is what ends its attack loop.
        EngageOpponent(false);
        GoBack(true);
        ForgetOpponent();
        DebugState("Going back to relax position");
    }
    // Whichever way it approached, the movement is stopped before the attack routine starts, since
    // the chase checks above read the same flags.
    if (!LongRangeEnemy && IsOpponentFound() && (isFollowing || isRunning) && !isEngaged && CheckDistance() < EngageRange) {
        FollowOpponent(false);
        if (RunAfterOpponent) FollowOpponentInRun(false);
        StartAttackRoutine();
    }
    // Comes after the checks, so a return chosen in this frame is also stepped in this frame.
    StepGoingBack();
}

engine::Routine GunEnemyAI::Attack() {
    co_await engine::Seconds(kFirstAttackWait);
    // Read only at the top of a round: a round already begun plays out its waits and triggers even
    // when the engagement ends meanwhile.
    while (isEngaged) {
        if (DontGetInterrupt) {
            // Each early continue waits first; without that the loop would spin within a single
            // frame and never hand control back.
            co_await engine::Seconds(AttackFrequency);
            continue;
        }
        if (!LongRangeEnemy) {
            // Within 1.5 m one of two melee attacks is picked at even odds. Further away the
            // gunman dodges and gives the dodge 0.3 s before the shot.
            if (CheckDistance() < kMeleeRange) {
                if (animator) {
                    animator->ResetTrigger("Attack");
                    animator->SetInteger("MeleeAttackType", Dice().Value() < 0.5f ? 0 : 1);
                    animator->SetTrigger("MeleeAttack");
                }
            } else {
                Dodge();
                co_await engine::Seconds(kAfterDodge);
            }
        }
        // Tested after the dodge wait, because a clip event or a silver bullet may have changed
        // either flag meanwhile.
        if (isAttacking || isStaggered) {
            co_await engine::Seconds(AttackFrequency);
            continue;
        }
        // Shared by both kinds of gunman. Only the animator is told to attack here; the bullet
        // comes from Shoot, ShootHandGun or ShootRifle.
        auto shoot = [this](int attackType) {
            if (animator) {
                animator->SetInteger("AttackType", attackType);
                animator->ResetTrigger("Attack");
                animator->SetTrigger("Attack");
            }
            if (enemyPreferences) enemyPreferences->OnAttack.Raise();
        };
        if (!LongRangeEnemy) {
            shoot(1);
            co_await engine::Seconds(kAfterShortShot);
        } else {
            if (animator) animator->ResetTrigger("Attack");
            const float distance = CheckDistance();
            // Close up two shots go out, 0.5 s and 2.5 s being waited after them. That makes 3 s,
            // the same as the single shot further away, so AttackFrequency is added to equal
            // rounds.
            if (distance < kCloseShotRange) {
                shoot(5);
                co_await engine::Seconds(kAfterFirstCloseShot);
                shoot(Dice().Range(2, 5));
                co_await engine::Seconds(kAfterSecondCloseShot);
            } else {
                // From 10 m on the type is always 4; nearer it is drawn at random.
                shoot(distance < kFarShotRange ? Dice().Range(2, 4) : 4);
                co_await engine::Seconds(kAfterLongShot);
            }
        }
        co_await engine::Seconds(AttackFrequency);
    }
}

// Half the side dodges become side walks; a back dodge needs room behind, so never within 3 m.
void GunEnemyAI::Dodge() {
    if (!animator) return;
    int direction = Dice().Range(0, 3);
    // Direction 0 is the back dodge. With the opponent too near it is swapped for one of the two
    // sides at even odds.
    if (direction == 0 && CheckDistance() < kNoBackDodgeWithin) direction = Dice().Value() > 0.5f ? 1 : 2;
    // A side roll of 1 or 2 becomes 3 or 4 when it turns into a walk; both the Walk and the Dodge
    // trigger are then set. A back dodge stays 0.
    if ((direction == 1 || direction == 2) && Dice().Value() > 0.5f) {
        animator->SetTrigger("Walk");
        direction += 2;
    }
    animator->SetInteger("DodgeDirection", direction);
    animator->SetTrigger("Dodge");
}

// ---- the clips' operations ---------------------------------------------------------------------------------

void GunEnemyAI::EnableWeapon() { Show(Weapon2, true); }
void GunEnemyAI::DisableWeapon() { Show(Weapon2, false); }

void GunEnemyAI::SetAttackBoolTrue() {
    // An event from a clip that a hit has cut into must not open the gun's hit box again.
    if (isDead || isGettingDamage) return;
    isAttacking = true;
    Show(Weapon2HitBox, true);
}

// The kick ends with the blow too: nothing else switches it off before the next befriending, smoke or death.
void GunEnemyAI::SetAttackBoolFalse() {
    isAttacking = false;
    Show(Weapon2HitBox, false);
    Show(HitBox, false);
}

void GunEnemyAI::EnableFootHitBox() {
    if (!isDead && !isGettingDamage) Show(HitBox, true);
}

void GunEnemyAI::EnableGunHitBox() {
    // Unlike the kick, this is refused only by death, so a blow that answers a hit can still get
    // its hit box while isGettingDamage is set.
    if (!isDead) Show(Weapon2HitBox, true);
}

void GunEnemyAI::SetInterruptionBoolTrue() {
    // While this holds, Attack starts no new round, and a hit neither turns the gunman nor draws a
    // counter-blow.
    DontGetInterrupt = true;
    if (enemyPreferences) enemyPreferences->OnUnInterrupted.Raise();
}

void GunEnemyAI::SetInterruptionBoolFalse() { DontGetInterrupt = false; }

void GunEnemyAI::SwitchOffAttacks() {
    // A missing kick box is only reported; the attack flag is cleared all the same.
    if (!HitBox) engine::Log::Warning("HitBox is not assigned.");
    SetAttackBoolFalse();
}

void GunEnemyAI::Shoot() { Fire(Bullet); }
void GunEnemyAI::ShootHandGun() { Fire(HandGunBullet); }
void GunEnemyAI::ShootRifle() { Fire(RifleBullet); }

void GunEnemyAI::Fire(const engine::Template& bulletTemplate) {
    // The clip's event can arrive after a hit, a stagger or the loss of the opponent. The rest of
    // the method dereferences Opponent, so that test must come first.
    if (isGettingDamage || isStaggered || isDead || !Opponent) return;
    // A kick or a back dodge on the upper body fires nothing.
    if (animator && animator->layerCount() > 1) {
        const engine::AnimatorStateInfo upper = animator->GetCurrentAnimatorStateInfo(1);
        if (upper.IsName(kFootAttackState) || upper.IsName(kBackDodgeState)) return;
    }
    if (!bulletTemplate) {
        engine::Log::Warning("The bullet template is not assigned on ", name(), ".");
        return;
    }
    // Made as a child so that it takes its place from the gunman, then detached below with its
    // world pose kept, so that it does not move along with him.
    engine::GameObject* bullet = engine::Instantiate(bulletTemplate, &transform());
    if (!bullet) return;
    engine::Transform* fire = bullet->transform().Find("FireBullet");
    // A bullet without a "FireBullet" child is still released, but with no damage, tags or aim
    // set.
    if (engine::HitBox* box = fire ? fire->gameObject().GetComponent<engine::HitBox>() : nullptr) {
        // A level of 0 leaves the damage the template came with.
        if (enemyPreferences && enemyPreferences->Level > 0) box->damage.damageValue = float(enemyPreferences->Level);
        const std::string& tag = Opponent->tag();
        // The tags decide whom the bullet hurts: one fired at a companion also hits the player,
        // and the other way round. For an opponent with any other tag the template's tags and
        // sender stay.
        bool aimed = true;
        if (tag == kPlayerTag) box->tags = {OpponentTag, std::string(kCompanionTag)};
        else if (tag == kCompanionTag) box->tags = {std::string(kCompanionTag), std::string(kPlayerTag)};
        else if (tag == kEnemyTag) box->tags = {OpponentTag, std::string()};
        else aimed = false;
        if (aimed) box->damageSender = transform();
    }
    bullet->transform().SetParent(nullptr, true);
    // Close up the shot leaves the muzzle as it was made.
    if (fire && CheckDistance() > kAimedBeyond) {
        // Aims from the muzzle at one unit above the opponent's origin. A muzzle at (0, 1.5, 0)
        // and an opponent at (0, 0, 10) give (0, -0.5, 10), slightly downwards.
        const engine::Vector3 aim = Opponent->transform().position() + engine::Vector3::Up() - fire->position();
        if (aim.SqrMagnitude() > 1e-10f) fire->SetRotation(engine::Quaternion::LookRotation(aim));
    }
}

void GunEnemyAI::EnableHandGun() { Show(HandGun, true); }
void GunEnemyAI::DisableHandGun() { Show(HandGun, false); }
void GunEnemyAI::EnableBigGun() { Show(Weapon2, true); }
void GunEnemyAI::DisableBigGun() { Show(Weapon2, false); }

void GunEnemyAI::KickEffects() { SpawnDetached(KickHitEffects); }

// ---- hits ---------------------------------------------------------------------------------------------------

const enemy_rules::HitReactionTable& GunEnemyAI::GunReactions() {
    // Built on the first call and shared by all gunmen. The keys have to match the damage type
    // strings exactly, as do the literals that OnRecieveDamage compares.
    static const enemy_rules::HitReactionTable table{
        .rows = {{"Right", {"Big_From_Right", {}, true}},
                 {"Left", {"Big_From_Left", {}, true}},
                 {"Middle", {"Big Hit Reaction", {}, true}},
                 {"SAThrust", {"Big Hit Reaction", {}, false}},
                 {"DodgeAttack", {"Big Hit Reaction", {}, false}},
                 {"GreatSwordThrust", {"Big Hit Reaction", {}, false}},
                 {"SwordSA", {"Knockdown Reaction 1", {}, false}},
                 {"GreatSwordSA", {"Knockdown Reaction 1", {}, false}},
                 {"FlyingBomb", {"Knockdown Reaction 1", {}, false}},
                 {"SilverGunAttack", {"Big Hit Reaction", {}, false}},
                 {"Random", {"Big_From_Right", "Big_From_Left", false}}},
        .gunFromPlayer = {"Big Hit Reaction", {}, false},
        .gunFromOthers = {"Big_From_Right", "Big_From_Left", false},
        .heavy = {"Big Hit Reaction", {}, false},
        .other = {"Big_From_Right", "Big_From_Front", true},
    };
    return table;
}

// Side cuts push it sideways too, along its own right or left.
const enemy_rules::KnockBackTable& GunEnemyAI::GunKnockBack() {
    // The number is the strength of the push. Not every type with a reaction has a row here:
    // SAThrust, DodgeAttack and SilverGunAttack have none.
    static const enemy_rules::KnockBackTable table{
        .rows = {{"Right", 3, engine::Vector3::Right(), false},
                 {"Left", 3, engine::Vector3::Left(), false},
                 {"Middle", 4, {}, false},
                 {"SwordSA", 10, {}, false},
                 {"GreatSwordSA", 20, {}, false},
                 {"FlyingBomb", 20, {}, false},
                 {"GreatSwordThrust", 6, {}, false}},
    };
    return table;
}

// Every second hit outside an uninterruptible attack is answered with a blow of the gun.
void GunEnemyAI::CounterBlow() {
    // From a count of 0 the first hit makes it 1 and returns; the second makes it 2, triggers the
    // blow and starts the count again.
    if (++HitCount <= 1) return;
    if (animator) {
        animator->ResetTrigger("Attack");
        animator->SetInteger("MeleeAttackType", Dice().Value() > 0.5f ? 0 : 1);
        animator->SetTrigger("MeleeAttack");
    }
    HitCount = 0;
}

void GunEnemyAI::OnRecieveDamage(const engine::DamageRecord& damage) {
    const std::string& type = damage.damageType;
    // Drops a shot that was triggered but not yet taken up, so that it does not go off after the
    // hit reaction.
    if (animator) animator->ResetTrigger("Attack");
    // A dodge attack cuts through even an uninterruptible attack: its hit boxes go off.
    // DontGetInterrupt itself stays set, so the turn and the counter-blow below are still skipped.
    if (DontGetInterrupt && type == "DodgeAttack") SetAttackBoolFalse();
    if (isDead) return;

    // Must come before the quick turn, which would otherwise face the previous opponent instead of
    // the one who just struck.
    SwitchOpponentToSender(damage, true);
    if (HealthFraction() <= CriticalHealth && enemyPreferences) enemyPreferences->FinisherAvailable = true;
    if (!DontGetInterrupt) QuickLookAtOpponent();
    ThrowHitOrbs(type, SpineBone().position());
    if (!LongRangeEnemy && !DontGetInterrupt) CounterBlow();

    const engine::GameObject* sender = damage.Attacker();
    // A hit without a sender counts as not coming from the player.
    const bool fromPlayer = sender && sender->GetComponent<PlayerEvents>();
    PlayHitReaction(GunReactions().Choose(type, damage.reactionID, fromPlayer));
    if (type == "SilverGunAttack") {
        // While staggered, Attack starts no shot and Fire releases no bullet, even if the clip
        // still sends its event.
        isStaggered = true;
        Invoke("Staggered", kSilverBulletStagger);
    }
    KnockBackFor(damage, GunKnockBack());
    SpawnBloodEffects(type, ChestBone());
    SpawnHitEffect(damage, ChestBone());
}

void GunEnemyAI::UpdateQuest() {
    // Other enemy types, and kills made while this gate's quest is not running, add nothing to its
    // count.
    if (enemyType == EnemyType::Gopher && enemy_rules::GateQuestRuns(HUDController::kCreekGardenGate5))
        HUDController::OnGateKeeperQuestEnemyKill(HUDController::kCreekGardenGate5);
}
