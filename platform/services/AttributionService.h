#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };

// Text form used in the configuration file ("sandbox", "production"); anything else gives no value.
std::optional<AttributionEnvironment> ParseAttributionEnvironment(std::string_view text);

struct AttributionEvent {
    std::string token;
    std::string partnerParameter;  // name
    std::string partnerValue;
};

// The attribution SDK and the platform's app-tracking authorisation.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(const std::string& appToken, AttributionEnvironment environment) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    // The status number of the platform's answer: 0 not determined, 1 restricted, 2 denied, 3 authorised.
    virtual void RequestTrackingAuthorization(std::function<void(int status)> onAnswer) = 0;
};

struct AttributionScript {
    int trackingStatus = 0;  // a platform without the tracking prompt answers "not determined"
    AnswerTiming timing;
};

// Events are kept in a local log in every mode: sends are fire-and-forget.
class ScriptedAttributionService : public AttributionService {
public:
    explicit ScriptedAttributionService(ServiceContext& context, AttributionScript script = {});

    void Start(const std::string& appToken, AttributionEnvironment environment) override;
    void TrackEvent(const AttributionEvent& event) override;
    void RequestTrackingAuthorization(std::function<void(int status)> onAnswer) override;

    AttributionScript& Script() { return m_script; }
    bool Started() const { return m_started; }
    const std::vector<AttributionEvent>& Events() const { return m_events; }

private:
    ServiceCore m_core;
    AttributionScript m_script;
    bool m_started = false;
    std::vector<AttributionEvent> m_events;
};

class OfflineAttributionService final : public ScriptedAttributionService {
public:
    explicit OfflineAttributionService(ServiceContext& context)
        : ScriptedAttributionService(context, AttributionScript{}) {}
};

}  // namespace engine
