/*
 * Appends custom events to the running engine's log, stamped with real time, and passes the stored
 * record on to the timeline as readable text.
 */
#include "platform/device/Analytics.h"

#include "platform/core/Timeline.h"

namespace engine {

void Analytics::CustomEvent(std::string_view name, std::optional<AnalyticsCustomData> data) {
    auto& engine = Engine::Current();
    auto& log = engine.System<AnalyticsLog>().events;
    log.push_back({std::string(name), data ? std::move(*data) : AnalyticsCustomData{}, engine.clocks().realtime});
    Timeline::Emit("analytics", Describe(log.back()));
}

const std::vector<CustomEventRecord>& Analytics::Events() { return Engine::Current().System<AnalyticsLog>().events; }

std::string Analytics::Describe(const CustomEventRecord& event) {
    std::string text = event.name;
    if (event.data.empty()) return text;
    text += " (";
    bool first = true;
    // The data is a std::map, so keys come out sorted, whatever order the caller filled them in.
    for (const auto& [key, value] : event.data) {
        if (!first) text += ", ";
        first = false;
        text += key + ": ";
        std::visit(
            [&](const auto& v) {
                // Quotes keep text apart from numbers: the string 5 prints as "5", the int 5 as 5.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) text += "\"" + v + "\"";
                else text += Str(v);
            },
            value);
    }
    return text + ")";
}

}  // namespace engine
