#pragma once

#include "platform/core/Component.h"

namespace engine {

// Head tracking of a character: the head follows the camera's direction while `followCamera` is set (a cutscene
// switches it off) or looks at a target. Only the state is kept; no bone is turned.
class HeadTrack : public Component {
public:
    bool followCamera = true;
    Ref<Transform> lookTarget;
};

}  // namespace engine
