#include "player/SwordSpecialAttacks.h"

void SwordSpecialAttacks::SetSpecialAttack() { engine::Log::Info("SwordSpecialAttacks.SetSpecialAttack"); }

engine::Routine SwordSpecialAttacks::UpdateCurrentAbilityImage() {
    engine::Log::Info("SwordSpecialAttacks.UpdateCurrentAbilityImage");
    co_return;
}

engine::Routine SwordSpecialAttacks::EnableAbilityBarGreenGlow() {
    engine::Log::Info("SwordSpecialAttacks.EnableAbilityBarGreenGlow");
    co_return;
}
