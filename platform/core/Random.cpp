#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E37'79B9'7F4A'7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random& Random::Default() {
    static Random instance;
    return instance;
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t sm = seed;
    std::uint64_t a = SplitMix64(sm), b = SplitMix64(sm);
    m_state[0] = std::uint32_t(a);
    m_state[1] = std::uint32_t(a >> 32);
    m_state[2] = std::uint32_t(b);
    m_state[3] = std::uint32_t(b >> 32);
    // The all-zero state is the one xoshiro cannot leave.
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 1;
}

void Random::Script(std::vector<float> values) {
    m_script = std::move(values);
    m_scriptNext = 0;
}

std::uint32_t Random::NextBits() {
    // xoshiro128** (Blackman and Vigna).
    std::uint32_t* s = m_state;
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::TakeScripted() {
    float v = m_script[m_scriptNext++];
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN fails the test and reads as 0
}

float Random::Value() {
    if (Scripted()) return TakeScripted();
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return float(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float t = Value();
    // The ends are returned as given: min + (max - min) * 1 may round past max.
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return max;
    float r = min + (max - min) * t;
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint32_t span = std::uint32_t(std::int64_t(maxExclusive) - min);
    if (Scripted()) {
        double v = TakeScripted();
        std::int64_t k = std::min<std::int64_t>(std::int64_t(std::floor(v * span)), span - 1);
        return int(min + k);
    }
    // Lemire's multiply-and-reject: unbiased for every span, usually without a second draw.
    std::uint64_t m = std::uint64_t(NextBits()) * span;
    std::uint32_t low = std::uint32_t(m);
    if (low < span) {
        std::uint32_t threshold = std::uint32_t(-span) % span;
        while (low < threshold) {
            m = std::uint64_t(NextBits()) * span;
            low = std::uint32_t(m);
        }
    }
    return int(min + std::int64_t(m >> 32));
}

Vector3 Random::OnUnitSphere() {
    // Archimedes: z uniform in -1..1 with a uniform azimuth is uniform on the sphere.
    double z = Range(-1.0f, 1.0f);
    double phi = Value() * kTwoPi;
    double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {float(r * std::cos(phi)), float(r * std::sin(phi)), float(z)};
}

Vector3 Random::InsideUnitSphere() {
    Vector3 direction = OnUnitSphere();
    return direction * float(std::cbrt(double(Value())));
}

Quaternion Random::Rotation() {
    // Shoemake's uniform unit quaternion from three uniform values.
    double u1 = Value(), u2 = Value(), u3 = Value();
    double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion{float(a * std::sin(kTwoPi * u2)), float(a * std::cos(kTwoPi * u2)),
                      float(b * std::sin(kTwoPi * u3)), float(b * std::cos(kTwoPi * u3))}
        .Normalized();
}

}  // namespace engine
