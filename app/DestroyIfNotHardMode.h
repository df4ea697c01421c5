#pragma once

#include "platform/core/Engine.h"

// Things that exist only on Hard: outside it the object takes itself out of the scene at creation.
class DestroyIfNotHardMode : public engine::Component {
public:
    void Awake() override;
};
