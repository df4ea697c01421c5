#include "app/RateUsManager.h"

#include "app/GameServices.h"
#include "app/NotificationCentre.h"
#include "app/RemoteConfigInitial.h"

using engine::Log;

void RateUsManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RateUsManager::ShowPopup(int index) {
    if (!RemoteConfigInitial::RateUsPopuplActive()) return;
    ClearPanels();
    if (index < 0 || index >= int(rateUsPanel.size()) || !rateUsPanel[std::size_t(index)]) {
        // Nothing opened, so nobody may wait for it to close.
        Log::Warning("RateUsManager: there is no rate-us panel ", index, ".");
        return;
    }
    rateUsPanel[std::size_t(index)]->SetActive(true);
    closeLastPanel = false;
}

void RateUsManager::ClearPanels() {
    for (const auto& panel : rateUsPanel)
        if (panel) panel->SetActive(false);
    closeLastPanel = true;
}

void RateUsManager::LikeGame(bool like) { likeGame = like; }

void RateUsManager::CheckIfLikeGameAndOpenPanel() {
    GiveReward();
    ShowPopup(likeGame ? kLikedPanel : kDislikedPanel);
}

void RateUsManager::GiveReward() {
    // The wallet on the player comes with the currency subsystem; until then the answer is not paid.
    Log::Warning("RateUsManager: the player's wallet (ChingsAndDivineChings) is missing; ", reward,
                 " Chings are not paid.");
    NotificationCentre::ShowMessage(engine::Str("+", reward, " Chings"));
}

void RateUsManager::RateUsButton() {
    ClearPanels();
    GameServices().Web().OpenLink(storeLink);
}

void RateUsManager::ContactButton() {
    OpenEmailClient();
    ClearPanels();
}

void RateUsManager::OpenEmailClient() {
    GameServices().Web().OpenLink(engine::Str("mailto:", supportMail, "?subject=", "Suggestions", "&body=", " "));
}
