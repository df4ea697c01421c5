#pragma once

#include <functional>
#include <memory>

#include "platform/services/AdMediationService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppOpenAdService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/GamesPlatformService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/PlatformBridge.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceConfig.h"
#include "platform/services/ServiceCore.h"
#include "platform/services/ServiceOptions.h"
#include "platform/services/WebClient.h"

namespace engine {

// One script per service; every default is the offline answer.
struct ServiceScripts {
    ConsentScript consent;
    AdMediationScript mediation;
    AppOpenScript appOpen;
    RemoteConfigScript remote;
    AttributionScript attribution;
    NotificationScript notifications;
    GamesScript games;
    BridgeScript bridge;
    WebScript web;

    // The same timing for every service (tests: "answer from another thread", "answer after 3 frames").
    void AnswerAllWith(const AnswerTiming& timing);
};

ServiceScripts ScriptsFor(const ServiceOptions& options);

// The outside services of a run: one of each. Every service is the scripted one, and the offline phone is the
// scripts' default, so what a test or the runner changes is only the script. The accessors give the scripted
// types; game code takes the interfaces (ConsentService&, ...).
class Services {
public:
    Services(MainThreadQueue& queue, const Clock& clock, const ServiceScripts& scripts = {},
             ServiceConfig config = ServiceConfig::LoadDefault());
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    ScriptedConsentService& Consent() { return m_consent; }
    ScriptedAdMediationService& Mediation() { return m_mediation; }
    ScriptedAppOpenAdService& AppOpenAds() { return m_appOpen; }
    ScriptedRemoteConfigService& RemoteConfig() { return m_remote; }
    LocalAnalyticsService& Analytics() { return m_analytics; }
    ScriptedAttributionService& Attribution() { return m_attribution; }
    ScriptedNotificationService& Notifications() { return m_notifications; }
    ScriptedGamesPlatformService& Games() { return m_games; }
    ScriptedPlatformBridge& Bridge() { return m_bridge; }
    ScriptedWebClient& Web() { return m_web; }

    const ServiceConfig& Config() const { return m_config; }
    ServiceRecorder& Recorder() { return m_context.Recorder(); }
    ServiceContext& Context() { return m_context; }

    // Raised with true when a full-screen ad covers the app and with false when it closes; the engine wires it
    // to its pause handling.
    void SetApplicationPause(std::function<void(bool paused)> hook) { m_context.SetApplicationPause(std::move(hook)); }
    // Tests whose services answer from another thread call this before delivering.
    void JoinWorkers() { m_context.JoinWorkers(); }

private:
    // The context is declared first so that it outlives the services: their answers still queued then find
    // their owner gone and are dropped.
    ServiceContext m_context;
    ServiceConfig m_config;
    ScriptedConsentService m_consent;
    ScriptedAdMediationService m_mediation;
    ScriptedAppOpenAdService m_appOpen;
    ScriptedRemoteConfigService m_remote;
    LocalAnalyticsService m_analytics;
    ScriptedAttributionService m_attribution;
    ScriptedNotificationService m_notifications;
    ScriptedGamesPlatformService m_games;
    ScriptedPlatformBridge m_bridge;
    ScriptedWebClient m_web;
};

// The hub as the runner's options ask for it; ServiceOptions{} gives the offline services.
std::unique_ptr<Services> MakeServices(const ServiceOptions& options, MainThreadQueue& queue, const Clock& clock,
                                       ServiceConfig config = ServiceConfig::LoadDefault());

}  // namespace engine
