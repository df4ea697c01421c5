/*
 * Answers stateless yes-or-no questions about a collider or a point: whether it belongs to the
 * player, lies in front of the player or is still alive.
 */
#include "player/ThrownItems.h"

#include "platform/controller/Health.h"
#include "platform/physics/Collider.h"
#include "player/PlayerEvents.h"

namespace thrown_items {

namespace {
// Below this the product of the two lengths gives no angle.
constexpr float kDegenerateLengths = 1e-15f;
}  // namespace

bool IsThrowersBody(const engine::Collider& collider) {
    const engine::GameObject* player = PlayerEvents::Player.get();
    // Comparing roots catches colliders on child objects too; with no player the answer is false.
    return player && &collider.transform().root() == &player->transform();
}

bool Ahead(const engine::GameObject& player, const engine::Vector3& at, float angle) {
    const engine::Vector3 forward = player.transform().forward();
    const engine::Vector3 toward = at - player.transform().position();
    // Tested first, so Angle never sees a zero-length direction.
    return forward.Magnitude() * toward.Magnitude() < kDegenerateLengths ||
           engine::Vector3::Angle(forward, toward) <= angle;
}

bool Alive(const engine::Collider& collider) {
    const auto* health = collider.GetComponent<engine::Health>();
    return health && !health->isDead();
}

}  // namespace thrown_items
