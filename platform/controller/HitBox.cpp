/*
 * Turns trigger contacts into hits, one per health component in a live span unless a subclass
 * allows repeats. Touch filters by liveness, tag and own body and consults the hit list; Apply
 * then damages the health or reports to the owning weapon. OnEnable and SetWindow clear the list
 * to begin a new span.
 */
#include "platform/controller/HitBox.h"

#include "platform/controller/Health.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace engine {

bool HitBox::live() const {
    if (!isActiveAndEnabled()) return false;
    return !m_ownedByWeapon || m_windowOpen;
}

bool HitBox::IsTarget(const GameObject& object) const {
    for (const std::string& tag : tags)
        if (!tag.empty() && object.CompareTag(tag)) return true;
    return false;
}

void HitBox::OnEnable() {
    // Every activation starts a new span: targets hit during the last one may be hit again.
    m_hits.clear();
    if (MeleeWeapon* weapon = GetComponentInParent<MeleeWeapon>()) {
        m_weapon = weapon;
        m_ownedByWeapon = true;
        // A box enabled in the middle of an attack takes over the weapon's window state, so it can
        // be live at once.
        m_windowOpen = weapon->activeDamage();
    }
}

void HitBox::SetWindow(bool open) {
    // Opening a window that is already open keeps the list, so targets already hit stay protected.
    if (open && !m_windowOpen) m_hits.clear();
    m_windowOpen = open;
}

void HitBox::Touch(Collider& other) {
    if (!live() || !IsTarget(other.gameObject())) return;
    Health* health = other.GetComponentInParent<Health>();
    if (!health) return;
    // Never one's own body, whatever the tags say.
    Transform* self = damageSender ? damageSender.get() : &transform();
    if (&health->transform().root() == &self->root()) return;

    double now = Engine::Current().clocks().time;
    for (Hit& hit : m_hits) {
        if (hit.health.get() != health) continue;
        if (!MayHitAgain(hit.time)) return;
        hit.time = now;
        Apply(*health, other);
        // Must leave the loop here, since handlers run by Apply may change m_hits.
        return;
    }
    m_hits.push_back({health, now});
    Apply(*health, other);
}

void HitBox::Apply(Health& health, Collider& other) {
    ++m_hitCount;
    if (m_ownedByWeapon) {
        if (MeleeWeapon* weapon = m_weapon.get()) weapon->ReportHit(*this, other);
        return;
    }
    DamageRecord record = damage;
    record.sender = damageSender ? damageSender : Ref<Transform>(&transform());
    record.senderParent = senderParent ? senderParent : record.sender;
    record.hitPosition = transform().position();
    health.TakeDamage(record);
}

}  // namespace engine
