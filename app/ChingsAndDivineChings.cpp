/*
 * Keeps two currency balances in the store and makes the on-screen counters follow them. A normal
 * gain, or a spend of Chings, sets a target and a pending flag; Update moves the shown number
 * towards the target and then takes it over as the current balance. Divine spends and the pause
 * credits skip the count and show the result directly. Start reads the balances first, and
 * DelayedStart later fetches the HUD parts that show them.
 */
#include "app/ChingsAndDivineChings.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/WalletDisplay.h"
#include "platform/controller/MeleeInput.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/HUDController.h"

using engine::Prefs;
namespace display = wallet_display;

namespace {

// The change is a long long because negating the lowest int would not fit an int. Returns the new
// balance, which the callers use as the target or show directly.
int AddToStored(std::string_view key, long long change) {
    return display::AddToStored(key, change, "ChingsAndDivineChings");
}

// Resets the colour as well, so the next amount starts from white.
void HideGained(const engine::Ref<engine::Text>& text) {
    if (engine::Text* t = text.get()) {
        t->gameObject().SetActive(false);
        t->color = engine::Color::White();
    }
}

}  // namespace

void ChingsAndDivineChings::Start() {
    // Tests for the key, not for the amount: a player who has spent down to 0 does not get the
    // starting 200 again.
    if (!Prefs::HasKey(kChings)) Prefs::SetInt(kChings, kStartingChings);
    if (!Prefs::HasKey(kDivineChings)) Prefs::SetInt(kDivineChings, 0);
    currentChings = Prefs::GetInt(kChings);
    currentDivineChings = Prefs::GetInt(kDivineChings);
    Invoke("DelayedStart", 0.1);
}

// The HUD is built after the player; player and HUD are separate templates, so the HUD is found through the
// melee input that found it.
void ChingsAndDivineChings::DelayedStart() {
    HUDController* controller = HUDController::OfPlayerInput(
        GetComponent<engine::MeleeInput>(),
        {"tpInput is not assigned.", "tpInput.hud is not assigned.", "HUDController component is missing on the HUD object."});
    // Without a HUD the references stay empty, which is why the later uses of hudController test
    // it first.
    if (!controller) return;
    hudController = controller;
    ChingsText = controller->ChingsText;
    DivineChingsText = controller->DivineChingsText;
    ChingsGainedText = controller->ChingsGainedText;
    DivineChingsGainedText = controller->DivineChingsGainedText;
    ChingsIncreaseAnim = controller->ChingsIncreaseAnim;
    DivineChingsIncreaseAnim = controller->DivineChingsIncreaseAnim;
    display::ShowCounter(ChingsText.get(), currentChings, "ChingsText is not assigned.");
    display::ShowCounter(DivineChingsText.get(), currentDivineChings, "DivineChingsText is not assigned.");
    HideGained(ChingsGainedText);
    HideGained(DivineChingsGainedText);
}

// ---- credits and debits ------------------------------------------------------------------------------------------

wallet_display::GainedText ChingsAndDivineChings::ChingsGained() {
    // The hiding method is given by name, so renaming it means changing this string and its entry
    // in the header too. The struct is built for each call and so carries the text reference of
    // that moment.
    return {*this, ChingsGainedText.get(), "DisableChingsGainedText", "ChingsGainedText"};
}

wallet_display::GainedText ChingsAndDivineChings::DivineChingsGained() {
    return {*this, DivineChingsGainedText.get(), "DisableDivineChingsGainedText", "DivineChingsGainedText"};
}

// With 200 stored, gains of 30 and then 20 set the target to 230 and then 250, while currentChings
// stays 200 until the count ends.
void ChingsAndDivineChings::IncreaseChings(int amount) {
    display::Credit(ChingsGained(), amount, display::Unreadable::Hide);
    // The new stored balance is the one target: a count-down still pending would end below it.
    TotalChings = AddToStored(kChings, amount);
    // The two Chings flags exclude each other, since Update takes the direction from the up flag
    // alone.
    m_chingsCountUp = true;
    m_chingsCountDown = false;
    display::PlayGlow(ChingsIncreaseAnim.get(), "ChingsIncreaseAnim");
}

void ChingsAndDivineChings::DecreaseChings(int amount) {
    display::Debit(ChingsGained(), amount);
    DecreasedChings = AddToStored(kChings, -(long long)amount);
    m_chingsCountDown = true;
    m_chingsCountUp = false;
}

void ChingsAndDivineChings::IncreaseDivineChings(int amount) {
    display::Credit(DivineChingsGained(), amount, display::Unreadable::Replace);
    TotalDivineChings = AddToStored(kDivineChings, amount);
    // There is no count-down to cancel here, because Divine spends are shown without one.
    m_divineCountUp = true;
    display::PlayGlow(DivineChingsIncreaseAnim.get(), "DivineChingsIncreaseAnim");
}

void ChingsAndDivineChings::DecreaseDivineChings(int amount) {
    display::Debit(DivineChingsGained(), amount);
    // Shown at once; a count-up still pending would climb back to the balance before the spend.
    currentDivineChings = AddToStored(kDivineChings, -(long long)amount);
    m_divineCountUp = false;
    display::ShowCounter(DivineChingsText.get(), currentDivineChings, "DivineChingsText is not assigned.");
}

void ChingsAndDivineChings::IncreaseChingsInPause(int amount) {
    AddToStored(kChings, amount);
    // Update counts on scaled time and would stand still in a pause. Reloading both balances shows
    // the credit now and also finishes counts left pending from before the pause.
    UpdateValues();
    display::PlayGlow(hudController ? hudController->ChingsIncreaseAnimPause.get() : nullptr, "ChingsIncreaseAnimPause");
}

void ChingsAndDivineChings::IncreaseDivineChingsInPause(int amount) {
    AddToStored(kDivineChings, amount);
    UpdateValues();
    display::PlayGlow(hudController ? hudController->DivineChingsIncreaseAnimPause.get() : nullptr,
                      "DivineChingsIncreaseAnimPause");
}

void ChingsAndDivineChings::UpdateValues() {
    currentChings = Prefs::GetInt(kChings);
    currentDivineChings = Prefs::GetInt(kDivineChings);
    // Drops pending counts together with their targets; otherwise Update would go on to overwrite
    // the reloaded numbers with an older target.
    m_chingsCountUp = m_chingsCountDown = m_divineCountUp = false;
    TotalChings = TotalDivineChings = DecreasedChings = 0;
    if (engine::Text* text = ChingsText.get()) text->text = std::to_string(currentChings);
    if (engine::Text* text = DivineChingsText.get()) text->text = std::to_string(currentDivineChings);
}

void ChingsAndDivineChings::DisableChingsGainedText() { HideGained(ChingsGainedText); }

void ChingsAndDivineChings::DisableDivineChingsGainedText() {
    // Hides the text but leaves its colour alone, unlike the Chings one.
    if (engine::Text* text = DivineChingsGainedText.get()) text->gameObject().SetActive(false);
}

// ---- the counters ---------------------------------------------------------------------------------------------------

// A pending flag marks a count, not a target of 0: spending every Chings still counts down to 0.
void ChingsAndDivineChings::Update() {
    // With no count pending the texts are left alone, so a number written directly stays.
    if (!m_chingsCountUp && !m_chingsCountDown && !m_divineCountUp) return;
    const float delta = engine::Time::deltaTime();
    bool chingsEnded = false;
    if (m_chingsCountUp || m_chingsCountDown) {
        const bool up = m_chingsCountUp;
        const int target = up ? TotalChings : DecreasedChings;
        // References to the values of the running direction let the shared code below step and
        // reset the right pair.
        float& progress = up ? increaseChingsInterpolateValue : decreaseChingsInterpolateValue;
        float& value = up ? increaseChingsLerpValues : decreaseChingsLerpValues;
        // The count runs from currentChings, which therefore must not change until the target is
        // reached.
        const bool ended = display::StepCount(currentChings, target, up, progress, value, delta);
        // The last frame writes the target itself, because int() cuts the fraction: 249.9 would
        // show as 249.
        if (engine::Text* text = ChingsText.get()) text->text = std::to_string(ended ? target : int(value));
        if (ended) {
            // The target becomes the start of the next count, and progress goes back to 0 so that
            // count begins from its beginning.
            currentChings = target;
            progress = 0;
            value = 0;
            (up ? TotalChings : DecreasedChings) = 0;
            m_chingsCountUp = m_chingsCountDown = false;
            chingsEnded = true;
        }
    }
    // The frame in which the Chings count ends gives the Divine Chings count no step.
    if (m_divineCountUp && !chingsEnded) {
        // The direction is fixed to up, so one progress and one value are enough for Divine
        // Chings.
        const bool ended = display::StepCount(currentDivineChings, TotalDivineChings, true,
                                              DivineChingsInterpolateValue, DivineChingsLerpValues, delta);
        if (engine::Text* text = DivineChingsText.get())
            text->text = std::to_string(ended ? TotalDivineChings : int(DivineChingsLerpValues));
        if (ended) {
            currentDivineChings = TotalDivineChings;
            DivineChingsInterpolateValue = 0;
            DivineChingsLerpValues = 0;
            TotalDivineChings = 0;
            m_divineCountUp = false;
        }
    }
}
