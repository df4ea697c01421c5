// Skeleton: the equipment tab's parts, filled in next.
#include "menus/PauseMenu.h"
#include "menus/SwordDisplayTable.h"

using Type = WeaponManager::WeaponType;

// The kind is looked up in the shared sword table, so a name added there is recognised here
// without a change.
Type PauseMenu::ReturnWeaponType(WeaponManager::AllWeaponNames WeaponName) {
    return SwordDisplayTable::ReturnWeaponType(WeaponName);
}
void PauseMenu::SetEquipmentSwordBlockAccordingToWeaponType(Type, WeaponManager::AllWeaponNames, int,
                                                             PauseMenuSwordItemBlock&) {}
void PauseMenu::SetSwordBlockAccordingToWeaponType(Type, WeaponManager::AllWeaponNames, int, PauseMenuSwordItemBlock&) {}
void PauseMenu::SetSwordBlockAccordingToSwordName(WeaponManager::AllWeaponNames, int, PauseMenuSwordItemBlock&) {}
// Sets the depth back to the tab's own page. No panel is switched, no animation is played and no
// stored value is read.
void PauseMenu::OnEquipmentPanelOpen(bool) { PanelDepth = 0; }
void PauseMenu::SetElixirBlockAccordingToElixir(Elixirs::AllElixir, PauseMenuElixirItemBlock&) {}
void PauseMenu::SetEquipmentAbilityBlockAccordingToAbilityIndex(int, Type, PauseMenuAbilityItemBlock&) {}
void PauseMenu::SetEquipmentSpecialAttackBlockAccordingToSpecialAttackName(Abilities::AllSpecialAttacks,
                                                                           PauseMenuSpecialAttackItemBlock&) {}
void PauseMenu::SetEquipmentBulletBlockAccordingToBulletType(Bullets::AllBullets, PauseMenuBulletItemBlock&) {}
void PauseMenu::SetEquipmentCharacterBlockAccordingToCharacterIndex(int, PauseMenuAbilityItemBlock&) {}
void PauseMenu::SetEquipmentCostumeBlockAccordingToCostumeIndex(int, PauseMenuAbilityItemBlock&) {}
// The index goes to the log and nowhere else: it is neither range-checked nor stored, so any value
// is accepted.
void PauseMenu::OnEquipmentItemsPanelOpen(int Index) { engine::Log::Info("PauseMenu.OnEquipmentItemsPanelOpen ", Index); }
void PauseMenu::ShowAllInventorySwords(Type) {}
void PauseMenu::ShowAllElixirs(int) {}
void PauseMenu::ShowAllSpecialAttacks(int) {}
void PauseMenu::ShowAllBullets() {}
void PauseMenu::ShowAllCharacters() {}
void PauseMenu::ShowAllCostumes() {}
void PauseMenu::SetSpecialAttackBlockAccordingToSpecialAttackName(Abilities::AllSpecialAttacks,
                                                                  PauseMenuSpecialAttackItemBlock&) {}
void PauseMenu::SetBulletBlockAccordingToBulletType(Bullets::AllBullets, PauseMenuBulletItemBlock&) {}
void PauseMenu::SetCharacterBlockAccordingToCharacterIndex(int, PauseMenuAbilityItemBlock&) {}
void PauseMenu::SetCostumeBlockAccordingToCostumeIndex(int, PauseMenuAbilityItemBlock&) {}
void PauseMenu::OnSwordItemBlockClicked(Type, WeaponManager::AllWeaponNames, int, int, engine::Image*) {}
void PauseMenu::OnSwordInfoPanelEquipButtonClick() {}
void PauseMenu::OnSwordInfoPanelUnequipButtonClick() {}
void PauseMenu::OnElixirItemBlockClicked(Elixirs::AllElixir, int, engine::Image*) {}
void PauseMenu::OnSpecialAttacksItemBlockClicked(Abilities::AllSpecialAttacks, int, engine::Image*) {}
void PauseMenu::OnBulletItemBlockClicked(Bullets::AllBullets, engine::Image*) {}
void PauseMenu::OnCharacterItemBlockClicked(int, engine::Image*) {}
void PauseMenu::OnCostumeItemBlockClicked(int, engine::Image*) {}
void PauseMenu::OnElixirInfoPanelEquipButtonClick() {}
void PauseMenu::OnElixirInfoPanelUnequipButtonClick() {}
void PauseMenu::OnSpecialAttacksInfoPanelEquipButtonClick() {}
void PauseMenu::OnSpecialAttacksInfoPanelUnequipButtonClick() {}
void PauseMenu::OnBulletsInfoPanelEquipButtonClick() {}
void PauseMenu::OnBulletsInfoPanelUnequipButtonClick() {}
void PauseMenu::OnCharacterInfoPanelEquipButtonClick() {}
void PauseMenu::OnCostumeInfoPanelEquipButtonClick() {}
void PauseMenu::OnEquipmentAbilitiesPanelOpen(Type) {}
void PauseMenu::SetAbilityBlockAccordingToAbilityIndex(int, Type, PauseMenuAbilityItemBlock&) {}
void PauseMenu::OnSwordAbilitiesItemBlockClicked(Type, std::string_view, int, engine::Image*) {}
void PauseMenu::OnAbilitiesInfoPanelEquipButtonClick() {}
void PauseMenu::OnAbilitiesInfoPanelUnequipButtonClick() {}
void PauseMenu::OnAbilitiesInfoPanelLockButtonClick() {}
// The co_return is what makes this function a coroutine; without it the body would have to build
// and return a Routine itself. It never suspends on its own account, so the routine is finished as
// soon as its body runs.
engine::Routine PauseMenu::InitializeLevelBar() { co_return; }
