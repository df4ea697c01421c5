/*
 * Keeps a stored list of crates, each with its own stored end time, and drops a crate once that
 * time has passed. The list and the times are tied only by index, so whatever removes an entry
 * must also move the later times down. Each change is saved first and then read back by
 * InitializeExtraCrateList, which resizes the row arrays and rebuilds the rows. Every frame the
 * countdowns are refreshed from the clock, and a crate that has run out goes through the same
 * discard as one taken by hand.
 */
#include "world/ExtraRewardCrates.h"

#include <cmath>

#include "platform/device/Analytics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "world/CrateLists.h"
#include "world/StoredEndTime.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "ExtraRewardCrates";

engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ExtraRewardCrates::Start() {
    SetActive(NotificationIcon, false);
    if (CratesButton) CratesButton->onClick.Add(this, &ExtraRewardCrates::ToggleExtraCratesPanel);
    if (BackgroundPanel) BackgroundPanel->onClick.Add(this, &ExtraRewardCrates::CloseExtraCratesPanel);
    // Closing first puts background, panel and selected icon in the same hidden state, on which
    // the toggle relies. The event comes after the load, so it reports the stored list's length.
    CloseExtraCratesPanel();
    InitializeExtraCrateList();
    engine::Analytics::CustomEvent(
        kVariablesEvent, engine::AnalyticsCustomData{{std::string(kListLengthParameter), int(ExtraRewardCratesList.size())}});
}

void ExtraRewardCrates::Update() {
    // A discard rebuilds the rows, so the entry that moved into row j is looked at in the same frame: every
    // crate that ran out while the game was closed goes on the first frame.
    for (std::size_t j = 0; j < ExtraRewardCratesList.size() && j < timeFinished.size();) {
        // With two crates overdue, the first discard takes the size from 2 to 1 and j stays 0, so
        // the second is checked next; j moves on only when nothing was removed.
        const std::size_t before = ExtraRewardCratesList.size();
        if (!timeFinished[j]) UpdateTimerUI(int(j));
        if (ExtraRewardCratesList.size() == before) ++j;
    }
}

void ExtraRewardCrates::UpdateTimerUI(int crateListIndex) {
    if (crateListIndex < 0 || std::size_t(crateListIndex) >= endTime.size()) return;
    const auto j = std::size_t(crateListIndex);
    const engine::DateTime now = UtcNow();
    timeRemaining[j] = endTime[j].SecondsSince(now);
    // The slider shows minutes with a fraction: 1530.4 s left becomes 1530 whole seconds, 25
    // minutes and 30 seconds, so 25.5. Minutes wrap at 60, so the value suits spans under an hour.
    const double whole = std::trunc(timeRemaining[j]);
    const double minutes = std::fmod(std::trunc(whole / 60), 60);
    const double seconds = std::fmod(whole, 60);
    if (engine::Slider* slider = CrateSlider[j].get()) slider->SetValue(float(minutes + seconds / 60));
    engine::Text* text = CrateRemainingTimeText[j].get();
    if (text) text->text = engine::Str(kDiscardTimePrefix, stored_end_time::Countdown(timeRemaining[j]));
    // The discard must stay the last step: it rebuilds the rows and refills the arrays, after
    // which j may name another crate and text belongs to a removed row.
    if (endTime[j] < now) {
        timeFinished[j] = true;
        if (text) text->text = std::string(kDiscarded);
        DiscardCrate(crateListIndex);
    }
}

void ExtraRewardCrates::AddCrate(const std::string& crateName) {
    engine::Prefs::Batch batch;
    ExtraRewardCratesList.push_back(crateName);
    const engine::DateTime now = UtcNow();
    // The new entry's index is the size less one, so a third crate writes the key for index 2. If
    // the sum cannot be represented, the crate gets the present instant and is due almost at once.
    stored_end_time::Write(crate_lists::EndTimeKey(int(ExtraRewardCratesList.size()) - 1),
                           now.AddSeconds(crate_lists::kExtraCrateSeconds).value_or(now));
    // Saving must come before the rebuild, which reloads the list from the store and would lose an
    // unsaved crate.
    UpdatePlayerPrefs();
    // The rows follow the list: a row array one short of it would leave the new crate without a countdown.
    InitializeExtraCrateList();
}

void ExtraRewardCrates::DiscardCrate(int crateListIndex) {
    if (crateListIndex < 0 || std::size_t(crateListIndex) >= ExtraRewardCratesList.size()) {
        engine::Log::Warning(kOwner, ": no extra crate at ", crateListIndex);
        return;
    }
    // The shortened list and the moved times belong to one batch, since a list saved without its
    // times would pair crates with the wrong ends.
    engine::Prefs::Batch batch;
    RemoveCrate(crateListIndex);
    // The stored instants move down with their entries, text for text, so a later entry keeps its own discard
    // time whatever its row made of it.
    for (int k = crateListIndex; k < int(ExtraRewardCratesList.size()); ++k) {
        // Discarding entry 0 of three copies time 1 to 0 and time 2 to 1. The key for index 2
        // remains but lies past the list's end, and the next AddCrate overwrites it. An entry
        // without a stored time gets the earliest instant, so it is discarded at the next check.
        const std::string next = crate_lists::EndTimeKey(k + 1);
        if (Prefs::HasKey(next)) Prefs::SetString(crate_lists::EndTimeKey(k), Prefs::GetString(next));
        else stored_end_time::Write(crate_lists::EndTimeKey(k), engine::DateTime::MinValue());
    }
    if (std::size_t(crateListIndex) < timeFinished.size()) timeFinished[std::size_t(crateListIndex)] = false;
    InitializeExtraCrateList();
}

// Changes only the list and its saved copy. The end times and rows still follow the old indices
// until DiscardCrate has moved and rebuilt them.
void ExtraRewardCrates::RemoveCrate(int crateIndex) {
    if (crateIndex < 0 || std::size_t(crateIndex) >= ExtraRewardCratesList.size()) return;
    ExtraRewardCratesList.erase(ExtraRewardCratesList.begin() + crateIndex);
    UpdatePlayerPrefs();
}

void ExtraRewardCrates::UpdatePlayerPrefs() { crate_lists::Save(crate_lists::kExtraList, ExtraRewardCratesList); }

void ExtraRewardCrates::InitializeExtraCrateList() {
    // If nothing can be loaded, the list in memory stays and the rows are built from it.
    if (auto stored = crate_lists::Load(crate_lists::kExtraList, kOwner)) ExtraRewardCratesList = std::move(*stored);
    SetActive(NotificationIcon, !ExtraRewardCratesList.empty());

    const std::size_t rows = ExtraRewardCratesList.size();
    // All row arrays get the list's length, so one index is valid in each of them. The empty
    // references let the timer run for a crate whose row could not be built.
    timeFinished.assign(rows, false);
    endTime.assign(rows, engine::DateTime::MinValue());
    timeRemaining.assign(rows, 0);
    CrateRemainingTimeText.assign(rows, {});
    CrateImage.assign(rows, {});
    CrateSlider.assign(rows, {});

    // The times do not depend on the rows: a panel without its rows still discards each crate when it is due.
    for (std::size_t j = 0; j < rows; ++j) {
        const int index = int(j);
        endTime[j] = stored_end_time::Read(crate_lists::EndTimeKey(index),
                                           {engine::Str("No saved endTime for crate index: ", index),
                                            engine::Str("Invalid DateTime format for ExtraCrateEndTime", index)});
    }
    if (!ContentObject) {
        engine::Log::Warning(kOwner, ": ContentObject is missing.");
        return;
    }
    for (const auto& row : ContentObject->children()) engine::Destroy(row.get());
    for (std::size_t j = 0; j < rows; ++j) BuildRow(int(j));
}

// Needs a ContentObject, which the caller has checked, and arrays already sized to the list.
// Without a prefab the references stay empty and only the display is lost.
void ExtraRewardCrates::BuildRow(int index) {
    const auto j = std::size_t(index);
    engine::GameObject* row = ExtraCratePanelPrefab ? engine::Instantiate(ExtraCratePanelPrefab, &ContentObject->transform())
                                                    : nullptr;
    if (!row) {
        engine::Log::Warning(kOwner, ": ExtraCratePanelPrefab is missing.");
        return;
    }
    CrateRemainingTimeText[j] = row->GetComponentInChildren<engine::Text>(true);
    if (engine::Transform* image = row->transform().Find("CrateImage"))
        CrateImage[j] = image->gameObject().GetComponent<engine::Image>();
    if (row->transform().childCount() > 0)
        CrateSlider[j] = row->transform().GetChild(0)->gameObject().GetComponent<engine::Slider>();

    // A name that matches no kind leaves the prefab's own picture in place.
    if (auto kind = crate_lists::KindIndex(ExtraRewardCratesList[j]); kind && CrateImage[j])
        CrateImage[j]->sprite = CrateSprites[std::size_t(*kind)];
    if (engine::Slider* slider = CrateSlider[j].get()) slider->SetMaxValue(float(totalMinutesForCrate));
}

// Each object flips from its own state, so the three stay in step only while they start out equal.
void ExtraRewardCrates::ToggleExtraCratesPanel() {
    if (BackgroundPanel) BackgroundPanel->gameObject().SetActive(!BackgroundPanel->gameObject().activeSelf());
    SetActive(ExtraCratesPanel, !(ExtraCratesPanel && ExtraCratesPanel->activeSelf()));
    SetActive(SelectedIcon, !(SelectedIcon && SelectedIcon->activeSelf()));
}

void ExtraRewardCrates::CloseExtraCratesPanel() {
    if (BackgroundPanel) BackgroundPanel->gameObject().SetActive(false);
    SetActive(ExtraCratesPanel, false);
    SetActive(SelectedIcon, false);
}
