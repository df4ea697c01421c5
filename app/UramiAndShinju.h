#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class MeleeInput;
class ShineEffect;
class Slider;
class Text;
}  // namespace engine

// The player's wallet of Urami (souls won from enemies) and Shinju (level-up units bought with Urami at a
// shrine), with the Urami-to-Shinju cost curve. A copy runs in the main menu without HUD parts.
class UramiAndShinju : public engine::Component {
    KIRUE_ENTRY_POINTS(UramiAndShinju, engine::Component)
public:
    static constexpr std::string_view kUrami = "Urami";
    static constexpr std::string_view kShinju = "Shinju";
    static constexpr std::string_view kCurrentShinjuIndex = "CurrentShinjuIndex";
    static constexpr std::string_view kPlayerLevel = "PlayerLevel";
    static constexpr std::string_view kSurdoiMiTutorial = "SurdoiMiTutorial";
    // A fresh game's Urami, before and after the first hunter's tutorial.
    static constexpr int kFreshUrami = 150;
    static constexpr int kFreshUramiAfterSurdoiMi = 360;
    // At this position on the curve or below the bar keeps its scene maximum.
    static constexpr int kFirstCurvePosition = 10;

    engine::Template UramiVFX;
    // HUD parts, taken 0.1 s after the first frame (not in the main menu).
    engine::Ref<engine::Text> UramiText;
    engine::Ref<engine::Text> UramiGainedText;
    engine::Ref<engine::Text> ShinjuAvailableForConversionText;
    engine::Ref<engine::GameObject> ShinjuImage;
    engine::Ref<engine::GameObject> ShinjuIncreaseAnim;
    engine::Ref<engine::GameObject> UramiIncreaseAnim;
    engine::Ref<engine::Slider> UramiBar;
    std::vector<engine::Ref<engine::ShineEffect>> allShineObjects;
    engine::Ref<engine::MeleeInput> tpInput;

    int currentUrami = 0;
    int TotalUrami = 0;
    int DecreasedUrami = 0;
    float increaseUramiLerpValues = 0;
    float decreaseUramiLerpValues = 0;
    float increaseUramiInterpolateValue = 0;
    float decreaseUramiInterpolateValue = 0;
    // The position n on the cost curve that the last scan reached.
    int ShinjuValueIndex = 10;

    // Urami left over after buying every affordable Shinju, and how many Shinju the Urami can buy.
    static inline int RemainingUrami = 0;
    static inline int ShinjuAvailableForConversion = 0;

    // The cost curve: 0.02 n^3 + 3.06 n^2 + 105.6 n - 895 in double precision, rounded half to even.
    static std::int64_t Cost(std::int64_t n);

    // Souls from (x, y, z), the dead enemy's position.
    void IncreaseUrami(int amount, float x, float y, float z);
    // Souls from the player's own position.
    void IncreaseUrami(int amount);
    void DecreaseUrami(int amount);
    void IncreaseShinju(int amount);
    void UpdateValues();
    int RequiredUramiForNextShinjuConversion();
    static int UramiRequiredForLevel(int level);
    void UramiRemainedAfterPossibleConversionToShinju();
    void UpdateUramiSliderValue();

    void DelayedStart();
    void DisableUramiGainedText();

    void Start() override;
    void Update() override;

private:
    bool InMainMenu() const;
    engine::Routine ShineRoutine();
    void StopShines();
    // "PlayerLevel" and "Shinju", with the documented defaults for values that cannot be right.
    static int StoredPlayerLevel();
    static int StoredShinju();

    engine::Routine m_shine;
    bool m_countUp = false;
    bool m_countDown = false;
};

KIRUE_ENTRIES(UramiAndShinju,
              ::engine::Entry<static_cast<void (UramiAndShinju::*)(int)>(&UramiAndShinju::IncreaseUrami)>("IncreaseUrami"),
              KIRUE_ENTRY(UramiAndShinju, DecreaseUrami), KIRUE_ENTRY(UramiAndShinju, IncreaseShinju),
              KIRUE_ENTRY(UramiAndShinju, UpdateValues),
              KIRUE_ENTRY(UramiAndShinju, UramiRemainedAfterPossibleConversionToShinju),
              KIRUE_ENTRY(UramiAndShinju, UpdateUramiSliderValue), KIRUE_ENTRY(UramiAndShinju, DelayedStart),
              KIRUE_ENTRY(UramiAndShinju, DisableUramiGainedText))
