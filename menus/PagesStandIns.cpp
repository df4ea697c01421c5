// Skeleton: the pages, filled in next.
#include "menus/PauseMenMapPanelScript.h"
#include "menus/PauseMenuFaithTreePanelScript.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/PauseMenuQuestsPanelScript.h"
#include "menus/PauseMenuStatesPanelScript.h"
#include "menus/RelocateUIButtons.h"

// The methods of this page have empty bodies, so calling them changes nothing. Their parameters
// are unnamed because an unused named one could raise a compiler warning.
void PauseMenuOptionsPanelScript::ToggleSoundButton() {}
void PauseMenuOptionsPanelScript::ToggleMusicButton() {}
void PauseMenuOptionsPanelScript::ShowAchievements() {}
void PauseMenuOptionsPanelScript::OnSliderValueChange(float) {}
void PauseMenuOptionsPanelScript::IncreaseCameraSensitivitySliderValue() {}
void PauseMenuOptionsPanelScript::DecreaseCameraSensitivitySliderValue() {}
void PauseMenuOptionsPanelScript::RelocateButtons() {}
void PauseMenuOptionsPanelScript::OpenGraphicsPanel() {}
// PauseMenu::GoBack calls this when the options tab is one level deep, and does not change
// PanelDepth itself in that case.
void PauseMenuOptionsPanelScript::CloseGraphicsPanel() {}
void PauseMenuOptionsPanelScript::SwitchResolution(bool) {}
void PauseMenuOptionsPanelScript::switchBloom(bool) {}
void PauseMenuOptionsPanelScript::switchShadows(bool) {}
void PauseMenuOptionsPanelScript::switchTextureCompression(bool) {}
void PauseMenuOptionsPanelScript::switchFPS(bool) {}
void PauseMenuOptionsPanelScript::SwitchToDefaultResolution() {}
void PauseMenuOptionsPanelScript::SwitchToLowEndResolution() {}
void PauseMenuOptionsPanelScript::DelayedStart() {}
void PauseMenuOptionsPanelScript::Start() {}

void PauseMenuQuestsPanelScript::OnQuestButtonClick(int) {}
// Gives an empty string, so a caller can use the result as text without a test.
std::string PauseMenuQuestsPanelScript::GetMainQuestDescription() const { return {}; }
void PauseMenuQuestsPanelScript::DisableVerticalLayoutComponent() {}
void PauseMenuQuestsPanelScript::OnEnable() {}

void PauseMenuStatesPanelScript::SetPlayerStates() {}
void PauseMenuStatesPanelScript::ShowMaxHealthDescription() {}
void PauseMenuStatesPanelScript::ShowAttackPowerDescription() {}
void PauseMenuStatesPanelScript::ShowManaDescription() {}
void PauseMenuStatesPanelScript::ShowManaPerHitDescription() {}
void PauseMenuStatesPanelScript::ShowUramiMultiplierDescription() {}
void PauseMenuStatesPanelScript::ShowUramiMultiplierDeathStabDescription() {}
void PauseMenuStatesPanelScript::ShowElixirDurationDescription() {}
void PauseMenuStatesPanelScript::ShowSatchelCapacityDescription() {}
void PauseMenuStatesPanelScript::ShowEnemyVulnerableStateDescription() {}
void PauseMenuStatesPanelScript::ShowPerfectDodgeTimingDescription() {}
void PauseMenuStatesPanelScript::ShowCommonTreasureChancesDescription() {}
void PauseMenuStatesPanelScript::ShowEnemyLootChancesDescription() {}
void PauseMenuStatesPanelScript::ShowRareItemLootChancesDescription() {}
void PauseMenuStatesPanelScript::Start() {}
void PauseMenuStatesPanelScript::Describe(std::string_view) {}

void PauseMenuFaithTreePanelScript::OnEnable() {}
void PauseMenMapPanelScript::OnEnable() {}

// A press sets dragging and the release clears it; the event's data, such as the pointer's
// position, is not read.
void RelocateUIButtons::OnPointerDown(engine::PointerEventData&) { dragging = true; }
void RelocateUIButtons::OnPointerUp(engine::PointerEventData&) { dragging = false; }
void RelocateUIButtons::ResetTheButtonPosition() {}
void RelocateUIButtons::Start() {}
void RelocateUIButtons::Update() {}
// Joins the name of UIButton with the field, in that order, so the same field gets a different key
// for buttons of different names.
std::string RelocateUIButtons::Key(std::string_view field) const { return engine::Str(NameOf(UIButton), field); }
