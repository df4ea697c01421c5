#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// The analytics service that comes with the remote configuration. Sends are fire-and-forget.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

// Keeps every event in a local log, as a phone without network holds them until it can send. Nothing answers,
// so there is nothing to script: the offline and the scripted service are this one.
class LocalAnalyticsService : public AnalyticsService {
public:
    explicit LocalAnalyticsService(ServiceContext& context);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    const std::vector<AnalyticsEvent>& Events() const { return m_events; }

private:
    ServiceCore m_core;
    std::vector<AnalyticsEvent> m_events;
};

using OfflineAnalyticsService = LocalAnalyticsService;
using ScriptedAnalyticsService = LocalAnalyticsService;

// A value as the service receives it; a double as the shortest decimal that reads back to the same double,
// never in exponent form ("0.00001", not "1e-05").
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace engine
