/*
 * Passes the attack window down to the hit boxes below the weapon and their contacts up to the
 * manager.
 */
#include "platform/controller/MeleeWeapon.h"

#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeManager.h"

namespace engine {

void MeleeWeapon::SetActiveDamage(bool active) {
    m_activeDamage = active;
    for (HitBox* box : gameObject().GetComponentsInChildren<HitBox>(true)) box->SetWindow(active);
}

void MeleeWeapon::ReportHit(HitBox& hitBox, Collider& target) {
    // A weapon in no hand drops the contact.
    if (MeleeManager* m = m_manager.get()) m->OnDamageHit(*this, hitBox, target);
}

}  // namespace engine
