#include "platform/services/AnalyticsService.h"

#include "platform/core/Log.h"

namespace engine {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return Str(*number);
    return Str(std::get<double>(value));
}

LocalAnalyticsService::LocalAnalyticsService(ServiceContext& context) : m_core(context, "analytics") {}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string call = Str("event ", name);
    if (!parameters.empty()) {
        call += " (";
        for (std::size_t i = 0; i < parameters.size(); ++i)
            call += Str(i ? ", " : "", parameters[i].name, "=", AnalyticsValueText(parameters[i].value));
        call += ")";
    }
    m_core.Record(call);
    m_events.push_back(AnalyticsEvent{name, parameters});
}

}  // namespace engine
