#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller/DamageRecord.h"
#include "platform/core/Component.h"

namespace engine {

class Collider;
class Health;
class MeleeWeapon;

// A damage volume (the game's hit box or damage component): sits beside a trigger collider and hits what the
// trigger touches whose tag is one of its two target tags and that has a health component on itself or a parent.
//
// It is live while its object is active and, for a melee weapon's hit box, while the weapon's attack window is
// open. Within one live span (an activation) it hits each health component once, also one it was switched on
// inside of. The health component decides what a hit does (an immortal one loses nothing). A weapon's hit box
// applies nothing itself: it reports the contact to its weapon, whose melee manager builds the record.
class HitBox : public Component {
public:
    DamageRecord damage;
    std::array<std::string, 2> tags;  // an empty tag matches nothing
    // Written into every record: sender = the damage sender (this hit box when none is given), sender parent =
    // the given parent, else the sender.
    Ref<Transform> damageSender;
    Ref<Transform> senderParent;

    bool live() const;
    // Hits applied (or reported) since creation.
    int hitCount() const { return m_hitCount; }
    // Whether the collider's object carries one of the target tags.
    bool IsTarget(const GameObject& object) const;

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override { Touch(other); }
    void OnTriggerStay(Collider& other) override { Touch(other); }

protected:
    // Whether a health component already hit in this activation may be hit again now.
    virtual bool MayHitAgain(double lastHitTime) const { return false; }

private:
    friend class MeleeWeapon;
    struct Hit {
        Ref<Health> health;
        double time;
    };
    void Touch(Collider& other);
    void Apply(Health& health, Collider& other);
    void SetWindow(bool open);

    Ref<MeleeWeapon> m_weapon;
    bool m_ownedByWeapon = false;
    bool m_windowOpen = false;
    std::vector<Hit> m_hits;
    int m_hitCount = 0;
};

}  // namespace engine
