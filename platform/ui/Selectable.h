#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

// A control a person can use. It is usable while it is interactable itself and every canvas group above it is.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    // The first canvas group above that makes it not interactable; none when nothing does.
    const CanvasGroup* BlockingGroup() const;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    // Listeners may be added and removed at any time, also from inside a click; raise it to click from code.
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }

    void OnPointerClick(PointerEventData& data) override;

private:
    bool m_isOn = true;
};

// A horizontal slider, minimum at the left. Every change of value raises onValueChanged once, whatever made it
// (code, a drag, a new minimum or maximum that moves the value into range, whole numbers switched on); setting
// the value it already has raises nothing.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    float value() const { return m_value; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetWholeNumbers(bool whole);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Constrain(float v) const;
    void Apply(float v, bool notify);
    void FollowPointer(Vector2 screenPoint);

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_wholeNumbers = false;
};

struct DropdownOption {
    std::string text;
    SpriteRef image;
};

// A choice among options; the list a person would open is not modelled, a choice is made by setting the value.
// value-changed follows the slider's rule, also when a change of the options moves the value.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Event<int> onValueChanged;
    Ref<Text> captionText;  // shows the chosen option's text when set

    const std::vector<DropdownOption>& options() const { return m_options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return m_value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& data) override {}

private:
    int Constrain(int v) const;
    void Apply(int v, bool notify);

    std::vector<DropdownOption> m_options;
    int m_value = 0;
};

// A scroll position from 0 (bottom) to 1 (top), with the slider's value-changed rule.
class Scrollbar : public Selectable {
public:
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return m_size; }
    void SetSize(float size);

private:
    float m_value = 1;
    float m_size = 0.2f;
};

}  // namespace engine
