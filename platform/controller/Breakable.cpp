/*
 * Swaps an intact object for its broken version, once. Contacts pass the game's hook and end in
 * BreakObject, while BreakObjectWithForce also pushes the pieces; both run through Break, which
 * shows the pieces, tells the listeners and then removes the intact object.
 */
#include "platform/controller/Breakable.h"

#include "platform/controller/ControllerHooks.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace engine {

void Breakable::Start() {
    if (!Hooks().LowEndBreakables(*this)) return;
    if (Rigidbody* body = GetComponent<Rigidbody>()) Engine::Current().Destroy(*body);
    RemovePiecesWithBodies();
}

void Breakable::RemovePiecesWithBodies() {
    GameObject* broken = brokenObject.get();
    if (!broken) return;
    // The broken root is kept even if it has a body, since Break still has to show it. Passing
    // true takes in inactive pieces, as the broken object is hidden until the break.
    for (Rigidbody* body : broken->GetComponentsInChildren<Rigidbody>(true))
        if (&body->gameObject() != broken) Engine::Current().Destroy(body->gameObject());
}

void Breakable::BreakObject() { Break(false, transform().position()); }

void Breakable::BreakObjectWithForce(const Vector3& point) { Break(true, point); }

void Breakable::Break(bool withForce, const Vector3& point) {
    if (m_broken) return;
    // Set before the listeners run, so a break asked for from one of them returns at once.
    m_broken = true;
    ControllerHooks& hooks = Hooks();
    if (GameObject* broken = brokenObject.get()) {
        // Detached first, or the pieces would be destroyed with the intact object below.
        broken->transform().SetParent(nullptr, true);
        broken->SetActive(true);
        if (withForce) {
            if (hooks.LowEndBreakables(*this)) {
                RemovePiecesWithBodies();
            } else {
                for (Rigidbody* body : broken->GetComponentsInChildren<Rigidbody>())
                    body->AddExplosionForce(explosionForce, point, explosionRadius);
            }
        }
    }
    onBroken.Raise();
    if (!withForce) hooks.BreakReported(*this);
    Engine::Current().Destroy(gameObject());
}

void Breakable::Contact(GameObject& other) {
    if (!breakOnSprintContact || m_broken) return;
    if (Hooks().BreakOnContact(*this, other)) BreakObject();
}

// The colliding object is the one that carries the other side's body, as a person would name it.
static GameObject& ColliderOwner(Collider& c) {
    if (Rigidbody* body = c.attachedRigidbody()) return body->gameObject();
    return c.gameObject();
}

void Breakable::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) Contact(ColliderOwner(*collision.collider));
}

void Breakable::OnTriggerEnter(Collider& other) { Contact(ColliderOwner(other)); }

}  // namespace engine
