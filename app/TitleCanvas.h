#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// Stand-in of the gameplay HUD's title card, replaced in place by it: it puts the title on the card and logs.
class TitleCanvas : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    int titleDuration = 3;
    float FadeIn = 0;
    float FadeOut = 1;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void SetTitle(const std::string& title);
};
