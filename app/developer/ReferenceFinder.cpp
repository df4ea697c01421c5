#include "app/developer/ReferenceFinder.h"

#include "platform/physics/Collider.h"

void ReferenceFinder::OnEnable() { engine::Log::Info("ReferenceFinder: ", name(), " enabled"); }

// An error, so that the line stands out where the object was switched off.
void ReferenceFinder::OnDisable() { engine::Log::Error("ReferenceFinder: ", name(), " disabled"); }

void ReferenceFinder::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("ReferenceFinder: ", other.gameObject().name(), " entered the trigger of ", name());
}

void ReferenceFinder::OnCollisionEnter(const engine::Collision& collision) {
    engine::Log::Info("ReferenceFinder: ", name(), " collided with ", collision.gameObject().name());
}
