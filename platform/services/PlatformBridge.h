#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

struct PlatformClass {
    std::string name;
};

// A platform object reached through the bridge; an empty name is the null object.
struct PlatformObject {
    std::string name;
    bool IsNull() const { return name.empty(); }
};

using PlatformArgument = std::variant<std::string, PlatformObject>;

inline constexpr std::string_view kBuildVersionClass = "android.os.Build$VERSION";
inline constexpr std::string_view kSdkIntField = "SDK_INT";
inline constexpr std::string_view kEnginePlayerClass = "engine.platform.PlayerActivity";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";

// The engine's bridge to platform classes, through which the publisher-side SDK is started. Every call is
// recorded; static calls have no effect here.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    // No value for an empty name.
    virtual std::optional<PlatformClass> FindClass(std::string_view name) = 0;
    // Unknown fields read 0 and the null object, with a warning.
    virtual int GetStaticInt(const PlatformClass& type, std::string_view field) = 0;
    virtual PlatformObject GetStaticObject(const PlatformClass& type, std::string_view field) = 0;
    virtual void CallStatic(const PlatformClass& type, std::string_view method,
                            const std::vector<PlatformArgument>& arguments) = 0;
    virtual int SdkLevel() const = 0;
};

struct BridgeScript {
    int sdkLevel = 34;
};

// Knows the platform's build version (SDK_INT) and the engine player's current activity.
class ScriptedPlatformBridge : public PlatformBridge {
public:
    explicit ScriptedPlatformBridge(ServiceContext& context, BridgeScript script = {});

    std::optional<PlatformClass> FindClass(std::string_view name) override;
    int GetStaticInt(const PlatformClass& type, std::string_view field) override;
    PlatformObject GetStaticObject(const PlatformClass& type, std::string_view field) override;
    void CallStatic(const PlatformClass& type, std::string_view method,
                    const std::vector<PlatformArgument>& arguments) override;
    int SdkLevel() const override;

    BridgeScript& Script() { return m_script; }

private:
    ServiceCore m_core;
    BridgeScript m_script;
};

using OfflinePlatformBridge = ScriptedPlatformBridge;

}  // namespace engine
