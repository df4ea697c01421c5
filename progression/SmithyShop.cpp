// The smith's prompt, opening and closing the shop, its tabs and the two fades.
#include "progression/SmithyShop.h"

#include "app/ChingsAndDivineChings.h"
#include "platform/audio/Audio.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/device/Memory.h"
#include "platform/effects/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "progression/SmithyUi.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"

using smithy_ui::SetActive;
using smithy_ui::SetText;

namespace {

constexpr std::string_view kOwner = "SmithyShop";

}  // namespace

// ---- creation --------------------------------------------------------------------------------------------------------

void SmithyShop::Awake() {
    TakePlayer();
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (SmithyShop::*operation)()) {
        if (engine::Button* b = button.get()) b->onClick.Add(this, operation);
    };
    bind(InteractButton, &SmithyShop::OnInteractButtonClick);
    bind(UpgradeButton, &SmithyShop::OnUpgradeButtonClicked);
    bind(TradeButton, &SmithyShop::OnTradeButtonClicked);
    bind(RepairButton, &SmithyShop::OnRepairButtonClicked);
    bind(ExitButton, &SmithyShop::OnExitButtonClicked);
    bind(UpgradePanelKatanaCategoryButton, &SmithyShop::OnUpgradePanelKatanaCategoryButtonClick);
    bind(UpgradePanelDualKatanaCategoryButton, &SmithyShop::OnUpgradePanelDualKatanaCategoryButtonClick);
    bind(UpgradePanelGreatKatanaCategoryButton, &SmithyShop::OnUpgradePanelGreatKatanaCategoryButtonClick);
    bind(RepairPanelKatanaCategoryButton, &SmithyShop::OnRepairPanelKatanaCategoryButtonClick);
    bind(RepairPanelDualKatanaCategoryButton, &SmithyShop::OnRepairPanelDualKatanaCategoryButtonClick);
    bind(RepairPanelGreatKatanaCategoryButton, &SmithyShop::OnRepairPanelGreatKatanaCategoryButtonClick);
    bind(GreenMotiInfuseButton, &SmithyShop::OnGreenMotiInfuseButtonClick);
    bind(BlueMotiInfuseButton, &SmithyShop::OnBlueMotiInfuseButtonClick);
    bind(YellowMotiInfuseButton, &SmithyShop::OnYellowMotiInfuseButtonClick);
    bind(ResetButton, &SmithyShop::OnMotiesResetButtonClick);
    bind(SwordUpgradePanelUpgradeButton, &SmithyShop::OnSwordUpgradePanelUpgradeButtonClick);
    bind(SwordUpgradePanelChingsWatchAdButton, &SmithyShop::UpgradePanelShowAd);
    bind(RepairPanelChingsWatchAdButton, &SmithyShop::RepairPanelShowAd);

    SetActive(UpgradePanel, false);
    SetActive(TradePanel, false);
    SetActive(RepairPanel, false);
    if (engine::CanvasGroup* menu = SmithyShopMenu.get()) menu->gameObject().SetActive(false);
    SetActive(Canvas, false);
    PositionOfInteractButton = transform().position() + kPromptAbove;
    Invoke("DelayedStart", kDelayedStart);
}

// The player is made by the scene's set-up, before the smith in the scene's order; a smith made without one takes
// it at its delayed start.
void SmithyShop::TakePlayer() {
    if (!PlayerEvents::Player) return;
    m_prompt.TakePlayer(kOwner);
    if (!Player) Player = m_prompt.player();
    tpController = m_prompt.motor();
    tpInput = m_prompt.input();
}

void SmithyShop::DelayedStart() {
    if (!tpController) TakePlayer();
    if (engine::Transform* block = Parent.get()) transform().SetParent(block, true);
    TutorialSetUp();
}

float SmithyShop::CheckDistance() const { return m_prompt.HorizontalDistance(transform().position()); }

// ---- the prompt ------------------------------------------------------------------------------------------------------

// The smith's one frame step: nothing while the shop is open or closing, every other frame on a low-end device.
void SmithyShop::Update() {
    if (InteractButtonClicked || InteractionPrompt::SkipsFrame()) return;
    UpdatePrompt();
}

// While the game stands still (the pause menu, the loading screen's wait) the prompt would lie over the menus
// and open a shop in a stopped world: it waits.
void SmithyShop::UpdatePrompt() {
    engine::GameObject* canvas = Canvas.get();
    if (!canvas) return;
    // A drawing of the weapon does not hide the prompt; a custom action, an attack, a roll and death do.
    constexpr InteractionPrompt::Rules kRules{.equippingHides = false};
    if (!PlayerIsInRange || engine::Time::timeScale() == 0 || m_prompt.PlayerBusy(kRules) ||
        !m_prompt.Faces(transform().position(), MaxAngleForInteraction)) {
        if (canvas->activeSelf()) canvas->SetActive(false);
        return;
    }
    engine::Button* button = InteractButton.get();
    const bool appears = !canvas->activeSelf() || (button && !button->gameObject().activeSelf());
    if (!canvas->activeSelf()) canvas->SetActive(true);
    if (!button) return;
    engine::GameObject& object = button->gameObject();
    if (!object.activeSelf()) object.SetActive(true);
    // Placed again only when its anchor moved on the screen: a move makes the screen's layout work anew.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(PositionOfInteractButton) : engine::Vector3{};
    if (appears || screen != m_promptScreenPoint) {
        InteractionPrompt::PlaceOnScreen(object, PositionOfInteractButton);
        m_promptScreenPoint = screen;
    }
}

bool SmithyShop::IsPlayer(const engine::Collision& collision) const {
    const engine::GameObject* player = Player.get();
    return player && &collision.transform().root() == &player->transform();
}

void SmithyShop::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) PlayerIsInRange = true;
}

void SmithyShop::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision)) PlayerIsInRange = false;
}

// ---- opening and closing ---------------------------------------------------------------------------------------------

engine::GameObject* SmithyShop::GameplayHud() const {
    const engine::MeleeInput* input = tpInput.get();
    engine::GameObject* hud = input ? input->hud.get() : nullptr;
    if (!hud)
        if (HUDController* controller = HUDController::instance.get()) hud = &controller->gameObject();
    engine::Transform* parent = hud ? hud->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void SmithyShop::PlayAudio2D(const engine::AudioClipRef& clip, float volume) const {
    engine::GameObject* player = Player.get();
    if (auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr) events->PlayAudio2D(clip, volume);
}

void SmithyShop::PlayError() const {
    engine::GameObject* player = Player.get();
    if (auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr) events->PlayAudio2D(events->ErrorSFX);
}

void SmithyShop::OnInteractButtonClick() {
    engine::GameObject* player = Player.get();
    auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr;
    if (events) events->ResetCamera();
    if (engine::GameObject* hud = GameplayHud()) hud->SetActive(false);
    if (events) events->PlayAudio2D(OnSmithyShopOpenSound);
    InteractButtonClicked = true;
    if (engine::Button* button = InteractButton.get()) button->gameObject().SetActive(false);
    SetActive(NotificationBar, false);
    m_prompt.TurnPlayerTowards(transform().position());
    if (events) events->DisableMovement();
    OnSmithyShopMenuEnable();
    // A fade that starts stops the other one: an exit during the fade-in is not undone by the fade-in's end.
    StopRoutine(m_fadeOut);
    StopRoutine(m_fadeIn);
    m_fadeIn = StartRoutine(FadeInCanvas());
    // The pause falls under the fade-in.
    engine::Memory::RequestFullRelease();
}

void SmithyShop::OnSmithyShopMenuEnable() {
    ShowTab(nullptr, nullptr, kMenuDescription);
    SetRepairNotificationIcon();
}

void SmithyShop::OnExitButtonClicked() {
    // A stopped fade-in runs no tutorial hook: the hand does not come back over the closed shop.
    StopRoutine(m_fadeIn);
    StopRoutine(m_fadeOut);
    m_fadeOut = StartRoutine(FadeOutCanvas());
    engine::GameObject* player = Player.get();
    if (auto* events = player ? player->GetComponent<PlayerEvents>() : nullptr) events->EnableMovement();
    if (engine::GameObject* hud = GameplayHud()) hud->SetActive(true);
    if (auto* wallet = player ? player->GetComponent<ChingsAndDivineChings>() : nullptr) wallet->UpdateValues();
    SetActive(TutorialHand, false);
}

engine::Routine SmithyShop::FadeInCanvas() {
    const engine::Ref<engine::CanvasGroup> menu = SmithyShopMenu;
    if (!menu) co_return;
    menu->gameObject().SetActive(true);
    menu->SetAlpha(0);
    for (;;) {
        co_await engine::NextFrame();
        if (!menu) co_return;
        // The first value past 1 is never applied: the menu ends a little short of opaque.
        const float alpha = menu->alpha() + float(engine::Time::deltaTime()) / FadeIn;
        if (alpha > 1) break;
        menu->SetAlpha(alpha);
    }
    OnFadeInEnded();
}

engine::Routine SmithyShop::FadeOutCanvas() {
    const engine::Ref<engine::CanvasGroup> menu = SmithyShopMenu;
    if (menu) {
        menu->SetAlpha(1);
        for (;;) {
            co_await engine::NextFrame();
            if (!menu) break;
            const float alpha = menu->alpha() - float(engine::Time::deltaTime()) / FadeOut;
            if (alpha < 0) {
                menu->gameObject().SetActive(false);
                break;
            }
            menu->SetAlpha(alpha);
        }
    }
    // The prompt comes back only now.
    InteractButtonClicked = false;
}

// ---- tabs ------------------------------------------------------------------------------------------------------------

void SmithyShop::ShowTab(engine::GameObject* selected, engine::GameObject* page, std::string_view description) {
    for (const engine::Ref<engine::GameObject>* highlight :
         {&UpgradeButtonSelectedImage, &TradeButtonSelectedImage, &RepairButtonSelectedImage})
        if (engine::GameObject* o = highlight->get(); o && o != selected) o->SetActive(false);
    for (const engine::Ref<engine::GameObject>* p : {&UpgradePanel, &TradePanel, &RepairPanel})
        if (engine::GameObject* o = p->get(); o && o != page) o->SetActive(false);
    if (selected) selected->SetActive(true);
    if (page) page->SetActive(true);
    SetText(DescriptionText, std::string(description));
}

void SmithyShop::OnUpgradeButtonClicked() {
    ShowTab(UpgradeButtonSelectedImage.get(), UpgradePanel.get(), kUpgradeDescription);
    SetActive(SwordListPanel, true);
    SetActive(SwordUpgradePanel, false);
    OnUpgradePanelKatanaCategoryButtonClick();
    if (!SmithyTutorialDone) StartGreatSwordCategoryButtonTutorial();
}

// The trade page runs by itself from the moment its panel shows.
void SmithyShop::OnTradeButtonClicked() { ShowTab(TradeButtonSelectedImage.get(), TradePanel.get(), kTradeDescription); }

void SmithyShop::OnRepairButtonClicked() {
    ShowTab(RepairButtonSelectedImage.get(), RepairPanel.get(), kRepairDescription);
    SetText(SwordRepairPanelChingsText, engine::Str(engine::Prefs::GetInt(ChingsAndDivineChings::kChings)));
    OnRepairPanelKatanaCategoryButtonClick();
    if (!SmithyTutorialDone) {
        SetActive(TutorialHand, false);
        Invoke("StartRepairSwordPanelTutorial", kRepairSwordHandDelay);
    }
}
