// The shrine's prompt, the bow, the menu with its tabs and the rest page, leaving the menu, and the glow.
#include <algorithm>

#include "app/DisableOnLowEndDevices.h"
#include "app/NotificationCentre.h"
#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "app/services/GamesService.h"
#include "app/services/RewardAdsManagerScript.h"
#include "menus/PauseMenuStatesPanelScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/controller/HeadTrack.h"
#include "platform/device/Memory.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/Elixirs.h"
#include "player/HUDController.h"
#include "player/KiBar.h"
#include "player/KiRemainingFillCount.h"
#include "player/PlayerEvents.h"
#include "player/SetPlayerStates.h"
#include "progression/Shrine.h"
#include "progression/ShrineSteps.h"

using engine::Prefs;

using namespace shrine_steps;

namespace {

// The HUD's root, which the menu hides while it is open.
engine::GameObject* HudRoot() {
    // Both the hiding and the showing go through this lookup. It returns null without a HUD or
    // without a parent, and callers then skip the step.
    HUDController* hud = HUDController::instance.get();
    engine::Transform* parent = hud ? hud->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// ---- every frame ----------------------------------------------------------------------------------------------------

void Shrine::Update() {
    // A skipped frame holds back the countdown as well as the prompt and the glow. The main menu
    // runs only the countdown, since it has no prompt to place. ShrineClicked keeps the prompt
    // away from the tap until MenuFadeOut ends.
    if (InteractionPrompt::SkipsFrame()) return;
    CountDownRestPage();
    if (m_inMainMenu) return;
    if (!ShrineClicked) UpdatePrompt();
    GlowStep();
}

// The text changes once a second; it is written only then.
void Shrine::CountDownRestPage() {
    if (!RestPanel || !RestPanel->activeSelf()) return;
    const double left = KiRemainingFillCount::secondsLeft;
    // Fractions are cut off and negative time counts as 0: 12.9 shows 12, and 0.4 already shows 0
    // although the refill below still waits for the time to run out.
    const auto whole = static_cast<long long>(std::max(0.0, left));
    if (whole != m_shownCountdown) {
        m_shownCountdown = whole;
        SetText(KiFillRemainingTimeText, KiBar::FormatCountdown(double(whole)));
    }
    if (left > 0) return;
    // The leading :: is needed because the shrine has a member called KiBar that hides the class
    // name. The bar updates first, so that the stored Ki read next includes what the update wrote.
    if (::KiBar* bar = KiBar::instance.get()) bar->UpdateKiValue();
    ShowKi(StoredInt(KiBar::kKi));
}

// The prompt follows the player's facing with the full angle, height included, so that a player standing on a
// step above the shrine must look down at it. While the game stands still (the pause menu, the loading screen's
// wait) the prompt would lie over the menus and pray in a stopped world: it waits.
void Shrine::UpdatePrompt() {
    engine::GameObject* canvas = Canvas.get();
    if (!canvas) return;
    const InteractionPrompt::Rules rules{.equippingHides = false};
    // The cheap tests come first and the facing test last, so the angle is worked out only for a
    // free player in range while time runs.
    if (!PlayerIsInRange || engine::Time::timeScale() == 0 || m_prompt.PlayerBusy(rules) ||
        !m_prompt.Faces(transform().position(), MaxAngleForInteraction)) {
        if (canvas->activeSelf()) canvas->SetActive(false);
        return;
    }
    engine::GameObject* button = ShrineButton.get();
    // Must be read before the two activations below; afterwards both objects are active and the
    // appearance could no longer be told from an ordinary frame.
    const bool appears = !canvas->activeSelf() || (button && !button->activeSelf());
    if (!canvas->activeSelf()) canvas->SetActive(true);
    if (!button) return;
    if (!button->activeSelf()) button->SetActive(true);
    // The button is placed again only when its anchor moved on the screen.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(PositionOfShrineButton) : engine::Vector3{};
    // Placement runs when the button appears, when it has not been placed before and the
    // remembered point means nothing yet, or when the camera or anchor has moved the point.
    // Without a main camera the point stays at zero and causes no further placements by itself.
    if (appears || !m_promptPlaced || screen != m_promptScreenPoint) {
        InteractionPrompt::PlaceOnScreen(*button, PositionOfShrineButton);
        m_promptScreenPoint = screen;
        m_promptPlaced = true;
    }
}

// The glow's steps are taken per frame, so its speed follows the frame rate.
void Shrine::GlowStep() {
    // The step grows as interpolateValue climbs by 0.1 a second. From intensity 0 at 60 frames a
    // second the sum reaches MaxIntensity after about 134 frames, some 2.2 s; at 30 frames a
    // second it takes about 95 frames, some 3.2 s. MaxIntensity scales the step and the goal
    // alike, so it does not change the time.
    if (FadeInShrineEmission) {
        const float t = std::clamp(interpolateValue, 0.f, 1.f);
        tempLerpValues = t * float(MaxIntensity);
        interpolateValue += engine::Time::deltaTime() * 0.1f;
        currentIntensity += tempLerpValues / 15;
        SetEmission(engine::Color(ShrineEmissionColor.r * currentIntensity, ShrineEmissionColor.g * currentIntensity,
                                  ShrineEmissionColor.b * currentIntensity, ShrineEmissionColor.a * currentIntensity));
        // The peak is not held: the glow drops at once to a resting intensity of 2, which is where
        // a later fade-out begins. Clearing interpolateValue lets the next fade start from its
        // first step.
        if (currentIntensity >= float(MaxIntensity)) {
            FadeInShrineEmission = false;
            currentIntensity = 2;
            interpolateValue = 0;
            SetEmission(engine::Color(ShrineEmissionColor.r * 2, ShrineEmissionColor.g * 2, ShrineEmissionColor.b * 2,
                                      ShrineEmissionColor.a * 2));
        }
    } else if (FadeOutShrineEmission) {
        // Here the first step is the largest and later ones shrink. With MaxIntensity 10 and a
        // resting intensity of 2, each frame takes off nearly 0.4, so the glow is gone on the
        // sixth frame.
        const float t = std::clamp(interpolateValue, 0.f, 1.f);
        tempLerpValues = float(MaxIntensity) * (1 - t);
        interpolateValue += engine::Time::deltaTime() * 0.1f;
        currentIntensity -= tempLerpValues / 25;
        SetEmission(engine::Color(ShrineEmissionColor.r * currentIntensity, ShrineEmissionColor.g * currentIntensity,
                                  ShrineEmissionColor.b * currentIntensity, ShrineEmissionColor.a * currentIntensity));
        // The last step may overshoot below zero, and the negative colour was just written to the
        // material; the zero colour replaces it.
        if (currentIntensity <= 0) {
            FadeOutShrineEmission = false;
            currentIntensity = 0;
            interpolateValue = 0;
            SetEmission(engine::Color(0, 0, 0, 0));
        }
    }
}

void Shrine::SetEmission(engine::Color colour) {
    if (engine::Renderer* renderer = ShrineRenderer.get()) renderer->material().SetColor(kEmissionColor, colour);
}

// ---- the tap and the bow ----------------------------------------------------------------------------------------------

void Shrine::OnShrineButtonClick() {
    // Starts the prayer: camera, glow, HUD, effect and bell first, then the bow with the player's
    // movement locked, and the menu after kBowSeconds. LeaveMenu takes back the camera, head
    // tracking, effect, lock and HUD, so anything new that is switched here needs its counterpart
    // there.
    engine::GameObject* player = Player.get();
    auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr;
    if (auto* head = player ? player->GetComponentInChildren<engine::HeadTrack>(true) : nullptr) head->followCamera = false;
    if (events) events->ChangeCameraState(kShrineCamera, false);

    // Both flags are set together because GlowStep looks at the fade-in first; a fade-out left on
    // would start as soon as the fade-in ended.
    FadeInShrineEmission = true;
    FadeOutShrineEmission = false;
    if (engine::GameObject* hud = HudRoot()) hud->SetActive(false);
    // Switching off first restarts an effect that is still active; activating it again would
    // otherwise change nothing.
    SetActive(PrayVFX, false);
    SetActive(PrayVFX, true);
    if (engine::Animator* bell = BellAnimator.get()) bell->SetTrigger(kPlayBell);
    if (engine::AudioSource* bell = BellAudio.get()) bell->Play();

    // Set along with hiding the button, because UpdatePrompt would switch the button on again in
    // the next frame.
    ShrineClicked = true;
    SetActive(ShrineButton, false);

    m_prompt.TurnPlayerTowards(transform().position());
    if (player)
        if (auto* animator = player->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime(kBowState, kBowCrossFade);
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = true;

    // The method is reached by its name in a string, so renaming ShowShrineMenu means changing it
    // here too.
    Invoke("ShowShrineMenu", kBowSeconds);
    // The bow holds the player still: the moment to release memory unnoticed.
    engine::Memory::RequestFullRelease();
}

// The start page and badges are prepared before the fade begins, so the menu does not appear with
// the tab of the last visit.
void Shrine::ShowShrineMenu() {
    OnShrineMenuEnable();
    StopRoutine(m_menuFade);
    m_menuFade = StartRoutine(MenuFadeIn());
}

// The main menu's way in has no bow, camera or HUD to handle and opens the menu directly. It does
// nothing until the tutorial is stored as done.
void Shrine::ShowShrineMenuForMainMenu() {
    if (StoredInt(kTutorialDone) != 1) return;
    if (engine::AudioSource* bell = BellAudio.get()) bell->Play();
    // UpdatePrompt, which switches the canvas on in a level, does not run in the main menu.
    SetActive(Canvas, true);
    ShrineClicked = true;
    SetActive(ShrineButton, false);
    ShowShrineMenu();
}

void Shrine::OnShrineMenuEnable() {
    if (!ShrineTutorialDone) GamesService::UnlockAchievement(GamesService::PayRespectsID);
    // Two nulls match no tab, so every highlight and page closes and the description alone
    // remains.
    ShowTab(nullptr, nullptr, kStartPageDescription);
    UpdateNotificationImages();
}

// The conversion badge follows the wallet's static count, the upgrade badge the stored Shinju, so
// callers must have brought both up to date before this runs.
void Shrine::UpdateNotificationImages() {
    SetActive(ConvertUramiNotificationImage, UramiAndShinju::ShinjuAvailableForConversion > 0);
    SetActive(LevelUpgradeNotificationImage, StoredInt(UramiAndShinju::kShinju) > 0);
}

// A fade that starts stops the other one, so that an exit during the fade-in is not undone by the fade-in's
// end, and a stopped fade-in never takes the tutorial's first step over a closed menu.
engine::Routine Shrine::MenuFadeIn() {
    // The reference is held across frames and tested again after each wait, since the menu can be
    // destroyed with its scene in between.
    const engine::Ref<engine::CanvasGroup> menu = ShrineMenu;
    if (!menu) co_return;
    menu->gameObject().SetActive(true);
    float alpha = 0;
    menu->SetAlpha(alpha);
    // FadeIn is a duration in seconds. With 0.4 and frames of 0.1 s each frame adds 0.25; exactly
    // 1 still passes the test, so a fifth frame brings 1.25, written as 1.
    while (alpha <= 1) {
        co_await engine::NextFrame();
        if (!menu) co_return;
        alpha += engine::Time::deltaTime() / FadeIn;
        menu->SetAlpha(std::min(alpha, 1.f));
    }
    if (!ShrineTutorialDone) StartRestMenuButtonTutorial();
}

engine::Routine Shrine::MenuFadeOut() {
    const engine::Ref<engine::CanvasGroup> menu = ShrineMenu;
    if (menu) {
        float alpha = 1;
        menu->SetAlpha(alpha);
        while (alpha >= 0) {
            co_await engine::NextFrame();
            // Leaves the loop and not the routine, so that ShrineClicked is still cleared below
            // when the menu is gone.
            if (!menu) break;
            alpha -= engine::Time::deltaTime() / FadeOut;
            menu->SetAlpha(std::max(alpha, 0.f));
        }
        if (menu) menu->gameObject().SetActive(false);
    }
    // Gives the prompt back to Update. It comes after the fade, so the button does not show
    // through a menu that is still closing; a missing menu clears it at once.
    ShrineClicked = false;
}

// ---- tabs -----------------------------------------------------------------------------------------------------------

void Shrine::ShowTab(engine::GameObject* selected, engine::GameObject* page, std::string_view description) {
    // The arrays hold pointers to the shrine's own references, and unset ones are skipped. The
    // chosen tab is left out of the switching off, so tapping the open tab does not close and
    // reopen it. A further tab must be entered in both arrays, or it would stay open beside the
    // others.
    const engine::Ref<engine::GameObject>* highlights[] = {&RestButtonSelectedImage, &ConvertUramiButtonSelectedImage,
                                                           &LevelUpgradeButtonSelectedImage, &FastTravelButtonSelectedImage};
    const engine::Ref<engine::GameObject>* pages[] = {&RestPanel, &ConvertUramiPanel, &LevelUpgradePanel, &FastTravelPanel};
    for (const auto* highlight : highlights)
        if (engine::GameObject* o = highlight->get(); o && o != selected) o->SetActive(false);
    for (const auto* p : pages)
        if (engine::GameObject* o = p->get(); o && o != page) o->SetActive(false);
    if (selected) selected->SetActive(true);
    if (page) page->SetActive(true);
    SetText(DescriptionText, std::string(description));
}

void Shrine::OnRestButtonClicked() {
    ShowTab(RestButtonSelectedImage.get(), RestPanel.get(), kRestDescription);
    ShowKi(StoredInt(KiBar::kKi));
    const std::string kiElixir(Elixirs::Name(Elixirs::AllElixir::KiElixir));
    // Both stores of the elixir count together: a Quantity of 3 and a Storage of 5 show 8.
    SetText(CurrentKiElixer, engine::Str(StoredInt(kiElixir + "Quantity") + StoredInt(kiElixir + "Storage")));
    SetText(KiRequiredForRestingText, engine::Str(KiRequiredForResting));
    // The ad's gain below is the same number as the price of a rest: with 20 the page shows 20,
    // -20 and +20.
    SetText(KiRequiredForRestingInButtonText, engine::Str("-", KiRequiredForResting));
    SetText(KiGainOnWatchAdText, engine::Str("+", KiRequiredForResting));
    if (!ShrineTutorialDone) StartRestButtonTutorial();
}

void Shrine::OnLevelUpgradeButtonClicked() {
    ShowTab(LevelUpgradeButtonSelectedImage.get(), LevelUpgradePanel.get(), kLevelUpgradeDescription);
    // Checked again on opening, so the badge agrees with the Shinju stored at this moment.
    SetActive(LevelUpgradeNotificationImage, StoredInt(UramiAndShinju::kShinju) > 0);
    if (!ShrineTutorialDone) StartCoreStatsTutorial();
}

void Shrine::OnFastTravelButtonClicked() {
    ShowTab(FastTravelButtonSelectedImage.get(), FastTravelPanel.get(), kFastTravelDescription);
}

// ---- the rest page's ad ----------------------------------------------------------------------------------------------

void Shrine::ShowAd() { ClaimAd(&Shrine::IncreaseKiOnWatchAd); }

// The rewarded-ad claim: the grant comes only with the ad's reward, and a reward that arrives after the shrine
// is gone (a scene change during the ad) gives nothing.
void Shrine::ClaimAd(void (Shrine::*grant)()) {
    // Subscribed before the ad is requested, so that a refusal raised during the request finds its
    // handler. With no manager there is no request, and the handler is taken off again.
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &Shrine::OnAdNotAvailable);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning("Shrine: RewardAdsManagerScript is missing.");
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &Shrine::OnAdNotAvailable);
        return;
    }
    // The callback holds this reference instead of a bare this, because the reference can be
    // tested once the shrine is destroyed. The grant is a member pointer, which lets the Ki and
    // Urami ads share this path.
    engine::Ref<Shrine> self = this;
    ads->ShowAd([self, grant] {
        if (self) (self.get()->*grant)();
    });
}

// Removes itself when called, as every claim subscribes anew.
void Shrine::OnAdNotAvailable(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &Shrine::OnAdNotAvailable);
}

void Shrine::IncreaseKiOnWatchAd() {
    NotificationCentre::ShowMessage(engine::Str(KiRequiredForResting, kKiAdded));
    ::KiBar* bar = KiBar.get();
    if (!bar) {
        engine::Log::Warning("Shrine: the Ki bar is missing.");
        return;
    }
    bar->IncreaseKi(KiRequiredForResting, false);
    // Shows the bar's own count straight after the increase, where opening the tab reads the
    // stored one.
    ShowKi(bar->currentKi);
}

// ---- leaving the menu -------------------------------------------------------------------------------------------------

void Shrine::OnExitButtonClicked() {
    // Stopping the running fade before starting the other keeps two routines from writing the same
    // alpha. The main menu ends here because it has no player, camera or HUD to restore.
    FadeOutShrineEmission = true;
    FadeInShrineEmission = false;
    StopRoutine(m_menuFade);
    m_menuFade = StartRoutine(MenuFadeOut());
    if (m_inMainMenu) return;
    LeaveMenu(true);
    // Only the exit button finishes the tutorial; a menu closed by a hit leaves it open, and the
    // next visit begins it again.
    if (!ShrineTutorialDone) FinishShrineTutorial();
}

// The bow's 1.8 s come before the menu exists: a hit then closes nothing.
void Shrine::OnPlayerRecieveDamage(const engine::DamageRecord&) {
    engine::CanvasGroup* menu = ShrineMenu.get();
    // The menu object becomes active at the start of MenuFadeIn, so its active state tells an open
    // menu from a bow still in progress.
    if (!menu || !menu->gameObject().activeSelf()) return;
    FadeOutShrineEmission = true;
    FadeInShrineEmission = false;
    StopRoutine(m_menuFade);
    m_menuFade = StartRoutine(MenuFadeOut());
    LeaveMenu(false);
}

// The exit also locks the camera for a moment and resets it; a hit leaves the camera to the fight.
void Shrine::LeaveMenu(bool exit) {
    // Each part is restored on its own. Even without a player the movement lock is released and
    // the HUD returns.
    engine::GameObject* player = Player.get();
    auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr;
    if (events) {
        events->ChangeToDefaultCameraState();
        if (exit) {
            events->ChangeCameraState("", true);
            // Invoked on the player's events object and by name, so the string must match a method
            // there and not one of the shrine.
            events->Invoke("ResetCamera", kResetCameraAfter);
        }
    }
    if (auto* head = player ? player->GetComponentInChildren<engine::HeadTrack>(true) : nullptr) head->followCamera = true;
    SetActive(PrayVFX, false);
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = false;
    if (engine::GameObject* hud = HudRoot()) hud->SetActive(true);
    // The stats are applied again only when StatesUpdated says that something changed during the
    // visit.
    if (StatesUpdated && player)
        if (auto* stats = player->GetComponent<SetPlayerStates>()) stats->UpdateStates();
}

void Shrine::UpdateMainMenuStats() {
    if (PauseMenuStatesPanelScript* panel = MainMenuStatesPanel.get()) panel->SetPlayerStates();
}
