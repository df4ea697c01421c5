#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class MeleeInput;
class Text;
}  // namespace engine
class HUDController;
namespace wallet_display {
struct GainedText;
}

// The player's wallet of Chings and Divine Chings. Every gain and spend goes through these operations, which
// write the store at once and animate the HUD: a gained text beside the counter ("+" or "-" and the amount,
// for 2 s, repeats within the 2 s adding up) and a counter that counts to the new balance over 2 s.
class ChingsAndDivineChings : public engine::Component {
    KIRUE_ENTRY_POINTS(ChingsAndDivineChings, engine::Component)
public:
    static constexpr std::string_view kChings = "Chings";
    static constexpr std::string_view kDivineChings = "DivineChings";
    static constexpr int kStartingChings = 200;
    // HUD parts, taken from the HUD 0.1 s after the first frame.
    engine::Ref<engine::Text> ChingsText;
    engine::Ref<engine::Text> DivineChingsText;
    engine::Ref<engine::Text> ChingsGainedText;
    engine::Ref<engine::Text> DivineChingsGainedText;
    engine::Ref<engine::GameObject> ChingsIncreaseAnim;
    engine::Ref<engine::GameObject> DivineChingsIncreaseAnim;
    // Only its pause-menu glows are used; the player and the HUD are separate templates, so it is taken from
    // the melee input's HUD object.
    engine::Ref<HUDController> hudController;

    // The balances the counters show, and the targets of the counts (see the counting in the source).
    int currentChings = 0;
    int currentDivineChings = 0;
    int TotalChings = 0;
    int TotalDivineChings = 0;
    int DecreasedChings = 0;
    float increaseChingsLerpValues = 0;
    float decreaseChingsLerpValues = 0;
    float DivineChingsLerpValues = 0;
    float increaseChingsInterpolateValue = 0;
    float decreaseChingsInterpolateValue = 0;
    float DivineChingsInterpolateValue = 0;

    void IncreaseChings(int amount);
    void DecreaseChings(int amount);
    void IncreaseDivineChings(int amount);
    void DecreaseDivineChings(int amount);
    // Credits that show at once, for while the time scale is 0 (a pop-up or the pause menu is open).
    void IncreaseChingsInPause(int amount);
    void IncreaseDivineChingsInPause(int amount);
    // Reloads both balances from the store (after code that wrote a key directly).
    void UpdateValues();

    void DelayedStart();
    void DisableChingsGainedText();
    void DisableDivineChingsGainedText();

    void Start() override;
    void Update() override;

private:
    wallet_display::GainedText ChingsGained();
    wallet_display::GainedText DivineChingsGained();

    bool m_chingsCountUp = false;
    bool m_chingsCountDown = false;
    bool m_divineCountUp = false;
};

KIRUE_ENTRIES(ChingsAndDivineChings, KIRUE_ENTRY(ChingsAndDivineChings, IncreaseChings),
              KIRUE_ENTRY(ChingsAndDivineChings, DecreaseChings), KIRUE_ENTRY(ChingsAndDivineChings, IncreaseDivineChings),
              KIRUE_ENTRY(ChingsAndDivineChings, DecreaseDivineChings),
              KIRUE_ENTRY(ChingsAndDivineChings, IncreaseChingsInPause),
              KIRUE_ENTRY(ChingsAndDivineChings, IncreaseDivineChingsInPause),
              KIRUE_ENTRY(ChingsAndDivineChings, UpdateValues), KIRUE_ENTRY(ChingsAndDivineChings, DelayedStart),
              KIRUE_ENTRY(ChingsAndDivineChings, DisableChingsGainedText),
              KIRUE_ENTRY(ChingsAndDivineChings, DisableDivineChingsGainedText))
