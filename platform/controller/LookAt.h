#pragma once

#include "platform/core/Component.h"

namespace engine {

// The controller's look-at utility: each late frame its object turns toward its target by a spherical blend of
// frame time x `smoothing` (a large smoothing keeps it aimed at once). Cutscene cameras use it.
class LookAt : public Component {
public:
    Ref<Transform> target;
    float smoothing = 10;

    void LateUpdate() override;
};

}  // namespace engine
