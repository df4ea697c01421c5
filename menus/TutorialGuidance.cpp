// The director's pause-menu guidance: the pause button picks the block of the pending lesson, each click moves the
// walking hint one element on (block, first list row, info-panel equip button, back button), and the menu's close
// points at the HUD button that uses what was equipped.
#include "menus/PauseMenu.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuBulletItemBlock.h"
#include "menus/PauseMenuElixirItemBlock.h"
#include "menus/PauseMenuSpecialAttackItemBlock.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/TutorialScript.h"
#include "menus/TutorialSteps.h"
#include "platform/controller/MeleeInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/WeaponManager.h"
#include "world/LootSystem.h"

using namespace tutorial_steps;

namespace {

// A list's first row is its child 1; child 0 is passed over, so content with fewer than two
// children has no row. The true argument lets the search find a button on an inactive object as
// well.
engine::Button* FirstRowButton(engine::GameObject* content) {
    if (!content || content->transform().childCount() < 2) return nullptr;
    return content->transform().GetChild(1)->gameObject().GetComponentInChildren<engine::Button>(true);
}

}  // namespace

// The branches are tried in the order elixir, weapon, silver bullet, sword special attack, and the
// first that holds decides, even if another lesson is pending as well. Without a block the hint
// inside the menu is hidden; otherwise the pause button's hint gives way to one on the block.
void TutorialScript::OnPauseButtonClick() {
    ::PauseMenu* menu = PauseMenu.get();
    if (!menu) return;
    engine::GameObject* block = nullptr;
    if (DivineElixirTutorialStarted && !DivineElixirTutorialDone) {
        // Withdrawn so that a delayed stop does not come after the player has already opened the
        // menu.
        CancelInvoke("StopTimeScale");
        block = ObjectOf(menu->EquipmentElixirABlock);
    } else if (!SurdoiLootItem && !WeaponEquipTutorialDone) {
        // If the lesson has not announced itself yet, its sound, input locks and pulsing pause
        // button must not follow once the menu is open.
        CancelInvoke("StartWeaponEquipTutorial");
        block = ObjectOf(menu->EquipmentGreatKatanaBlock);
    } else if (SilverBulletTutorialStarted) {
        // Within this branch the bullet's own part comes first; once it is done the walk leads on
        // to the katana ability block, and with both done no block is chosen.
        if (!SilverBulletTutorialDone)
            block = ObjectOf(menu->EquipmentSpecialAttackABlock);
        else if (!specialAttackTutorialDone)
            block = ObjectOf(menu->EquipmentKatanaAbilityBlock);
    } else if (SilverBulletTutorialDone && !specialAttackTutorialDone) {
        // Reached when the bullet lesson counts as done although this director has not started it.
        block = ObjectOf(menu->EquipmentKatanaAbilityBlock);
    }
    if (!block) {
        Hide(PauseMenuTutorialImage.get());
        return;
    }
    Hide(PauseButtonTutorialImage.get());
    PointAtBlock(*block);
}

// Works on the director found through instance, and does nothing when there is none. The branches
// follow the same lesson order as the opening; they lock the pause button and pulse a HUD button,
// so the player's next step lies outside the menu.
void TutorialScript::OnPauseMenuClose() {
    TutorialScript* director = instance.get();
    if (!director) return;
    TutorialScript& d = *director;
    if (d.DivineElixirTutorialStarted && !d.DivineElixirTutorialDone) {
        d.SetPauseButtonInteractable(false);
        Pulse(d.Hud(&::HUDController::ElixirButtonTutorialImage));
    } else if (!d.SurdoiMiLootItemOkayButton && !d.WeaponEquipTutorialDone) {
        d.SetPauseButtonInteractable(false);
        d.CancelInvoke("StartWeaponEquipTutorial");
        Pulse(d.Hud(&::HUDController::WeaponSwitchButtonTutorialImage));
    } else if (d.SilverBulletTutorialStarted && !SilverBulletTutorialDone) {
        d.SetPauseButtonInteractable(false);
        Pulse(d.Hud(&::HUDController::SpecialAttacksButtonTutorialImage));
        Hide(d.PauseMenuTutorialImage.get());
    } else if (SilverBulletTutorialDone && !specialAttackTutorialDone) {
        d.SetPauseButtonInteractable(false);
        engine::GameObject* weapon = WeaponManager::CurrentWeapon.get();
        // The lesson is about the katana's ability, so a weapon with "Great" in its object's name
        // is switched away first. The weapon switch input is locked just below, which keeps the
        // player from switching back.
        if (weapon && weapon->name().find("Great") != std::string::npos)
            if (engine::GameObject* player = PlayerEvents::Player.get())
                if (auto* weapons = player->GetComponent<WeaponManager>()) weapons->SwitchWeapon(true);
        if (engine::MeleeInput* input = d.tpInput.get()) {
            input->weaponSwitchInput.enabled = false;
            input->weakAttackInput.enabled = false;
            input->rollInput.enabled = false;
            input->strongAttackInput.enabled = true;
        }
        Hide(d.PauseMenuTutorialImage.get());
        Pulse(d.Hud(&::HUDController::SwordSpecialAttacksButtonTutorialImage));
        d.CancelInvoke("StartSwordSpecialAttackTutorial");
    }
}

// ---- the block handlers stay attached for the whole course ---------------------------------------------------------

void TutorialScript::OnElixirPanelButtonClick() {
    // Nothing in this handler detaches it, so TutorialShowed is what silences it later.
    if (TutorialShowed || !PauseMenu) return;
    ShowListHint();
    // The row's listener is added when the block is clicked and takes itself off again when the
    // row is clicked.
    AttachToFirstRow(PauseMenu->EquipmentElixirListScrollViewContent.get(), &TutorialScript::OnDivineElixirPanelButtonClick);
}

void TutorialScript::OnGreatKatanaPanelButtonClick() {
    if (TutorialShowed || !PauseMenu) return;
    ShowListHint();
    AttachToFirstRow(PauseMenu->EquipmentSwordListScrollViewContent.get(),
                     &TutorialScript::OnGreatKatanaSelectedPanelButtonClick);
}

void TutorialScript::OnSpecialAttackPanelButtonClick() {
    if (TutorialShowed || !PauseMenu) return;
    // With the gun already in slot A the walk has moved on; the hint stays where it is.
    engine::GameObject* player = PlayerEvents::Player.get();
    const Abilities* abilities = player ? player->GetComponent<Abilities>() : nullptr;
    if (!SilverBulletTutorialDone && abilities && abilities->currentAbility == Abilities::AllSpecialAttacks::Gun) return;
    ShowListHint();
    AttachToFirstRow(PauseMenu->EquipmentSpecialAttackListScrollViewContent.get(),
                     &TutorialScript::OnSpecialAttackSelectedPanelButtonClick);
}

void TutorialScript::OnBulletPanelButtonClick() {
    if (TutorialShowed || !PauseMenu) return;
    ShowListHint();
    AttachToFirstRow(PauseMenu->EquipmentBulletsListScrollViewContent.get(), &TutorialScript::OnSilverBulletPanelButtonClick);
}

// Each click moves the list hint a further step and attaches one more listener, as the game always did.
void TutorialScript::OnKatanaAbilityPanelButtonClick() {
    if (TutorialShowed || !PauseMenu) return;
    ShowListHint();
    if (engine::GameObject* hint = PauseMenuContentFirstBlockTutorialImage.get())
        if (auto* rect = hint->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{kKatanaAbilityHintStep, 0});
    engine::GameObject* content = PauseMenu->EquipmentAbilitiesListScrollViewContent.get();
    // This list takes the first button found anywhere under the content, not child 1 as
    // FirstRowButton does. OnKatanaThrustAttackPanelButtonClick finds the button the same way to
    // take the listener off, so the two lookups have to change together.
    if (engine::Button* first = content ? content->GetComponentInChildren<engine::Button>(true) : nullptr)
        first->onClick.Add(this, &TutorialScript::OnKatanaThrustAttackPanelButtonClick);
}

void TutorialScript::AttachToFirstRow(engine::GameObject* content, void (TutorialScript::*handler)()) {
    if (engine::Button* row = FirstRowButton(content)) row->onClick.Add(this, handler);
}

// The callers look the button up afresh, so removal works only while that lookup still yields the
// button the handler was added to.
void TutorialScript::DetachOnce(engine::Button* button, void (TutorialScript::*handler)()) {
    if (button) button->onClick.Remove(this, handler);
}

// ---- list entries and equip buttons run once each -----------------------------------------------------------------

void TutorialScript::OnDivineElixirPanelButtonClick() {
    // The listener comes off first, so choosing the row again later does not pull the hint back to
    // the equip button.
    if (PauseMenu) DetachOnce(FirstRowButton(PauseMenu->EquipmentElixirListScrollViewContent.get()),
                              &TutorialScript::OnDivineElixirPanelButtonClick);
    HideListHint();
    if (engine::GameObject* equip = PauseMenu ? ObjectOf(PauseMenu->ElixirInfoPanelEquipButton) : nullptr)
        PointAtInfoButton(*equip);
}

void TutorialScript::OnDivineElixirEquipped() {
    if (PauseMenu) DetachOnce(PauseMenu->ElixirInfoPanelEquipButton.get(), &TutorialScript::OnDivineElixirEquipped);
    // Equipping does not finish the lesson: DivineElixirTutorialDone is not set here, so closing
    // the menu can still find it pending and pulse the elixir button on the HUD.
    PointAtBackButton();
}

void TutorialScript::OnGreatKatanaSelectedPanelButtonClick() {
    if (PauseMenu) DetachOnce(FirstRowButton(PauseMenu->EquipmentSwordListScrollViewContent.get()),
                              &TutorialScript::OnGreatKatanaSelectedPanelButtonClick);
    HideListHint();
    if (engine::GameObject* equip = PauseMenu ? ObjectOf(PauseMenu->SwordInfoPanelEquipButton) : nullptr)
        PointAtInfoButton(*equip);
}

void TutorialScript::OnWeaponEquipped() {
    if (PauseMenu) DetachOnce(PauseMenu->SwordInfoPanelEquipButton.get(), &TutorialScript::OnWeaponEquipped);
    // WeaponEquipTutorialDone is set by FinishWeaponEquipTutorial and not here, so
    // OnPauseMenuClose can still point at the weapon switch button.
    PointAtBackButton();
}

void TutorialScript::OnSpecialAttackSelectedPanelButtonClick() {
    if (PauseMenu) DetachOnce(FirstRowButton(PauseMenu->EquipmentSpecialAttackListScrollViewContent.get()),
                              &TutorialScript::OnSpecialAttackSelectedPanelButtonClick);
    HideListHint();
    if (engine::GameObject* equip = PauseMenu ? ObjectOf(PauseMenu->SpecialAttacksInfoPanelEquipButton) : nullptr)
        PointAtInfoButton(*equip);
}

void TutorialScript::OnSpecialAttackEquipButtonClick() {
    if (PauseMenu) DetachOnce(PauseMenu->SpecialAttacksInfoPanelEquipButton.get(), &TutorialScript::OnSpecialAttackEquipButtonClick);
    PointAtBackButton();
    // This lesson has a second half: once the player goes back, the walk continues at the first
    // bullet block, and this listener makes that turn.
    if (engine::Button* back = HUDController ? HUDController->PauseMenuBackButton.get() : nullptr)
        back->onClick.Add(this, &TutorialScript::OnPauseMenuBackButtonClick);
}

void TutorialScript::OnPauseMenuBackButtonClick() {
    // Detached first, because a later press of the same back button would otherwise drag the hint
    // to the bullet block again.
    DetachOnce(HUDController ? HUDController->PauseMenuBackButton.get() : nullptr, &TutorialScript::OnPauseMenuBackButtonClick);
    if (engine::GameObject* block = PauseMenu ? ObjectOf(PauseMenu->EquipmentBulletBlock1) : nullptr) PointAtBlock(*block);
}

void TutorialScript::OnSilverBulletPanelButtonClick() {
    if (PauseMenu) DetachOnce(FirstRowButton(PauseMenu->EquipmentBulletsListScrollViewContent.get()),
                              &TutorialScript::OnSilverBulletPanelButtonClick);
    HideListHint();
    if (engine::GameObject* equip = PauseMenu ? ObjectOf(PauseMenu->BulletsInfoPanelEquipButton) : nullptr)
        PointAtInfoButton(*equip);
}

void TutorialScript::OnBulletEquipped() {
    // The listener goes even when TutorialShowed is set; that flag holds back just the hint.
    if (PauseMenu) DetachOnce(PauseMenu->BulletsInfoPanelEquipButton.get(), &TutorialScript::OnBulletEquipped);
    if (TutorialShowed) return;
    PointAtBackButton();
}

void TutorialScript::OnKatanaThrustAttackPanelButtonClick() {
    engine::GameObject* content = PauseMenu ? PauseMenu->EquipmentAbilitiesListScrollViewContent.get() : nullptr;
    if (engine::Button* first = content ? content->GetComponentInChildren<engine::Button>(true) : nullptr)
        first->onClick.Remove(this, &TutorialScript::OnKatanaThrustAttackPanelButtonClick);
    HideListHint();
    engine::GameObject* hint = PauseMenuTutorialImage.get();
    engine::GameObject* equip = PauseMenu ? ObjectOf(PauseMenu->AbilitiesInfoPanelEquipButton) : nullptr;
    if (!hint || !equip) return;
    // This hint stays the button's child.
    hint->transform().SetParent(&equip->transform(), false);
    // Set after the new parent, because an anchored position is measured against the parent: here
    // it places the hint relative to the equip button.
    if (auto* rect = hint->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kHintAbove);
    Pulse(hint);
}

void TutorialScript::OnAbilityEquipped() {
    if (PauseMenu) DetachOnce(PauseMenu->AbilitiesInfoPanelEquipButton.get(), &TutorialScript::OnAbilityEquipped);
    // specialAttackTutorialDone is not set here, so OnPauseMenuClose can still take its sword
    // special attack branch and set up the inputs.
    PointAtBackButton();
    Analytics("Sword Special Attacks Equipped");
}
