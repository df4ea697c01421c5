#pragma once

#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/Color.h"
#include "platform/core/Engine.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace engine

// The HUD's hunter timer: after each hunter's defeat the hunters lose the player's trail for 3 hours of real time
// (1 hour on Easy), kept across closing the app. While it runs the icon is white and the description says the
// hunters cannot sense the player; when it ends, "SpawnHunter" is set, the icon turns red and the arena of the
// scene is asked for the next hunter. Hidden once more than five hunters are defeated, and in "LegacyDungeon".
class HunterBar : public engine::Component {
    KIRUE_ENTRY_POINTS(HunterBar, engine::Component)
public:
    static constexpr std::string_view kSpawnHunter = "SpawnHunter";
    static constexpr std::string_view kHunterBarEndTime = "HunterBarEndTime";
    static constexpr std::string_view kHunterBarIntroPanelShowed = "HunterBarIntroPanelShowed";
    static constexpr std::string_view kCannotSensePhrase = "HunterBar/Ministry Hunters cannot sense you";
    static constexpr std::string_view kLookingPhrase = "HunterBar/Hunters are looking for you";
    static constexpr std::string_view kCannotSenseText = "Ministry Hunters cannot sense you.";
    static constexpr std::string_view kLookingText = "Hunters are looking for you.";
    static constexpr std::string_view kPopUpState = "TextPopAndFadeAway";
    static constexpr int totalHoursForHunterBar = 3;
    static constexpr int kEasyHours = 1;
    static constexpr int kMostHuntersShown = 5;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> HunterBarObject;
    engine::Ref<engine::Text> RemainingTimeText;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Image> HunterIcon;
    engine::Ref<engine::GameObject> DescriptionPanel;
    engine::Ref<engine::Text> DescriptionText;
    // Its object has an audio source; its first child's first child holds the pop-up text.
    engine::Ref<engine::Animator> PopUpAnimator;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDisableOnTimeOver;

    // ---- state -------------------------------------------------------------------------------------------
    static inline engine::Ref<HunterBar> instance;
    engine::Ref<engine::Image> SliderImage;
    engine::Ref<engine::Text> decreaseValuePopupText;
    bool timeFinished = false;
    engine::DateTime endTime = engine::DateTime::MinValue();
    // endTime minus now, in seconds, refreshed every frame.
    double timeRemaining = 0;

    static void StartTheHunterBarTime();
    void StartHunterBarTime();
    void UpdateTimerUI();
    void OnSliderValueChange(float value);
    void OndecreaseValuePopupTextEnable();
    void OnHunterIconClick();
    // The slider's colour for a value of at most `maximum`: white above 70 %, yellow above 30 %, red below.
    static engine::Color SliderColour(float value, float maximum);
    // The slider's value: the hours and minutes parts of the remaining time (days left out).
    static float SliderValue(double secondsRemaining);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static int HuntersDefeated();
    long long m_shownSecond = -1;
};

KIRUE_ENTRIES(HunterBar, KIRUE_ENTRY(HunterBar, StartHunterBarTime), KIRUE_ENTRY(HunterBar, UpdateTimerUI),
              KIRUE_ENTRY(HunterBar, OnHunterIconClick))
