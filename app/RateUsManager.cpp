#include "app/RateUsManager.h"

#include "app/ChingsAndDivineChings.h"
#include "app/GameServices.h"
#include "app/NotificationCentre.h"
#include "app/RemoteConfigInitial.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"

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

// The pop-up is open over a scene change, while the game may stand still: the pause credit shows at once. With
// no player (or no wallet on it) the stored balance is paid all the same, so that the toast never lies.
void RateUsManager::GiveReward() {
    engine::GameObject* player = PlayerEvents::Player.get();
    if (auto* wallet = player ? player->GetComponent<ChingsAndDivineChings>() : nullptr) {
        wallet->IncreaseChingsInPause(reward);
    } else {
        Log::Warning("RateUsManager: no player's wallet (ChingsAndDivineChings); ", reward,
                     " Chings are added to the stored balance.");
        engine::Prefs::SetInt(ChingsAndDivineChings::kChings, engine::Prefs::GetInt(ChingsAndDivineChings::kChings) + reward);
    }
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
