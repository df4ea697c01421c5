#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"

// Applies the stored graphics settings at every scene start and writes their first-run defaults.
class SyncGraphicSettings : public engine::Component {
    KIRUE_ENTRY_POINTS(SyncGraphicSettings, engine::Component)

public:
    static constexpr std::string_view kGraphicsSettingFirstTime = "GraphicsSettingFirstTime";
    static constexpr std::string_view kFPS = "FPS";
    static constexpr std::string_view kBloom = "Bloom";
    static constexpr std::string_view kLowResolution = "LowResolution";
    static constexpr std::string_view kShadows = "Shadows";
    static constexpr std::string_view kDefaultDeviceResolutionWidth = "DefaultDeviceResolutionWidth";
    static constexpr std::string_view kDefaultDeviceResolutionHeight = "DefaultDeviceResolutionHeight";

    static constexpr int kDefaultFPS = 30;
    static constexpr double kLowResolutionFactor = 0.8;
    static constexpr double kBloomDelay = 0.25;
    static constexpr double kRemoveAfterBloom = 1;

    // Switched off when shadows are off.
    std::vector<engine::Ref<engine::GameObject>> Lights;
    // The bloom: the post-processing layer of the main camera, taken when the bloom is set.
    engine::Ref<engine::PostProcessLayer> PostProcess;

    void Start() override;
    void SetBloom();

    // 80 % of the current screen size, full screen.
    static void ApplyLowResolution();

private:
    void FirstRunDefaults();
    static int StoredFPS();
};

KIRUE_ENTRIES(SyncGraphicSettings, KIRUE_ENTRY(SyncGraphicSettings, SetBloom))
