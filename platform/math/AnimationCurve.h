#pragma once

#include <vector>

namespace engine {

// A curve of keys with tangents (cubic Hermite between neighbours), held flat before the first key and after
// the last; scene data for strengths over a progress, such as a camera shake's.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // Keys in time order.
    explicit AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {}

    // From (timeStart, valueStart) to (timeEnd, valueEnd) with flat tangents: slow at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
    }

    const std::vector<Key>& keys() const { return m_keys; }

    // 0 for a curve without keys.
    float Evaluate(float time) const {
        if (m_keys.empty()) return 0;
        if (time <= m_keys.front().time) return m_keys.front().value;
        if (time >= m_keys.back().time) return m_keys.back().value;
        std::size_t i = 1;
        while (m_keys[i].time < time) ++i;
        const Key& a = m_keys[i - 1];
        const Key& b = m_keys[i];
        const float span = b.time - a.time;
        if (span <= 0) return b.value;
        const float t = (time - a.time) / span;
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
               (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
    }

private:
    std::vector<Key> m_keys;
};

}  // namespace engine
