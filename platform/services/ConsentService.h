#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentRequest {
    bool tagUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;  // debug builds only
    std::vector<std::string> testDeviceIds;
};

using ConsentCallback = std::function<void(const std::optional<ServiceError>& error)>;

// The user-consent SDK.
class ConsentService {
public:
    virtual ~ConsentService() = default;
    // Asks for the current consent state; the callback carries an error when the state could not be had.
    virtual void RequestConsentInfoUpdate(const ConsentRequest& request, ConsentCallback onUpdated) = 0;
    // Shows the consent form when the last update said one is required; the callback ends the form road
    // (dismissed, not required, or failed with an error).
    virtual void LoadAndShowFormIfRequired(ConsentCallback onDone) = 0;
    virtual bool CanRequestAds() const = 0;
};

// How the scripted consent answers.
//   Ok:     the update succeeds, no form is required, ads may be requested.
//   Fail:   the update fails with an error (a phone without network); ads may not be requested.
//   Form:   the update succeeds, the form is shown and accepted; ads may be requested.
//   Denied: the update succeeds, the form is shown and refused; ads may not be requested.
enum class ConsentAnswer { Ok, Fail, Form, Denied };

struct ConsentScript {
    ConsentAnswer answer = ConsentAnswer::Fail;
    AnswerTiming timing;
};

class ScriptedConsentService : public ConsentService {
public:
    explicit ScriptedConsentService(ServiceContext& context, ConsentScript script = {});

    void RequestConsentInfoUpdate(const ConsentRequest& request, ConsentCallback onUpdated) override;
    void LoadAndShowFormIfRequired(ConsentCallback onDone) override;
    bool CanRequestAds() const override;

    // Changes apply to the calls made after them.
    ConsentScript& Script() { return m_script; }

private:
    ServiceCore m_core;
    ConsentScript m_script;
    std::optional<ConsentAnswer> m_updatedWith;  // the answer of the last successful update
    bool m_canRequestAds = false;
};

// A phone without network: the update fails and ads may not be requested.
class OfflineConsentService final : public ScriptedConsentService {
public:
    explicit OfflineConsentService(ServiceContext& context) : ScriptedConsentService(context, ConsentScript{}) {}
};

}  // namespace engine
