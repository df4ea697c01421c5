/*
 * Shows a retrieve button over a fixed world point and, on a tap, has the player's own
 * LoseUramiAndChingsOnDeath give the lost amounts back. Start fixes that point and wires the
 * button. Update then decides whether the canvas is active and, while it is, projects the point to
 * the screen. The marker stores no amounts itself, so the tap handler needs a live player carrying
 * the penalty component. The tap also ends the marker.
 */
#include "player/LostUramiAndChings.h"

#include "app/DisableOnLowEndDevices.h"
#include "app/TitleCanvas.h"
#include "platform/effects/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/LoseUramiAndChingsOnDeath.h"
#include "player/PlayerEvents.h"

void LostUramiAndChings::Start() {
    Player = PlayerEvents::Player;
    if (engine::GameObject* canvas = Canvas.get()) canvas->SetActive(false);
    // The point is taken once, so the button does not follow later changes of the transform. A
    // marker at height 1 gets its button at height 1.5.
    PositionOfRetrieveButton = transform().position() + engine::Vector3::Up() * kButtonHeight;
    if (engine::Button* button = RetrieveButton.get()) {
        button->onClick.Add(this, &LostUramiAndChings::OnRetrieveButtonClick);
        // Anchored at the screen's lower left, its position is the screen point it is put at.
        if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->SetAnchors({0, 0}, {0, 0});
    } else {
        engine::Log::Warning("LostUramiAndChings: its retrieve button is missing.");
    }
}

void LostUramiAndChings::Update() {
    // Low-end devices do the work on even frames alone, so the canvas can switch one frame late
    // there.
    if (DisableOnLowEndDevices::isLowEndDevice && engine::Time::frameCount() % 2 != 0) return;
    const engine::GameObject* player = Player.get();
    engine::GameObject* canvas = Canvas.get();
    if (!player || !canvas) return;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 from = player->transform().position();
    bool shown = false;
    if (engine::Vector3::PlanarDistance(at, from) <= kInteractionDistance) {
        // The direction runs from the player to the marker with the height dropped, so the marker
        // turns its back to the player and stays upright. A zero vector gives no direction to look
        // along, hence the length test.
        const engine::Vector3 away{at.x - from.x, 0, at.z - from.z};
        if (away.SqrMagnitude() > 0)
            transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), engine::Quaternion::LookRotation(away),
                                                              kTurnSpeed * engine::Time::deltaTime()));
        // A player standing on the marker has no direction to it and counts as facing it.
        shown = engine::Vector3::Angle(player->transform().forward(), at - from) <= MaxAngleForInteraction;
    }
    if (canvas->activeSelf() != shown) canvas->SetActive(shown);
    if (!shown) return;
    const engine::Camera* camera = engine::Camera::main();
    engine::Button* button = RetrieveButton.get();
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !rect) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(PositionOfRetrieveButton);
    // Placing a rectangle walks up its canvas; a button already there is left alone.
    const engine::Vector2 point{screen.x, screen.y};
    // 0.25 is a squared distance, so the button moves once its point is more than half a pixel
    // off. A shift of 0.4 across gives 0.16 and is ignored, while 0.6 gives 0.36 and is applied.
    // The first placement skips the test because no earlier point exists.
    if (!m_placed || (point - m_placedAt).SqrMagnitude() > 0.25f) {
        rect->SetAnchoredPosition(point);
        m_placedAt = point;
        m_placed = true;
    }
}

void LostUramiAndChings::OnRetrieveButtonClick() {
    // The player is looked up afresh here, not taken from the reference stored in Start.
    engine::GameObject* player = PlayerEvents::Player.get();
    if (auto* penalty = player ? player->GetComponent<LoseUramiAndChingsOnDeath>() : nullptr)
        penalty->RetrieveLostUramiAndChings();
    else
        engine::Log::Warning("LostUramiAndChings: the player's death penalty is missing.");
    if (TitleCanvasPrefab) {
        engine::GameObject* banner = engine::Instantiate(TitleCanvasPrefab);
        if (auto* title = banner ? banner->GetComponentInChildren<TitleCanvas>(true) : nullptr)
            title->SetTitle(kRetrievedTitle);
    }
    engine::Destroy(&gameObject());
}
