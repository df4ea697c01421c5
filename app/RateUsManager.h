#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

// The rate-us pop-up: asks whether the player likes the game, pays a Chings reward for the answer, and leads
// to the store page or to a mail to support. Scene changes and the closing cutscene wait while it is open.
class RateUsManager : public engine::Component {
    KIRUE_ENTRY_POINTS(RateUsManager, engine::Component)
public:
    static constexpr int kAskPanel = 0;
    static constexpr int kLikedPanel = 2;
    static constexpr int kDislikedPanel = 3;

    static inline engine::Ref<RateUsManager> Instance;

    // 0 asks whether the player likes the game, 2 follows a yes, 3 a no.
    std::vector<engine::Ref<engine::GameObject>> rateUsPanel;
    // False while a pop-up is open.
    bool closeLastPanel = true;
    bool likeGame = false;
    int reward = 50;
    // Configuration values: the game's store page and the support address.
    std::string storeLink;
    std::string supportMail;

    void Awake() override;

    void ShowPopup(int index);
    void ClearPanels();
    void LikeGame(bool like);
    void CheckIfLikeGameAndOpenPanel();
    void GiveReward();
    void RateUsButton();
    void ContactButton();
    void OpenEmailClient();
};

KIRUE_ENTRIES(RateUsManager, KIRUE_ENTRY(RateUsManager, ShowPopup), KIRUE_ENTRY(RateUsManager, ClearPanels),
              KIRUE_ENTRY(RateUsManager, LikeGame), KIRUE_ENTRY(RateUsManager, CheckIfLikeGameAndOpenPanel),
              KIRUE_ENTRY(RateUsManager, RateUsButton), KIRUE_ENTRY(RateUsManager, ContactButton))
