#pragma once

// The runner's contact points with the engine layers that drive and observe the game: UI taps and texts,
// input, the device and the outside services. The rest of the runner reaches those layers only through the
// functions here.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/services/ServiceOptions.h"

namespace engine {
class Engine;
class GameObject;
class Services;
}  // namespace engine

namespace runner {

struct RunnerOptions;

using ServiceChoices = engine::ServiceOptions;

// The service options (--network, ...): whether `name` is one, and applying its value (an error text on a bad
// value).
bool IsServiceOption(std::string_view name);
std::optional<std::string> ApplyServiceOption(ServiceChoices& choices, std::string_view name, std::string_view value);
std::string_view ServiceOptionsHelp();

// ---- UI ----------------------------------------------------------------------------------------------------
struct TapResult {
    bool done = false;
    bool clicked = false;
    std::string reason;  // why the tap did not reach the button
};
using TapPoll = std::function<TapResult()>;

// Queues a tap at the centre of the target's rectangle, routed in the next frame; the poll reads the outcome.
TapPoll QueueTap(engine::GameObject& target);

// A finger on the object: it touches down at the centre of the object's rectangle. The point, or why no finger
// could press the object there (inactive, off any canvas or off the screen, or the press would be swallowed by
// what lies on top, as a tap's would).
std::optional<std::string> AimPress(engine::GameObject& target, engine::Vector2& point);
// One finger's touch, as the input layer takes it: routed in the next frame as a press, drags and a release.
int TouchDown(engine::Vector2 point);
void TouchMove(int finger, engine::Vector2 point);
void TouchUp(int finger);

// The string of the object's text component; none when it has no text component.
std::optional<std::string> TextOf(const engine::GameObject& object);

// ---- input -------------------------------------------------------------------------------------------------
// An error text for a key name the input layer does not know.
std::optional<std::string> CheckKeyName(std::string_view key);
void PressButton(std::string_view button);
void ReleaseButton(std::string_view button);
void SetStick(float x, float y);
// Down for the next frame only; that frame is not run here.
void PressKey(std::string_view key);

// ---- device and services -----------------------------------------------------------------------------------
// Installs what the options say about the device (memory, screen) into the current engine, before the first
// scene is built.
void ApplyDevice(const RunnerOptions& options);
// Whether the game asked the app to close; the run stops there.
bool QuitRequested();

// The outside services of a run, wired to the engine's queue, clock and pause handling, with every call
// recorded to `onCall` ("ads: rewarded load").
std::unique_ptr<engine::Services> MakeServices(const ServiceChoices& choices, engine::Engine& engine,
                                               std::function<void(const std::string&)> onCall);
// Makes the hub the one the game's code reaches, on the current engine.
void InstallServices(engine::Services& services);
// Whether an analytics event of that name went to the engine's analytics, or to the analytics service.
bool EngineAnalyticsSent(engine::Engine& engine, std::string_view name);
bool ServiceAnalyticsSent(engine::Services& services, std::string_view name);
// What the services hold at the end of a run that a person wants to see (the notification schedule).
void DescribeServices(engine::Services& services, const std::function<void(const std::string&)>& line);

}  // namespace runner
