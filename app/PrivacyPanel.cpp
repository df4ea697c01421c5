/*
 * Walks the player from the terms to the difficulty choice and on to the scene change, keeping its
 * place in stored flags. Awake reads the flags and enters at the first step still open. Each
 * accepting button stores its flag, hides its panel and moves on, while the two page buttons open
 * a link and leave the flow where it is. Every road ends in StartSceneChange, which needs
 * LoadLevelScript to be set.
 */
#include "app/PrivacyPanel.h"

#include "app/GameDifficulty.h"
#include "app/GameServices.h"
#include "app/LoadLevel.h"
#include "app/SceneEssentials.h"
#include "app/services/ConsentRequester.h"
#include "platform/device/Device.h"
#include "platform/services/ServiceConfig.h"
#include "platform/store/Prefs.h"

using engine::Prefs;

void PrivacyPanel::Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// The field name serves the warning alone; a missing button leaves its step without that handler,
// and the rest still works.
void PrivacyPanel::Bind(const engine::Ref<engine::Button>& button, const char* field, void (PrivacyPanel::*handler)()) {
    if (!button) {
        engine::Log::Warning(field, " is missing.");
        return;
    }
    button->onClick.Add(this, handler);
}

void PrivacyPanel::Awake() {
    Prefs::SetInt(kAdReviveCount, 0);
    Show(ConsentPanel, false);
    Show(DifficultyPanel, false);
    // A player who finished the tutorial is not asked for a difficulty.
    if (Prefs::GetInt(SceneEssentials::kTutorialDone) == 1) Prefs::SetInt(kDifficultyPanelShown, 1);

    // With PrivacyPanelShown 0 the terms come first, whatever the difficulty flag says. With it at
    // 1 and DifficultyPanelShown 0 only the difficulty is asked, and with both at 1 the scene
    // change starts at once.
    if (Prefs::GetInt(kPrivacyPanelShown) == 0) {
        Show(ConsentPanel, true);
        Bind(consentAcceptButton, "consentAcceptButton", &PrivacyPanel::ConsentAcceptButtonClick);
        Bind(termsOfServicesButton, "termsOfServicesButton", &PrivacyPanel::GoToTermsOfServices);
        Bind(privacyPolicyButton, "privacyPolicyButton", &PrivacyPanel::GoToPrivacyPolicy);
    } else if (Prefs::GetInt(kDifficultyPanelShown) == 0) {
        ShowDifficultyPanel();
    } else {
        engine::Destroy(&gameObject());
        StartSceneChange();
    }
}

void PrivacyPanel::ShowDifficultyPanel() {
    Show(DifficultyPanel, true);
    // The handlers are added once: added again, one tap would run the choice and the scene change
    // twice.
    if (m_difficultyBound) return;
    m_difficultyBound = true;
    Bind(EasyGameButton, "EasyGameButton", &PrivacyPanel::EasyGameMode);
    Bind(NormalGameButton, "NormalGameButton", &PrivacyPanel::NormalGameMode);
}

void PrivacyPanel::StartSceneChange() {
    if (!LoadLevelScript) {
        engine::Log::Warning("LoadLevelScript is missing.");
        return;
    }
    LoadLevelScript->LoadScene();
}

void PrivacyPanel::ConsentAcceptButtonClick() {
    // Whichever of the consent road and the acceptance ends second switches the ads object on: with consent
    // still pending the requester does it itself once it ends, since the terms are accepted by then.
    if (ConsentRequester* requester = ConsentRequester::instance.get();
        requester && requester->consentDone && requester->AdsScript && !requester->AdsScript->activeInHierarchy())
        requester->AdsScript->SetActive(true);
    // Stored before the difficulty is asked, so a player who quits at that question is not shown
    // the terms again at the next launch.
    Prefs::SetInt(kPrivacyPanelShown, 1);
    Show(ConsentPanel, false);
    ShowDifficultyPanel();
}

void PrivacyPanel::GoToTermsOfServices() {
    engine::Device::OpenURL(GameServices().Config().Get(engine::service_keys::kTermsPage));
}

void PrivacyPanel::GoToPrivacyPolicy() {
    engine::Device::OpenURL(GameServices().Config().Get(engine::service_keys::kPrivacyPage));
}

void PrivacyPanel::EasyGameMode() {
    // The flag and the difficulty are both set before the scene change is started.
    Prefs::SetInt(kDifficultyPanelShown, 1);
    GameDifficulty::SetDifficulty(GameDifficulty::DifficultyMode::Easy);
    Show(DifficultyPanel, false);
    StartSceneChange();
}

void PrivacyPanel::NormalGameMode() {
    Prefs::SetInt(kDifficultyPanelShown, 1);
    GameDifficulty::SetDifficulty(GameDifficulty::DifficultyMode::Normal);
    Show(DifficultyPanel, false);
    StartSceneChange();
}
