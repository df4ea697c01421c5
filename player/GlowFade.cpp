/*
 * Fades a glow frame by frame at a rate of 1 / kFadeSeconds alpha per second, so from 0.8 it runs
 * for about 0.24 s, rechecking the glow after each wait.
 */
#include "player/GlowFade.h"

#include "platform/ui/Graphic.h"

namespace glow_fade {

engine::Routine FadeOut(engine::Ref<engine::Image> glow, bool realTime) {
    if (!glow) co_return;
    glow->SetAlpha(kStartAlpha);
    while (true) {
        co_await engine::NextFrame();
        if (!glow) co_return;
        const float dt = realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        const float alpha = glow->alpha() - dt / kFadeSeconds;
        if (alpha < 0) co_return;
        glow->SetAlpha(alpha);
    }
}

}  // namespace glow_fade
