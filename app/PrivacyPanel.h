/*
 * Declares a component whose progress lives in the preference store and not in its fields, so that
 * a later launch can resume or skip steps. The panels, buttons and loader are references to be
 * filled from outside; the code tests each one and does without those that are missing.
 */
#pragma once

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"

class LoadLevel;

// The first-run flow of the start scene: the terms and privacy panel, then the difficulty choice, then the
// scene change. A later launch goes straight to the scene change.
class PrivacyPanel : public engine::Component {
    KIRUE_ENTRY_POINTS(PrivacyPanel, engine::Component)

public:
    // Set back to 0 each time Awake runs.
    static constexpr std::string_view kAdReviveCount = "AdReviveCount";
    static constexpr std::string_view kPrivacyPanelShown = "PrivacyPanelShown";
    // Becomes 1 when a difficulty is picked, or in Awake when the tutorial is already done.
    static constexpr std::string_view kDifficultyPanelShown = "DifficultyPanelShown";

    // Its LoadScene makes the scene change; unset, the flow ends with a warning.
    engine::Ref<LoadLevel> LoadLevelScript;
    engine::Ref<engine::GameObject> ConsentPanel;
    engine::Ref<engine::Button> consentAcceptButton;
    engine::Ref<engine::Button> termsOfServicesButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::GameObject> DifficultyPanel;
    engine::Ref<engine::Button> EasyGameButton;
    engine::Ref<engine::Button> NormalGameButton;

    void Awake() override;

    void ConsentAcceptButtonClick();
    void GoToTermsOfServices();
    void GoToPrivacyPolicy();
    void EasyGameMode();
    void NormalGameMode();

private:
    void ShowDifficultyPanel();
    void StartSceneChange();
    static void Show(const engine::Ref<engine::GameObject>& panel, bool shown);
    void Bind(const engine::Ref<engine::Button>& button, const char* field, void (PrivacyPanel::*handler)());
    // Set by the first ShowDifficultyPanel, once for this object.
    bool m_difficultyBound = false;
};

KIRUE_ENTRIES(PrivacyPanel, KIRUE_ENTRY(PrivacyPanel, ConsentAcceptButtonClick),
              KIRUE_ENTRY(PrivacyPanel, GoToTermsOfServices), KIRUE_ENTRY(PrivacyPanel, GoToPrivacyPolicy),
              KIRUE_ENTRY(PrivacyPanel, EasyGameMode), KIRUE_ENTRY(PrivacyPanel, NormalGameMode))
