/*
 * Keeps health between 0 and the maximum and raises death once per life. Direct changes and
 * recovery go through Set; TakeDamage writes the value itself, so that death can wait for the
 * damage listeners, and calls Set only at the end. Until the first write the health follows the
 * maximum.
 */
#include "platform/controller/Health.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

void Health::SetMaxHealth(int maximum) {
    float current = currentHealth();
    m_maxHealth = std::max(0, maximum);
    // With health 80, a new maximum of 50 gives 50, and a later maximum of 150 leaves it at 50.
    if (!m_full) m_current = std::min(current, float(m_maxHealth));
}

void Health::Set(float value) {
    m_current = std::clamp(value, 0.0f, float(m_maxHealth));
    m_full = false;
    if (m_current > 0) {
        m_deathRaised = false;
        return;
    }
    if (m_deathRaised) return;
    // Marked before the handlers run, so one that sets the health to 0 again doesn't raise death
    // twice.
    m_deathRaised = true;
    OnDeath();
    onDead.Raise(gameObject());
}

void Health::ChangeHealth(float value) { Set(value); }

void Health::AddHealth(float amount) { Set(currentHealth() + amount); }

void Health::ResetHealth() { Set(float(m_maxHealth)); }

void Health::TakeDamage(DamageRecord& record) {
    if (isDead()) return;
    if (!AcceptsDamage(record)) return;
    record.receiver = &gameObject();
    m_recoveryWait = healthRecoveryDelay;
    if (!isImmortal) {
        // The value is taken first, so listeners of the damage event read the new health; death waits until
        // they have run, so a listener always sees the hit before the death it caused.
        m_current = std::clamp(currentHealth() - record.damageValue, 0.0f, float(m_maxHealth));
        m_full = false;
    }
    onReceiveDamage.Raise(record);
    if (!isImmortal && !isDead()) OnDamageTaken(record);
    // Tested afresh because a listener may have changed the health; if death was already raised,
    // Set doesn't repeat it.
    if (isDead()) Set(0);
}

int Health::HitAngle(const Vector3& from) const {
    Vector3 forward = transform().forward();
    forward.y = 0;
    Vector3 to = from - transform().position();
    to.y = 0;
    float angle = Vector3::SignedAngle(forward, to, Vector3::Up());
    // Boundary angles go toward the front: 45 counts as front and 135 as right.
    if (angle >= -45 && angle <= 45) return 0;
    if (angle > 45 && angle <= 135) return 90;
    if (angle < -45 && angle >= -135) return -90;
    return 180;
}

void Health::Update() {
    if (healthRecovery <= 0 || isDead() || currentHealth() >= float(m_maxHealth)) return;
    float dt = Engine::Current().clocks().deltaTime;
    if (m_recoveryWait > 0) {
        m_recoveryWait -= dt;
        return;
    }
    Set(currentHealth() + healthRecovery * dt);
}

}  // namespace engine
