/*
 * Keeps the device and screen settings in one DeviceState per engine, which Device and Screen both
 * reach through Device::State(). Most setters just store a value; sizes are checked first, and a
 * bad one leaves the state as it was. Opened links are recorded and logged, while quit and pause
 * are handed on to the engine.
 */
#include "platform/device/Device.h"

#include <algorithm>

namespace engine {

namespace {
// The screen size is read for every rectangle; this spares the look-up of the system by type each time. It only
// ever points at a live state, and only answers for the engine that state belongs to.
DeviceState* g_lastState = nullptr;
}  // namespace

// With no current engine m_engine stays null, and the shortcut in State() then never matches this
// state.
DeviceState::DeviceState() : m_engine(Engine::CurrentOrNull()) { g_lastState = this; }

DeviceState::~DeviceState() {
    // A newer state, or a look-up for another engine, may have taken the pointer over; that one
    // must stay.
    if (g_lastState == this) g_lastState = nullptr;
}

DeviceState& Device::State() {
    Engine& engine = Engine::Current();
    if (g_lastState && g_lastState->m_engine == &engine) return *g_lastState;
    DeviceState& state = engine.System<DeviceState>();
    // Needed when the system already existed: its constructor does not run again, so the shortcut
    // would still point at the other engine's state or at nothing.
    g_lastState = &state;
    return state;
}

int Device::systemMemorySize() { return State().systemMemoryMB; }
void Device::SetSystemMemorySize(int megabytes) { State().systemMemoryMB = megabytes; }

void Device::SetNativeScreenSize(int width, int height) {
    // One bad side rejects both: 0 x 1080 changes neither width nor height.
    if (width <= 0 || height <= 0) {
        Log::Warning("Device: screen size ", width, " x ", height, " is not a size; kept ", State().native.width,
                     " x ", State().native.height);
        return;
    }
    auto& s = State();
    s.native.width = width;
    s.native.height = height;
    // A new panel size also drops an earlier SetResolution, since the game renders at the panel's
    // size until told otherwise.
    s.current = s.native;
}

const std::string& Device::platformName() { return State().platformName; }
const std::string& Device::appVersion() { return State().appVersion; }
bool Device::isDebugBuild() { return State().debugBuild; }
NetworkReachability Device::internetReachability() { return State().reachability; }
void Device::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

int Device::targetFrameRate() { return State().targetFrameRate; }
void Device::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

ShadowQuality Device::shadows() { return State().shadows; }
void Device::SetShadows(ShadowQuality quality) { State().shadows = quality; }
int Device::textureMipmapLimit() { return State().textureMipmapLimit; }
void Device::SetTextureMipmapLimit(int limit) { State().textureMipmapLimit = std::max(0, limit); }

void Device::OpenURL(std::string_view url) {
    State().openedUrls.emplace_back(url);
    Log::Info("Open link (not launched): ", url);
}
const std::vector<std::string>& Device::openedUrls() { return State().openedUrls; }

void Device::Quit() {
    auto& s = State();
    if (s.quitRequested) return;
    // Set before the engine is told, so a Quit called again from inside that call returns at once.
    s.quitRequested = true;
    Engine::Current().Quit();
}
bool Device::quitRequested() { return State().quitRequested; }

void Device::SetApplicationPaused(bool paused) { Engine::Current().SetApplicationPaused(paused); }

int Screen::width() { return Device::State().current.width; }
int Screen::height() { return Device::State().current.height; }
bool Screen::fullScreen() { return Device::State().fullScreen; }
Resolution Screen::currentResolution() { return Device::State().current; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    auto& s = Device::State();
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen.SetResolution: ", width, " x ", height, " is not a resolution; kept ", s.current.width,
                     " x ", s.current.height);
        return;
    }
    // The panel's own size in native and the refresh rate are left alone.
    s.current.width = width;
    s.current.height = height;
    s.fullScreen = fullScreen;
}

}  // namespace engine
