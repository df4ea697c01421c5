#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// The title card: fades a title in, holds it and fades it out, then removes itself (scaled time throughout).
// Its creator sets the title right after creating it.
class TitleCanvas : public engine::Component {
    KIRUE_ENTRY_POINTS(TitleCanvas, engine::Component)
public:
    engine::Ref<engine::Text> titleText;
    int titleDuration = 3;
    float FadeIn = 1;
    float FadeOut = 1;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void SetTitle(const std::string& title);

    void Start() override;

private:
    engine::Routine Fade();
};

KIRUE_ENTRIES(TitleCanvas, KIRUE_ENTRY(TitleCanvas, SetTitle))
