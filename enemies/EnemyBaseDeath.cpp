// The death road every ordinary enemy takes, and its rewards: Urami, the loot roll, the finisher's orbs.
#include "enemies/EnemyBase.h"

#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/Ragdoll.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ManaBall.h"
#include "player/PlayerEvents.h"
#include "player/WeaponManager.h"
#include "world/LootSystem.h"

namespace {

// Delays are in seconds. Most count from the moment of death, but kFinisherUramiDelay counts from
// the call to EnableRigidbodyCollision. A finisher kill waits longer for loot and quest than a
// plain one, 2.9 against 2 and 3 against 1.5.
constexpr double kFinisherLootDelay = 2.9;
constexpr double kLootDelay = 2;
constexpr double kFinisherOrbsDelay = 0.1;
constexpr double kFinisherQuestDelay = 3;
constexpr double kQuestDelay = 1.5;
constexpr double kFinisherUramiDelay = 1;
constexpr float kLootHeight = 0.3f;
constexpr int kFinisherOrbs = 3;

}  // namespace

// Seconds a finisher victim stays animated before going limp, read from the weapon in hand at
// death. A great sword gives 1.4 from the front and 1.0 from behind; twin swords and bare hands
// fall to the default 1.2 on either side.
double EnemyBase::RagdollDelay(bool fromBehind) {
    switch (WeaponManager::weaponType) {
        case WeaponManager::WeaponType::Sword: return fromBehind ? 2.8 : 1.7;
        case WeaponManager::WeaponType::GreatSword: return fromBehind ? 1.0 : 1.4;
        default: return 1.2;
    }
}

// Runs once per enemy: isDead turns a second report away, so rewards and the quest step are not
// queued twice. The finisher flag must already be set on enemyPreferences by then, since it picks
// the branch for animation, body, payment and delays.
void EnemyBase::onDead(engine::GameObject&) {
    if (isDead) return;
    isDead = true;
    OnDeathBegins();
    const bool finisher = enemyPreferences && enemyPreferences->deathByFinisherMove;
    if (!finisher) {
        if (animator) animator->SetBool("Dead", true);
        // A push already under way goes on to the slide's length.
        if (rules.deathSlideFrames > 0) {
            knockBack.GiveBackwardForce = true;
            knockBack.ForceDuration = float(rules.deathSlideFrames);
        }
    }
    // Ends a slow-down still in force. On Hard, EnemyPreferences::Update may swap this 1 for its
    // own speed again, except after a finisher.
    if (animator) animator->speed = 1;
    if (rules.staggers) DisableStaggered();
    // Pending routines and timed calls are dropped before OnDeathBody and the quest call below
    // queue theirs. In the other order the ragdoll wait, loot and orbs would be cancelled as well.
    StopAllRoutines();
    CancelInvoke();
    OnDeathBody(finisher);
    StopChase();
    SwitchOffAttacks();
    if (agent) engine::Destroy(agent.get());
    // Has to come before ForgetOpponent, because the payment looks at Opponent first for its
    // receiver. A finisher kill is not paid here; EnableRigidbodyCollision queues that payment.
    if (HoldsPlayer() && !finisher) GiveUramiToPlayer();
    ForgetOpponent();
    Invoke("UpdateQuest", finisher ? kFinisherQuestDelay : kQuestDelay);
}

void EnemyBase::OnDeathBody(bool finisher) {
    auto* body = GetComponent<engine::Rigidbody>();
    auto* capsule = GetComponent<engine::CapsuleCollider>();
    if (body) body->constraints = engine::RigidbodyConstraints::None;
    if (capsule) capsule->SetEnabled(false);
    if (finisher) {
        // Silences the second layer so it can't blend over the reaction on the base layer. The
        // count check keeps index 1 valid for single-layer animators.
        if (animator && animator->layerCount() > 1) animator->SetLayerWeight(1, 0);
        // With its capsule off the body would have nothing to rest on, so it is taken out of the
        // simulation while the reaction plays. EnableRigidbodyCollision reverses both.
        if (body) body->isKinematic = true;
        // onDead passes true only when enemyPreferences is set, so BackFinish is read without a
        // check.
        if (rules.hasRagdoll) StartRoutine(WaitForRapdoll(float(RagdollDelay(enemyPreferences->BackFinish))));
        Invoke("SpawnLootItem", kFinisherLootDelay);
        Invoke("GiveManaToPlayer", kFinisherOrbsDelay);
        return;
    }
    if (rules.hasRagdoll)
        if (auto* ragdoll = GetComponent<engine::Ragdoll>()) ragdoll->ActivateRagdoll();
    Invoke("SpawnLootItem", kLootDelay);
}

// Looks the ragdoll up after the wait, not before, so one removed in the meantime is simply
// skipped.
engine::Routine EnemyBase::WaitForRapdoll(float seconds) {
    co_await engine::Seconds(seconds);
    if (auto* ragdoll = GetComponent<engine::Ragdoll>()) ragdoll->ActivateRagdoll();
}

// Gives a finisher victim its capsule and physics back, and starts the timer for the Urami that
// onDead held back.
void EnemyBase::EnableRigidbodyCollision() {
    Invoke("GiveUramiToPlayer", kFinisherUramiDelay);
    engine::Log::Info("Collider Enabled");
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

// Pays the opponent, or Player when there is none, which also covers a late finisher payment made
// after the opponent was forgotten.
void EnemyBase::GiveUramiToPlayer() {
    engine::GameObject* receiver = Opponent ? Opponent.get() : Player.get();
    const bool finisher = enemyPreferences && enemyPreferences->deathByFinisherMove;
    const enemy_rules::UramiPayment pay = enemy_rules::UramiForKill(UramiLevel(finisher), finisher);
    UramiAmount = pay.UramiAmount;
    enemy_rules::PayUrami(receiver, pay.amount, transform().position());
}

// The level on enemyPreferences wins over the enemy's own, so an Easy cap applied there lowers the
// payment too. This version ignores the finisher argument.
float EnemyBase::UramiLevel(bool) const { return enemyPreferences ? float(enemyPreferences->Level) : float(Level); }

// A must-drop skips the roll entirely; other enemies drop only when RollLoot succeeds.
void EnemyBase::SpawnLootItem() {
    if (!MustSpawnLootItem && !enemy_rules::RollLoot()) return;
    if (!LootItemPrefab) {
        engine::Log::Warning("The loot item template is not assigned on ", name(), ".");
        return;
    }
    engine::GameObject* loot = engine::Instantiate(
        LootItemPrefab, transform().position() + engine::Vector3::Up() * kLootHeight, engine::Quaternion::Identity());
    // A must-drop stays until it is taken: cleared before the drop's own start-up reads it.
    if (MustSpawnLootItem && loot)
        if (auto* system = loot->GetComponent<LootSystem>()) system->DestroyAfterMinute = false;
}

// Throws three orbs from the spine bone, with a fresh random direction for each.
void EnemyBase::GiveManaToPlayer() {
    std::vector<enemy_rules::OrbThrow> orbs;
    for (int i = 0; i < kFinisherOrbs; ++i) orbs.push_back({enemy_rules::RandomOrbDirection(), true});
    ThrowOrbs(orbs, SpineBone().position());
}
