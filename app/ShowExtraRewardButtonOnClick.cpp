/*
 * A click reveals the reward button only if the stored tutorial flag is not 0; a missing flag
 * reads 0.
 */
#include "app/ShowExtraRewardButtonOnClick.h"

#include "app/SceneEssentials.h"
#include "platform/store/Prefs.h"

void ShowExtraRewardButtonOnClick::OnClick() {
    if (engine::Prefs::GetInt(SceneEssentials::kTutorialDone) == 0) return;
    if (!RewardButton) {
        engine::Log::Warning("RewardButton is missing.");
        return;
    }
    RewardButton->SetActive(true);
}
