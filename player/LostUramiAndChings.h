#pragma once

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Button;
}

// The marker of a death's lost Urami and Chings. Its button shows while the player stands within 2 m and faces
// it; a tap gives the amounts back, shows a banner and removes the marker.
class LostUramiAndChings : public engine::Component {
    KIRUE_ENTRY_POINTS(LostUramiAndChings, engine::Component)
public:
    static constexpr float kInteractionDistance = 2;  // horizontal metres
    static constexpr float kTurnSpeed = 3;
    static constexpr float kButtonHeight = 0.5f;
    static constexpr const char* kRetrievedTitle = "Lost Items Retrieved";

    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> RetrieveButton;
    engine::Template TitleCanvasPrefab;
    // Where the button is anchored in the world.
    engine::Vector3 PositionOfRetrieveButton;
    float MaxAngleForInteraction = 90;

    void OnRetrieveButtonClick();

    void Start() override;
    void Update() override;

private:
    engine::Vector2 m_placedAt;
    bool m_placed = false;
};

KIRUE_ENTRIES(LostUramiAndChings, KIRUE_ENTRY(LostUramiAndChings, OnRetrieveButtonClick))
