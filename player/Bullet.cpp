#include "player/Bullet.h"

#include "app/StoredValues.h"
#include "platform/controller/Health.h"
#include "platform/controller/ObjectDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/AutoLockOn.h"
#include "player/PlayerEvents.h"

using engine::Vector3;
using Kind = Bullets::AllBullets;

namespace {
constexpr std::string_view kOwner = "Bullet";
constexpr float kForceFactor = 10;
constexpr float kMinimumSpeed = 0.01f;
// The beast bullet's blast hurts for a moment after it goes off.
constexpr double kExplosionHitSeconds = 1;
// Below this the two directions are too short to give an angle: the collider counts as ahead.
constexpr float kDegenerateLengths = 1e-15f;

bool OnCharacterLayer(int layer) { return layer == engine::Layers::Player || layer == engine::Layers::Enemy; }
}  // namespace

float Bullet::DamageFor(Kind kind, int attackPower) {
    switch (kind) {
        case Kind::CommonBullet: return float(4 * attackPower);
        case Kind::SilverBullet: return float(6 * attackPower);
        case Kind::BeastBullet: return float(10 * attackPower + 100);
        default: return 0;
    }
}

engine::ObjectDamage* Bullet::ExplosionHitBox() const {
    engine::Transform* blast = transform().GetChild(0);
    return blast ? blast->gameObject().GetComponent<engine::ObjectDamage>() : nullptr;
}

// After the hit box's own creation bonus: the table's damage is what a bullet deals.
void Bullet::Start() {
    Player = PlayerEvents::Player;
    if (BulletType != Kind::None) {
        const int attackPower = stored_values::Int(kOwner, kAttackPower, 0);
        engine::HitBox* box = BulletType == Kind::BeastBullet ? ExplosionHitBox() : GetComponent<engine::HitBox>();
        if (box) {
            box->damage.damageValue = DamageFor(BulletType, attackPower);
            if (engine::GameObject* player = Player.get()) box->senderParent = &player->transform();
        } else {
            engine::Log::Warning(kOwner, ": ", name(), " has no hit box to carry its damage.");
        }
    }
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce(Vector3::Forward() * (BulletSpeed * kForceFactor));
    if (BulletType != Kind::None) {
        Target = AutoLockOn::currentEnemy;
        if (!Target) FindAndSetTargetForPlayer();
        RotateBulletToTarget();
    }
    engine::Destroy(&gameObject(), kLifetime);
}

// The last enemy in view ahead of the player wins.
void Bullet::FindAndSetTargetForPlayer() {
    engine::GameObject* player = Player.get();
    if (!player) return;
    const Vector3 from = transform().position();
    const int sightMask = ~(1 << engine::Layers::HeadTrack);
    for (engine::Collider* collider : engine::Physics::OverlapSphere(from, kSearchRadius, 1 << engine::Layers::Enemy,
                                                                     engine::QueryTriggerInteraction::Ignore)) {
        const auto* health = collider->GetComponent<engine::Health>();
        if (!health || health->isDead()) continue;
        const Vector3 forward = player->transform().forward();
        const Vector3 toCollider = collider->transform().position() - player->transform().position();
        if (forward.Magnitude() * toCollider.Magnitude() >= kDegenerateLengths &&
            Vector3::Angle(forward, toCollider) > kAimAngle)
            continue;
        const Vector3 aim = collider->transform().position() + Vector3::Up() * kAimHeight;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(from, (aim - from).Normalized(), hit, kSearchRadius, sightMask,
                                     engine::QueryTriggerInteraction::Ignore) &&
            hit.collider->gameObject().layer() != engine::Layers::Default)
            Target = &collider->gameObject();
    }
}

void Bullet::RotateBulletToTarget() {
    engine::GameObject* target = Target.get();
    if (!target) return;
    const Vector3 heading = target->transform().position() - transform().position() + Vector3::Up() * kFaceHeight;
    if (heading.SqrMagnitude() > 1e-8f) transform().SetRotation(engine::Quaternion::LookRotation(heading.Normalized()));
    if (engine::GameObject* player = Player.get()) {
        Vector3 facing = target->transform().position() - player->transform().position();
        facing.y = 0;
        if (facing.SqrMagnitude() > 1e-8f)
            player->transform().SetRotation(engine::Quaternion::LookRotation(facing.Normalized()));
    }
}

void Bullet::FixedUpdate() {
    if (dontRunUpdate) return;
    if (BulletSpeed > kMinimumSpeed) BulletSpeed += BulletAccel * engine::Time::deltaTime();
    transform().SetPosition(transform().position() + transform().forward() * BulletSpeed);
}

void Bullet::Stop() {
    dontRunUpdate = true;
    bulletDestroyed = true;
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || bulletDestroyed) return;
    if (OnCharacterLayer(other.gameObject().layer())) {
        engine::GameObject* player = PlayerEvents::Player.get();
        if (BulletType == Kind::BeastBullet && other.gameObject().CompareTag("Enemy")) {
            Stop();
            Explode();
        } else if (PoisonBullet && player && &other.transform().root() == &player->transform()) {
            Stop();
            if (auto* events = player->GetComponent<PlayerEvents>()) events->Poisoned();
            engine::Destroy(&gameObject());
        }
        // Anything else on those layers: the bullet flies on, its hit box hurting what it passes.
        return;
    }
    Stop();
    if (HitEffects) engine::Instantiate(HitEffects, transform().position(), engine::Quaternion::Identity());
    if (BulletType == Kind::BeastBullet) Explode();
    else engine::Destroy(&gameObject());
}

void Bullet::Explode() {
    if (engine::Transform* blast = transform().GetChild(0)) {
        engine::GameObject& explosion = blast->gameObject();
        explosion.SetActive(true);
        blast->SetParent(nullptr);
        engine::Destroy(&explosion, kExplosionHitSeconds);
    }
    if (ExplosionPrefab) engine::Instantiate(ExplosionPrefab, transform().position(), engine::Quaternion::Identity());
    engine::Destroy(&gameObject());
}
