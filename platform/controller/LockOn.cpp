/*
 * Finds and keeps the one object a character is locked on to. A search turns the colliders it is
 * given, or those of a sphere around the owner, into characters, tests them and hands the nearest
 * accepted one to Take. Take and Release are where the target, m_hasTarget and the events change
 * together, so the events follow the state. Update runs the check that lets a destroyed or
 * deactivated target go.
 */
#include "platform/controller/LockOn.h"

#include "platform/controller/ControllerHooks.h"
#include "platform/controller/Health.h"
#include "platform/physics/Physics.h"

namespace engine {

GameObject* LockOn::Character(Collider& collider) const {
    if (Health* health = collider.GetComponentInParent<Health>()) return &health->gameObject();
    return &collider.gameObject();
}

bool LockOn::Accepts(GameObject& candidate) {
    if (&candidate == &gameObject() || !candidate.activeInHierarchy()) return false;
    // With no tags to find, nothing is accepted.
    bool tagged = false;
    for (const std::string& tag : tagsToFind) tagged = tagged || candidate.CompareTag(tag);
    if (!tagged) return false;
    Vector3 lift = Vector3::Up() * sightHeight;
    RaycastHit hit;
    if (Physics::Linecast(transform().position() + lift, candidate.transform().position() + lift, hit, sightMask,
                          QueryTriggerInteraction::Ignore)) {
        // A hit on the candidate's own body does not block the view: the collider may sit on a
        // child, so its health owner is compared too.
        Health* owner = hit.collider->GetComponentInParent<Health>();
        if (&hit.collider->gameObject() != &candidate && (!owner || &owner->gameObject() != &candidate)) return false;
    }
    return Hooks().AcceptLockOnCandidate(*this, candidate);
}

void LockOn::LockAndUpdate(const std::vector<Collider*>& candidates) {
    m_locking = true;
    if (Transform* held = m_target.get(); held && held->gameObject().activeInHierarchy()) return;
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (Collider* c : candidates) {
        if (!c) continue;
        GameObject* candidate = Character(*c);
        float d = Vector3::Distance(transform().position(), candidate->transform().position());
        // The distance is tested first, so a farther candidate costs no line cast or hook call. At
        // equal distance the earlier one stays.
        if (best && d >= bestDistance) continue;
        if (!Accepts(*candidate)) continue;
        best = candidate;
        bestDistance = d;
    }
    if (best) Take(*best);
}

void LockOn::LockAndUpdate() {
    LockAndUpdate(Physics::OverlapSphere(transform().position(), range, layerMask, QueryTriggerInteraction::Ignore));
}

void LockOn::UnlockAndUpdate() {
    m_locking = false;
    Release();
}

void LockOn::SetTarget(GameObject& target) {
    if (!m_locking || m_target.get() == &target.transform()) return;
    Take(target);
}

void LockOn::Take(GameObject& target) {
    m_target = &target.transform();
    m_hasTarget = true;
    onLockOnTarget.Raise(target.transform());
}

void LockOn::Release() {
    if (!m_hasTarget) return;
    Transform* target = m_target.get();
    // The state is cleared before the event, so a handler that reads currentTarget finds none.
    m_target.reset();
    m_hasTarget = false;
    onUnLockOnTarget.Raise(target);
}

void LockOn::Update() {
    if (!m_hasTarget) return;
    Transform* target = m_target.get();
    if (!target || !target->gameObject().activeInHierarchy()) Release();
}

}  // namespace engine
