/*
 * Counts down in real time to the next hunter and shows the rest on a slider and as text.
 * StartHunterBarTime stores an end time and sets "SpawnHunter" to 0; Start picks that pair up
 * again in a later scene or session. Update then calls UpdateTimerUI each frame until the end
 * passes, which sets "SpawnHunter" to 1 and notifies the arena. Because an absolute UTC instant is
 * stored, the timer needs no running app.
 */
#include "bosses/HunterBar.h"

#include <cmath>

#include "app/GameDifficulty.h"
#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "bosses/BattleGround.h"
#include "bosses/BossKit.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/MeleeInput.h"
#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "world/OnEnableEvent.h"
#include "world/StoredEndTime.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "HunterBar";
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

// Read from the store at each call, so a defeat recorded since the last check counts at once; 0 is
// passed as the default.
int HunterBar::HuntersDefeated() { return stored_values::Int(kOwner, boss_kit::kNumberOfHuntersDefeated, 0); }

void HunterBar::StartTheHunterBarTime() {
    if (HunterBar* bar = instance.get()) bar->StartHunterBarTime();
    else engine::Log::Warning(kOwner, ": no hunter bar in this scene to start.");
}

void HunterBar::Start() {
    // Set ahead of the early returns, so the static starter finds the bar even where it is hidden.
    instance = this;
    // The dungeon shows no bar and runs no timer: a timer running elsewhere goes on.
    if (engine::SceneManager::GetActiveScene().name() == scene_names::kLegacyDungeon) {
        SetActive(HunterBarObject, false);
        // Keeps Update from touching the timer or the stored values in this scene.
        timeFinished = true;
        return;
    }
    // Five defeats still show the bar; the sixth hides it.
    if (HuntersDefeated() > kMostHuntersShown) {
        SetActive(HunterBarObject, false);
        return;
    }
    // A new save has no key yet, and 1 means that a hunter is due without any timer having run.
    if (!Prefs::HasKey(kSpawnHunter)) Prefs::SetInt(kSpawnHunter, 1);
    if (engine::Slider* slider = Slider.get()) {
        SliderImage = slider->GetComponent<engine::Image>();
        slider->onValueChanged.Add(this, &HunterBar::OnSliderValueChange);
        // The maximum is 3 on each difficulty, so the one-hour timer of Easy starts with the
        // slider about a third full.
        slider->SetMaxValue(float(totalHoursForHunterBar));
    }
    if (engine::Animator* popUp = PopUpAnimator.get()) {
        engine::Transform& root = popUp->transform();
        engine::Transform* first = root.childCount() > 0 ? root.GetChild(0) : nullptr;
        engine::Transform* text = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
        if (text) {
            decreaseValuePopupText = text->gameObject().GetComponent<engine::Text>();
            if (auto* relay = text->gameObject().GetComponent<OnEnableEvent>())
                relay->OnEnableGameobject.Add(this, &HunterBar::OndecreaseValuePopupTextEnable);
        }
    }
    if (engine::Image* icon = HunterIcon.get())
        if (auto* button = icon->GetComponent<engine::Button>()) button->onClick.Add(this, &HunterBar::OnHunterIconClick);
    SetActive(DescriptionPanel, false);
    if (engine::Image* icon = HunterIcon.get()) icon->color = engine::Color::White();
    if (engine::Text* text = DescriptionText.get()) text->text = engine::Localization::GetPhrase(kCannotSensePhrase);

    // Anything but 1 means a timer was started and its end stored. If that instant passed while
    // the app was closed, the first Update ends the timer.
    if (stored_values::Int(kOwner, kSpawnHunter, 1) != 1) {
        endTime = stored_end_time::Read(kHunterBarEndTime);
        return;
    }
    for (const auto& object : ObjectsToDisableOnTimeOver) SetActive(object, false);
    if (engine::Image* icon = HunterIcon.get()) icon->color = engine::Color::Red();
    if (engine::Text* text = DescriptionText.get()) text->text = engine::Localization::GetPhrase(kLookingPhrase);
    // endTime stays the earliest instant: the first frame ends the timer.
}

void HunterBar::OnDestroy() {
    // Another bar may have registered itself already; only the bar still registered may clear the
    // reference.
    if (instance.get() == this) instance.reset();
}

void HunterBar::Update() {
    if (!timeFinished) UpdateTimerUI();
}

// 9000 s gives 2 hours and 30 minutes, so 2.5. Seconds are dropped: 9059 s still gives 2.5, and
// the value moves in steps of a minute. A span of 25 hours would give 1.
float HunterBar::SliderValue(double secondsRemaining) {
    // The parts of a time span, each truncated toward zero (a span past its end gives parts of 0 or below).
    const double hours = std::trunc(std::fmod(secondsRemaining / 3600.0, 24.0));
    const double minutes = std::trunc(std::fmod(secondsRemaining / 60.0, 60.0));
    return float(hours + minutes / 60.0);
}

void HunterBar::UpdateTimerUI() {
    const engine::DateTime now = UtcNow();
    timeRemaining = endTime.SecondsSince(now);
    if (engine::Slider* slider = Slider.get()) slider->SetValue(SliderValue(timeRemaining));
    // The text changes once a second; writing it every frame would cost the frame for nothing.
    const long long second = (long long)std::trunc(timeRemaining);
    if (second != m_shownSecond) {
        m_shownSecond = second;
        if (engine::Text* text = RemainingTimeText.get()) text->text = stored_end_time::Countdown(timeRemaining);
    }
    // What follows runs once for each timer, since timeFinished then stops Update from coming back
    // here.
    if (!(endTime < now)) return;

    timeFinished = true;
    // Stored before the arena and the HUD are called, so both already find the new value.
    Prefs::SetInt(kSpawnHunter, 1);
    for (const auto& object : ObjectsToDisableOnTimeOver) SetActive(object, false);
    if (engine::Image* icon = HunterIcon.get()) icon->color = engine::Color::Red();
    if (engine::Text* text = DescriptionText.get()) text->text = std::string(kLookingText);
    BattleGround::HunterBarTimeIsOver();
    engine::GameObject* player = PlayerEvents::Player.get();
    auto* input = player ? player->GetComponent<engine::MeleeInput>() : nullptr;
    if (input && input->hud)
        if (auto* hud = HUDController::OfPlayerInput(input, {})) hud->UpdateQuestText();
    if (HuntersDefeated() > kMostHuntersShown) SetActive(HunterBarObject, false);
}

void HunterBar::StartHunterBarTime() {
    // Leaves before "SpawnHunter" and the end time are written, so no new timer is stored.
    if (HuntersDefeated() > kMostHuntersShown) {
        SetActive(HunterBarObject, false);
        return;
    }
    // Undoes what the end of the previous timer changed: the objects come back and the icon turns
    // white.
    for (const auto& object : ObjectsToDisableOnTimeOver) SetActive(object, true);
    if (engine::Image* icon = HunterIcon.get()) icon->color = engine::Color::White();
    if (engine::Text* text = DescriptionText.get()) text->text = std::string(kCannotSenseText);
    const bool easy = GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Easy;
    const int hours = easy ? kEasyHours : totalHoursForHunterBar;
    // 3 hours add 10800 s, the hour of Easy 3600 s. If the sum cannot be represented, the latest
    // possible instant is used.
    endTime = UtcNow().AddSeconds(hours * 3600.0).value_or(engine::DateTime::MaxValue());
    // The end time and the 0 below belong together: Start reads the end time only when
    // "SpawnHunter" is not 1.
    stored_end_time::Write(kHunterBarEndTime, endTime);
    Prefs::SetInt(kSpawnHunter, 0);
    timeFinished = false;
    // Differs from the first second of the new timer, so the next frame writes the text.
    m_shownSecond = -1;
}

// With a maximum of 3 the limits are 2.1 and 0.9: white above 2 h 6 min, yellow down to 55 min,
// red from 54 min. A timer on Easy therefore never shows white.
engine::Color HunterBar::SliderColour(float value, float maximum) {
    if (value > 0.7f * maximum) return engine::Color::White();
    if (value > 0.3f * maximum) return kYellow;
    return engine::Color::Red();
}

void HunterBar::OnSliderValueChange(float value) {
    if (engine::Animator* popUp = PopUpAnimator.get()) {
        popUp->CrossFadeInFixedTime(kPopUpState, 0);
        if (auto* sound = popUp->GetComponent<engine::AudioSource>()) sound->Play();
    }
    const engine::Slider* slider = Slider.get();
    // Without a slider the maximum falls back to the same 3 hours that Start gives it.
    if (engine::Image* image = SliderImage.get())
        image->color = SliderColour(value, slider ? slider->maxValue() : float(totalHoursForHunterBar));
}

void HunterBar::OndecreaseValuePopupTextEnable() {
    const engine::Text* text = decreaseValuePopupText.get();
    // A text that is already fully transparent is left alone; otherwise the pop-up state is
    // entered again.
    if (!text || text->color.a <= 0) return;
    if (engine::Animator* popUp = PopUpAnimator.get()) popUp->CrossFadeInFixedTime(kPopUpState, 0, 0, 1);
}

void HunterBar::OnHunterIconClick() {
    if (stored_values::Int(kOwner, kHunterBarIntroPanelShowed, 0) == 0) {
        // Stored at the first click, so the introduction comes once. The description panel is
        // toggled by that click too, as by each later one.
        Prefs::SetInt(kHunterBarIntroPanelShowed, 1);
        engine::GameObject* player = PlayerEvents::Player.get();
        if (auto* hub = player ? player->GetComponent<PlayerEvents>() : nullptr) hub->ShowHunterBarIntroductionPanel();
    }
    if (engine::GameObject* panel = DescriptionPanel.get()) panel->SetActive(!panel->activeSelf());
}
