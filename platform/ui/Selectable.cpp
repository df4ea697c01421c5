/*
 * Gives the controls their behaviour: a change from a pointer or from code is constrained where
 * the control has a range, stored, and then announced if the value moved. The new value is stored
 * before the event is raised, so a listener that reads the control sees it. Button, toggle and
 * slider ask IsInteractable before they act on a pointer, while the setters called from code work
 * on a disabled control too.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// ---- selectable -----------------------------------------------------------------------------------------------

const CanvasGroup* Selectable::BlockingGroup() const {
    const CanvasGroup* blocking = nullptr;
    ForEachCanvasGroup(gameObject(), [&](const CanvasGroup& g) {
        // The null test keeps the first group the walk reports; later ones do not replace it.
        if (!blocking && !g.interactable) blocking = &g;
    });
    return blocking;
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && !BlockingGroup(); }

// ---- button and toggle ----------------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

void Toggle::SetIsOn(bool on) {
    // Also ends the recursion when a listener sets the same state again.
    if (on == m_isOn) return;
    m_isOn = on;
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

// ---- slider ---------------------------------------------------------------------------------------------------

float Slider::Constrain(float v) const {
    // Clamped the way the phone's toolkit does it: below the minimum gives the minimum, else above the maximum
    // gives the maximum (so a minimum above the maximum wins).
    if (v < m_min) v = m_min;
    else if (v > m_max) v = m_max;
    // The limits are rounded too while whole numbers are on, so rounding a clamped value cannot
    // carry it out of the range. Halves round away from zero: 2.5 becomes 3.
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Apply(float v, bool notify) {
    // NaN compares false with everything, so it would slip through the clamp, be stored and count
    // as a change each time.
    if (std::isnan(v)) {
        Log::Warning("Slider ", name(), ": a value that is not a number is ignored");
        return;
    }
    v = Constrain(v);
    if (v == m_value) return;
    m_value = v;
    if (notify) onValueChanged.Raise(v);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float min) {
    if (min == m_min || std::isnan(min)) return;
    m_min = m_wholeNumbers ? std::round(min) : min;
    // Moves the current value into the new range: a value of 2 under a new minimum of 5 becomes 5
    // and raises the event once.
    Apply(m_value, true);
}

void Slider::SetMaxValue(float max) {
    if (max == m_max || std::isnan(max)) return;
    m_max = m_wholeNumbers ? std::round(max) : max;
    Apply(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == m_wholeNumbers) return;
    m_wholeNumbers = whole;
    // The limits are rounded before the value is applied: a range of 0.4 to 3.6 with value 2.5
    // becomes 0 to 4 with value 3.
    if (whole) {
        m_min = std::round(m_min);
        m_max = std::round(m_max);
    }
    Apply(m_value, true);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(m_min, m_max, m_value); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(m_min, m_max, t)); }

void Slider::FollowPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    auto rect = RectOnScreen(gameObject());
    if (!rect || rect->width <= 0) return;
    // On a rectangle from x 100 with width 200, a pointer at 150 gives 0.25, which is 2 on a range
    // of 0 to 8.
    SetNormalizedValue((screenPoint.x - rect->x) / rect->width);
}

void Slider::OnPointerDown(PointerEventData& data) { FollowPointer(data.position); }
void Slider::OnDrag(PointerEventData& data) { FollowPointer(data.position); }

// ---- dropdown -------------------------------------------------------------------------------------------------

int Dropdown::Constrain(int v) const {
    // std::clamp needs its lower bound not above the upper one, and without options the upper one
    // would be -1.
    if (m_options.empty()) return 0;
    return std::clamp(v, 0, int(m_options.size()) - 1);
}

void Dropdown::Apply(int v, bool notify) {
    v = Constrain(v);
    if (v != m_value) {
        m_value = v;
        if (notify) onValueChanged.Raise(v);
    }
    // Runs even when the index stays the same, as the options may have a new text at that index.
    RefreshShownValue();
}

void Dropdown::SetValue(int value) { Apply(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Apply(value, false); }

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_options = std::move(options);
    // The index is kept where it still fits: value 4 with only three options left becomes 2.
    Apply(m_value, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) m_options.push_back({t, nullptr});
    Apply(m_value, true);
}

void Dropdown::ClearOptions() {
    m_options.clear();
    Apply(0, true);
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = m_options.empty() ? std::string() : m_options[std::size_t(m_value)].text;
}

// ---- scrollbar ------------------------------------------------------------------------------------------------

void Scrollbar::SetValue(float value) {
    value = Mathf::Clamp01(value);
    if (value == m_value) return;
    m_value = value;
    onValueChanged.Raise(value);
}

void Scrollbar::SetValueWithoutNotify(float value) { m_value = Mathf::Clamp01(value); }

void Scrollbar::SetSize(float size) { m_size = Mathf::Clamp01(size); }

}  // namespace engine
