#include "runner/Layers.h"

#include "app/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Tap.h"
#include "platform/ui/UISystem.h"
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

namespace {

template <class Handler>
bool Handles(const engine::GameObject& object) {
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<const Handler*>(component.get())) return true;
    return false;
}

}  // namespace

// The press goes where a person's would: to the first object, from the topmost graphic under the point upwards,
// that handles a press or a click. The finger presses the target when that object is the target or holds it.
std::optional<std::string> AimPress(engine::GameObject& target, engine::Vector2& point) {
    using engine::Str;
    if (!target.activeInHierarchy()) return Str("object ", target.name(), " is inactive");
    const std::optional<engine::Rect> rect = engine::RectOnScreen(target);
    if (!rect) return Str("object ", target.name(), " has no rectangle on a canvas");
    point = rect->center();
    const engine::Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    if (!screen.Contains(point))
        return Str("object ", target.name(), " is off the screen (centre at (", point.x, ", ", point.y, "))");
    const std::optional<engine::UIHit> hit = engine::UISystem::Get().Raycast(point);
    if (!hit) return Str("nothing takes touches at (", point.x, ", ", point.y, ")");
    engine::GameObject* pressed = nullptr;
    for (engine::Transform* t = &hit->graphic->gameObject().transform(); t && !pressed; t = t->parent())
        if (Handles<engine::IPointerDownHandler>(t->gameObject()) || Handles<engine::IPointerClickHandler>(t->gameObject()))
            pressed = &t->gameObject();
    if (!pressed) return Str("swallowed by ", hit->graphic->name());
    if (pressed != &target && !target.transform().IsChildOf(pressed->transform()))
        return Str("the press went to ", pressed->name(), " on top");
    return std::nullopt;
}

int TouchDown(engine::Vector2 point) { return engine::Input::BeginTouch(point); }
void TouchMove(int finger, engine::Vector2 point) { engine::Input::MoveTouch(finger, point); }
void TouchUp(int finger) { engine::Input::EndTouch(finger); }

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
