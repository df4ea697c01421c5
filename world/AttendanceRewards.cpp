#include "world/AttendanceRewards.h"

void AttendanceRewards::Awake() { instance = this; }

void AttendanceRewards::EnableAttendancePanel() {
    for (const auto* list : {&VFXS, &SelectedGlows})
        for (const auto& day : *list)
            if (day) day->SetActive(false);
    if (AttendancePanel) AttendancePanel->SetActive(true);
}
