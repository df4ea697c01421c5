/*
 * Builds the on-screen debug controls, one function for the start scene and one for a level, each
 * returning before it creates anything when the device reports no debug build. Each puts its
 * controls on a canvas of its own, at the same sorting order, and ties them to components on the
 * objects it has just made.
 */
#include "scenes/DeveloperAids.h"

#include "app/developer/FPS.h"
#include "app/developer/SetLanguage.h"
#include "app/developer/TestingMode.h"
#include "app/developer/TriggerCapture.h"
#include "platform/device/Device.h"
#include "scenes/UiBuild.h"

void AddStartSceneDeveloperAids() {
    if (!engine::Device::isDebugBuild()) return;
    auto& canvas = ui_build::CanvasObject("ImmortalityCanvas", ui_build::kDeveloperAidsOrder);
    auto* immortality = canvas.AddComponent<SetLanguage>();
    auto* button = ui_build::AddButton("ImmortalityButton", canvas.transform(), {-880, 0}, {140, 90}, "IMMORTAL");
    button->onClick.Add(immortality, &SetLanguage::OnClickBtn);
}

void AddLevelDeveloperAids() {
    if (!engine::Device::isDebugBuild()) return;
    auto& canvas = ui_build::CanvasObject("DeveloperAidsCanvas", ui_build::kDeveloperAidsOrder);
    ui_build::AddButton("TestingModeButton", canvas.transform(), {-880, 120}, {140, 90}, "GRANT ALL")
        ->gameObject()
        .AddComponent<TestingMode>();

    auto& overlay = ui_build::RectObject("FPS", canvas.transform(), {0, 400}, {220, 50});
    auto* counter = ui_build::AddText(overlay, "FPS: ", 28);
    counter->raycastTarget = true;  // the overlay is its own button
    overlay.AddComponent<FPS>()->text = counter;
    auto* tap = overlay.AddComponent<engine::Button>();
    // The FPS component is looked up on the overlay here, so it has to be added before the tap is
    // wired.
    tap->onClick.Add(overlay.GetComponent<FPS>(), &FPS::DisplayFrames);

    auto& recorder = engine::Engine::Current().CreateGameObject("TriggerCapture", &canvas.transform());
    recorder.AddComponent<TriggerCapture>();
    recorder.SetActive(false);
}
