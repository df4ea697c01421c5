/*
 * Carries a thrown projectile from launch to its end. Start sets the damage, picks a target and
 * turns toward it once; FixedUpdate then moves the object along its own forward axis until the
 * first contact. OnTriggerEnter latches that contact and branches: off the enemy layer the object
 * is destroyed, an Expanding one starts the scale and pull routines, and the others attach
 * themselves to the enemy and listen for its death. The timer set in Start limits its life in each
 * of these cases.
 */
#include "player/Shuriken.h"

#include <array>

#include "enemies/EnemyPreferences.h"
#include "enemies/FieryDemonHunter.h"
#include "enemies/PlantAI.h"
#include "enemies/WolfAI.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/Abilities.h"
#include "player/AutoLockOn.h"
#include "player/PlayerEvents.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Below this the two directions are too short to give an angle: the collider counts as ahead.
constexpr float kDegenerateLengths = 1e-15f;
// The wolf's chest in its model, child by child below the hit collider's object.
constexpr std::array<int, 9> kWolfChestPath{1, 0, 0, 2, 0, 1, 0, 0, 0};
constexpr std::string_view kPlantHead = "RigHeadGizmo";
constexpr std::string_view kPullReaction = "Big Hit Reaction";
const Vector3 kSpawnEffectEuler{-25.659f, -16.102f, 123.69f};
const Vector3 kHitEffectEuler{-30, 0, 90};
const Vector3 kExpandingEuler{-10, -90, 20};
// The stuck positions and angles are local to the transform StickInto picks as parent, not world
// values.
const Vector3 kStuckPosition{-0.038f, -0.19f, -0.016f};
const Vector3 kStuckEuler{-34.671f, 21.923f, -71.574f};
const Vector3 kStuckInPlantPosition{-0.641f, 0.058f, 0.063f};
const Vector3 kStuckInPlantEuler{6.535f, -82.71f, -69.282f};
const Vector3 kBladeScale{7, 3, 7};

// Searches depth first by exact name. The root itself is not tested, and the first match in child
// order wins.
engine::Transform* FindBelow(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

engine::Transform* WolfChest(engine::Transform& hit) {
    engine::Transform* at = &hit;
    for (int index : kWolfChestPath) {
        // A null child anywhere on the path ends the walk, and StickInto then falls back to the
        // transform of the object that was hit.
        at = at->GetChild(index);
        if (!at) return nullptr;
    }
    return at;
}

bool IsPartOfPlayer(const engine::Collider& collider) {
    // Comparing roots covers a collider at any depth of the player's hierarchy, provided the
    // player object is itself a root.
    const engine::GameObject* player = PlayerEvents::Player.get();
    return player && &collider.transform().root() == &player->transform();
}

// Ahead of the player: within `angle` degrees of the player's forward, seen from the player.
bool Ahead(const engine::GameObject& player, const Vector3& at, float angle) {
    const Vector3 forward = player.transform().forward();
    const Vector3 toward = at - player.transform().position();
    // The angle counts to either side, so the 40 degrees of kSearchAngle make a cone 80 degrees
    // wide.
    return forward.Magnitude() * toward.Magnitude() < kDegenerateLengths || Vector3::Angle(forward, toward) <= angle;
}

bool Alive(const engine::Collider& collider) {
    // Health is looked up on the collider's own object; a collider without one counts as not
    // alive.
    const auto* health = collider.GetComponent<engine::Health>();
    return health && !health->isDead();
}

}  // namespace

float Shuriken::DamageOf(ShurikenTypes type) {
    switch (type) {
        case ShurikenTypes::Leaping: return float(Abilities::LeapingShurikenAttackPower);
        case ShurikenTypes::Expanding: return float(Abilities::ExpandingShurikenAttackPower);
        case ShurikenTypes::Normal: break;
    }
    return float(Abilities::shurikenAttackPower);
}

// ---- the throw ----------------------------------------------------------------------------------------------------

void Shuriken::Start() {
    // Comes first, because the damage sender below and FindTarget both read Player.
    Player = PlayerEvents::Player;
    damageComponent = GetComponent<engine::ObjectDamage>();
    if (engine::ObjectDamage* box = damageComponent.get()) {
        if (engine::GameObject* player = Player.get()) box->senderParent = &player->transform();
        // Final: the creation bonus the hit box took for thrown items is replaced.
        box->damage.damageValue = DamageOf(shurikenType);
    }
    if (SpawnEffects) engine::Instantiate(SpawnEffects, transform().position(), Quaternion::Euler(kSpawnEffectEuler));
    // Called by name, so the string has to follow the method if it is renamed. The time runs on
    // after a hit: a shuriken stuck in a living enemy goes too.
    Invoke("DestroyShuriken", kLifetime);
    for (const auto& trail : RotatingTrails)
        if (engine::TrailRenderer* t = trail.get()) t->gameObject().SetActive(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce(Vector3::Forward() * (Speed * kForceFactor));
    // The target has to be known before the turn, and the turn sets the direction in which
    // FixedUpdate flies.
    FindTarget();
    LookAtOpponent();
    if (shurikenType == ShurikenTypes::Expanding)
        if (engine::AudioSource* loop = shurikenLoopSound.get()) loop->SetVolume(kExpandingLoopVolume);
}

void Shuriken::FindTarget() {
    // A locked enemy is taken as it is, without the range, angle and health checks below.
    Target = AutoLockOn::currentEnemy;
    if (Target) return;
    const engine::GameObject* player = Player.get();
    if (!player) return;
    // The sphere is centred on the shuriken, but the angle is measured from the player. The first
    // match in the order of the query is taken, which need not be the nearest enemy.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), kSearchRadius,
                                                                     1 << engine::Layers::Enemy,
                                                                     engine::QueryTriggerInteraction::Ignore)) {
        if (!collider->GetComponent<EnemyPreferences>() || !Alive(*collider)) continue;
        if (!Ahead(*player, collider->transform().position(), kSearchAngle)) continue;
        Target = &collider->gameObject();
        return;
    }
}

void Shuriken::SetTarget(engine::Ref<engine::GameObject> target) { Target = target; }

void Shuriken::LookAtOpponent() {
    engine::GameObject* target = Target.get();
    if (!target) return;
    const Vector3 heading = target->transform().position() - transform().position() + Vector3::Up() * kAimHeight;
    // A heading shorter than 0.00001 (1e-10 squared) gives no usable direction, so the rotation is
    // left as it is.
    if (heading.SqrMagnitude() > 1e-10f) transform().SetRotation(Quaternion::LookRotation(heading.Normalized()));
}

void Shuriken::FixedUpdate() {
    if (StopGoingForward) return;
    // Speed is the distance of one step. With steps of 0.02 s, for example, an acceleration of 5
    // adds 0.1 per step, so a start at 0.2 moves 0.3, then 0.4. At or below kMinimumSpeed it no
    // longer grows.
    if (Speed > kMinimumSpeed) Speed += Accelaration * engine::Time::deltaTime();
    transform().SetPosition(transform().position() + transform().forward() * Speed);
}

void Shuriken::StopMovement() {
    // Two things can move the shuriken: the flag stops the steps of FixedUpdate, and the zero
    // velocity with the frozen position stops the rigidbody.
    StopGoingForward = true;
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->velocity = Vector3::Zero();
        body->constraints = engine::RigidbodyConstraints::FreezePosition;
    }
}

void Shuriken::DestroyShuriken() { engine::Destroy(&gameObject()); }

void Shuriken::SpawnHitEffects(const Quaternion& rotation) {
    if (HitEffects) engine::Instantiate(HitEffects, transform().position(), rotation);
}

// ---- the hit ------------------------------------------------------------------------------------------------------

void Shuriken::OnTriggerEnter(engine::Collider& other) {
    // The thrower's own body is where every shuriken starts: it is no contact.
    if (other.isTrigger || targetGotHit || IsPartOfPlayer(other)) return;
    // Latched before any other work, so that a second collider touched by the same throw returns
    // at the check above.
    targetGotHit = true;
    StopMovement();
    if (other.gameObject().layer() != engine::Layers::Enemy) {
        SpawnHitEffects(Quaternion::Euler(kHitEffectEuler));
        DestroyShuriken();
        return;
    }
    engine::GameObject& enemy = other.gameObject();
    const bool expanding = shurikenType == ShurikenTypes::Expanding;
    // The expanding blade is not parented: it stays where it hit, and that point is the centre of
    // the pull.
    if (expanding) transform().SetRotation(Quaternion::Euler(kExpandingEuler));
    else StickInto(enemy, other);

    if (!RotatingTrails.empty() && RotatingTrails.front())
        for (const auto& trail : RotatingTrails) {
            engine::TrailRenderer* t = trail.get();
            if (!t) continue;
            t->gameObject().SetActive(true);
            if (expanding) {
                t->widthMultiplier = kExpandingTrailWidth;
                t->time = kExpandingTrailTime;
            }
        }
    SpawnHitEffects(Quaternion::Identity());
    // Lasts only for a stuck shuriken, since the expanding routine sets its own scale, starting
    // from zero.
    transform().SetLocalScale(transform().localScale() * 2);

    // Returns before the death listener is added: the blade ends through its own routine, whatever
    // happens to the enemy it hit.
    if (expanding) {
        StartRoutine(ScaleUpAndDownAndDestroy());
        PullAllEnemies();
        return;
    }
    // The listener goes with the shuriken: a shuriken already gone is no longer told.
    if (auto* health = enemy.GetComponentInParent<engine::Health>()) health->onDead.Add(this, &Shuriken::OnOpponentDead);
    // The leap goes to the object actually hit, which may differ from Target.
    if (shurikenType == ShurikenTypes::Leaping)
        if (engine::GameObject* player = Player.get())
            if (auto* events = player->GetComponent<PlayerEvents>()) events->LeapTowardEnemyForLeapingShuriken(&enemy);
}

// The shuriken stays in the enemy's chest (a plant's head) as the enemy moves.
void Shuriken::StickInto(engine::GameObject& enemy, engine::Collider& hit) {
    engine::Transform* bone = nullptr;
    bool plant = false;
    // The kinds are tried in turn, humanoid first, and looked up through the parents because the
    // collider may sit below the object that holds the component.
    if (const auto* animator = enemy.GetComponentInParent<engine::Animator>(); animator && animator->isHuman()) {
        bone = animator->GetBoneTransform(engine::HumanBodyBones::Chest);
    } else if (enemy.GetComponentInParent<WolfAI>()) {
        bone = WolfChest(hit.transform());
    } else if (auto* plantAI = enemy.GetComponentInParent<PlantAI>()) {
        bone = FindBelow(plantAI->transform(), kPlantHead);
        plant = true;
    }
    if (!bone) bone = &enemy.transform();
    // Parented first, because the position and rotation set next are relative to the new parent.
    transform().SetParent(bone, false);
    transform().SetLocalPosition(plant ? kStuckInPlantPosition : kStuckPosition);
    transform().SetLocalRotation(Quaternion::Euler(plant ? kStuckInPlantEuler : kStuckEuler));
}

void Shuriken::OnOpponentDead(engine::GameObject&) { DestroyShuriken(); }

// ---- the expanding blade ----------------------------------------------------------------------------------------------

void Shuriken::PullAllEnemies() {
    const Vector3 at = transform().position();
    // The Default layer is part of the sight line only, so that objects on it can block the pull;
    // the sphere query looks for enemies alone.
    const int sight = (1 << engine::Layers::Enemy) | (1 << engine::Layers::Default);
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, kPullRadius, 1 << engine::Layers::Enemy,
                                                                     engine::QueryTriggerInteraction::Ignore)) {
        if (!Alive(*collider)) continue;
        const Vector3 enemy = collider->transform().position();
        if (Vector3::Distance(at, enemy) < kPullMinimumDistance || collider->GetComponent<FieryDemonHunter>()) continue;
        // An enemy standing behind another is left out as well, since the other's collider is hit
        // first.
        engine::RaycastHit hit;
        // Only an enemy in the open is pulled: the first thing on the line must be the enemy itself.
        if (engine::Physics::Linecast(at + Vector3::Up() * kPullSightFrom, enemy + Vector3::Up() * kPullSightTo, hit,
                                      sight, engine::QueryTriggerInteraction::Ignore) &&
            hit.collider == collider)
            StartRoutine(PullTheEnemy(&collider->gameObject()));
    }
}

// Holds a Ref and reads it again after each wait, because the enemy can be destroyed while the
// routine is suspended.
engine::Routine Shuriken::PullTheEnemy(engine::Ref<engine::GameObject> enemy) {
    if (engine::GameObject* e = enemy.get())
        if (auto* animator = e->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime(kPullReaction, 0);
    co_await engine::Seconds(kPullDelay);
    engine::GameObject* e = enemy.get();
    if (!e) co_return;
    const Vector3 from = e->transform().position();
    const Vector3 centre = transform().position();
    // Keeps the enemy's own height, so that the pull moves it only horizontally.
    const Vector3 to{centre.x, from.y, centre.z};
    float t = 0;
    while (t < 1) {
        // At 0.1 s per frame t goes 0.25, 0.5, 0.75, 1. The cap makes the last step land exactly
        // on the end point.
        t = std::min(1.f, t + engine::Time::deltaTime() / kPullSeconds);
        if (engine::GameObject* pulled = enemy.get()) pulled->transform().SetPosition(Vector3::Lerp(from, to, t));
        else co_return;
        if (t < 1) co_await engine::NextFrame();
    }
}

// Growing, spinning and shrinking take about 2.5 s (0.5 + 1.5 + 0.5), so a blade that opens later
// than that in its 5 s life is ended early by the timer from Start.
engine::Routine Shuriken::ScaleUpAndDownAndDestroy() {
    float elapsed = 0;
    while (elapsed < kGrowSeconds) {
        transform().SetLocalScale(Vector3::Lerp(Vector3::Zero(), kBladeScale, elapsed / kGrowSeconds));
        co_await engine::EndOfFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends once the time is used up, with its last step still short of full size; this
    // sets the exact scale.
    transform().SetLocalScale(kBladeScale);
    co_await engine::Seconds(kSpinSeconds);
    if (engine::AudioSource* loop = shurikenLoopSound.get()) loop->mute = true;
    elapsed = 0;
    while (elapsed < kShrinkSeconds) {
        const Vector3 scale = transform().localScale();
        // Each step shrinks what is left, not the full size, so the factors multiply: at 0.1 s per
        // frame they are 1, 0.8, 0.6, 0.4 and 0.2, which leaves about 4 percent of the blade
        // before it is destroyed.
        transform().SetLocalScale(scale + (Vector3::Zero() - scale) * (elapsed / kShrinkSeconds));
        co_await engine::EndOfFrame();
        elapsed += engine::Time::deltaTime();
    }
    SpawnHitEffects(Quaternion::Identity());
    DestroyShuriken();
}
