/*
 * Plays the consent flow from a script in two steps: an update stores its answer in m_updatedWith,
 * and the form call reads that to settle m_canRequestAds. Both do their work when their answers
 * are delivered, so CanRequestAds keeps its old value until then. Form and Denied leave the flag
 * alone at the update; it changes when the form is answered.
 */
#include "platform/services/ConsentService.h"

#include "platform/core/Log.h"

namespace engine {

namespace {

const char* GeographyName(DebugGeography geography) {
    switch (geography) {
        case DebugGeography::Eea: return "eea";
        case DebugGeography::NotEea: return "not-eea";
        case DebugGeography::Disabled: break;
    }
    return "disabled";
}

}  // namespace

ScriptedConsentService::ScriptedConsentService(ServiceContext& context, ConsentScript script)
    : m_core(context, "consent"), m_script(script) {}

void ScriptedConsentService::RequestConsentInfoUpdate(const ConsentRequest& request, ConsentCallback onUpdated) {
    std::string call = Str("update request (underAge=", request.tagUnderAgeOfConsent ? 1 : 0);
    if (request.debugGeography != DebugGeography::Disabled)
        call += Str(", debugGeography=", GeographyName(request.debugGeography));
    for (const auto& id : request.testDeviceIds) call += Str(", testDevice=", id);
    m_core.Record(call + ")");

    const ConsentAnswer answer = m_script.answer;
    m_core.Answer(m_script.timing, [this, answer, onUpdated = std::move(onUpdated)] {
        if (answer == ConsentAnswer::Fail) {
            // Forgets an earlier success too, so a form call after a failed update ends with error
            // 1.
            m_updatedWith.reset();
            m_canRequestAds = false;
            RaiseCallback(onUpdated, std::optional<ServiceError>(ServiceError{2, "Error making request: no network."}));
            return;
        }
        m_updatedWith = answer;
        if (answer == ConsentAnswer::Ok) m_canRequestAds = true;
        RaiseCallback(onUpdated, std::optional<ServiceError>());
    });
}

void ScriptedConsentService::LoadAndShowFormIfRequired(ConsentCallback onDone) {
    m_core.Record("load and show form if required");
    m_core.Answer(m_script.timing, [this, onDone = std::move(onDone)] {
        // Checked at delivery, not at the call: an update delivered in between still counts.
        if (!m_updatedWith) {
            RaiseCallback(onDone, std::optional<ServiceError>(
                                      ServiceError{1, "Consent information has not been updated."}));
            return;
        }
        // The form is answered only when the update asked for it; a second call finds nothing left to ask.
        if (*m_updatedWith == ConsentAnswer::Form) m_canRequestAds = true;
        if (*m_updatedWith == ConsentAnswer::Denied) m_canRequestAds = false;
        // Denied, for example, has just set the flag to false and now turns into Ok; a second call
        // then matches neither case and the flag stays false.
        m_updatedWith = ConsentAnswer::Ok;
        RaiseCallback(onDone, std::optional<ServiceError>());
    });
}

bool ScriptedConsentService::CanRequestAds() const {
    m_core.Record("can request ads");
    return m_canRequestAds;
}

}  // namespace engine
