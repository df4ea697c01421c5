#include "platform/controller/InputButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace engine {

bool InputButton::GetButton() const { return enabled && Input::GetButton(name); }
bool InputButton::GetButtonDown() const { return enabled && Input::GetButtonDown(name); }
bool InputButton::GetButtonUp() const { return enabled && Input::GetButtonUp(name); }
double InputButton::heldTime() const { return enabled ? Input::GetButtonHeldTime(name) : 0.0; }

bool InputButton::HeldFor(double seconds) const { return GetButton() && heldTime() + 1e-9 >= seconds; }

bool InputButton::HoldCompleted(double seconds) const {
    if (!HeldFor(seconds)) return false;
    // The frame whose step carried the hold over the mark; the frame the button went down counts as 0.
    double before = heldTime() - Engine::Current().clocks().unscaledDeltaTime;
    return GetButtonDown() || before + 1e-9 < seconds;
}

float InputAxis::GetAxis() const { return enabled ? Input::GetAxis(name) : 0.0f; }

}  // namespace engine
