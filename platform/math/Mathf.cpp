#include "platform/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The critically damped spring of Game Programming Gems 4 (ch. 1.10), with exp(-x) by its Pade form.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float clampedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    // Never overshoot: land on the target and stop. The velocity is set to 0 outright rather than by
    // dividing the (zero) distance left by deltaTime, which gives NaN for a paused frame.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

namespace {

// A fixed shuffle of 0..255, made by a seeded Fisher-Yates at compile time so the noise is the same on every
// build and platform.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = std::uint8_t(i);
    std::uint64_t state = 0x5EED'F00D'CAFE'0001ull;
    for (int i = 255; i > 0; --i) {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        int j = int(z % std::uint64_t(i + 1));
        std::uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    return p;
}

constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

int Hash(int xi, int yi) { return kPermutation[(kPermutation[xi & 255] + yi) & 255]; }

// One of eight gradients (the four axes and the four diagonals) dotted with the offset from the corner.
double Gradient(int hash, double dx, double dy) {
    switch (hash & 7) {
        case 0: return dx + dy;
        case 1: return -dx + dy;
        case 2: return dx - dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
    }
}

constexpr double kPerlinScale = 0.5;

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(double(x)), fy = std::floor(double(y));
    // The lattice repeats every 256 cells; reduce in double because a huge float does not fit any int.
    int xi = int(fx - 256.0 * std::floor(fx / 256.0)), yi = int(fy - 256.0 * std::floor(fy / 256.0));
    double dx = x - fx, dy = y - fy;
    double u = Fade(dx), v = Fade(dy);
    double n00 = Gradient(Hash(xi, yi), dx, dy);
    double n10 = Gradient(Hash(xi + 1, yi), dx - 1, dy);
    double n01 = Gradient(Hash(xi, yi + 1), dx, dy - 1);
    double n11 = Gradient(Hash(xi + 1, yi + 1), dx - 1, dy - 1);
    double nx0 = n00 + (n10 - n00) * u;
    double nx1 = n01 + (n11 - n01) * u;
    double n = nx0 + (nx1 - nx0) * v;
    // With these gradients the raw value lies within -1..1 (reached at cell centres); map it onto 0..1 and
    // clamp so rounding never leaves the contract's bounds.
    return Clamp01(float(0.5 + n * kPerlinScale));
}

}  // namespace engine::Mathf
