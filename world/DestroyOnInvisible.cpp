/*
 * Destroys the parent, or the object itself if it has none, when the body leaves view once
 * shouldWork is set: at Start if no parent health is found, otherwise by a delayed call after the
 * death event.
 */
#include "world/DestroyOnInvisible.h"

#include "platform/controller/Health.h"

void DestroyOnInvisible::Start() {
    engine::Transform* parent = transform().parent();
    engine::Health* health = parent ? parent->gameObject().GetComponent<engine::Health>() : nullptr;
    if (!health) {
        shouldWork = true;
        return;
    }
    health->onDead.Add(this, &DestroyOnInvisible::OnParentDead);
}

void DestroyOnInvisible::OnParentDead(engine::GameObject&) { Invoke("EnableShouldWorkWithDelay", kAfterDeath); }

void DestroyOnInvisible::EnableShouldWorkWithDelay() { shouldWork = true; }

void DestroyOnInvisible::OnBecameInvisible() {
    if (!shouldWork) return;
    engine::Transform* parent = transform().parent();
    engine::Destroy(parent ? &parent->gameObject() : &gameObject());
}
