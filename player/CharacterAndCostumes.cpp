#include "player/CharacterAndCostumes.h"

std::string_view CharacterAndCostumes::NameOf(AllCharacters character) {
    switch (character) {
        case AllCharacters::Outsider: return "Outsider";
        case AllCharacters::EliteHunter: return "EliteHunter";
        case AllCharacters::WildHunter: return "WildHunter";
    }
    return "Outsider";
}

std::string_view CharacterAndCostumes::NameOf(AllCostumes costume) {
    switch (costume) {
        case AllCostumes::Default: return "Default";
        case AllCostumes::WhiteLotus: return "WhiteLotus";
        case AllCostumes::Matsunaga: return "Matsunaga";
        case AllCostumes::Fujiwara: return "Fujiwara";
        case AllCostumes::RisingDragon: return "RisingDragon";
    }
    return "Default";
}

void CharacterAndCostumes::Start() {}
void CharacterAndCostumes::EquipCharacter(int) {}
void CharacterAndCostumes::EquipCostume(int) {}
void CharacterAndCostumes::SetClan4CostumeColor() {}
void CharacterAndCostumes::ApplyCharacter() {}
void CharacterAndCostumes::ApplyCostume() {}
const std::vector<engine::MaterialRef>& CharacterAndCostumes::MaterialsOf(int) const { return AllOutsiderCostumesMaterial; }
void CharacterAndCostumes::PlayEquipSound() {}
