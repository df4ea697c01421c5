#pragma once

#include <string>

namespace engine {

// One button of the template's input (the game's generic input), read from the virtual button of its name, with its enable switch: a
// switched-off button reads as never pressed. Hold times are in unscaled seconds, so they run at time scale 0.
struct InputButton {
    std::string name;
    bool enabled = true;

    InputButton() = default;
    explicit InputButton(std::string buttonName) : name(std::move(buttonName)) {}

    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;
    // Seconds the button has been held so far; 0 while it is up.
    double heldTime() const;
    // Held for at least this long (true on every frame from then on while held).
    bool HeldFor(double seconds) const;
    // True on the one frame in which a hold reaches this long.
    bool HoldCompleted(double seconds) const;
    // A hold is running: the button is down.
    bool HoldRunning() const { return GetButton(); }
};

// One axis of the template's input with its enable switch: a switched-off axis reads 0.
struct InputAxis {
    std::string name;
    bool enabled = true;

    InputAxis() = default;
    explicit InputAxis(std::string axisName) : name(std::move(axisName)) {}

    float GetAxis() const;
};

}  // namespace engine
