/*
 * Translates the runner's options into one script per service and builds the hub from those
 * scripts. MakeServices runs ScriptsFor and passes the result to the constructor, which gives each
 * service the shared context and, except for analytics, its own script.
 */
#include "platform/services/Services.h"

namespace engine {

// Replaces only the timing, so answers already chosen in a script stay as they are.
void ServiceScripts::AnswerAllWith(const AnswerTiming& timing) {
    consent.timing = timing;
    mediation.timing = timing;
    appOpen.timing = timing;
    remote.timing = timing;
    attribution.timing = timing;
    notifications.timing = timing;
    games.timing = timing;
    web.timing = timing;
}

// Starts from default scripts and overwrites just what an option controls; attribution, games,
// bridge and the timings keep their defaults.
ServiceScripts ScriptsFor(const ServiceOptions& options) {
    ServiceScripts scripts;
    scripts.web.network = options.network;
    scripts.consent.answer = options.consent;
    scripts.mediation.start = options.mediation;
    // One option, adsReady, drives the fill of both the mediation and the app-open ads.
    scripts.mediation.fill = options.adsReady;
    scripts.mediation.rewardGranted = options.rewardGranted;
    scripts.appOpen.fill = options.adsReady;
    scripts.remote.fetch = options.remoteFetch;
    scripts.remote.remoteValues = options.remoteValues;
    scripts.notifications.grantPermission = options.notificationsGranted;
    scripts.notifications.openedBy = options.openedBy;
    return scripts;
}

// Members are built in the order the class declares them, so m_context exists before the services
// that receive it.
Services::Services(MainThreadQueue& queue, const Clock& clock, const ServiceScripts& scripts, ServiceConfig config)
    : m_context(queue, clock),
      m_config(std::move(config)),
      m_consent(m_context, scripts.consent),
      m_mediation(m_context, scripts.mediation),
      m_appOpen(m_context, scripts.appOpen),
      m_remote(m_context, scripts.remote),
      m_analytics(m_context),
      m_attribution(m_context, scripts.attribution),
      m_notifications(m_context, scripts.notifications),
      m_games(m_context, scripts.games),
      m_bridge(m_context, scripts.bridge),
      m_web(m_context, scripts.web) {}

std::unique_ptr<Services> MakeServices(const ServiceOptions& options, MainThreadQueue& queue, const Clock& clock,
                                       ServiceConfig config) {
    return std::make_unique<Services>(queue, clock, ScriptsFor(options), std::move(config));
}

}  // namespace engine
