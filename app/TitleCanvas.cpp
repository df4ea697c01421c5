#include "app/TitleCanvas.h"

#include "platform/core/Timeline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

void TitleCanvas::SetTitle(const std::string& title) {
    engine::Timeline::Emit("title", title);
    if (engine::Text* text = titleText.get())
        text->text = title;
    else
        engine::Log::Warning("TitleCanvas: its title text is missing.");
}

void TitleCanvas::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    StartRoutine(Fade());
}

engine::Routine TitleCanvas::Fade() {
    // A fade of 0 s or less is instant: a step of frame time over it would never reach the end, and the card
    // would hold its title unseen.
    float alpha = 0;
    if (canvasGroup) canvasGroup->SetAlpha(FadeIn > 0 ? 0 : 1);
    while (FadeIn > 0 && alpha <= 1) {
        co_await engine::NextFrame();
        alpha += engine::Time::deltaTime() / FadeIn;
        if (alpha <= 1 && canvasGroup) canvasGroup->SetAlpha(alpha);
    }
    co_await engine::Seconds(titleDuration);
    alpha = 1;
    if (canvasGroup) canvasGroup->SetAlpha(1);
    while (FadeOut > 0 && alpha >= 0) {
        co_await engine::NextFrame();
        alpha -= engine::Time::deltaTime() / FadeOut;
        if (alpha >= 0 && canvasGroup) canvasGroup->SetAlpha(alpha);
    }
    engine::Destroy(&gameObject());
}
