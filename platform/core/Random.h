#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// One seedable source of randomness (xoshiro128**, seeded through splitmix64), so a seed gives the same
// sequence on every platform and build. Not thread-safe: the main thread owns it.
//
// A test can script the values in [0, 1] that come out next: Value() returns them in order, and the ranges,
// directions and rotations are derived from them as documented below; once the script is used up the
// generator carries on.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    // The process-wide source the engine seeds at boot; game code draws from it.
    static Random& Default();

    // Restarts the generator's sequence; a pending script stays pending.
    void Seed(std::uint64_t seed);
    // Replaces any pending script. Values are clamped to [0, 1] (NaN reads as 0).
    void Script(std::vector<float> values);
    std::size_t ScriptedLeft() const { return m_script.size() - m_scriptNext; }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between min and max, both included (either order). Scripted: min + (max - min) * value.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when maxExclusive <= min. Scripted: min + floor(value * span),
    // so a scripted 1 gives maxExclusive - 1.
    int Range(int min, int maxExclusive);

    // Uniform on the sphere's surface: draws z = Range(-1, 1), then the azimuth Value() * 360 degrees.
    Vector3 OnUnitSphere();
    // Uniform in the ball: OnUnitSphere() scaled by the cube root of one more Value().
    Vector3 InsideUnitSphere();
    // Uniform over all rotations (three Value() draws).
    Quaternion Rotation();

private:
    std::uint32_t NextBits();
    bool Scripted() const { return m_scriptNext < m_script.size(); }
    float TakeScripted();

    std::uint32_t m_state[4] = {};
    std::vector<float> m_script;
    std::size_t m_scriptNext = 0;
};

}  // namespace engine
