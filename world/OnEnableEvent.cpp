/*
 * Raises the event directly unless Delay is positive, which starts a real-time timer.
 */
#include "world/OnEnableEvent.h"

void OnEnableEvent::OnEnable() {
    if (Delay <= 0) {
        OnEnableGameobject.Raise();
        return;
    }
    InvokeRealtime(Delay, [this] { OnEnableGameobject.Raise(); });
}
