#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/ConsentService.h"
#include "platform/ui/Canvas.h"

// The consent road of the first launch scene: asks the consent SDK for the consent state, shows its form when
// required, and holds the game at time scale 0 until that is settled; then stores whether ads may be requested
// and switches the ads object on once the terms were accepted.
class ConsentRequester : public engine::Component {
public:
    static constexpr std::string_view kConsentGather = "ConsentGather";
    static constexpr std::string_view kPrivacyPanelShown = "PrivacyPanelShown";
    static constexpr std::string_view kTestDeviceId = "TEST-DEVICE-HASHED-ID";

    // The first requester; it alone persists across scene loads, and its ads object with it.
    static inline engine::Ref<ConsentRequester> instance;

    // Inactive until the consent road or the first-run panel switches it on, whichever ends second.
    engine::Ref<engine::GameObject> AdsScript;
    // Sorts high while consent is asked; drops to 0 once it is done.
    engine::Ref<engine::Canvas> Canvas;
    // Set when the consent road ends; the next frame step consumes it.
    bool ConsentGather = false;
    // The consent road has ended, with or without an error; the first-run panel reads it.
    bool consentDone = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnConsentInfoUpdated(const std::optional<engine::ServiceError>& error);
    void HideCMPCanvas();

    // The first-run panel's accept: switches the ads object on when the consent road has already ended (else
    // the road does it when it ends). Nothing without a requester.
    static void SwitchOnAdsObjectIfConsentDone();

private:
    engine::Routine LowerCanvasWhenDone();
};
