#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "player/WeaponManager.h"

// The player's sword inventory: the owned weapons in acquisition order with a parallel list of their current
// durability, kept in the settings store, and the maximum durability of every weapon name. Slot 0 is always the
// empty slot (None): equipping it unequips a class.
class SwordStorageSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(SwordStorageSystem, engine::Component)
public:
    using AllWeaponNames = WeaponManager::AllWeaponNames;

    static constexpr std::string_view kInventorySwordsCount = "InventorySwordsCount";
    static constexpr std::string_view kInventorySwordsPrefix = "InventorySwords_";
    static constexpr std::string_view kWeaponsDurabilityCount = "WeaponsDurabilityCount";
    static constexpr std::string_view kWeaponsDurabilityPrefix = "WeaponsDurability_";
    // Wear stops here: a durability of this or less is never lowered.
    static constexpr int kLowestWornDurability = 6;

    std::vector<AllWeaponNames> InventorySwords;
    // The inventory of the current scene's player; the newest replaces any earlier one.
    static inline engine::Ref<SwordStorageSystem> instance;
    std::vector<int> WeaponsDurability;
    // Filled at creation, by weapon value.
    static inline std::array<int, WeaponManager::kWeaponNameCount> WeaponsMaximumDurability{};
    static const std::array<int, WeaponManager::kWeaponNameCount> kMaximumDurabilityTable;

    static std::string InventorySwordKey(int slot);
    static std::string WeaponDurabilityKey(int slot);

    // Appends the weapon at its full durability and saves both lists.
    void AddSword(AllWeaponNames SwordName);
    // The same by the weapon's name as text; another text is refused with a warning.
    void AddSword(const std::string& SwordName);
    // Removes a slot (never slot 0) and keeps every class pointing at the weapon it had.
    void RemoveSword(int weaponIndex);
    // Replaces a level-1 or level-2 weapon by the same model one level higher, at full durability.
    static void UpgradeSword(int StorageIndex);
    // Repairs the slot to the maximum durability of its weapon.
    static void MaximizeDurabilityOfWeapon(int storageIndex);
    void ClearAllSwordsFromInventory();
    void UpdatePlayerPrefs();
    static void SetWeaponsDurability();

    // Lowers a slot's durability by one, never below the wear floor, and stores only that slot.
    void WearSlot(int slot);

    void Awake() override;

    // The static operations as entry points.
    void UpgradeSwordEntry(int StorageIndex) { UpgradeSword(StorageIndex); }
    void MaximizeDurabilityOfWeaponEntry(int storageIndex) { MaximizeDurabilityOfWeapon(storageIndex); }
    void SetWeaponsDurabilityEntry() { SetWeaponsDurability(); }

private:
    void AddSwordEntry(AllWeaponNames SwordName);
    void LoadFromStore();
    // A slot other than 0 and inside the inventory, else a warning naming the operation.
    bool ValidSlot(int slot, std::string_view operation) const;
    // The current inventory when it holds that slot, else none with a warning.
    static SwordStorageSystem* InstanceWithSlot(int slot, std::string_view operation);
};

// The text form of AddSword is the entry point: the runner and scene bindings name weapons by text. The static
// operations are reached through the inventory they act on.
KIRUE_ENTRIES(SwordStorageSystem,
              ::engine::Entry<static_cast<void (SwordStorageSystem::*)(const std::string&)>(&SwordStorageSystem::AddSword)>(
                  "AddSword"),
              KIRUE_ENTRY(SwordStorageSystem, RemoveSword), KIRUE_ENTRY(SwordStorageSystem, ClearAllSwordsFromInventory),
              KIRUE_ENTRY(SwordStorageSystem, UpdatePlayerPrefs),
              ::engine::Entry<&SwordStorageSystem::UpgradeSwordEntry>("UpgradeSword"),
              ::engine::Entry<&SwordStorageSystem::MaximizeDurabilityOfWeaponEntry>("MaximizeDurabilityOfWeapon"),
              ::engine::Entry<&SwordStorageSystem::SetWeaponsDurabilityEntry>("SetWeaponsDurability"))
