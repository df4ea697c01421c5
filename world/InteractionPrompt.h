#pragma once

#include "platform/core/Engine.h"

namespace engine {
class MeleeInput;
class Motor;
}  // namespace engine

// The interaction prompt of the world's objects (chests, breakables, crystals, trees, gates, quest givers): a
// screen button anchored to a world point, offered while the player is close, faces the object and is free to
// act. This holds the player's parts an object needs for it and the tests every such object shares; each
// object keeps its own range, anchor and extra conditions.
class InteractionPrompt {
public:
    // Which player states hide the prompt beyond the shared ones (a custom action, an attack, a roll, death).
    struct Rules {
        bool equippingHides = true;
        // A custom action that is the object's own (its hold animation) does not hide it.
        bool ownCustomAction = false;
    };

    // Takes the player's parts from `PlayerEvents::Player`; false (and logged for `owner`) without a player.
    bool TakePlayer(std::string_view owner);
    engine::GameObject* player() const { return m_player.get(); }
    engine::Transform* playerTransform() const;
    engine::Motor* motor() const { return m_motor.get(); }
    engine::MeleeInput* input() const { return m_input.get(); }

    // The player is in a state that hides every prompt.
    bool PlayerBusy(Rules rules) const;
    bool PlayerBusy() const { return PlayerBusy(Rules{}); }
    bool PlayerDead() const;
    // Horizontal (x, z) distance from the player to the point; infinite without a player.
    float HorizontalDistance(const engine::Vector3& point) const;
    // The angle between the player's facing and the vector from the player to the point is at most maxAngle.
    bool Faces(const engine::Vector3& point, float maxAngle) const;
    // Turns the player to look along the horizontal part of the vector to the point.
    void TurnPlayerTowards(const engine::Vector3& point) const;

    // Low-end devices run the per-frame checks only on every `interval`-th frame (even frames by default).
    static bool SkipsFrame(int interval = 2);
    // Moves a screen button so that its pivot sits on the anchor's screen point as the main camera sees it.
    static void PlaceOnScreen(engine::GameObject& button, const engine::Vector3& anchor);

private:
    engine::Ref<engine::GameObject> m_player;
    engine::Ref<engine::Motor> m_motor;
    engine::Ref<engine::MeleeInput> m_input;
};
