/*
 * Hooks the close button to a handler that sets the time scale back to 1 and destroys the panel's
 * object.
 */
#include "player/IntroductionPanel.h"

#include "platform/ui/Selectable.h"

void IntroductionPanel::Start() {
    if (engine::Button* button = CloseButton.get()) button->onClick.Add(this, &IntroductionPanel::Close);
    else engine::Log::Warning("IntroductionPanel: ", name(), " has no close button.");
}

void IntroductionPanel::Close() {
    engine::Time::SetTimeScale(1);
    engine::Destroy(&gameObject());
}
