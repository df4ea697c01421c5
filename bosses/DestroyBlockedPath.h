#pragma once

#include "platform/core/Engine.h"

// A path barrier: its material's "_Opacity" fades in over `totalTime` seconds each time it is shown, and fades
// out before it is hidden (`DisableMe`) or removed (`DestroyMe`). The arena raises and lowers its barriers with
// it; tutorial, shrine, smithy and dialogue code remove single barriers with it.
class DestroyBlockedPath : public engine::Component {
    KIRUE_ENTRY_POINTS(DestroyBlockedPath, engine::Component)
public:
    static constexpr std::string_view kOpacity = "_Opacity";

    float startTime = 1;  // the full opacity
    float endTime = 0;    // the faded opacity
    int totalTime = 2;    // seconds of a fade
    float resultTime = 0;

    void DisableMe();
    void DestroyMe();

    void OnEnable() override;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut(bool destroy);
    void SetOpacity(float opacity);
    void Leave(bool destroy);
};

KIRUE_ENTRIES(DestroyBlockedPath, KIRUE_ENTRY(DestroyBlockedPath, DisableMe), KIRUE_ENTRY(DestroyBlockedPath, DestroyMe))
