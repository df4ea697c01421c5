#include "app/ScaleDownUpButtonOnClick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

void ScaleDownUpButtonOnClick::Start() {
    if (auto* button = GetComponent<engine::OnScreenButton>()) buttonName = button->buttonName;
    defaultScale = transform().localScale();
}

void ScaleDownUpButtonOnClick::Update() {
    // A new press or release replaces a running routine of its own kind only; a shrink and a grow may overlap
    // briefly, and the later one ends last.
    if (engine::Input::GetButtonDown(buttonName)) {
        StopRoutine(m_down);
        m_down = StartRoutine(ScaleTo(defaultScale / kScaleDown));
    }
    if (engine::Input::GetButtonUp(buttonName)) {
        StopRoutine(m_up);
        m_up = StartRoutine(ScaleTo(defaultScale));
    }
}

engine::Routine ScaleDownUpButtonOnClick::ScaleTo(engine::Vector3 target) {
    float elapsed = 0;
    for (;;) {
        if (elapsed >= kDuration) {
            transform().SetLocalScale(target);
            co_return;
        }
        const engine::Vector3 current = transform().localScale();
        transform().SetLocalScale(current + (target - current) * std::clamp(elapsed / kDuration, 0.f, 1.f));
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
}
