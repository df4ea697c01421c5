#pragma once

#include "platform/core/Engine.h"

// Its object starts hidden, whatever the scene shows.
class DisableOnAwake : public engine::Component {
public:
    void Awake() override { gameObject().SetActive(false); }
};
