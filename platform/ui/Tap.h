#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class GameObject;

// Where a queued tap went; filled when the tap is routed (step 5 of the next frame), done from then on.
struct TapOutcome {
    bool done = false;
    // For a tap aimed at an object: its click reached a click handler (a button, a toggle, ...) on that object or
    // one the object is inside. For a tap at a point: any click handler took it.
    bool clicked = false;
    // What the tap reached, or what swallowed it.
    std::string reason;
};

// A tap at a screen point (pixels from the bottom left), routed as a person's would be.
std::shared_ptr<TapOutcome> QueueTap(Vector2 screenPoint);
// A tap at the centre of the object's rectangle, wherever that is when the tap is routed.
std::shared_ptr<TapOutcome> QueueTapOn(GameObject& target);

}  // namespace engine
