/*
 * Fades a dialogue panel in or out over several frames and swaps it with the HUD. Both entry
 * points stop the routine held in m_fade before starting their own, so two fades of one instance
 * never compete over the alpha. The swap comes before the loop when fading in and after it when
 * fading out, which keeps the panel active throughout.
 */
#include "world/DialoguePanelFade.h"

#include "platform/ui/Canvas.h"
#include "player/HUDController.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

engine::GameObject* DialoguePanelFade::HudRoot() {
    HUDController* hud = HUDController::instance.get();
    engine::Transform* parent = hud ? hud->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void DialoguePanelFade::FadeIn(engine::Component& owner, engine::GameObject* panel, engine::CanvasGroup* group) {
    owner.StopRoutine(m_fade);
    m_fade = owner.StartRoutine(In(panel, group));
}

void DialoguePanelFade::FadeOut(engine::Component& owner, engine::GameObject* panel, engine::CanvasGroup* group) {
    owner.StopRoutine(m_fade);
    m_fade = owner.StartRoutine(Out(panel, group));
}

engine::Routine DialoguePanelFade::In(engine::Ref<engine::GameObject> panel, engine::Ref<engine::CanvasGroup> group) {
    Show(HudRoot(), false);
    Show(panel.get(), true);
    // The last value applied is the last one at or below full alpha.
    for (float alpha = 0; alpha <= 1; alpha += 2 * engine::Time::deltaTime()) {
        if (group) group->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
}

engine::Routine DialoguePanelFade::Out(engine::Ref<engine::GameObject> panel, engine::Ref<engine::CanvasGroup> group) {
    // At 0.25 s a frame the alpha runs 1, 0.75, 0.5, 0.25, 0, then falls below 0 and ends the
    // loop.
    for (float alpha = 1; alpha >= 0; alpha -= engine::Time::deltaTime()) {
        if (group) group->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
    Show(panel.get(), false);
    Show(HudRoot(), true);
}
