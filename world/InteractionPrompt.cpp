/*
 * Works out each frame whether an object's on-screen button is shown, hidden or left as it is, and
 * carries that out. TakePlayer has to succeed first, because it fills the player, motor and input
 * handles the other tests read; with no player or motor those tests answer busy, dead, infinitely
 * far or not facing, so nothing is offered. A caller fills a Frame, gives it to Decide and passes
 * the resulting Change to Apply, which places a shown button. An object with its own rule can call
 * the single tests and PlaceOnScreen directly.
 */
#include "world/InteractionPrompt.h"

#include <limits>

#include "app/DisableOnLowEndDevices.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/effects/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerEvents.h"
#include "player/WeaponSocketSystem.h"

bool InteractionPrompt::TakePlayer(std::string_view owner, engine::GameObject* player) {
    m_player = player ? engine::Ref<engine::GameObject>(player) : PlayerEvents::Player;
    if (!m_player) {
        engine::Log::Warning(owner, ": the player is missing.");
        return false;
    }
    m_motor = m_player->GetComponent<engine::Motor>();
    m_input = m_player->GetComponent<engine::MeleeInput>();
    return true;
}

engine::Transform* InteractionPrompt::playerTransform() const {
    return m_player ? &m_player->transform() : nullptr;
}

// A missing motor counts as dead, so callers that act only for a living player do nothing without
// one.
bool InteractionPrompt::PlayerDead() const { return !m_motor || m_motor->isDead(); }

bool InteractionPrompt::PlayerBusy(Rules rules) const {
    const engine::Motor* motor = m_motor.get();
    if (!motor) return true;
    // ownCustomAction lifts this one test; an attack, a roll or death during the object's own
    // animation still makes the player busy.
    if (motor->customAction && !rules.ownCustomAction) return true;
    if (rules.equippingHides && WeaponSocketSystem::IsEquiping) return true;
    return motor->isAttacking() || motor->isRolling() || motor->isDead();
}

float InteractionPrompt::HorizontalDistance(const engine::Vector3& point) const {
    // Infinity fails every "distance <= range" test, so callers need no player check of their own.
    if (!m_player) return std::numeric_limits<float>::infinity();
    return engine::Vector3::PlanarDistance(m_player->transform().position(), point);
}

bool InteractionPrompt::Faces(const engine::Vector3& point, float maxAngle) const {
    if (!m_player) return false;
    const engine::Transform& t = m_player->transform();
    // The height difference counts here, unlike in HorizontalDistance: with a level forward, a
    // point 1 ahead and 1 up is 45 degrees off.
    return engine::Vector3::Angle(t.forward(), point - t.position()) <= maxAngle;
}

void InteractionPrompt::TurnPlayerTowards(const engine::Vector3& point) const {
    if (!m_player) return;
    engine::Transform& t = m_player->transform();
    engine::Vector3 toward = point - t.position();
    // Dropping the height keeps the player upright when the point lies above or below.
    toward.y = 0;
    // A point straight above or below leaves a zero vector, which has no direction to look along,
    // so the rotation stays.
    if (toward.SqrMagnitude() > 0) t.SetRotation(engine::Quaternion::LookRotation(toward));
}

bool InteractionPrompt::SkipsFrame(int interval) {
    // The interval test also keeps zero out of the modulo below.
    if (!DisableOnLowEndDevices::isLowEndDevice || interval <= 1) return false;
    return engine::Engine::Current().clocks().frameCount % std::uint64_t(interval) != 0;
}

void InteractionPrompt::PlaceOnScreen(engine::GameObject& button, const engine::Vector3& anchor) {
    const engine::Camera* camera = engine::Camera::main();
    engine::Transform* parent = button.transform().parent();
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!camera || !parent || !rect) return;
    auto frame = engine::RectOnScreen(parent->gameObject());
    if (!frame) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    // The parent's frame has its origin at its pivot, which sits at its rectangle's centre for the canvases and
    // panels the prompts live in.
    auto* parentRect = parent->gameObject().GetComponent<engine::RectTransform>();
    const engine::Vector2 pivot = parentRect ? parentRect->pivot() : engine::Vector2{0.5f, 0.5f};
    // With a frame at x 0, width 1920 and pivot 0.5 the origin is at 960, so a screen point at x
    // 1200 becomes the local x 240.
    const engine::Vector2 origin{frame->x + pivot.x * frame->width, frame->y + pivot.y * frame->height};
    rect->SetLocalPivotPosition({screen.x - origin.x, screen.y - origin.y});
}

InteractionPrompt::Change InteractionPrompt::Decide(const PromptKind& kind, const Frame& frame,
                                                    const engine::Vector3& object, float maxAngle) const {
    if (frame.used || frame.unchanged) return Change::None;
    if (kind.evenFramesOnLowEnd && SkipsFrame()) return Change::None;
    // A still game (the pause menu, a panel that stops it) offers nothing: the button would lie over its menu.
    if (engine::Time::timeScale() == 0) return Change::Hide;
    // Tested before the busy states, so a kind that keeps its prompt out of range keeps it there
    // even while the player is busy.
    if (!frame.inRange) return kind.outOfRangeHides ? Change::Hide : Change::None;
    if (frame.hidden || PlayerBusy({.equippingHides = kind.equippingHides, .ownCustomAction = frame.ownCustomAction}))
        return Change::Hide;
    return Faces(object, maxAngle) ? Change::Show : Change::Hide;
}

void InteractionPrompt::Apply(Change change, const PromptKind& kind, engine::GameObject* canvas,
                              engine::GameObject* button, const engine::Vector3& anchor) {
    if (change == Change::None || !canvas) return;
    if (change == Change::Hide) {
        canvas->SetActive(false);
        return;
    }
    canvas->SetActive(true);
    if (!button) return;
    if (kind.showsButtonAgain) button->SetActive(true);
    PlaceOnScreen(*button, anchor);
}
