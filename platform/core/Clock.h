#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/DateTime.h"

namespace engine {

// Where "now" comes from. The default follows the engine's unscaled time from a fixed start instant, so
// tests and the runner are deterministic; the system clock is a choice of the host.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    // Local offset from UTC in minutes.
    virtual int LocalOffsetMinutes() const = 0;
    DateTime Now() const;  // local time, kind Local
};

// Start instant plus the seconds the host reports (the engine's unscaled time, or set by a test).
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(DateTime startUtc, int localOffsetMinutes = 0);
    DateTime UtcNow() const override;
    int LocalOffsetMinutes() const override { return m_offset; }
    void SetElapsedSeconds(double seconds) { m_elapsed = seconds; }
    void Advance(double seconds) { m_elapsed += seconds; }
    void SetLocalOffsetMinutes(int minutes) { m_offset = minutes; }
    double ElapsedSeconds() const { return m_elapsed; }

private:
    DateTime m_start;
    double m_elapsed = 0;
    int m_offset = 0;
};

class SystemClock : public Clock {
public:
    DateTime UtcNow() const override;
    int LocalOffsetMinutes() const override;
};

}  // namespace engine
