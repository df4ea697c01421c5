#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Image;
}

// The flash of a HUD glow: it starts at 0.8 alpha and fades to nothing over 0.3 s, in real time (the buttons'
// glows, which fade as quickly in the pause menu) or in scaled time (the mana bar's).
namespace glow_fade {

inline constexpr float kStartAlpha = 0.8f;
inline constexpr float kFadeSeconds = 0.3f;

// Step routine, awaited by its owner's: sets the start alpha and lowers it every frame until it would drop below
// 0, leaving the glow shown at its last alpha; it ends at once when the glow goes.
engine::Routine FadeOut(engine::Ref<engine::Image> glow, bool realTime);

}  // namespace glow_fade
