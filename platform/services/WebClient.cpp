/*
 * Answers web requests from a script instead of the network: one flag decides both the
 * reachability and the outcome of a probe. Each call is recorded before it is answered.
 */
#include "platform/services/WebClient.h"

#include "platform/core/Log.h"

namespace engine {

ScriptedWebClient::ScriptedWebClient(ServiceContext& context, WebScript script)
    : m_core(context, "web"), m_script(script) {}

NetworkReachability ScriptedWebClient::Reachability() const {
    m_core.Record("reachability");
    return m_script.network ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

void ScriptedWebClient::Probe(const std::string& address, std::function<void(const ProbeResult&)> onResult) {
    m_core.Record(Str("probe ", address));
    // The result is fixed here, at the time of the call, so changing the script while the answer
    // is pending does not alter it. With network on it is reached with status 200, otherwise not
    // reached with status 0 and an error text.
    const ProbeResult result = m_script.network ? ProbeResult{true, 200, {}}
                                                : ProbeResult{false, 0, "Cannot resolve destination host"};
    m_core.Answer(m_script.timing, [result, onResult = std::move(onResult)] { RaiseCallback(onResult, result); });
}

void ScriptedWebClient::OpenLink(const std::string& url) {
    m_core.Record(Str("open link ", url));
    m_openedLinks.push_back(url);
}

}  // namespace engine
