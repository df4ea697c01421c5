#pragma once

#include "platform/core/Engine.h"

// At its creation makes its object a child of `Parent`, keeping its place in the world, then goes.
class SetParent : public engine::Component {
public:
    engine::Ref<engine::Transform> Parent;

    void Awake() override {
        transform().SetParent(Parent.get(), true);
        engine::Destroy(this);
    }
};
