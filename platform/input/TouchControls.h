#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

// The on-screen movement stick. Its axes are the injected stick position (Input::SetStick) as its flags allow;
// a stick that cannot be touched (completely hidden, or its object inactive) gives nothing.
class TouchStick : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    bool hideOnRelease = true;
    bool hiddenCompletely = false;
    bool snapsToFinger = true;
    bool onlyMoveLeft = false;   // the horizontal axis keeps only leftward values, the vertical none
    bool onlyMoveBack = false;   // the vertical axis keeps only backward values, the horizontal none
    float radius = 100;          // screen pixels from the centre to full deflection, for pointer drags

    void OnEnable() override;
    void OnDisable() override;

    void Show() { m_shown = true; }
    void Hide() { m_shown = false; }
    bool shown() const { return m_shown; }
    // Whether a person would see it now.
    bool visible() const;
    bool touched() const;

    Vector2 Axes() const;
    Vector2 Restrict(Vector2 raw) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    bool m_shown = true;
    Vector2 m_pressCentre;
};

// The camera touch pad: a drag area whose sensitivity the options page sets.
class TouchPad : public Component {
public:
    float sensitivity = 10;
};

// An on-screen button that holds the virtual button of its name while a pointer presses it.
class OnScreenButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string buttonName;

    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

private:
    bool m_holding = false;
};

}  // namespace engine
