#pragma once

#include "platform/core/Engine.h"

namespace engine {
class MeleeInput;
class Motor;
}  // namespace engine

// What sets one kind of interactable's prompt apart from the others' (gates, keepers, quest NPCs, the mentor,
// scrolls, time-gated objects, generic interactables): what being out of range does, where the button is
// anchored, which player states and frames count, and whether a press turns the player to the object.
struct PromptKind {
    const char* name;
    // Out of range the prompt is hidden; otherwise it stays as it was.
    bool outOfRangeHides;
    // The button's world anchor: the object's position plus this.
    engine::Vector3 anchorOffset;
    // Drawing or sheathing a weapon hides the prompt.
    bool equippingHides;
    // Low-end devices check on even frames only.
    bool evenFramesOnLowEnd;
    // Showing the prompt also shows the button itself again (a dialogue hid it).
    bool showsButtonAgain;
    // A press turns the player to face the object.
    bool turnsPlayer;
};

namespace prompt_kinds {
inline constexpr PromptKind Gate{"gate", false, {0.5f, 0.5f, 0}, true, true, false, false};
inline constexpr PromptKind GateKeeper{"gate keeper", true, {0, 1, 0.7f}, false, true, true, true};
inline constexpr PromptKind QuestNPC{"quest NPC", true, {0, 1, 0.7f}, false, false, true, true};
inline constexpr PromptKind Mentor{"mentor", false, {0, 1, 0.7f}, true, true, true, true};
inline constexpr PromptKind StoryScroll{"story scroll", true, {0.5f, 1.5f, 0}, true, true, false, false};
inline constexpr PromptKind TimeGated{"time-gated object", true, {0, 0.5f, 0}, true, true, false, true};
inline constexpr PromptKind Generic{"generic interactable", false, {0, 0, 0}, true, true, false, true};
}  // namespace prompt_kinds

// The interaction prompt of the world's objects (chests, breakables, crystals, trees, gates, quest givers): a
// screen button anchored to a world point, offered while the player is close, faces the object and is free to
// act. This holds the player's parts an object needs for it and the tests every such object shares; each
// object keeps its own range, anchor and extra conditions.
class InteractionPrompt {
public:
    // What an object knows of its prompt this frame, beyond the player.
    struct Frame {
        bool inRange = false;
        // The button was used and is not offered again yet.
        bool used = false;
        // A condition of the object's own that leaves the prompt as it is (a locked gate).
        bool unchanged = false;
        // A condition of the object's own that hides the prompt (an enemy has found the player).
        bool hidden = false;
        // The player's custom action is the object's own (its hold animation).
        bool ownCustomAction = false;
    };
    enum class Change { None, Hide, Show };

    // The prompt rule of the world's interactables for one frame: nothing changes while used, on skipped
    // low-end frames, out of range for the kinds that keep it then, or when the object says so; it hides while
    // the game stands still, while the player is busy or when the object says so; otherwise it shows when the
    // player faces the object within maxAngle and hides when not.
    Change Decide(const PromptKind& kind, const Frame& frame, const engine::Vector3& object, float maxAngle) const;
    // Carries a decision out on the prompt's root and its button; a shown button moves to the anchor.
    static void Apply(Change change, const PromptKind& kind, engine::GameObject* canvas, engine::GameObject* button,
                      const engine::Vector3& anchor);
    // The press of a kind that turns the player.
    void TurnPlayerIfKind(const PromptKind& kind, const engine::Vector3& object) const {
        if (kind.turnsPlayer) TurnPlayerTowards(object);
    }

    // Which player states hide the prompt beyond the shared ones (a custom action, an attack, a roll, death).
    struct Rules {
        bool equippingHides = true;
        // A custom action that is the object's own (its hold animation) does not hide it.
        bool ownCustomAction = false;
    };

    // Takes the player's parts from `player`, or from `PlayerEvents::Player` when none is given; false (and
    // logged for `owner`) without a player.
    bool TakePlayer(std::string_view owner, engine::GameObject* player = nullptr);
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
