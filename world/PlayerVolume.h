#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "player/PlayerEvents.h"

// The volumes of the levels react to the player's own object only.
namespace player_volume {

inline bool IsPlayer(const engine::Collider& other) {
    return PlayerEvents::Player && &other.gameObject() == PlayerEvents::Player.get();
}

inline PlayerEvents* HubOf(const engine::Collider& other) {
    return IsPlayer(other) ? other.gameObject().GetComponent<PlayerEvents>() : nullptr;
}

// A trigger volume on the volumes' layer whose extent is its object's scale: its box collider becomes the unit
// box round the object's origin.
inline engine::BoxCollider& MakeUnitTriggerBox(engine::GameObject& volume) {
    volume.SetLayer(engine::Layers::TriggerVolume);
    auto* box = volume.GetComponent<engine::BoxCollider>();
    if (!box) box = volume.AddComponent<engine::BoxCollider>();
    box->center = engine::Vector3::Zero();
    box->size = engine::Vector3::One();
    box->isTrigger = true;
    return *box;
}

}  // namespace player_volume
