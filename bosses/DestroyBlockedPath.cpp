#include "bosses/DestroyBlockedPath.h"

#include "platform/effects/Effects.h"

// Several callers may remove one barrier (every shrine of a scene ends the tutorial on its exit): it fades once.
void DestroyBlockedPath::DestroyMe() {
    if (m_going) return;
    m_going = true;
    gameObject().SetActive(true);
    if (!gameObject().activeInHierarchy()) {
        engine::Destroy(&gameObject());
        return;
    }
    if (!BlockedPathRenderer) BlockedPathRenderer = GetComponentInChildren<engine::Renderer>(true);
    StartRoutine(Fade());
}

engine::Routine DestroyBlockedPath::Fade() {
    float elapsed = 0;
    while (elapsed < TotalTime) {
        if (engine::Renderer* renderer = BlockedPathRenderer.get())
            renderer->material().SetFloat(kOpacity, StartValue + (EndValue - StartValue) * (elapsed / TotalTime));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (engine::Renderer* renderer = BlockedPathRenderer.get()) renderer->material().SetFloat(kOpacity, EndValue);
    engine::Destroy(&gameObject());
}
