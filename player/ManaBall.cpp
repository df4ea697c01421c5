/*
 * Throws an orb with physics, then takes it over and moves it to the player by hand. GiveForce
 * launches it and schedules EnableKinematic, which ends the physical flight and sets
 * EnableMagnetism. That flag gates both the homing in Update and the collecting in Touch. An orb
 * ends either in Touch, with mana for the player, or in DestroyMe, without it.
 */
#include "player/ManaBall.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerEvents.h"

void ManaBall::Awake() {
    body = GetComponent<engine::Rigidbody>();
    if (engine::GameObject* player = PlayerEvents::Player.get()) Player = &player->transform();
    Invoke("DestroyMe", kLifetime);
}

void ManaBall::GiveForce(engine::Ref<engine::Transform> Position, engine::Vector3 Direction, bool goDirectlyToPlayer) {
    GoDirectlyToPlayer = goDirectlyToPlayer;
    if (engine::Rigidbody* b = body.get()) {
        // The + 1 makes up for an upper bound that is left out, so whole impulses from 9 to 12 can
        // come up.
        const int k = engine::Random::Default().Range(kMinImpulse, kMaxImpulse + 1);
        b->AddForce(Direction * float(k), engine::ForceMode::Impulse);
        // Back from the source: a source gone meanwhile only leaves this push out.
        if (engine::Transform* source = Position.get())
            b->AddForce(source->forward() * -kPushBack, engine::ForceMode::Impulse);
    }
    Invoke("EnableKinematic", kFreeFlight);
}

void ManaBall::EnableKinematic() {
    if (engine::Rigidbody* b = body.get()) {
        // Physics lets go before Update starts setting the position. Otherwise gravity and the
        // leftover throw would pull against the homing.
        b->isKinematic = true;
        b->useGravity = false;
        b->velocity = engine::Vector3::Zero();
    }
    EnableMagnetism = true;
}

void ManaBall::Update() {
    if (!EnableMagnetism) return;
    engine::Transform* player = Player.get();
    if (!player) return;
    const engine::Vector3 aim = player->position() + engine::Vector3::Up() * kPlayerAim;
    // Once on its way it keeps homing, however far the player runs.
    if (!GoingTowardsPlayer &&
        (GoDirectlyToPlayer || engine::Vector3::Distance(transform().position(), player->position()) <= kMagnetRange))
        GoingTowardsPlayer = true;
    if (!GoingTowardsPlayer) return;
    // At 20 units a second, a gap of 4 closes in about 0.2 s. MoveTowards stops at the aim point
    // instead of passing it.
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().position(), aim, kHomingSpeed * engine::Time::deltaTime()));
}

void ManaBall::Touch(engine::Collider& other) {
    // Enter and stay callbacks both lead here and may come again before the object is gone.
    // m_collected keeps one orb from paying twice.
    if (!EnableMagnetism || m_collected) return;
    engine::GameObject* player = PlayerEvents::Player.get();
    // Comparing roots lets a collider on a child of the player count as the player.
    if (!player || &other.transform().root() != &player->transform()) return;
    m_collected = true;
    Burst();
    if (auto* events = player->GetComponent<PlayerEvents>()) events->IncreaseMana();
    engine::Destroy(&gameObject());
}

void ManaBall::Burst() {
    if (OnCollideVFX) engine::Instantiate(OnCollideVFX, transform().position(), engine::Quaternion::Identity());
}

void ManaBall::DestroyMe() {
    // On its way to a player that is still there it lives until it arrives.
    if (GoingTowardsPlayer && Player) return;
    Burst();
    engine::Destroy(&gameObject());
}
