#pragma once

#include "platform/core/Engine.h"

// Forwards its own button's click as an event without arguments.
class ButtonOnClickEvent : public engine::Component {
public:
    engine::Event<> OnClick;

    void Start() override;

private:
    void Clicked() { OnClick.Raise(); }
};
