#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine
class RewardAdsManagerScript;

// The main menu's extra crates: the crates that did not fit the three crate slots, shown as a panel of rows
// that count down to each crate's discard, 30 minutes after it was added. The list lives in the store; the
// crate manager moves its first entry into a freed slot and discards it here.
class ExtraRewardCrates : public engine::Component {
    KIRUE_ENTRY_POINTS(ExtraRewardCrates, engine::Component)
public:
    static constexpr std::string_view kVariablesEvent = "Variables";
    static constexpr std::string_view kListLengthParameter = "ExtraRewardCratesListLength";
    static constexpr std::string_view kDiscardTimePrefix = "DISCARD TIME: ";
    static constexpr std::string_view kDiscarded = "DISCARDED";

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::Button> CratesButton;
    // Full-screen: a tap beside the panel closes it.
    engine::Ref<engine::Button> BackgroundPanel;
    engine::Ref<engine::GameObject> ExtraCratesPanel;
    // The dot on the crates button while the list holds a crate.
    engine::Ref<engine::GameObject> NotificationIcon;
    engine::Ref<engine::GameObject> SelectedIcon;
    engine::Ref<engine::GameObject> ContentObject;
    // A row: its first child carries the slider, a text below counts down, a child "CrateImage" shows the kind.
    engine::Template ExtraCratePanelPrefab;
    // By kind: common, special, premium.
    std::array<engine::SpriteRef, 3> CrateSprites;
    // The slider's span; the discard time itself is fixed.
    int totalMinutesForCrate = 30;

    // ---- the list and its rows -----------------------------------------------------------------------------
    std::vector<std::string> ExtraRewardCratesList;
    std::vector<bool> timeFinished;
    std::vector<engine::DateTime> endTime;
    std::vector<double> timeRemaining;  // seconds
    std::vector<engine::Ref<engine::Text>> CrateRemainingTimeText;
    std::vector<engine::Ref<engine::Image>> CrateImage;
    std::vector<engine::Ref<engine::Slider>> CrateSlider;

    // Appends a crate with its discard instant 30 minutes ahead, saves the list and rebuilds the rows.
    void AddCrate(const std::string& crateName);
    // Removes entry i, moves the discard instants of the later entries down by one and rebuilds the rows.
    void DiscardCrate(int crateListIndex);
    void RemoveCrate(int crateIndex);
    void UpdatePlayerPrefs();
    // Reloads the list from the store and builds one row per entry.
    void InitializeExtraCrateList();
    void UpdateTimerUI(int crateListIndex);
    void ToggleExtraCratesPanel();
    void CloseExtraCratesPanel();

    void Start() override;
    void Update() override;

private:
    void BuildRow(int index);
};

KIRUE_ENTRIES(ExtraRewardCrates, KIRUE_ENTRY(ExtraRewardCrates, AddCrate), KIRUE_ENTRY(ExtraRewardCrates, DiscardCrate),
              KIRUE_ENTRY(ExtraRewardCrates, RemoveCrate), KIRUE_ENTRY(ExtraRewardCrates, UpdatePlayerPrefs),
              KIRUE_ENTRY(ExtraRewardCrates, InitializeExtraCrateList), KIRUE_ENTRY(ExtraRewardCrates, UpdateTimerUI),
              KIRUE_ENTRY(ExtraRewardCrates, ToggleExtraCratesPanel),
              KIRUE_ENTRY(ExtraRewardCrates, CloseExtraCratesPanel))
