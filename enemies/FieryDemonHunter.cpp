#include "enemies/FieryDemonHunter.h"

#include <limits>

#include "app/services/GamesService.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "world/LightFade.h"

namespace {

constexpr float kCloseStrikeBelow = 4;
constexpr float kCloseAttacksWithin = 6;
constexpr double kElixirWatch = 1;
constexpr float kLeapBeyond = 4;
constexpr float kLeapShortOf = 2;
constexpr float kLeapSeconds = 0.1f;
constexpr float kStealthLeapShortOf = 3;
constexpr float kStealthLeapSeconds = 0.3f;
constexpr float kTrailFade = 0.1f;
constexpr double kTrailAtStart = 1;
constexpr double kFinisherLootDelay = 2.9;
constexpr double kFinisherOrbsDelay = 2.2;
constexpr double kBodyRemoval = 2;
constexpr double kLootDelay = 2;
constexpr double kArmTrailsOff = 4;
// The finisher's pay shrinks with the level's place in the build list, a hundredth of the level per index.
constexpr float kFinisherLevelPerBuildIndex = 0.01f;

const std::vector<std::string_view> kLongRangeAttacks{"LongRangeAttack", "LongRangeAttack1", "LongRangeAttack2"};
const std::vector<std::string_view> kCloseRangeAttacks{"CloseRangeAttack", "CloseRangeAttack1", "CloseRangeAttack2"};

}  // namespace

FieryDemonHunter::FieryDemonHunter() {
    rules.distanceWithoutOpponent = std::numeric_limits<float>::infinity();
    rules.befriendable = false;
    rules.smokeAndParalysis = false;
    rules.hasRagdoll = false;
    rules.staggers = false;
    rules.forgetSaysWhatIsMissing = false;
    rules.noOpponentToFaceLine = "Opponent is null.";
}

// ---- set-up ------------------------------------------------------------------------------------------------------

void FieryDemonHunter::BindAnimationEvents() {
    BindEvent(0, "AttackTrue", [this] { SetAttackBoolTrue(); });
    BindEvent(1, "AttackFalse", [this] { SetAttackBoolFalse(); });
    BindEvent(2, "isGettingDamageTrue", [this] { isGettingDamage = true; });
    BindEvent(3, "isGettingDamageFalse", [this] { isGettingDamage = false; });
    BindEvent(4, "dontLookAtOpponentTrue", [this] { dontLookAtOpponent = true; });
    BindEvent(5, "dontLookAtOpponentFalse", [this] { dontLookAtOpponent = false; });
    BindEvent(6, "KillOpponent", [this] { KillOpponent(); });
    BindEvent(7, "SetIsInAttackAnimationTrue", [this] { isInAttackAnimation = true; });
    BindEvent(8, "SetIsInAttackAnimationFalse", [this] { isInAttackAnimation = false; });
    BindEvent(9, "LeapTowardsOpponent", [this] { LeapTowardsOpponent(); });
    BindEvent(10, "SpawnFireSlash", [this] { SpawnFireSlash(); });
    BindEvent(11, "SpawnCamShake", [this] { SpawnCamShake(); });
}

void FieryDemonHunter::SetUp() {
    // Whatever its tag, the demon fights the player's side.
    OpponentTag = kPlayerTag;
    opponentsLayers = (1 << engine::Layers::Player) | (1 << engine::Layers::CompanionAI);
    greatSwordDamageComponent = GreatSwordHitBox ? GreatSwordHitBox->GetComponent<engine::HitBox>() : nullptr;
    if (greatSwordDamageComponent) {
        greatSwordDamageComponent->damageSender = transform();
        greatSwordDamageComponent->damage.damageValue = float(Level);
    }
    Show(GreatSwordHitBox, false);
    if (GreatSwordTrail) GreatSwordTrail->SetEmitting(true);
    Invoke("DeactivateWeaponTrail", kTrailAtStart);
    GetActive(false);
}

std::vector<engine::HitBox*> FieryDemonHunter::TargetedHitBoxes() { return {greatSwordDamageComponent.get()}; }

void FieryDemonHunter::OnOpponentTaken() { m_lastOpponentHealth = opponentHealthController; }

// ---- states ------------------------------------------------------------------------------------------------------

bool FieryDemonHunter::FightsUnprotectedPlayer() const { return HoldsPlayer() && !PlayerEvents::isMizuElixirInEffect; }

void FieryDemonHunter::GetActive(bool active) {
    if (active) Strike();
    EnemyBase::GetActive(active);
}

void FieryDemonHunter::Strike() {
    isInAttackAnimation = true;
    QuickLookAtOpponent();
    if (animator) animator->SetTrigger(CheckDistance() < kCloseStrikeBelow ? "ShortAttack" : "LongAttack");
    PlayerEvents* hub = OpponentHub();
    if (!hub) return;
    if (PlayerEvents::isMizuElixirInEffect) InvokeRepeating("CheckIfMizuElixirIsInEffect", kElixirWatch, kElixirWatch);
    else hub->GetFireBinded();
}

void FieryDemonHunter::Update() {
    StepKnockBack();
    if (isDead || isGettingDamage) return;
    if (Opponent && !isOpponentDead && !IsRelaxing() && !IsGoingBack() && !dontLookAtOpponent) LookAtOpponent();
    // Found while patrolling or walking home: it stands and strikes from there.
    if (Opponent && agent && agent->isActiveAndEnabled() && !agent->isStopped) {
        agent->SetDestination(Opponent->transform().position());
        SetAgentStopped(true);
        GetActive(true);
        ExtraRotationForNavmesh();
    }
    if (IsOpponentFound() && IsRelaxing()) {
        GetActive(true);
        DebugState("Got Active");
    }
    if (engine::Time::frameCount() % 2 == 1 || isInAttackAnimation || IsRelaxing()) return;
    // Against a player without the water elixir the wake-up strike is its only attack.
    if (FightsUnprotectedPlayer()) return;

    if (IsOpponentFound() && CheckDistance() > DetectRange) {
        GoBack(true);
        ForgetOpponent();
        DebugState("Going back to relax position");
    }
    StepGoingBack();
    if (!Opponent) return;
    const float distance = CheckDistance();
    if (distance > kCloseAttacksWithin && distance <= DetectRange) DoLongRangeAttack();
    else if (distance <= kCloseAttacksWithin) DoCloseRangeAttack();
}

// ---- attacks ------------------------------------------------------------------------------------------------

void FieryDemonHunter::AttackFrom(const std::vector<std::string_view>& states) {
    if (animator) {
        const int pick = engine::Random::Default().Range(0, int(states.size()));
        animator->CrossFadeInFixedTime(states[std::size_t(pick)], 0);
    }
    QuickLookAtOpponent();
    if (enemyPreferences) {
        enemyPreferences->OnAttack.Raise();
        enemyPreferences->OnUnInterrupted.Raise();
    }
}

void FieryDemonHunter::DoLongRangeAttack() { AttackFrom(kLongRangeAttacks); }
void FieryDemonHunter::DoCloseRangeAttack() { AttackFrom(kCloseRangeAttacks); }

void FieryDemonHunter::LeapTowardsOpponent() {
    if (!Opponent || CheckDistance() <= kLeapBeyond) return;
    const engine::Vector3 to = Opponent->transform().position() - transform().forward() * kLeapShortOf;
    StartRoutine(MoveToPoint(transform().position(), to, kLeapSeconds));
}

void FieryDemonHunter::LeapTowardsOpponentForStealth() {
    if (!Opponent) return;
    const engine::Vector3 to = Opponent->transform().position() - transform().forward() * kStealthLeapShortOf;
    StartRoutine(MoveToPoint(transform().position(), to, kStealthLeapSeconds));
}

void FieryDemonHunter::CheckIfMizuElixirIsInEffect() {
    if (isGettingDamage || PlayerEvents::isMizuElixirInEffect) return;
    CancelInvoke("CheckIfMizuElixirIsInEffect");
    if (!Opponent) {
        engine::Log::Warning("Opponent is not assigned.");
        return;
    }
    PlayerEvents* hub = OpponentHub();
    if (!hub) {
        engine::Log::Warning("Opponent does not have a PlayerEvents component.");
        return;
    }
    hub->GetFireBinded();
    isInAttackAnimation = true;
    QuickLookAtOpponent();
    if (!animator) {
        engine::Log::Warning("Animator is not assigned in CheckIfMizuElixirIsInEffect.");
        return;
    }
    animator->SetTrigger(CheckDistance() < kCloseStrikeBelow ? "ShortAttack" : "LongAttack");
}

// The water elixir shields every opponent of the demon while it lasts, a companion too.
void FieryDemonHunter::KillOpponent() {
    engine::Health* health = m_lastOpponentHealth.get();
    if (!health || health->isDead() || PlayerEvents::isMizuElixirInEffect) return;
    health->ChangeHealth(-float(health->maxHealth()));
}

// ---- the clips' operations ---------------------------------------------------------------------------------

void FieryDemonHunter::SetAttackBoolTrue() {
    if (isDead || isGettingDamage) return;
    isAttacking = true;
    Show(GreatSwordHitBox, true);
    if (GreatSwordTrail) GreatSwordTrail->SetEmitting(true);
}

void FieryDemonHunter::SetAttackBoolFalse() {
    isAttacking = false;
    Show(GreatSwordHitBox, false);
    if (GreatSwordTrail) GreatSwordTrail->StopSmoothly(kTrailFade);
}

void FieryDemonHunter::SpawnFireSlash() { SpawnDetached(FireSlashVFX); }
void FieryDemonHunter::SpawnCamShake() { SpawnDetached(CameraShake); }
void FieryDemonHunter::InstantiateEarthImpactEffects() { SpawnDetached(EarthImpactEffects); }
void FieryDemonHunter::InstantiateDustExplosionEffects() { SpawnDetached(DustExplosion); }

void FieryDemonHunter::DeactivateWeaponTrail() {
    if (GreatSwordTrail) GreatSwordTrail->SetEmitting(false);
}

// ---- hits ---------------------------------------------------------------------------------------------------

const enemy_rules::HitReactionTable& FieryDemonHunter::DemonReactions() {
    static const enemy_rules::HitReactionTable table{
        .rows = {{"SAThrust", {"Big Hit Reaction", {}, false}},
                 {"SilverGunAttack", {"Big Hit Reaction", {}, false}},
                 {"GreatSwordThrust", {"Big Hit Reaction", {}, false}},
                 {"DodgeAttack", {"Big Hit Reaction", {}, false}},
                 {"SwordSA", {"Knockdown Reaction 1", {}, false}},
                 {"GreatSwordSA", {"Knockdown Reaction 1", {}, false}},
                 {"FlyingBomb", {"Knockdown Reaction 1", {}, false}},
                 {"Random", {"Big_From_Right", "Big_From_Left", false}}},
        .gunFromPlayer = {"Big Hit Reaction", {}, false},
        .gunFromOthers = {},
        .heavy = {"Big Hit Reaction", {}, false},
        .other = {},
    };
    return table;
}

void FieryDemonHunter::OnRecieveDamage(const engine::DamageRecord& damage) {
    const std::string& type = damage.damageType;
    if (type == "FlyingBomb" && !Opponent) KillMe();
    if (animator) animator->ResetTrigger("Attack");
    if (isDead || type == "ForwardSlash") return;

    SwitchOpponentToSender(damage, true);
    OfferFinisherAtCriticalHealth();
    // Without an opponent the hit's own point gives the orb its way, whatever the type.
    if (Opponent) ThrowHitOrbs(type, SpineBone().position());
    else ThrowOrbs(enemy_rules::HitOrbsToward(type, damage.hitPosition), SpineBone().position());

    // Every hit cuts a running attack short; the idle state's entry ends it.
    if (animator) animator->CrossFadeInFixedTime("Idle", 0, 0);
    dontLookAtOpponent = false;
    QuickLookAtOpponent();
    if (type == "DodgeAttack") QuickLookAtOpponent();
    const engine::GameObject* sender = damage.Attacker();
    const bool fromPlayer = sender && sender->GetComponent<PlayerEvents>();
    PlayHitReaction(DemonReactions().Choose(type, damage.reactionID, fromPlayer));
    KnockBackFor(damage, enemy_rules::MeleeKnockBack());
    SpawnBloodEffects(type, ChestBone());
    SpawnHitEffect(damage, ChestBone());
}

// ---- death and rewards ----------------------------------------------------------------------------------------

void FieryDemonHunter::OnDeathBegins() {
    GamesService::IncrementAchievement(GamesService::DemonHunterID, 1);
    GamesService::UnlockAchievement(GamesService::NothingToFearID);
}

// No ragdoll: a finisher's corpse is held still for its clip, an ordinary one loses its body after 2 s.
void FieryDemonHunter::OnDeathBody(bool finisher) {
    auto* body = GetComponent<engine::Rigidbody>();
    auto* capsule = GetComponent<engine::CapsuleCollider>();
    if (finisher) {
        if (animator && animator->layerCount() > 1) animator->SetLayerWeight(1, 0);
        if (body) {
            body->constraints = engine::RigidbodyConstraints::None;
            body->constraints = engine::RigidbodyConstraints::FreezeRotation;
            body->isKinematic = true;
        }
        Invoke("SpawnLootItem", kFinisherLootDelay);
        Invoke("GiveManaToPlayer", kFinisherOrbsDelay);
    } else {
        if (body) engine::Destroy(body, kBodyRemoval);
        if (capsule) engine::Destroy(capsule, kBodyRemoval);
        Invoke("SpawnLootItem", kLootDelay);
    }
    BurnOut();
}

// The breath stops, the arms' trails die down, and the fire goes out over its fade time; the body fire's light
// is left in the world to fade by itself.
void FieryDemonHunter::BurnOut() {
    if (BreathingSFX) engine::Destroy(BreathingSFX.get());
    StartRoutine(SwitchOffArmTrails());
    if (engine::MeshFireEffect* fire = BodyFireEffects.get())
        if (auto* light = fire->GetComponentInChildren<engine::Light>(true)) {
            light->transform().SetParent(nullptr, true);
            if (auto* curve = light->GetComponent<engine::LightCurve>()) curve->SetEnabled(false);
            if (auto* fade = light->GetComponent<LightFade>()) fade->SetEnabled(true);
        }
    for (engine::MeshFireEffect* fire : {BodyFireEffects.get(), WeaponFireEffects.get()}) {
        if (!fire) continue;
        fire->IsActive = false;
        engine::Destroy(&fire->gameObject(), fire->FadeTime);
    }
}

engine::Routine FieryDemonHunter::SwitchOffArmTrails() {
    co_await engine::Seconds(kArmTrailsOff);
    for (const auto& trail : ArmTrails)
        if (trail) trail->IsActive = false;
}

void FieryDemonHunter::EnableRigidbodyCollision() {
    EnemyBase::EnableRigidbodyCollision();
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body, kBodyRemoval);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule, kBodyRemoval);
}

float FieryDemonHunter::UramiLevel(bool finisher) const {
    const float level = EnemyBase::UramiLevel(finisher);
    if (!finisher) return level;
    return level * kFinisherLevelPerBuildIndex * float(engine::SceneManager::GetActiveScene().buildIndex());
}

void FieryDemonHunter::UpdateQuest() {
    const bool gate5 = enemyType == EnemyType::Gopher && enemy_rules::GateQuestRuns(HUDController::kCreekGardenGate5);
    if (gate5) HUDController::OnGateKeeperQuestEnemyKill(HUDController::kCreekGardenGate5);
    else if (enemy_rules::GateQuestRuns(HUDController::kMangleWoodsGate2))
        HUDController::OnGateKeeperQuestEnemyKill(HUDController::kMangleWoodsGate2);
}
