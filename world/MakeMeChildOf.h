#pragma once

#include "platform/core/Engine.h"

// At its creation makes its object a child of `ParentObject`, keeping its place in the world, then goes.
class MakeMeChildOf : public engine::Component {
public:
    engine::Ref<engine::Transform> ParentObject;

    void Awake() override {
        transform().SetParent(ParentObject.get(), true);
        engine::Destroy(this);
    }
};
