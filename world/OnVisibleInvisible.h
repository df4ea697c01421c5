#pragma once

#include "platform/core/Engine.h"

// Relays its renderer's visibility as two scene events: seen by some camera, and seen by none.
class OnVisibleInvisible : public engine::Component {
public:
    engine::Event<> OnVisible;
    engine::Event<> OnInvisible;

    void OnBecameVisible() override { OnVisible.Raise(); }
    void OnBecameInvisible() override { OnInvisible.Raise(); }
};
