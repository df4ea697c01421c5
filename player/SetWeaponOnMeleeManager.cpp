/*
 * Puts the weapon model it sits on into the right or left hand of the melee manager on enabling,
 * and empties that hand on disabling.
 */
#include "player/SetWeaponOnMeleeManager.h"

#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"

engine::MeleeManager* SetWeaponOnMeleeManager::FindManager() {
    if (!meleeManager) meleeManager = transform().root().gameObject().GetComponent<engine::MeleeManager>();
    return meleeManager.get();
}

void SetWeaponOnMeleeManager::OnEnable() {
    engine::MeleeManager* manager = FindManager();
    if (!manager) return;
    if (rightHandler) manager->SetRightWeapon(&gameObject());
    else manager->SetLeftWeapon(&gameObject());
}

void SetWeaponOnMeleeManager::OnDisable() {
    // Reads the cached reference without searching again: if OnEnable found no manager, there is
    // no hand to clear.
    engine::MeleeManager* manager = meleeManager.get();
    if (!manager) return;
    // Only the hand that still holds this model lets go: another model may have taken the hand meanwhile.
    engine::MeleeWeapon* held = rightHandler ? manager->rightWeapon() : manager->leftWeapon();
    // An already empty hand passes this check and is set to null again.
    if (held && &held->gameObject() != &gameObject()) return;
    if (rightHandler) manager->SetRightWeapon(static_cast<engine::MeleeWeapon*>(nullptr));
    else manager->SetLeftWeapon(static_cast<engine::MeleeWeapon*>(nullptr));
}
