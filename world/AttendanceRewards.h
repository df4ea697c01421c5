#pragma once

#include <vector>

#include "platform/core/Engine.h"

// The main menu's 15-day attendance calendar. So far only what a reminder tap needs: the instance and the
// opening of the panel; the claims, the timer and the due day's highlight come with the rest of the rewards.
class AttendanceRewards : public engine::Component {
    KIRUE_ENTRY_POINTS(AttendanceRewards, engine::Component)
public:
    static constexpr int kDays = 15;

    // Set by every such component at creation: the last one created wins.
    static inline engine::Ref<AttendanceRewards> instance;

    engine::Ref<engine::GameObject> AttendancePanel;
    std::vector<engine::Ref<engine::GameObject>> VFXS;           // one effect per day
    std::vector<engine::Ref<engine::GameObject>> SelectedGlows;  // one glow per day

    void Awake() override;

    void EnableAttendancePanel();
};

KIRUE_ENTRIES(AttendanceRewards, KIRUE_ENTRY(AttendanceRewards, EnableAttendancePanel))
