#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/WebClient.h"

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

// What the phone reports and what the game asked of it. Nothing here reaches a real device: links are
// recorded, a quit is a request the host reads.
class DeviceState final : public EngineSystem {
public:
    DeviceState();
    ~DeviceState() override;
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;

    int systemMemoryMB = 4096;
    std::string platformName = "Android";
    std::string appVersion = "1.0";
    bool debugBuild = false;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    int targetFrameRate = -1;  // -1: the platform's default
    ShadowQuality shadows = ShadowQuality::All;
    int textureMipmapLimit = 0;

    // The panel's own size, and the resolution the game renders at (the panel's size until it is changed).
    Resolution native{2400, 1080, 60};
    Resolution current{2400, 1080, 60};
    bool fullScreen = true;

    std::vector<std::string> openedUrls;
    bool quitRequested = false;

private:
    friend class Device;
    const Engine* m_engine = nullptr;
};

class Device {
public:
    static DeviceState& State();

    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    // The panel: its size before any change of resolution (the runner sets it before the first scene).
    static void SetNativeScreenSize(int width, int height);

    static const std::string& platformName();
    static const std::string& appVersion();
    static bool isDebugBuild();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality quality);
    // 0 = full-size textures, 1 = half, ...
    static int textureMipmapLimit();
    static void SetTextureMipmapLimit(int limit);

    // Recorded, never launched.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedUrls();

    // A request to close the app: the quit hooks run once, the host reads quitRequested() and stops.
    static void Quit();
    static bool quitRequested();

    // The app going to the background (true) and coming back (false).
    static void SetApplicationPaused(bool paused);
};

// The screen the game renders to.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static Resolution currentResolution();
    static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace engine
