#include "runner/Layers.h"

#include "app/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Tap.h"
#include "runner/RunnerOptions.h"
#include "runner/Script.h"


namespace runner {

// ---- services ------------------------------------------------------------------------------------------------

bool IsServiceOption(std::string_view name) { return engine::IsServiceOption(name); }

std::optional<std::string> ApplyServiceOption(ServiceChoices& choices, std::string_view name, std::string_view value) {
    return engine::ApplyServiceOption(choices, name, value);
}

std::string_view ServiceOptionsHelp() { return engine::kServiceOptionsHelp; }

std::unique_ptr<engine::Services> MakeServices(const ServiceChoices& choices, engine::Engine& engine,
                                               std::function<void(const std::string&)> onCall) {
    auto services = engine::MakeServices(choices, engine.mainThread(), engine.clock());
    services->Recorder().SetListener(std::move(onCall));
    services->SetApplicationPause([&engine](bool paused) { engine.SetApplicationPaused(paused); });
    return services;
}

void InstallServices(engine::Services& services) { InstallGameServices(services); }

bool EngineAnalyticsSent(engine::Engine& engine, std::string_view name) {
    if (auto* log = engine.FindSystem<engine::AnalyticsLog>())
        for (const auto& event : log->events)
            if (event.name == name) return true;
    return false;
}

bool ServiceAnalyticsSent(engine::Services& services, std::string_view name) {
    for (const auto& event : services.Analytics().Events())
        if (event.name == name) return true;
    return false;
}

void DescribeServices(engine::Services& services, const std::function<void(const std::string&)>& line) {
    for (const auto& scheduled : services.Notifications().Schedule()) {
        const auto& n = scheduled.notification;
        std::string text = engine::Str("scheduled ", scheduled.id, " on ", scheduled.channelId, ": \"", n.title,
                                       "\" at ", n.fireTime.ToDateText());
        if (n.repeatIntervalSeconds) text += engine::Str(", every ", *n.repeatIntervalSeconds, " s");
        line(text);
    }
}

// ---- UI ------------------------------------------------------------------------------------------------------

TapPoll QueueTap(engine::GameObject& target) {
    std::shared_ptr<engine::TapOutcome> outcome = engine::QueueTapOn(target);
    return [outcome] {
        if (!outcome) return TapResult{true, false, "the tap could not be queued"};
        return TapResult{outcome->done, outcome->clicked, outcome->reason};
    };
}

std::optional<std::string> TextOf(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>()) return text->text;
    return std::nullopt;
}

// ---- input ---------------------------------------------------------------------------------------------------


std::optional<std::string> CheckKeyName(std::string_view key) {
    if (engine::KeyFromName(key)) return std::nullopt;
    return engine::Str("no key named ", ShortQuote(key), " (keys are named as Escape, Space, LeftShift, A, Alpha1, Mouse0)");
}

void PressButton(std::string_view button) { engine::Input::SetVirtualButton(button, true); }
void ReleaseButton(std::string_view button) { engine::Input::SetVirtualButton(button, false); }
void SetStick(float x, float y) { engine::Input::SetStick(x, y); }
void PressKey(std::string_view key) {
    if (auto code = engine::KeyFromName(key)) engine::Input::PressKey(*code);
}

// ---- device --------------------------------------------------------------------------------------------------

void ApplyDevice(const RunnerOptions& options) {
    engine::Device::SetSystemMemorySize(options.memoryMb);
    engine::Device::SetNativeScreenSize(options.screenWidth, options.screenHeight);
    engine::Device::State().debugBuild = options.debugBuild;
    engine::Device::SetInternetReachability(options.services.network ? engine::NetworkReachability::ViaLocalArea
                                                                     : engine::NetworkReachability::NotReachable);
}

bool QuitRequested() { return engine::Device::quitRequested(); }

}  // namespace runner
