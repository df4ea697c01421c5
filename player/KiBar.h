#pragma once

#include <string_view>

#include "platform/core/Engine.h"

// The Ki bar of the gameplay HUD. Its refill by the wall clock, its texts and its animation come with the HUD;
// what exists here is what a gain from the world needs: the instance, the maximum and the stored gain.
class KiBar : public engine::Component {
public:
    static constexpr std::string_view kKi = "Ki";

    int MaxValue = 100;
    int EachIncrementValue = 20;

    static inline engine::Ref<KiBar> instance;

    // Adds Ki up to the maximum and stores it; nothing when the bar is full.
    void IncreaseKi(int amount, bool smoothIncrease);

    void Awake() override;
};

