#include "world/WalkOnlyArea.h"

#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "player/PlayerEvents.h"

namespace {

PlayerEvents* PlayerHub(engine::Collider& other) {
    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player || &other.gameObject() != player) return nullptr;
    return player->GetComponent<PlayerEvents>();
}

}  // namespace

void WalkOnlyArea::Awake() {
    gameObject().SetLayer(engine::Layers::TriggerVolume);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) box = gameObject().AddComponent<engine::BoxCollider>();
    box->center = engine::Vector3::Zero();
    box->size = engine::Vector3::One();
    box->isTrigger = true;
}

void WalkOnlyArea::OnTriggerEnter(engine::Collider& other) {
    if (PlayerEvents* hub = PlayerHub(other)) hub->WalkOnly(true);
}

void WalkOnlyArea::OnTriggerExit(engine::Collider& other) {
    if (PlayerEvents* hub = PlayerHub(other)) hub->WalkOnly(false);
}
