#pragma once

#include <cstdint>

namespace engine {

// The clocks of the running engine. Scaled time stands still at time scale 0; unscaled time follows the
// frames; real time since start-up also runs while the application is in the background.
class Time {
public:
    static float deltaTime();           // fixedDeltaTime inside a physics step
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
