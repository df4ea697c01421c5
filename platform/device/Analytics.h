#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

using AnalyticsCustomValue = std::variant<int, double, std::string>;
using AnalyticsCustomData = std::map<std::string, AnalyticsCustomValue>;

struct CustomEventRecord {
    std::string name;
    AnalyticsCustomData data;
    double time = 0;  // real time since start-up
};

// The engine's own custom-event analytics (not the outside analytics service): events are kept in order and
// each is a timeline note.
class AnalyticsLog final : public EngineSystem {
public:
    std::vector<CustomEventRecord> events;
};

class Analytics {
public:
    static void CustomEvent(std::string_view name, std::optional<AnalyticsCustomData> data = std::nullopt);
    static const std::vector<CustomEventRecord>& Events();
    // "LevelReached (level: 15, mode: \"Hard\")"
    static std::string Describe(const CustomEventRecord& event);
};

}  // namespace engine
