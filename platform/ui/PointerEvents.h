#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 pressPosition;
    Vector2 delta;          // since the last event of this pointer
    Ref<GameObject> pointerPress;  // the object that took the press
};

// Components implement these beside Component; the UI layer finds them on the objects a pointer reaches.
// The press goes to the first object, from the one under the pointer upwards, that handles a press or a
// click; release and click go to that same object, the click only when the pointer is released over it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Drags go to the first object from the one under the press upwards that handles them.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

}  // namespace engine
