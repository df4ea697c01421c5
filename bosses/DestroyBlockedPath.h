#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Renderer;
}

// A barrier across a path (the way on out of the tutorial's levels, an arena's exit). Removing it shows it first,
// fades its material's opacity out and then destroys it; a barrier whose block is hidden goes at once.
class DestroyBlockedPath : public engine::Component {
    KIRUE_ENTRY_POINTS(DestroyBlockedPath, engine::Component)
public:
    static constexpr std::string_view kOpacity = "_Opacity";

    engine::Ref<engine::Renderer> BlockedPathRenderer;
    float StartValue = 1;
    float EndValue = 0;
    float TotalTime = 2;

    void DestroyMe();

private:
    engine::Routine Fade();

    bool m_going = false;
};

KIRUE_ENTRIES(DestroyBlockedPath, KIRUE_ENTRY(DestroyBlockedPath, DestroyMe))
