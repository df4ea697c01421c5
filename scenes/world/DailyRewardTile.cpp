// The daily reward: one tile among the menu's buttons with the item's picture and quantity, and a strip under it
// that counts down, then invites the claim.
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/world/RewardPanelParts.h"
#include "world/DailyRewardsScript.h"
#include "world/MainMenuGrant.h"

using engine::Color;

namespace reward_panels {

// Builds the tile and hands its parts to a DailyRewardsScript on the rewards object. The two strip
// colours, the pictures and the sound are set as data, while the quantity and strip texts start
// empty for the script to fill. The tile itself is the button, so its own caption stays blank and
// separate labels carry the words.
void AddDailyReward(engine::GameObject& rewards, engine::Transform& menu) {
    auto& daily = *rewards.AddComponent<DailyRewardsScript>();
    daily.StripCounterColor = Color(0.2f, 0.2f, 0.25f, 1);
    daily.StripClaimColor = Color(0.2f, 0.7f, 0.3f, 1);
    daily.ItemsSprites = ItemSprites(main_menu_grant::kCrateKinds);
    daily.TimerStartEndSound = engine::MakeAudioClip("TimerStartEndSound", 0.8);

    auto* tile = ui_build::AddButton("DailyRewardButtonPanel", menu, {1000, 40}, {240, 260}, "");
    engine::Transform& at = tile->transform();
    daily.DailyRewardButtonPanel = tile;
    Label("DailyRewardHeading", at, {0, 105}, {230, 40}, "DAILY REWARD", 24);
    daily.DailyRewardItemImage = Picture("DailyRewardItemImage", at, {0, 20}, {130, 130});
    daily.DailyRewardItemQuantity = Label("DailyRewardItemQuantity", at, {70, -50}, {100, 40}, "", 30);
    // Centred at -105 and 50 high, the strip reaches from -80 down to -130, flush with the lower
    // edge of the 260 high tile. Its text is a child, so it moves and hides with it.
    auto* strip = Picture("DailyRewardLowerStrip", at, {0, -105}, {240, 50});
    daily.DailyRewardLowerStrip = strip;
    daily.DailyRewardLowerText = Label("DailyRewardLowerText", strip->transform(), {0, 0}, {230, 46}, "", 26);
    daily.ClaimVFX = &Picture("DailyRewardClaimVFX", at, {0, 0}, {240, 260}, Color(1, 0.9f, 0.4f, 0.35f))->gameObject();
}

}  // namespace reward_panels
