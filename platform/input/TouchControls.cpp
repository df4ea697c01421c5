/*
 * Turns pointer events on screen controls into injected input. A drag on the stick becomes an
 * offset from the press centre that goes to Input::SetStick; the input system samples it and reads
 * it back through Axes, which applies the stick's restrictions. Buttons set and release a virtual
 * button by name.
 */
#include <algorithm>

#include "platform/input/TouchControls.h"

#include "platform/input/Input.h"
#include "platform/ui/Tap.h"

namespace engine {

// ---- stick ----------------------------------------------------------------------------------------------------

void TouchStick::OnEnable() { Engine::Current().System<InputSystem>().AddStick(this); }

void TouchStick::OnDisable() {
    // FindSystem can give null, in which case there is no list to leave.
    if (auto* input = Engine::Current().FindSystem<InputSystem>()) input->RemoveStick(this);
}

bool TouchStick::touched() const {
    auto* input = Engine::Current().FindSystem<InputSystem>();
    return input && input->rawStick() != Vector2::Zero();
}

bool TouchStick::visible() const {
    if (!isActiveAndEnabled() || !m_shown || hiddenCompletely) return false;
    return !hideOnRelease || touched();
}

Vector2 TouchStick::Restrict(Vector2 raw) const {
    if (hiddenCompletely) return {};
    Vector2 out = raw;
    // With onlyMoveLeft alone, (-0.6, -0.8) becomes (-0.6, 0); with both flags it stays whole, and
    // rightward or forward values become 0.
    if (onlyMoveLeft || onlyMoveBack) {
        out.x = onlyMoveLeft ? std::min(raw.x, 0.f) : 0.f;
        out.y = onlyMoveBack ? std::min(raw.y, 0.f) : 0.f;
    }
    return out;
}

Vector2 TouchStick::Axes() const {
    if (!isActiveAndEnabled()) return {};
    auto* input = Engine::Current().FindSystem<InputSystem>();
    return input ? Restrict(input->rawStick()) : Vector2{};
}

void TouchStick::OnPointerDown(PointerEventData& data) {
    if (hiddenCompletely) return;
    if (snapsToFinger) {
        m_pressCentre = data.position;
    } else if (auto rect = RectOnScreen(gameObject())) {
        m_pressCentre = rect->center();
    } else {
        m_pressCentre = data.position;
    }
    // Applies the press at once: off a fixed centre it deflects without a drag, while a snapped
    // centre starts at zero.
    OnDrag(data);
}

void TouchStick::OnDrag(PointerEventData& data) {
    if (hiddenCompletely || radius <= 0) return;
    // With a radius of 100, a finger 50 pixels to the right gives 0.5; beyond the radius only the
    // direction counts.
    Vector2 offset = (data.position - m_pressCentre) / radius;
    if (offset.SqrMagnitude() > 1) offset = offset.Normalized();
    Input::SetStick(offset.x, offset.y);
}

void TouchStick::OnPointerUp(PointerEventData&) { Input::SetStick(0, 0); }

// ---- on-screen button -----------------------------------------------------------------------------------------

void OnScreenButton::OnPointerDown(PointerEventData&) {
    if (buttonName.empty()) return;
    m_holding = true;
    Input::SetVirtualButton(buttonName, true);
}

void OnScreenButton::OnPointerUp(PointerEventData&) {
    // Releases only what this button itself pressed.
    if (!m_holding) return;
    m_holding = false;
    Input::SetVirtualButton(buttonName, false);
}

// A button hidden under a finger lets go of its virtual button, or it would stay held for ever.
void OnScreenButton::OnDisable() {
    if (!m_holding) return;
    m_holding = false;
    if (auto* input = Engine::Current().FindSystem<InputSystem>()) input->SetButton(buttonName, false);
}

}  // namespace engine
