/*
 * Offers a scroll that opens its story panel either at once or after a rewarded advertisement. The
 * trigger callbacks and the clicked flag feed the prompt decision made in Update, and a press on
 * the shown button goes to ShowAd. That reads the stored flag: at 1 the panel just opens,
 * otherwise the advertisement's callback opens it and pays. The flag is written on closing the
 * panel and not by the advertisement, so the first close can still tell that it is the first.
 */
#include "world/StoryScrolll.h"

#include "app/NotificationCentre.h"
#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/KiBar.h"
#include "world/DialoguePanelFade.h"

namespace {

constexpr std::string_view kOwner = "StoryScrolll";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

bool StoryScrolll::Watched() const { return stored_values::Int(kOwner, WatchedAdKey(), 0) == 1; }

void StoryScrolll::Start() {
    m_prompt.TakePlayer(kOwner);
    SetActive(Canvas, false);
    SetActive(StoryPanel, false);
    if (Watched()) SetActive(AdImage, false);
    PositionOfInteractButton = transform().position() + prompt_kinds::StoryScroll.anchorOffset;
    if (auto* button = InteractButton ? InteractButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(this, &StoryScrolll::ShowAd);
    if (CloseButton) CloseButton->onClick.Add(this, &StoryScrolll::OnCloseStoryPanel);
    Invoke("DelayedStart", kDelayedStart);
}

void StoryScrolll::DelayedStart() { PlayerUI = DialoguePanelFade::HudRoot(); }

void StoryScrolll::Update() {
    InteractionPrompt::Frame frame;
    frame.inRange = PlayerIsInRange;
    frame.used = InteractButtonClicked;
    const auto change =
        m_prompt.Decide(prompt_kinds::StoryScroll, frame, transform().position(), MaxAngleForInteraction);
    InteractionPrompt::Apply(change, prompt_kinds::StoryScroll, Canvas.get(), InteractButton.get(),
                             PositionOfInteractButton);
}

void StoryScrolll::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInRange = true;
}

void StoryScrolll::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInRange = false;
}

void StoryScrolll::OpenPanel() {
    InteractButtonClicked = true;
    SetActive(InteractButton, false);
    SetActive(PlayerUI, false);
    SetActive(StoryPanel, true);
}

void StoryScrolll::ShowAd() {
    if (Watched()) {
        OpenPanel();
        return;
    }
    // Registered before the manager is looked up, so the early return below has to take the
    // listener off again.
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, &StoryScrolll::RemoveOnAdCompletedListener);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &StoryScrolll::RemoveOnAdCompletedListener);
        return;
    }
    // An ad that pays after the scroll is gone (a scene change during the ad) opens nothing.
    engine::Ref<StoryScrolll> self = this;
    ads->ShowAd([self] {
        if (self) self->OnInteractButtonClick();
    });
}

// Takes itself off on the first signal, so a failed offer leaves no listener behind for the next
// press to double.
void StoryScrolll::RemoveOnAdCompletedListener(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &StoryScrolll::RemoveOnAdCompletedListener);
}

void StoryScrolll::OnInteractButtonClick() {
    // The image's state must be read before it is hidden below: while it still shows, the scroll
    // counts as newly unlocked and the message appears.
    if (AdImage && AdImage->activeSelf()) NotificationCentre::ShowMessage(std::string(kUnlocked));
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &StoryScrolll::RemoveOnAdCompletedListener);
    SetActive(AdImage, false);
    OpenPanel();
    Pay();
}

void StoryScrolll::OnCloseStoryPanel() {
    SetActive(StoryPanel, false);
    SetActive(PlayerUI, true);
    // Opening set this flag and hid the button; both are undone here so that the prompt can be
    // offered again.
    InteractButtonClicked = false;
    SetActive(InteractButton, true);
    // The prompt comes back only when the player walks into the scroll again.
    PlayerIsInRange = false;
    // The payment comes before the flag is written, because Watched() would be true afterwards and
    // the first close would pay nothing. With the advertisement's share, a first reading brings
    // 200 Urami and 100 Ki in total.
    if (!Watched()) Pay();
    engine::Prefs::SetInt(WatchedAdKey(), 1);
}

// The two rewards are independent: a missing player or Ki bar is logged, and the other reward is
// still paid.
void StoryScrolll::Pay() {
    engine::GameObject* player = m_prompt.player();
    if (auto* urami = player ? player->GetComponent<UramiAndShinju>() : nullptr) {
        const engine::Vector3 at = transform().position();
        urami->IncreaseUrami(kUrami, at.x, at.y, at.z);
    } else {
        engine::Log::Warning(kOwner, ": the player's Urami are missing.");
    }
    if (KiBar* bar = KiBar::instance.get()) bar->IncreaseKi(kKi, true);
    else engine::Log::Warning(kOwner, ": the Ki bar is missing.");
}
