#include "runner/Layers.h"

#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "runner/RunnerOptions.h"

#if __has_include("platform/ui/Tap.h")
#include "platform/ui/Tap.h"
#define KIRUE_RUNNER_HAS_TAP 1
#else
#define KIRUE_RUNNER_HAS_TAP 0
#endif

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

#if KIRUE_RUNNER_HAS_TAP
std::optional<std::string> TapUnavailable() { return std::nullopt; }

TapPoll QueueTap(engine::GameObject& target) {
    std::shared_ptr<engine::TapOutcome> outcome = engine::QueueTapOn(target);
    return [outcome] {
        if (!outcome) return TapResult{true, false, "the tap could not be queued"};
        return TapResult{outcome->done, outcome->clicked, outcome->reason};
    };
}
#else
std::optional<std::string> TapUnavailable() { return "this build has no UI layer to route taps"; }

TapPoll QueueTap(engine::GameObject&) {
    return [] { return TapResult{true, false, "this build has no UI layer to route taps"}; };
}
#endif

std::optional<std::string> TextUnavailable() { return "this build has no UI text component"; }

std::optional<std::string> TextOf(const engine::GameObject&) { return std::nullopt; }

// ---- input ---------------------------------------------------------------------------------------------------

std::optional<std::string> InputUnavailable() { return "this build has no input layer"; }
std::optional<std::string> CheckKeyName(std::string_view) { return std::nullopt; }
void PressButton(std::string_view) {}
void ReleaseButton(std::string_view) {}
void SetStick(float, float) {}
void PressKey(std::string_view) {}

// ---- device --------------------------------------------------------------------------------------------------

// The device layer is not in this build yet: memory and screen are parsed and kept in the options.
void ApplyDevice(const RunnerOptions&) {}

}  // namespace runner
