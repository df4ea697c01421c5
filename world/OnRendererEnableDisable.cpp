/*
 * Polls the renderer each frame against two flags that remember the last event raised, so a change
 * undone between two updates goes unnoticed.
 */
#include "world/OnRendererEnableDisable.h"

#include "platform/effects/Effects.h"

void OnRendererEnableDisable::Start() { renderer = GetComponent<engine::Renderer>(); }

void OnRendererEnableDisable::Update() {
    const engine::Renderer* watched = renderer.get();
    if (!watched) return;
    if (watched->enabled()) {
        if (OnEnableInvoked) return;
        OnRendererEnabled.Raise();
        OnEnableInvoked = true;
        OnDisableInvoked = false;
    } else {
        // Both flags start false, so a renderer off at the start raises this event on the first
        // frame.
        if (OnDisableInvoked) return;
        OnRendererDisabled.Raise();
        OnDisableInvoked = true;
        OnEnableInvoked = false;
    }
}
