#pragma once

#include "platform/core/Engine.h"

// The countdown to the next Ki refill. It lives on an object of its own that survives scene changes, so that
// the count goes on from scene to scene; it runs on real (unscaled) frame time, also while the game stands still.
class KiRemainingFillCount : public engine::Component {
public:
    static constexpr const char* kObjectName = "KiRemainingFillCountObject";

    // Seconds to the next refill step; the Ki bar refills when it reaches 0. Counted in double precision: a
    // float loses about a second over the ten minutes of frames it counts down.
    static inline double secondsLeft = 0;
    static inline bool StartCountDownTimer = false;
    // Set on the countdown's first frame: one countdown per run.
    static inline bool KiRemainingFillCountObjectExists = false;

    void Awake() override;
    void Start() override;
    void Update() override;
};
