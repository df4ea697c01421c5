#include "player/SwordStorageSystem.h"

const std::array<int, WeaponManager::kWeaponNameCount> SwordStorageSystem::kMaximumDurabilityTable{
    0,  40, 45, 47, 50, 52, 58, 63, 67, 70, 75, 500, 50, 55, 65, 70,
    76, 80, 83, 86, 100, 500, 35, 37, 40, 43, 48, 54, 58, 63, 70, 500,
};

std::string SwordStorageSystem::InventorySwordKey(int slot) { return engine::Str(kInventorySwordsPrefix, slot); }
std::string SwordStorageSystem::WeaponDurabilityKey(int slot) { return engine::Str(kWeaponsDurabilityPrefix, slot); }

void SwordStorageSystem::Awake() { instance = this; }
void SwordStorageSystem::AddSword(AllWeaponNames) {}
void SwordStorageSystem::AddSword(const std::string&) {}
void SwordStorageSystem::RemoveSword(int) {}
void SwordStorageSystem::UpgradeSword(int) {}
void SwordStorageSystem::MaximizeDurabilityOfWeapon(int) {}
void SwordStorageSystem::ClearAllSwordsFromInventory() {}
void SwordStorageSystem::UpdatePlayerPrefs() {}
void SwordStorageSystem::SetWeaponsDurability() {}
void SwordStorageSystem::WearSlot(int) {}
void SwordStorageSystem::AddSwordEntry(AllWeaponNames) {}
void SwordStorageSystem::LoadFromStore() {}
bool SwordStorageSystem::ValidSlot(int, std::string_view) const { return false; }
