/*
 * Turns contact with the player and a button press into one scene event. The collision and click
 * handlers keep two flags, and Update passes them each frame to the prompt, whose decision is then
 * applied to the canvas and button.
 */
#include "world/OnInteract.h"

#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"
#include "world/PlayerVolume.h"

void OnInteract::Start() {
    m_prompt.TakePlayer("OnInteract");
    if (Canvas) Canvas->SetActive(false);
    // Taken once at the start, so this point does not follow an object that moves later.
    PositionOfInteractButton = transform().position() + prompt_kinds::Generic.anchorOffset;
    if (auto* button = InteractButton ? InteractButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(this, &OnInteract::OnInteractButtonClick);
}

void OnInteract::Update() {
    InteractionPrompt::Frame frame;
    frame.inRange = playerIsInRange;
    frame.used = ButtonClicked;
    const auto change = m_prompt.Decide(prompt_kinds::Generic, frame, transform().position(), MaxAngleForInteraction);
    InteractionPrompt::Apply(change, prompt_kinds::Generic, Canvas.get(), InteractButton.get(), PositionOfInteractButton);
}

void OnInteract::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && player_volume::IsPlayer(*collision.collider)) playerIsInRange = true;
}

void OnInteract::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.collider || !player_volume::IsPlayer(*collision.collider)) return;
    playerIsInRange = false;
    ButtonClicked = false;
    if (Canvas) Canvas->SetActive(false);
}

void OnInteract::OnInteractButtonClick() {
    // Set before the event is raised and kept until contact ends, so Update reports the press as
    // used for as long as the player stays.
    ButtonClicked = true;
    if (Canvas) Canvas->SetActive(false);
    m_prompt.TurnPlayerIfKind(prompt_kinds::Generic, transform().position());
    OnInteractEvent.Raise();
}
