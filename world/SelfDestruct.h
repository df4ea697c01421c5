#pragma once

#include "platform/core/Engine.h"

// Removes its object `selfdestruct_in` seconds after its start; 0 keeps it.
class SelfDestruct : public engine::Component {
public:
    float selfdestruct_in = 4;

    void Start() override {
        if (selfdestruct_in != 0) engine::Destroy(&gameObject(), selfdestruct_in);
    }
};
