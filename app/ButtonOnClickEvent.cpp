/*
 * Start hooks Clicked to the button on the same object; without one it warns and forwards no
 * clicks.
 */
#include "app/ButtonOnClickEvent.h"

#include "platform/ui/Selectable.h"

void ButtonOnClickEvent::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ButtonOnClickEvent: Button is missing on ", name(), ".");
        return;
    }
    button->onClick.Add(this, &ButtonOnClickEvent::Clicked);
}
