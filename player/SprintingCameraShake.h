#pragma once

#include "platform/core/Engine.h"
#include "platform/math/AnimationCurve.h"

namespace engine {
class Motor;
}

// Shakes the main camera after a run of sprinting footsteps. It is switched off between shakes; each sprinting
// footstep from the fifth on starts the shake over, and only the most recently switched-on shake may move the
// camera.
class SprintingCameraShake : public engine::Component {
    KIRUE_ENTRY_POINTS(SprintingCameraShake, engine::Component)
public:
    engine::AnimationCurve ShakeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    int PlayShakeAfterSteps = 5;
    float Duration = 2;
    float Speed = 22;
    float Magnitude = 1;
    float DistanceForce = 100;
    float RotationDamper = 2;
    bool IsEnabled = true;
    bool OnlyShakeInXaxis = false;
    int FootStepCounter = 0;
    // Set by walk-only mode: no shake.
    bool DontShake = false;
    bool isPlaying = false;
    bool canUpdate = false;

    engine::Ref<engine::Motor> tpController;

    // One sprinting footstep.
    void PlayShake();
    void ResetFootStepCounter() { FootStepCounter = 0; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Shake();
    engine::Routine m_shake;
};

KIRUE_ENTRIES(SprintingCameraShake, KIRUE_ENTRY(SprintingCameraShake, PlayShake),
              KIRUE_ENTRY(SprintingCameraShake, ResetFootStepCounter))
