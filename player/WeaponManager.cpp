#include "player/WeaponManager.h"

#include <algorithm>

#include "platform/controller/Controller.h"
#include "platform/ui/Graphic.h"

namespace {

using Name = WeaponManager::AllWeaponNames;

constexpr std::array<std::string_view, WeaponManager::kWeaponNameCount> kNames{
    "None",            "DefaultSword",    "Sword1Lvl1",      "Sword1Lvl2",      "Sword1Lvl3",      "Sword2Lvl1",
    "Sword2Lvl2",      "Sword2Lvl3",      "Sword3Lvl1",      "Sword3Lvl2",      "Sword3Lvl3",      "Sword4Lvl3",
    "GreatSword1Lvl1", "GreatSword1Lvl2", "GreatSword1Lvl3", "GreatSword2Lvl1", "GreatSword2Lvl2", "GreatSword2Lvl3",
    "GreatSword3Lvl1", "GreatSword3Lvl2", "GreatSword3Lvl3", "GreatSword4Lvl3", "TwinSword1Lvl1",  "TwinSword1Lvl2",
    "TwinSword1Lvl3",  "TwinSword2Lvl1",  "TwinSword2Lvl2",  "TwinSword2Lvl3",  "TwinSword3Lvl1",  "TwinSword3Lvl2",
    "TwinSword3Lvl3",  "TwinSword4Lvl3",
};

}  // namespace

const std::array<int, WeaponManager::kWeaponNameCount> WeaponManager::kAttackPowerTable{
    0,  10, 15, 20, 28, 32, 38, 43, 45, 51, 58, 70, 20, 27, 35, 38,
    44, 55, 62, 70, 78, 100, 10, 16, 22, 30, 36, 42, 50, 60, 65, 80,
};

std::string_view WeaponManager::NameOf(AllWeaponNames name) {
    const int i = int(name);
    return i >= 0 && i < kWeaponNameCount ? kNames[std::size_t(i)] : std::string_view("None");
}

std::string_view WeaponManager::NameOf(WeaponType type) {
    switch (type) {
        case WeaponType::Sword: return "Sword";
        case WeaponType::GreatSword: return "GreatSword";
        case WeaponType::TwinSwords: return "TwinSwords";
        default: return "None";
    }
}

std::optional<WeaponManager::AllWeaponNames> WeaponManager::WeaponNameFromText(std::string_view text) {
    for (int i = 0; i < kWeaponNameCount; ++i)
        if (kNames[std::size_t(i)] == text) return AllWeaponNames(i);
    return std::nullopt;
}

WeaponManager::WeaponType WeaponManager::GetWeaponType(std::string_view weaponName) {
    if (weaponName == "None") return WeaponType::None;
    if (weaponName.find("Great") != std::string_view::npos) return WeaponType::GreatSword;
    if (weaponName.find("Sword") != std::string_view::npos && weaponName.find("Twin") == std::string_view::npos)
        return WeaponType::Sword;
    return WeaponType::TwinSwords;
}

std::string WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(int, int) { return {}; }
void WeaponManager::FillWeaponTables() {}

void WeaponManager::Start() {}
void WeaponManager::Update() {}
void WeaponManager::DelayedStart() {}
void WeaponManager::EquipWeaponFromInventory(WeaponType, int, bool) {}
void WeaponManager::SwitchWeapon(bool) {}
void WeaponManager::UpdateIndexesOfEquippedWeapons(WeaponType, int) {}
void WeaponManager::SetWeaponsDurabilityBar() {}
void WeaponManager::DecreaseDurabilityOfEquippedWeapon() {}
void WeaponManager::SetCurrentWeapon() {}
void WeaponManager::SetLeftCurrentWeapon() {}
void WeaponManager::SetWeaponType() {}
void WeaponManager::InvisibleCurrentWeapon() {}
void WeaponManager::VisibleCurrentWeapon() {}
void WeaponManager::DisableCurrentWeapon(bool) {}
void WeaponManager::AddFireOnWeapons() {}
void WeaponManager::RemoveFireFromWeapons() {}
int WeaponManager::EquippedStorageIndex(WeaponType) { return 0; }
void WeaponManager::SetEquippedStorageIndex(WeaponType, int) {}
engine::Routine WeaponManager::AttackButtonImageRoutine() { co_return; }
void WeaponManager::RestartAttackButtonImage() {}
void WeaponManager::ShowSwitchButton() {}
bool WeaponManager::SwitchRefused() const { return false; }
void WeaponManager::RecolourCostume() {}
