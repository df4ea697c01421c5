/*
 * Turns each analytics event into one line of text for m_core.Record and keeps the event itself in
 * the list that Events hands out. LogEvent builds the line, passing parameter values through
 * AnalyticsValueText; no answer is scheduled.
 */
#include "platform/services/AnalyticsService.h"

#include <charconv>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return Str(*number);
    // Wide enough for the longest double written out in full (the smallest subnormal has 324 decimals).
    char buffer[400];
    const double number = std::get<double>(value);
    // Without a precision, to_chars writes the shortest digits that read back to the same double,
    // and fixed rules out an exponent: 1e-05 gives 0.00001. It adds no terminating null, hence the
    // string built from both ends.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : Str(number);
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
