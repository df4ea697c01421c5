/*
 * Imitates the calls a game makes into the platform's classes: it records them as text and knows
 * just two fields, the SDK level and the current activity. Other fields give a warning and a zero
 * or null value, and static methods are recorded without any further effect.
 */
#include "platform/services/PlatformBridge.h"

#include "platform/core/Log.h"

namespace engine {

ScriptedPlatformBridge::ScriptedPlatformBridge(ServiceContext& context, BridgeScript script)
    : m_core(context, "bridge"), m_script(script) {}

std::optional<PlatformClass> ScriptedPlatformBridge::FindClass(std::string_view name) {
    m_core.Record(Str("find class ", name));
    if (name.empty()) return std::nullopt;
    // Any non-empty name is found, so an unknown class shows up only when one of its fields is
    // read.
    return PlatformClass{std::string(name)};
}

int ScriptedPlatformBridge::GetStaticInt(const PlatformClass& type, std::string_view field) {
    m_core.Record(Str("get static int ", type.name, ".", field));
    if (type.name == kBuildVersionClass && field == kSdkIntField) return m_script.sdkLevel;
    Log::Warning("Platform field ", type.name, ".", field, " is unknown; reads 0.");
    return 0;
}

PlatformObject ScriptedPlatformBridge::GetStaticObject(const PlatformClass& type, std::string_view field) {
    m_core.Record(Str("get static object ", type.name, ".", field));
    if (type.name == kEnginePlayerClass && field == kCurrentActivityField) return PlatformObject{"activity"};
    Log::Warning("Platform field ", type.name, ".", field, " is unknown; reads null.");
    return PlatformObject{};
}

void ScriptedPlatformBridge::CallStatic(const PlatformClass& type, std::string_view method,
                                        const std::vector<PlatformArgument>& arguments) {
    std::string call = Str("call static ", type.name, ".", method, "(");
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) call += ", ";
        // Quotes tell text from objects: the text null is written as "null", a null object as
        // plain null.
        if (const auto* text = std::get_if<std::string>(&arguments[i])) call += Str("\"", *text, "\"");
        else {
            // std::get throws std::bad_variant_access on any other alternative, so a new argument
            // type needs its own branch before this.
            const auto& object = std::get<PlatformObject>(arguments[i]);
            call += object.IsNull() ? "null" : object.name;
        }
    }
    m_core.Record(call + ")");
}

int ScriptedPlatformBridge::SdkLevel() const {
    m_core.Record("sdk level");
    return m_script.sdkLevel;
}

}  // namespace engine
