#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class Footsteps;
class Image;
class MeleeInput;
class Motor;
}  // namespace engine

// The feel of a sprint, around the controller's own sprint: the "Sprint" camera, run-start and run-stop
// animations, sprint effects and footstep sounds, and the sprint button's short hold-to-fill image. It never
// starts or stops the sprint itself.
class AutoSprint : public engine::Component {
    KIRUE_ENTRY_POINTS(AutoSprint, engine::Component)
public:
    // A sprint this long plays the run-stop animation when it ends.
    static constexpr float kRunStopAfter = 2;
    static constexpr float kRunStartCrossFade = 0.25f;
    // The hold image fills over this many seconds (to 1.1 of full, so full comes a little sooner).
    static constexpr float kFillSeconds = 0.3f;
    static constexpr float kFillOvershoot = 1.1f;

    engine::Template SprintingEffects;
    std::string SprintingAudioSurface = "Sprint";
    std::string DefaultAudioSurface;
    engine::Ref<engine::Image> buttonHoldDownTimeImage;
    float sprintStartedTime = 0;
    bool playSprintStopAnimation = false;

    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Footsteps> footsteps;

    void OnStartSprinting();
    void OnFinishSprinting();
    void OnEnterLadder();
    void DelayedStart();

    void Start() override;
    void Update() override;

private:
    engine::Routine FillHoldImage();
    void ResetHoldImage();
    bool CameraIn(std::string_view state) const;

    engine::Routine m_fill;
};

KIRUE_ENTRIES(AutoSprint, KIRUE_ENTRY(AutoSprint, OnStartSprinting), KIRUE_ENTRY(AutoSprint, OnFinishSprinting),
              KIRUE_ENTRY(AutoSprint, OnEnterLadder), KIRUE_ENTRY(AutoSprint, DelayedStart))
