#pragma once

#include "platform/core/Engine.h"
#include "world/InteractionPrompt.h"

// A generic interactable: while the player touches it and faces it, a button shows on it; the press turns the
// player to it and raises its scene event. Stepping away offers the button again.
class OnInteract : public engine::Component {
    KIRUE_ENTRY_POINTS(OnInteract, engine::Component)
public:
    float MaxAngleForInteraction = 90;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Event<> OnInteractEvent;

    bool playerIsInRange = false;
    bool ButtonClicked = false;
    engine::Vector3 PositionOfInteractButton;

    void OnInteractButtonClick();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    InteractionPrompt m_prompt;
};

KIRUE_ENTRIES(OnInteract, KIRUE_ENTRY(OnInteract, OnInteractButtonClick))
