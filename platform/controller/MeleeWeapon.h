#pragma once

#include "platform/controller/DamageRecord.h"
#include "platform/core/Component.h"

namespace engine {

class Collider;
class HitBox;
class MeleeManager;

// A weapon the melee manager swings (the game's melee weapon): its damage record, its stamina costs and the
// hit boxes below it. The hit boxes go live only inside the attack window of the manager's current attack and
// report their contacts here; the manager turns each contact into a hit.
class MeleeWeapon : public Component {
public:
    DamageRecord damage;
    float staminaCost = 0;              // of a weak attack
    float strongAttackStaminaCost = 0;  // of a strong attack
    bool forbidStrongAttack = false;

    // The manager holding this weapon in a hand, if any.
    MeleeManager* manager() const { return m_manager.get(); }
    // Opens or closes the attack window of every hit box below (inactive ones too).
    void SetActiveDamage(bool active);
    bool activeDamage() const { return m_activeDamage; }

private:
    friend class HitBox;
    friend class MeleeManager;
    void ReportHit(HitBox& hitBox, Collider& target);

    Ref<MeleeManager> m_manager;
    bool m_activeDamage = false;
};

}  // namespace engine
