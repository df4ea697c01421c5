#pragma once

#include "platform/controller/DamageRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// The health component of the template (the game's "health controller"): on the player, every enemy and
// boss, reward trees and other hittable objects.
//
// Damage, in this order: a component at 0 health or less ignores it (no event); an immortal one loses nothing
// but still raises damage-received; otherwise the value is taken, damage-received is raised, and death is
// raised when the health has reached 0. Death is raised once per life: the health must rise above 0 again (a
// restored tree, a revived player) before it can be raised again. Health is always clamped to 0..maximum.
class Health : public Component {
public:
    // Health regained per second once `healthRecoveryDelay` seconds have passed since the last damage; 0 (the
    // default) regains nothing.
    float healthRecovery = 0;
    float healthRecoveryDelay = 0;
    // No health is lost while set; the damage event is still raised.
    bool isImmortal = false;
    // Hits play no hit reaction while set (an uninterruptible attack, the anaesthesia elixir).
    bool DontGetInterrupt = false;

    int maxHealth() const { return m_maxHealth; }
    // A new maximum; a current health above it comes down to it.
    void SetMaxHealth(int maximum);
    float currentHealth() const { return m_full ? float(m_maxHealth) : m_current; }
    bool isDead() const { return currentHealth() <= 0; }

    // Sets (not adds) the health, clamped to 0..maximum; reaching 0 raises death (once per life).
    void ChangeHealth(float value);
    // Adds to the health (a negative amount takes), with the same clamp and death rule; no damage event.
    void AddHealth(float amount);
    // Back to the maximum.
    void ResetHealth();

    // Takes a hit and writes this object in as its receiver.
    void TakeDamage(DamageRecord& record);
    void TakeDamage(const DamageRecord& record) {
        DamageRecord copy = record;
        TakeDamage(copy);
    }

    // The direction of a point seen from this object, on the ground plane and against its facing, rounded to
    // 0 (front), 90 (right), -90 (left) or 180 (back).
    int HitAngle(const Vector3& from) const;

    Event<const DamageRecord&> onReceiveDamage;
    Event<GameObject&> onDead;
    // Raised by the game (a revive, a completed death), not by this component.
    Event<> onRevived;
    Event<> onCompleteDeath;

    void Update() override;

protected:
    // A character may drop a hit before it costs anything (a roll); a dropped hit raises no event.
    virtual bool AcceptsDamage(const DamageRecord& record) { return true; }
    // After the damage event, while still alive: the place for a hit reaction.
    virtual void OnDamageTaken(const DamageRecord& record) {}
    virtual void OnDeath() {}

private:
    void Set(float value);

    int m_maxHealth = 100;
    float m_current = 100;
    bool m_full = true;          // follows the maximum until the health first changes
    bool m_deathRaised = false;  // for this life
    float m_recoveryWait = 0;
};

}  // namespace engine
