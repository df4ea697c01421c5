/*
 * Records attribution calls as text and keeps the tracked events in a list; only the tracking
 * authorisation request has an answer, a status number taken from the script. Tracking does not
 * depend on Start, which just sets the flag that Started reports.
 */
#include "platform/services/AttributionService.h"

#include "platform/core/Log.h"

namespace engine {

std::optional<AttributionEnvironment> ParseAttributionEnvironment(std::string_view text) {
    // The match is exact and case-sensitive: "Sandbox" gives no value.
    if (text == "sandbox") return AttributionEnvironment::Sandbox;
    if (text == "production") return AttributionEnvironment::Production;
    return std::nullopt;
}

ScriptedAttributionService::ScriptedAttributionService(ServiceContext& context, AttributionScript script)
    : m_core(context, "attribution"), m_script(script) {}

void ScriptedAttributionService::Start(const std::string& appToken, AttributionEnvironment environment) {
    m_core.Record(Str("start (appToken=", appToken, ", environment=",
                      environment == AttributionEnvironment::Sandbox ? "sandbox" : "production", ")"));
    m_started = true;
}

void ScriptedAttributionService::TrackEvent(const AttributionEvent& event) {
    m_core.Record(Str("event ", event.token, " (", event.partnerParameter, "=", event.partnerValue, ")"));
    m_events.push_back(event);
}

void ScriptedAttributionService::RequestTrackingAuthorization(std::function<void(int status)> onAnswer) {
    m_core.Record("tracking authorisation request");
    // Read at the call, so a script changed before the delivery affects only later requests.
    const int status = m_script.trackingStatus;
    m_core.Answer(m_script.timing, [status, onAnswer = std::move(onAnswer)] { RaiseCallback(onAnswer, status); });
}

}  // namespace engine
