#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct ProbeResult {
    bool reached = false;
    int httpStatus = 0;  // 0 when nothing answered
    std::string error;
};

// The web client: the device's reachability, a connectivity probe, and links opened (recorded, never launched).
class WebClient {
public:
    virtual ~WebClient() = default;
    virtual NetworkReachability Reachability() const = 0;
    virtual void Probe(const std::string& address, std::function<void(const ProbeResult&)> onResult) = 0;
    virtual void OpenLink(const std::string& url) = 0;
};

struct WebScript {
    bool network = false;
    AnswerTiming timing;
};

class ScriptedWebClient : public WebClient {
public:
    explicit ScriptedWebClient(ServiceContext& context, WebScript script = {});

    NetworkReachability Reachability() const override;
    void Probe(const std::string& address, std::function<void(const ProbeResult&)> onResult) override;
    void OpenLink(const std::string& url) override;

    WebScript& Script() { return m_script; }
    const std::vector<std::string>& OpenedLinks() const { return m_openedLinks; }

private:
    ServiceCore m_core;
    WebScript m_script;
    std::vector<std::string> m_openedLinks;
};

// A phone without network: not reachable, every probe fails.
class OfflineWebClient final : public ScriptedWebClient {
public:
    explicit OfflineWebClient(ServiceContext& context) : ScriptedWebClient(context, WebScript{}) {}
};

}  // namespace engine
