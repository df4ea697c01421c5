#pragma once

#include <filesystem>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"

// The screenshot recorder: while active it writes a transparent screenshot of the main camera every 0.1 s, and
// one each time it is switched on, into "Screenshots" beside the save file.
class TriggerCapture : public engine::Component {
    KIRUE_ENTRY_POINTS(TriggerCapture, engine::Component)
public:
    static constexpr double kPeriod = 0.1;

    bool UseSimple = false;

    // "Screenshots/capture_2026-01-01_00-00-01-250.png": the local time to the millisecond.
    static std::string FileName(const engine::DateTime& localTime);
    // The save file's folder; the temporary folder while the settings are not kept in a file.
    static std::filesystem::path SaveFolder();

    void Capture();

    void OnEnable() override;
    void Start() override;
};

KIRUE_ENTRIES(TriggerCapture, KIRUE_ENTRY(TriggerCapture, Capture))
