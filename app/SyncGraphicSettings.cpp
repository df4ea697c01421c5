/*
 * Reads the stored graphics settings and hands them to the device, screen and camera. Start writes
 * first-run defaults if the marker key is absent, then sets shadows, resolution and frame rate
 * from storage. The bloom follows in a delayed SetBloom call, which also schedules the removal of
 * the object. Defaults have to be written first, because the steps after them read the same keys.
 */
#include "app/SyncGraphicSettings.h"

#include "app/DisableOnLowEndDevices.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/store/Prefs.h"

using engine::Prefs;
using engine::Screen;

// Scales the current size, not the device size, so a second call shrinks again: 1920 wide becomes
// 1536, then 1228.
void SyncGraphicSettings::ApplyLowResolution() {
    Screen::SetResolution(int(kLowResolutionFactor * Screen::width()), int(kLowResolutionFactor * Screen::height()),
                          true);
    PauseMenuOptionsPanelScript::ResolutionIsNormal = false;
}

void SyncGraphicSettings::FirstRunDefaults() {
    engine::Prefs::Batch batch;
    Prefs::SetInt(kFPS, kDefaultFPS);
    Prefs::SetInt(kBloom, 0);
    // The device size has to be recorded before the reduction below, since Start compares the
    // screen width with it to tell whether the reduction is still due.
    if (!Prefs::HasKey(kDefaultDeviceResolutionWidth)) {
        Prefs::SetInt(kDefaultDeviceResolutionWidth, Screen::width());
        Prefs::SetInt(kDefaultDeviceResolutionHeight, Screen::height());
    }
    ApplyLowResolution();
    Prefs::SetInt(kLowResolution, 1);
    Prefs::SetInt(kGraphicsSettingFirstTime, 1);
    const bool lowEnd = DisableOnLowEndDevices::isLowEndDevice;
    Prefs::SetInt(kShadows, lowEnd ? 0 : 1);
    engine::Device::SetTextureMipmapLimit(lowEnd ? 1 : 0);  // half-size textures on a low-end device
}

// A missing key, a value of another type and a number of 0 or less all fall back to kDefaultFPS.
int SyncGraphicSettings::StoredFPS() {
    auto stored = Prefs::Get(kFPS);
    const int* fps = stored ? std::get_if<int>(&*stored) : nullptr;
    if (fps && *fps > 0) return *fps;
    engine::Log::Warning("SyncGraphicSettings: stored \"", kFPS, "\" ", stored ? engine::ToText(*stored) : "missing",
                         " is not a frame rate; ", kDefaultFPS, " is used");
    return kDefaultFPS;
}

void SyncGraphicSettings::Start() {
    if (!Prefs::HasKey(kGraphicsSettingFirstTime)) FirstRunDefaults();

    if (Prefs::GetInt(kShadows) != 1) {
        for (auto& light : Lights)
            if (light) light->SetActive(false);
        engine::Device::SetShadows(engine::ShadowQuality::Disable);
    } else {
        engine::Device::SetShadows(engine::ShadowQuality::HardOnly);
    }

    // Reduced once only: a resolution already below the stored default stays as it is.
    if (Prefs::GetInt(kLowResolution) == 1 && Screen::width() == Prefs::GetInt(kDefaultDeviceResolutionWidth))
        ApplyLowResolution();

    engine::Device::SetTargetFrameRate(StoredFPS());

    // The call is made by name, so the string must match the entry registered in the header.
    Invoke("SetBloom", kBloomDelay);
}

void SyncGraphicSettings::SetBloom() {
    // The camera is made by the scene set-up, so it is looked up only now.
    engine::Camera* camera = engine::Camera::main();
    PostProcess = camera ? camera->GetComponent<engine::PostProcessLayer>() : nullptr;
    if (PostProcess)
        PostProcess->SetEnabled(Prefs::GetInt(kBloom) == 1);
    else
        engine::Log::Warning("PostProcess is missing.");
    engine::Destroy(&gameObject(), kRemoveAfterBloom);
}
