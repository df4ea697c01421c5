// The free rewards: the menu entry with its button, dot and selected mark, the full-screen background that
// closes the panel, and the panel with its four slots and the period's countdown.
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/world/RewardPanelParts.h"
#include "world/FreeRewardsScript.h"
#include "world/MainMenuGrant.h"

using engine::Color;

namespace reward_panels {

// Builds the free rewards entry and panel, and registers their parts with a FreeRewardsScript on
// the rewards object. The entry goes under the menu and the background and panel under the panels'
// parent, so each can be switched on its own. One loop fills the per-slot arrays, so index s
// refers to the same slot in all of them. Texts and item pictures start blank for the script to
// fill, and the panel is hidden once it is complete.
void AddFreeRewards(engine::GameObject& rewards, engine::Transform& menu, engine::Transform& panels) {
    auto& free = *rewards.AddComponent<FreeRewardsScript>();
    free.StripClaimedColor = Color(0.45f, 0.45f, 0.45f, 1);
    free.StripUnclaimedColor = Color(0.95f, 0.7f, 0.15f, 1);
    free.ItemsSprites = ItemSprites(main_menu_grant::kFreeRewardKinds);
    free.TimerStartEndSound = engine::MakeAudioClip("TimerStartEndSound", 0.8);

    // The entry is a plain holder around the button. Switching it off takes the button, the dot
    // and the selected mark with it.
    auto& entry = ui_build::RectObject("RewardMenuButton", menu, {-1000, -100}, {160, 160});
    free.RewardMenuButton = entry;
    auto* button = ui_build::AddButton("RewardButton", entry.transform(), {0, 0}, {160, 160}, "FREE");
    free.RewardButton = button;
    free.NotificationIcon =
        &Picture("FreeRewardsNotificationIcon", button->transform(), {60, 60}, {36, 36}, Color::Red())->gameObject();
    auto& selected = Picture("FreeRewardsSelectedIcon", button->transform(), {0, -90}, {120, 12})->gameObject();
    selected.SetActive(false);
    free.SelectedIcon = selected;

    auto* background = Background("FreeRewardsBackgroundPanel", panels);
    // The background is not a child of the panel, so it has to be hidden separately; hiding the
    // panel alone would leave it covering the screen.
    background->gameObject().SetActive(false);
    free.BackgroundPanel = background;
    auto& panel = ui_build::RectObject("FreeRewardsPanel", panels, {0, 0}, {1560, 760});
    ui_build::AddImage(panel, kPanelColour);
    free.FreeRewardsPanel = panel;
    engine::Transform& at = panel.transform();
    Label("FreeRewardsHeading", at, {0, 320}, {900, 70}, "FREE REWARDS", 44);
    free.TimeCounterText = Label("TimeCounterText", at, {0, 250}, {900, 50}, "", 30);
    for (int i = 0; i < FreeRewardsScript::kSlots; ++i) {
        const auto s = std::size_t(i);
        // Slot centres are 370 apart around zero: -555, -185, 185 and 555. With a width of 330
        // that leaves gaps of 40, and the outer edges at 720 stay within the panel's half width of
        // 780.
        auto* slot = ui_build::AddButton(engine::Str("FreeRewardSlot", i), at, {-555.f + 370.f * float(i), -60},
                                         {330, 440}, "");
        engine::Transform& on = slot->transform();
        free.Slots[s] = slot;
        free.ItemImages[s] = Picture(engine::Str("FreeRewardItemImage", i), on, {0, 60}, {200, 200});
        free.ItemQuantityTexts[s] = Label(engine::Str("FreeRewardQuantityText", i), on, {0, -70}, {300, 50}, "", 34);
        auto* strip = Picture(engine::Str("FreeRewardStripImage", i), on, {0, -180}, {330, 70});
        free.StripImages[s] = strip;
        // The text hangs from the strip and not from the slot, so it follows the strip when that
        // is moved or hidden.
        free.LowerTexts[s] = Label(engine::Str("FreeRewardLowerText", i), strip->transform(), {0, 0}, {320, 60}, "", 28);
        free.AdImages[s] = &Picture(engine::Str("FreeRewardAdImage", i), on, {130, 190}, {50, 50}, Color(1, 0.8f, 0, 1))
                                ->gameObject();
        // The claimed mark shares its centre with the item picture and is smaller, 120 against
        // 200, so the item still shows around it.
        free.ClaimedImages[s] =
            &Picture(engine::Str("FreeRewardClaimedImage", i), on, {0, 60}, {120, 120}, Color::Green())->gameObject();
        // Over a later slot; a tap on it still reaches the slot, which refuses it.
        free.DisabledOverlayImages[s] = &Picture(engine::Str("FreeRewardDisabledOverlayImage", i), on, {0, 0}, {330, 440},
                                                 Color(0, 0, 0, 0.5f))
                                             ->gameObject();
        free.ClaimVFX[s] = &Picture(engine::Str("FreeRewardClaimVFX", i), on, {0, 0}, {330, 440}, Color(1, 0.9f, 0.4f, 0.35f))
                                ->gameObject();
    }
    panel.SetActive(false);
}

}  // namespace reward_panels
