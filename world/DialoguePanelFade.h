#pragma once

#include "platform/core/Engine.h"

namespace engine {
class CanvasGroup;
}

// The fades of the dialogue panels (gate keepers, quest NPCs, the mentor). Fading in hides the HUD and shows the
// panel, its alpha growing by twice the frame time each frame (about half a second); fading out starts from full
// alpha and drops by the frame time each frame (about a second), then hides the panel and shows the HUD again.
// Frame time is scaled: a paused game holds a fade where it is. A new fade ends the one running.
class DialoguePanelFade {
public:
    void FadeIn(engine::Component& owner, engine::GameObject* panel, engine::CanvasGroup* group);
    void FadeOut(engine::Component& owner, engine::GameObject* panel, engine::CanvasGroup* group);
    bool running() const { return m_fade.running(); }

    // The parent object of the player's HUD, which a dialogue hides.
    static engine::GameObject* HudRoot();

private:
    static engine::Routine In(engine::Ref<engine::GameObject> panel, engine::Ref<engine::CanvasGroup> group);
    static engine::Routine Out(engine::Ref<engine::GameObject> panel, engine::Ref<engine::CanvasGroup> group);

    engine::Routine m_fade;
};
