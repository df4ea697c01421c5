// The shrine's conversion page: one Shinju for the Urami cost of the next one, by dragging the slider to its end.
#include <cmath>

#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "progression/Shrine.h"
#include "progression/ShrineSteps.h"

using engine::Prefs;

using namespace shrine_steps;

// Finds the component that owns the conversion price. The main menu has its own wallet; in a level
// the shrine's Player comes first and PlayerEvents::Player stands in when it is not set. The
// result is null without a player or without the component, so callers test it before use.
UramiAndShinju* Shrine::Wallet() const {
    if (m_inMainMenu) return MainMenuUramiAndShinju.get();
    engine::GameObject* player = Player ? Player.get() : PlayerEvents::Player.get();
    return player ? player->GetComponent<UramiAndShinju>() : nullptr;
}

// The glow, the slider and the Urami text follow whether the stored Urami pays for one more Shinju.
void Shrine::RefreshConversionState(int availability) {
    // The argument counts the Shinju that can be bought, so 0 already means unaffordable: glow
    // off, slider locked, text red.
    const bool affordable = availability > 0;
    SetActive(ShinjuConversionBarPanelGlow, affordable);
    if (engine::Slider* slider = ShinjuConversionSlider.get()) slider->interactable = affordable;
    if (engine::Text* text = CurrentUramiText.get()) text->color = affordable ? engine::Color::White() : kRed;
}

// Opens the page and fills it from the stored values. The tab is shown before the wallet is
// tested, so without a wallet the page is open but its texts keep their former content.
void Shrine::OnConvertUramiButtonClicked() {
    ShowTab(ConvertUramiButtonSelectedImage.get(), ConvertUramiPanel.get(), kConvertUramiDescription);
    UramiAndShinju* wallet = Wallet();
    if (!wallet) {
        engine::Log::Warning("Shrine: the Urami and Shinju wallet is missing.");
        return;
    }
    ShinjuAvailableForConversion = UramiAndShinju::ShinjuAvailableForConversion;
    // This is the page's snapshot of the Urami. OnShinjuConversionSliderUpdate subtracts the
    // slider's value from it, and GiveUramiReward measures the shortfall against it, so it must
    // match what the page shows.
    CurrentUrami = StoredInt(UramiAndShinju::kUrami);
    SetText(CurrentUramiText, engine::Str(CurrentUrami));
    SetText(CurrentUramiTextOnShinjuBar, engine::Str(CurrentUrami));
    const int shinju = StoredInt(UramiAndShinju::kShinju);
    SetText(CurrentShinjuText, engine::Str(shinju));
    SetText(CurrentShinjuTextOnShinjuBar, engine::Str(shinju));

    const int cost = wallet->RequiredUramiForNextShinjuConversion();
    SetText(RequiredUramiForShinjuText, engine::Str(cost));
    SetText(ShinjuAvailableForConversionText, engine::Str(ShinjuAvailableForConversion));
    if (engine::Slider* slider = ShinjuConversionSlider.get()) {
        // The slider runs up to the cost itself, so its value reads directly as the Urami being
        // spent and its end means the full price.
        slider->SetMaxValue(float(cost));
        slider->SetValue(slider->minValue());
    }
    if (m_inMainMenu) {
        wallet->UpdateValues();
        ShinjuAvailableForConversion = UramiAndShinju::ShinjuAvailableForConversion;
    }

    // The stored flag and ShrineTutorialDone are separate. With the stored flag unset, 320 Urami
    // against a cost of 500 offer the ad and lock the slider, while 500 or more hide the ad and,
    // if ShrineTutorialDone is also unset, start the slider's tutorial step.
    if (StoredInt(kTutorialDoneCustom) == 1) {
        if (engine::Button* ad = UramiPanelWatchAdButton.get()) ad->gameObject().SetActive(false);
        RefreshConversionState(UramiAndShinju::ShinjuAvailableForConversion);
    } else if (CurrentUrami < cost) {
        // Before the tutorial is complete an ad tops the Urami up to the cost.
        if (engine::Button* ad = UramiPanelWatchAdButton.get()) ad->gameObject().SetActive(true);
        HideTutorialHand();
        if (engine::Text* text = CurrentUramiText.get()) text->color = kRed;
        if (engine::Slider* slider = ShinjuConversionSlider.get()) slider->interactable = false;
    } else {
        RefreshConversionState(UramiAndShinju::ShinjuAvailableForConversion);
        if (engine::Button* ad = UramiPanelWatchAdButton.get()) ad->gameObject().SetActive(false);
        if (!ShrineTutorialDone) StartConvertUramiSliderTutorial();
    }
}

// Previews the drag without storing anything; the payment waits for OnSliderPointerUp. With 800
// Urami, a cost of 500 and the slider at 200, the texts read 200 and 600, the Urami image fills to
// 0.4 and the Shinju image to 0.6.
void Shrine::OnShinjuConversionSliderUpdate(float value) {
    const engine::Slider* slider = ShinjuConversionSlider.get();
    const float maximum = slider ? slider->maxValue() : 0;
    SetText(ShinjuConversionSliderCurrentValueText, engine::Str(int(std::trunc(value))));
    SetText(CurrentUramiTextOnShinjuBar, engine::Str(int(std::trunc(float(CurrentUrami) - value))));
    // A missing slider leaves maximum at 0; the test then yields an empty fill instead of a
    // division by zero.
    const float filled = maximum > 0 ? value / maximum : 0;
    if (engine::Image* urami = ShinjuBarUramiFillUpImage.get()) urami->SetFillAmount(filled);
    if (engine::Image* shinju = ShinjuBarShinjuFillUpImage.get()) shinju->SetFillAmount(1 - filled);
}

// The cost comes off the Urami stored now, not the Urami shown when the page opened: Urami gained meanwhile is
// kept, and a release the stored Urami cannot pay converts nothing. Urami, Shinju and the Shinju index change
// together or not at all.
void Shrine::OnSliderPointerUp() {
    engine::Slider* slider = ShinjuConversionSlider.get();
    // A release short of the end leaves everything as it is, the slider's position included. The
    // flag turns away a second call while a conversion is running. It is set only after the wallet
    // test, so that early return cannot leave it stuck.
    if (!slider || slider->value() < slider->maxValue() || isIncreasingShinju) return;
    UramiAndShinju* wallet = Wallet();
    if (!wallet) {
        engine::Log::Warning("Shrine: the Urami and Shinju wallet is missing.");
        return;
    }
    isIncreasingShinju = true;
    // The price is asked for again at the release and not taken from the slider's maximum, which
    // dates from the last time the page was filled.
    const int cost = wallet->RequiredUramiForNextShinjuConversion();
    const int urami = StoredInt(UramiAndShinju::kUrami);
    if (urami < cost) {
        engine::Log::Warning("Shrine: ", urami, " Urami do not pay the ", cost, " of the next Shinju; nothing converts");
        slider->SetValue(slider->minValue());
        CurrentUrami = urami;
        // The wallet updates first, because the next line reads the static count to set the glow
        // and the slider.
        wallet->UpdateValues();
        RefreshConversionState(UramiAndShinju::ShinjuAvailableForConversion);
        isIncreasingShinju = false;
        return;
    }
    {
        // The inner block closes the batch before the values are read back for the texts below.
        engine::Prefs::Batch batch;
        Prefs::SetInt(UramiAndShinju::kUrami, urami - cost);
        wallet->IncreaseShinju(1);
    }
    if (m_inMainMenu) wallet->UpdateValues();
    ShinjuAvailableForConversion = UramiAndShinju::ShinjuAvailableForConversion;

    // Asked only after IncreaseShinju has moved the index, so this is the price of the following
    // Shinju, and it becomes the slider's new end.
    const int next = wallet->RequiredUramiForNextShinjuConversion();
    SetText(RequiredUramiForShinjuText, engine::Str(next));
    slider->SetMaxValue(float(next));
    CurrentUrami = StoredInt(UramiAndShinju::kUrami);
    if (engine::Animator* animator = ShinjuAnimator.get()) {
        animator->Play(kShinjuGlowState);
        if (auto* sound = animator->GetComponent<engine::AudioSource>()) sound->Play();
    }
    SetText(CurrentUramiText, engine::Str(CurrentUrami));
    SetText(CurrentUramiTextOnShinjuBar, engine::Str(CurrentUrami));
    const int shinju = StoredInt(UramiAndShinju::kShinju);
    SetText(CurrentShinjuText, engine::Str(shinju));
    SetText(CurrentShinjuTextOnShinjuBar, engine::Str(shinju));
    SetText(ShinjuAvailableForConversionText, engine::Str(ShinjuAvailableForConversion));

    // The slider goes back to its start once CurrentUrami holds the reduced amount, the one the
    // slider's preview subtracts from.
    slider->SetValue(slider->minValue());
    RefreshConversionState(ShinjuAvailableForConversion);
    // A conversion changes both values the tab badges depend on: the count still affordable and
    // the stored Shinju.
    UpdateNotificationImages();
    isIncreasingShinju = false;
    if (!ShrineTutorialDone) StartLevelUpgradeButtonTutorial();
}

void Shrine::OnClickWatchAdsUramiBtn() { ClaimAd(&Shrine::GiveUramiReward); }

// Tops the Urami up by what the page lacked: with the stored Urami as shown, it becomes exactly the cost.
void Shrine::GiveUramiReward() {
    UramiAndShinju* wallet = Wallet();
    if (!wallet) {
        engine::Log::Warning("Shrine: the Urami and Shinju wallet is missing.");
        return;
    }
    const int cost = wallet->RequiredUramiForNextShinjuConversion();
    // With a cost of 500 and 320 shown, a stored 320 becomes 500. If 20 more came in during the
    // ad, the stored 340 becomes 520, so the gain is kept.
    Prefs::SetInt(UramiAndShinju::kUrami, cost + StoredInt(UramiAndShinju::kUrami) - CurrentUrami);
    wallet->UpdateValues();
    // The snapshot moves along with the store; left at the old amount, it would make a second
    // grant add the same shortfall again.
    CurrentUrami = StoredInt(UramiAndShinju::kUrami);
    SetText(CurrentUramiText, engine::Str(CurrentUrami));
    if (engine::Button* ad = UramiPanelWatchAdButton.get()) ad->gameObject().SetActive(false);
    RefreshConversionState(UramiAndShinju::ShinjuAvailableForConversion);
    if (!ShrineTutorialDone) StartConvertUramiSliderTutorial();
}
