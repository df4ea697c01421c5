/*
 * Holds the game still while the pause menu is enabled and moves the player between its tabs.
 * Enabling sets the time scale to 0 and opens the stored tab; disabling gives time back. ShowTab
 * keeps the current index, the stored index and the visible panels in step, and the opening step
 * of each tab then sets what is special to it. PanelDepth tells GoBack whether to leave an inner
 * panel or close the menu, and closing ends with a call to the HUD.
 */
#include "menus/PauseMenu.h"

#include "app/StoredValues.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Motor.h"
#include "platform/store/Prefs.h"
#include "player/AnimationEvents.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "PauseMenu";
constexpr float kClickVolume = 0.5f;
// The divine elixir's immortal mode runs the game faster; the menu hands it back at that pace.
constexpr float kImmortalTimeScale = 1.5f;

// Scene references may be unset; such an object is skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Null without a player or without its PlayerEvents; the sounds below are then left out.
PlayerEvents* PlayerHub() {
    engine::GameObject* player = PlayerEvents::Player.get();
    return player ? player->GetComponent<PlayerEvents>() : nullptr;
}

}  // namespace

// ---- creation --------------------------------------------------------------------------------------------------------

void PauseMenu::Awake() {
    m_animator = GetComponent<engine::Animator>();
    if (!Prefs::HasKey(kPauseMenuCurrentSelectedMenu)) Prefs::SetInt(kPauseMenuCurrentSelectedMenu, 0);
    // Hooks a handler to a button if the scene has one. Done in Awake, so reopening the menu does
    // not add the handlers again.
    const auto attach = [this](const engine::Ref<engine::Button>& button, void (PauseMenu::*handler)()) {
        if (engine::Button* b = button.get()) b->onClick.Add(this, handler);
    };
    attach(SwordInfoPanelEquipButton, &PauseMenu::OnSwordInfoPanelEquipButtonClick);
    attach(SwordInfoPanelUnequipButton, &PauseMenu::OnSwordInfoPanelUnequipButtonClick);
    attach(ElixirInfoPanelEquipButton, &PauseMenu::OnElixirInfoPanelEquipButtonClick);
    attach(ElixirInfoPanelUnequipButton, &PauseMenu::OnElixirInfoPanelUnequipButtonClick);
    attach(SpecialAttacksInfoPanelEquipButton, &PauseMenu::OnSpecialAttacksInfoPanelEquipButtonClick);
    attach(SpecialAttacksInfoPanelUnequipButton, &PauseMenu::OnSpecialAttacksInfoPanelUnequipButtonClick);
    attach(BulletsInfoPanelEquipButton, &PauseMenu::OnBulletsInfoPanelEquipButtonClick);
    attach(BulletsInfoPanelUnequipButton, &PauseMenu::OnBulletsInfoPanelUnequipButtonClick);
    attach(CharacterInfoPanelEquipButton, &PauseMenu::OnCharacterInfoPanelEquipButtonClick);
    attach(CostumeInfoPanelEquipButton, &PauseMenu::OnCostumeInfoPanelEquipButtonClick);
    attach(AbilitiesInfoPanelEquipButton, &PauseMenu::OnAbilitiesInfoPanelEquipButtonClick);
    attach(AbilitiesInfoPanelUnequipButton, &PauseMenu::OnAbilitiesInfoPanelUnequipButtonClick);
    attach(AbilitiesInfoPanelLockedButton, &PauseMenu::OnAbilitiesInfoPanelLockButtonClick);
}

// ---- opening and closing ---------------------------------------------------------------------------------------------

void PauseMenu::OnEnable() {
    if (!Player) Player = PlayerEvents::Player;
    engine::Time::SetTimeScale(0);
    // Pairs with OnDisable, which touches the time scale only if this menu stopped it and has not
    // yet given it back.
    m_holdsTime = true;
    // A stored tab outside the six opens the equipment tab, with a warning.
    OpenMenuItemPanelOnPauseMenuOpen(
        stored_values::IntInRange(kOwner, kPauseMenuCurrentSelectedMenu, EquipmentTab, 0, kTabCount - 1));
    // Read after the tab has opened: opening on the faith tree writes 0 to this value, so the icon
    // then stays hidden.
    SetActive(FaithTreeNotificationIcon, Prefs::GetInt(kFaithTreeShowNotification) == 1);
}

// Only the divine elixir's own mode hands the game back faster: a short no-damage window also makes the player
// immortal, and would leave the game running at 1.5 after it ended.
void PauseMenu::OnDisable() {
    if (!m_holdsTime) return;
    m_holdsTime = false;
    engine::GameObject* player = Player ? Player.get() : PlayerEvents::Player.get();
    const auto* events = player ? player->GetComponent<AnimationEvents>() : nullptr;
    const auto* motor = player ? player->GetComponent<engine::Motor>() : nullptr;
    // A missing player, AnimationEvents or Motor counts as not divine, and the game resumes at 1.
    const bool divine = events && events->divineModeActive && motor && motor->isImmortal;
    engine::Time::SetTimeScale(divine ? kImmortalTimeScale : 1.f);
}

void PauseMenu::OnCloseAnimationEnd() { DisablePauseMenuObject(); }

void PauseMenu::DisablePauseMenuObject() {
    // The menu's own reference goes first, the shared instance second. The HUD does the closing,
    // so without one only the warning follows.
    HUDController* hud = hudController ? hudController.get() : HUDController::instance.get();
    if (!hud) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    hud->PauseMenu(false);
}

// ---- tabs ------------------------------------------------------------------------------------------------------------

void PauseMenu::ShowTab(int Index) {
    // This index is the tab on screen. The stored one can differ: on the options tab the callers
    // overwrite it with 0 after this call.
    currentOpenMenuIndex = Index;
    Prefs::SetInt(kPauseMenuCurrentSelectedMenu, Index);
    for (std::size_t i = 0; i < MenuBarSelectionImages.size(); ++i) {
        SetActive(MenuBarSelectionImages[i], int(i) == Index);
        // The lists may differ in length: with six images and five panels, the sixth image is
        // still set and no panel is looked up for it.
        if (i < AllMenuItemsPanels.size()) SetActive(AllMenuItemsPanels[i], int(i) == Index);
    }
}

// Used when the menu itself opens, while OpenMenuItemPanel serves a change of tab. The two pass
// different values to OnEquipmentPanelOpen, so keep them apart.
void PauseMenu::OpenMenuItemPanelOnPauseMenuOpen(int Index) {
    ShowTab(Index);
    // Options is never remembered: a menu left there reopens on equipment.
    Prefs::SetInt(kPauseMenuCurrentSelectedMenu, Index == OptionsTab ? 0 : Index);
    if (Index == EquipmentTab) OnEquipmentPanelOpen(false);
    else if (Index == FaithTreeTab) OnFaithTreePanelOpen();
    else if (Index >= MapTab && Index <= QuestsTab) PanelDepth = 0;
}

void PauseMenu::OpenMenuItemPanel(int Index) {
    // Refused before ShowTab, so the current tab, the stored index and PanelDepth stay as they
    // were.
    if (Index == FaithTreeTab && !TutorialScript::FaithTreeGivenToPlayer) {
        PlayErrorSound();
        return;
    }
    ShowTab(Index);
    if (Index == OptionsTab) {
        Prefs::SetInt(kPauseMenuCurrentSelectedMenu, 0);
        PanelDepth = 0;
    } else if (Index == EquipmentTab) {
        OnEquipmentPanelOpen(true);
    } else if (Index == FaithTreeTab) {
        OnFaithTreePanelOpen();
    } else {
        PanelDepth = 0;
    }
}

void PauseMenu::OnFaithTreePanelOpen() {
    PanelDepth = 0;
    SetActive(FaithTreeNotificationIcon, false);
    // Opening the tab counts as having seen the notice, so the icon stays off at the next opening
    // of the menu too.
    Prefs::SetInt(kFaithTreeShowNotification, 0);
    // The introduction belongs to the first opening alone: the flag is stored before the panel is
    // made, and later openings return here.
    if (Prefs::GetInt(kFaithTreeOpenedFirstTime) != 0) return;
    Prefs::SetInt(kFaithTreeOpenedFirstTime, 1);
    if (FaithTreeIntroductionPanel) engine::Instantiate(FaithTreeIntroductionPanel);
    else engine::Log::Warning("FaithTreeIntroductionPanel is not assigned.");
}

// Depth 0 marks the top level of a tab, from which GoBack closes the menu.
void PauseMenu::OnMapPanelOpen() { PanelDepth = 0; }
void PauseMenu::OnStatesPanelOpen() { PanelDepth = 0; }
void PauseMenu::OnOptionsPanelOpen() { PanelDepth = 0; }
void PauseMenu::OnQuestsPanelOpen() { PanelDepth = 0; }

void PauseMenu::GoBack() {
    // Depth 1 steps back inside the options or equipment tab and does nothing on the others; depth
    // 0 closes.
    if (PanelDepth == 1) {
        if (currentOpenMenuIndex == OptionsTab) {
            if (PauseMenuOptionsPanelScript* options = pauseMenuOptionsPanelScript.get()) options->CloseGraphicsPanel();
        } else if (currentOpenMenuIndex == EquipmentTab) {
            OnEquipmentPanelOpen(true);
        }
    } else if (PanelDepth == 0) {
        // Without an animator no clip can report its end, so the closing step is called directly.
        if (engine::Animator* animator = m_animator.get()) animator->Play(kCloseAnimation);
        else OnCloseAnimationEnd();
    }
}

// ---- shared steps ------------------------------------------------------------------------------------------------------

void PauseMenu::PlayClickSound() {
    if (PlayerEvents* hub = PlayerHub()) hub->PlayAudio2D(OnSwordItemBlockClickSound, kClickVolume);
}

void PauseMenu::PlayErrorSound() {
    // The error sound comes from the player's hub, unlike the click, whose clip and volume the
    // menu supplies.
    if (PlayerEvents* hub = PlayerHub()) hub->PlayAudio2D(hub->ErrorSFX);
}

void PauseMenu::Highlight(const engine::Image* selected) {
    for (const engine::Ref<engine::Image>& image : AllItemBlocksSelectedImages)
        if (engine::Image* i = image.get()) i->SetEnabled(i == selected);
}
