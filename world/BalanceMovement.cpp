/*
 * Switches a player between normal and beam walking as they pass through a trigger volume.
 * Entering and leaving both compare the player's facing with the volume's: a small difference
 * engages, a large one releases, and anything between changes nothing. The mode is kept on the
 * player's own components, not here, so one volume can engage it and another release it.
 */
#include "world/BalanceMovement.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/Motor.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Physics.h"
#include "player/AutoLockOn.h"
#include "player/WeaponSocketSystem.h"
#include "world/PlayerVolume.h"

void BalanceMovement::Awake() {
    gameObject().SetLayer(engine::Layers::TriggerVolume);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->isTrigger = true;
}

// For a volume facing straight along z, a player facing the same way gives |1 - 1| = 0, the
// opposite way |-1 - 1| = 2, and sideways 1, which neither engages nor releases.
float BalanceMovement::FacingDifference(const engine::GameObject& player) const {
    return std::fabs(player.transform().forward().z - transform().forward().z);
}

// Each setting made with true is reversed with false, so a new one needs both values. The walk
// speed returns to the fixed kWalkSpeed, not to a speed saved on entry.
void BalanceMovement::SetBalancing(engine::GameObject& player, bool balancing) {
    if (auto* manager = player.GetComponent<engine::MeleeManager>()) manager->isBalancing = balancing;
    if (auto* motor = player.GetComponent<engine::Motor>()) {
        motor->freeSpeed.walkSpeed = balancing ? kBalancingWalkSpeed : kWalkSpeed;
        motor->walkForwardOnly = balancing;
        motor->lockRotation = balancing;
    }
    auto* input = player.GetComponent<engine::MeleeInput>();
    if (input) input->horizontalInput.enabled = !balancing;
    if (auto* lockOn = player.GetComponent<AutoLockOn>()) lockOn->SetEnabled(!balancing);
    if (engine::ControllerCamera* camera = input ? input->tpCamera.get() : nullptr) camera->lockCamera = balancing;
}

void BalanceMovement::OnTriggerEnter(engine::Collider& other) {
    if (!player_volume::IsPlayer(other)) return;
    engine::GameObject& player = other.gameObject();
    if (FacingDifference(player) >= kEngageBelow) return;
    SetBalancing(player, true);
    if (WeaponSocketSystem::IsEmptyHanded) {
        if (auto* animator = player.GetComponent<engine::Animator>()) animator->SetFloat(kCurrentWeaponIdleSet, kBalancingIdleSet);
    } else if (auto* sockets = player.GetComponent<WeaponSocketSystem>()) {
        sockets->PutBackSword();
    }
}

void BalanceMovement::OnTriggerStay(engine::Collider& other) {
    if (!player_volume::IsPlayer(other)) return;
    engine::Transform& player = other.gameObject().transform();
    if (FacingDifference(other.gameObject()) < kEngageBelow) {
        engine::Vector3 angles = player.rotation().ToEulerAngles();
        angles.y = transform().rotation().ToEulerAngles().y;
        player.SetRotation(engine::Quaternion::Euler(angles));
    }
    // x is pinned whichever way the player faces, so turning around inside does not let them off
    // the line; y and z stay free.
    engine::Vector3 at = player.position();
    at.x = transform().position().x;
    player.SetPosition(at);
    engine::Physics::SyncTransforms();
}

// Only the player is released: anything else with a controller leaving the volume is no one's business here.
void BalanceMovement::OnTriggerExit(engine::Collider& other) {
    if (!player_volume::IsPlayer(other)) return;
    engine::GameObject& player = other.gameObject();
    if (FacingDifference(player) <= kReleaseAbove) return;
    SetBalancing(player, false);
}
