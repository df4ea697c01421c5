/*
 * Turns counted sprinting steps into a routine that moves and turns the main camera frame by
 * frame. PlayShake counts a step, enables the component and restarts Shake. Enabling runs
 * OnEnable, which gives canUpdate to this instance and takes it from the others, so their loops
 * end. Shake disables the component again when it finishes.
 */
#include "player/SprintingCameraShake.h"

#include <cmath>

#include "platform/controller/Motor.h"
#include "platform/core/Random.h"
#include "platform/effects/Camera.h"
#include "platform/math/Mathf.h"

using engine::Vector3;

namespace {
constexpr float kNoiseStartRange = 1000;
constexpr float kNoiseOffset = 1000;
// The rotation counts as the shake's own while this close to it; anything else moved the camera meanwhile.
constexpr float kSameRotation = 0.999999f;
}  // namespace

void SprintingCameraShake::Start() {
    SetEnabled(false);
    tpController = GetComponent<engine::Motor>();
}

void SprintingCameraShake::OnEnable() {
    isPlaying = true;
    for (SprintingCameraShake* shake : engine::Engine::Current().FindObjectsOfType<SprintingCameraShake>())
        shake->canUpdate = shake == this;
}

void SprintingCameraShake::Update() {
    // OnEnable raises isPlaying, so PlayShake runs from here once after an enabling, not on every
    // frame.
    if (!isPlaying || !IsEnabled) return;
    isPlaying = false;
    PlayShake();
}

void SprintingCameraShake::PlayShake() {
    const engine::Motor* motor = tpController.get();
    // Steps without sprinting are not counted, but they do not reset the count either.
    if (DontShake || !motor || !motor->isSprinting) return;
    ++FootStepCounter;
    if (FootStepCounter < PlayShakeAfterSteps) return;
    // Enabling comes before the routine: Shake's loop ends at once unless OnEnable has set
    // canUpdate.
    SetEnabled(true);
    StopRoutine(m_shake);
    m_shake = StartRoutine(Shake());
}

engine::Routine SprintingCameraShake::Shake() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        SetEnabled(false);
        co_return;
    }
    engine::Ref<engine::Transform> camera = &main->transform();
    float elapsed = 0;
    Vector3 base = camera->rotation().ToEulerAngles();
    const Vector3 toPlayer = transform().position() - camera->position();
    const Vector3 direction = toPlayer.Normalized();
    float time = 0;
    const float randomStart = engine::Random::Default().Range(-kNoiseStartRange, kNoiseStartRange);
    // Taken once, from the starting distance: with DistanceForce 100, a camera 25 units away keeps
    // 0.75 of the strength, and one 100 or more away gets none.
    const float damper = 1 - engine::Mathf::Clamp01(toPlayer.Magnitude() / DistanceForce);
    Vector3 offset;

    // A Duration of 0 never enters the loop, so progress is never a division by zero.
    while (elapsed < Duration && canUpdate && camera) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float progress = elapsed / Duration;
        const float strength = ShakeCurve.Evaluate(progress) * damper;
        // Time advances in proportion to strength, so the oscillation slows as the curve falls.
        time += strength * dt;
        const float wave = std::sin(time * Speed);
        camera->SetPosition(camera->position() + direction * (-0.5f * Magnitude * strength * wave * dt));

        const float n = randomStart + progress * Speed / 10;
        const float a = engine::Mathf::PerlinNoise(n, 0);
        const float b = engine::Mathf::PerlinNoise(n + kNoiseOffset, n + kNoiseOffset);
        const float c = engine::Mathf::PerlinNoise(0, n);
        // The camera was turned by something else since the last frame: shake around where it points now.
        if (engine::Quaternion::Dot(camera->rotation(), engine::Quaternion::Euler(base + offset)) <= kSameRotation)
            base = camera->rotation().ToEulerAngles();
        const float k = Magnitude * strength * wave * RotationDamper;
        offset = {(2 * b - 1 + 0.5f) * k, (2 * a - 1 + 0.3f) * k, (2 * c - 1 + 0.3f) * k};
        if (OnlyShakeInXaxis) offset = {0, offset.y, 0};
        camera->SetRotation(engine::Quaternion::Euler(base + offset));
        co_await engine::NextFrame();
    }
    SetEnabled(false);
}
