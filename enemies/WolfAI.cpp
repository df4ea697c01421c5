/*
 * Runs a chase-and-bite enemy in two rhythms: the push, companion following, looking and steering
 * advance each frame, while decisions to chase, bite or give up are taken on even frames. The
 * flags isAttacking and DontAttack link Update to the clips: a bite sets both, the clip's event
 * clears the first, and only a new chase clears the second. Hits may change the opponent, then
 * start a reaction and a push that later frames carry out. Losing the opponent leads back to the
 * relax position unless the wolf is a companion.
 */
#include "enemies/WolfAI.h"

#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/HitBox.h"
#include "platform/core/Random.h"
#include "player/PlayerEvents.h"

namespace {

constexpr double kLootDelay = 2;
constexpr int kDeathSlideFrames = 10;
constexpr float kPushPerFrame = 0.5f;

// Right-hand cuts turn it one way, left-hand ones the other, straight blows not at all.
int HitDirectionFor(std::string_view damageType) {
    if (damageType == "Left") return -90;
    if (damageType == "Right") return 90;
    if (damageType == "Middle") return 0;
    // Other types are drawn at random: 0.7 gives 90, 0.5 or less gives 0. The value -90 comes from
    // "Left" alone.
    return engine::Random::Default().Value() > 0.5f ? 90 : 0;
}

}  // namespace

WolfAI::WolfAI() {
    rules.detection.viewAngle = false;
    rules.detection.heightFromHeadBone = false;
    rules.detection.demonFlagRefusesEveryone = true;
    rules.lookFactor = 3;
    rules.steerFactor = 2;
    rules.knockBack = {kPushPerFrame, false, 0};
    rules.deathSlideFrames = kDeathSlideFrames;
    rules.flagsOnPreferences = false;
    rules.followBool = "Run";
    // Works together with rootMotionOnlyWhileAgentStopped: in a chase the agent stands and the run
    // clip moves the body, while on the walk home the agent moves it and the clip must not add its
    // own motion.
    rules.followMovesAgent = false;
    rules.goBackClearsPath = true;
    rules.companionFacesOnStart = false;
    rules.smokeAndParalysis = false;
    rules.befriendAchievement = false;
    rules.hasRagdoll = false;
    rules.staggers = false;
    rules.forgetSaysWhatIsMissing = false;
    rules.noOpponentToFaceLine = "Opponent is not assigned!";
    rules.rootMotionOnlyWhileAgentStopped = true;
}

// ---- set-up ------------------------------------------------------------------------------------------------------

void WolfAI::BindAnimationEvents() {
    // The four slots match kAnimationEventSlots; the bite can hurt only between the events of
    // slots 2 and 3.
    BindEvent(0, "AttackTrue", [this] { isAttacking = true; });
    BindEvent(1, "AttackFalse", [this] { isAttacking = false; });
    BindEvent(2, "EnableHitBox", [this] { Show(HitBox, true); });
    BindEvent(3, "DisableHitBox", [this] { Show(HitBox, false); });
}

void WolfAI::SetUp() {
    // The search is case-sensitive, and a wolf without an animator does not patrol.
    Patrol = animator && animator->controllerName().find(kPatrolMark) != std::string_view::npos;
    for (engine::HitBox* box : TargetedHitBoxes())
        if (box) box->damageSender = transform();
    Show(HitBox, false);
    GetActive(false);
}

std::vector<engine::HitBox*> WolfAI::TargetedHitBoxes() {
    return {HitBox ? HitBox->GetComponent<engine::HitBox>() : nullptr};
}

// ---- the frame ------------------------------------------------------------------------------------------------

void WolfAI::Update() {
    // Runs before the death test, because a dead wolf still has its slide to finish.
    StepKnockBack();
    if (isDead) return;
    StepCompanionFollowing();
    if (IsOpponentFound() && !IsGoingBack()) LookAtOpponent();
    SteerTowardsOpponent();
    if (engine::Time::frameCount() % 2 == 1) return;

    const bool found = IsOpponentFound();
    bool chased = false;
    // Between 2 and 2.5 neither branch starts, which keeps the wolf from flickering between run
    // and bite. At 3 it runs and DontAttack clears, at 2.2 it runs on, at 1.9 it stops and bites;
    // once the clip ends, 2.3 brings nothing and 2.6 a new run.
    if (found && !isFollowing && !isAttacking && CheckDistance() > kChaseBeyond && !DoNothing && !IsGoingBack()) {
        DontAttack = false;
        FollowOpponent(true);
        chased = true;
        DebugState("Following Oppponent");
    }
    if (!chased && found && !DontAttack && !isAttacking && CheckDistance() < kBiteWithin && !DoNothing &&
        !IsGoingBack()) {
        FollowOpponent(false);
        Attack();
        DebugState("Attacking Player");
    }
    // Only an opponent with a PlayerEvents hub is given up here. PleaseForgetPlayer works at any
    // distance and even at rest, whereas the range counts only for a wolf that is awake and not
    // already going home.
    if (PlayerEvents* hub = OpponentHub(); hub && found) {
        const bool outOfRange = !IsRelaxing() && !IsGoingBack() && CheckDistance() > DetectRange;
        if (outOfRange || hub->PleaseForgetPlayer) {
            FollowOpponent(false);
            GoBack(true);
            ForgetOpponent();
            DebugState("Going back to relax position");
        }
    }
    // Comes last, so a walk home begun just above gets its first step in the same pass.
    StepGoingBack();
}

// ---- the bite and the clips' operations ----------------------------------------------------------------------

void WolfAI::Attack() {
    if (animator) animator->SetTrigger("Attack");
    if (enemyPreferences) enemyPreferences->OnAttack.Raise();
    // Set here as well as by the clip's event, so the passes before that event cannot start a
    // second bite.
    isAttacking = true;
    DontAttack = true;
}

void WolfAI::DoNothingForAWhile(float seconds) {
    // Blocks new chases and bites in Update; looking, steering and the walk home go on.
    DoNothing = true;
    Invoke("DisableDoNothing", seconds);
}

void WolfAI::DisableDoNothing() { DoNothing = false; }

void WolfAI::SwitchOffAttacks() {
    // DontAttack is left as it is, so a bite cut short still needs a new chase before the next
    // one.
    isAttacking = false;
    Show(HitBox, false);
}

// ---- hits, its opponent, death --------------------------------------------------------------------------------

void WolfAI::React(int hitDirection) {
    if (!animator) return;
    animator->SetInteger("HitDirection", hitDirection);
    animator->SetTrigger("TriggerHitReaction");
}

void WolfAI::OnRecieveDamage(const engine::DamageRecord& damage) {
    const std::string& type = damage.damageType;
    if (type == "FlyingBomb") KillMe();
    // The box closes even on a dead wolf; everything after the test below is for the living.
    Show(HitBox, false);
    if (isDead) return;
    // A resting wolf takes its attacker.
    SwitchOpponentToSender(damage, true);
    // Follows the change of opponent, so the quick turn is toward the one just taken.
    QuickLookAtOpponent();
    const engine::Vector3 at = transform().position() + transform().up();
    ThrowHitOrbs(type, at);
    React(HitDirectionFor(type));
    knockBack.Start(kHitPushFrames);
    SpawnBloodEffectsAt(type, at);
    SpawnHitEffectAt(damage, at);
}

void WolfAI::OnOpponentDead() {
    FollowOpponent(false);
    GoBackAfterOpponentIsDead();
}

void WolfAI::OnOpponentBefriended() { GoBackAfterOpponentIsDead(); }

void WolfAI::GoBackAfterOpponentIsDead() {
    if (isDead) return;
    // The old opponent is dropped before the search for another. Even if one is found, the walk
    // home starts, and Update holds chase and bite back until it is over.
    ForgetOpponent();
    FindOpponent();
    if (!isCompanionAI) GoBack(true);
}

// A dead wolf keeps its body and capsule where its slide ends.
void WolfAI::OnDeathBody(bool) { Invoke("SpawnLootItem", kLootDelay); }

// Borrows the hit reaction as a gesture, without push, orbs or blood; 90 and 0 are the directions
// it can draw.
void WolfAI::PlayBefriended() { React(engine::Random::Default().Value() > 0.5f ? 90 : 0); }
