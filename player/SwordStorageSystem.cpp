/*
 * Keeps the player's weapons as two parallel lists, weapon and current durability by slot, and
 * mirrors them in the settings store. Awake publishes the instance, fills the shared table of
 * maximum durabilities and then either loads the saved lists or creates the starting ones; a sword
 * added before that table is filled would get durability 0. Adding, removing and upgrading rewrite
 * both lists in the store, while wear and repair write the one changed entry. Upgrade and repair
 * are static and reach the inventory through InstanceWithSlot, which refuses slot 0 and slots
 * outside the lists.
 */
#include "player/SwordStorageSystem.h"

#include <limits>

#include "app/StoredValues.h"
#include "platform/store/Prefs.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "SwordStorageSystem";
constexpr std::string_view kTutorialShowed = "TutorialShowed";
constexpr int kMaxInt = std::numeric_limits<int>::max();

using Type = WeaponManager::WeaponType;

}  // namespace

// Indexed by the weapon's numeric value, so the order must match the name table in
// WeaponManager.cpp: entry 0 is None, 1 is DefaultSword with 40, and 2 to 4 are Sword1Lvl1 to
// Sword1Lvl3 with 45, 47 and 50. The durability bar divides by these values and skips the 0 of
// None.
const std::array<int, WeaponManager::kWeaponNameCount> SwordStorageSystem::kMaximumDurabilityTable{
    0,  40, 45, 47, 50, 52, 58, 63, 67, 70, 75, 500, 50, 55, 65, 70,
    76, 80, 83, 86, 100, 500, 35, 37, 40, 43, 48, 54, 58, 63, 70, 500,
};

std::string SwordStorageSystem::InventorySwordKey(int slot) { return engine::Str(kInventorySwordsPrefix, slot); }
std::string SwordStorageSystem::WeaponDurabilityKey(int slot) { return engine::Str(kWeaponsDurabilityPrefix, slot); }

void SwordStorageSystem::SetWeaponsDurability() { WeaponsMaximumDurability = kMaximumDurabilityTable; }

// At creation, before any first frame of the scene: the weapon manager reads the inventory at its start.
void SwordStorageSystem::Awake() {
    instance = this;
    // Must run before AddSword below, which copies the new weapon's durability out of this table.
    SetWeaponsDurability();
    // A fresh game always starts from the empty slot and the starting sword.
    if (Prefs::GetInt(kTutorialShowed) == 0) ClearAllSwordsFromInventory();
    if (InventorySwords.empty() && stored_values::IntInRange(kOwner, kInventorySwordsCount, 0, 0, kMaxInt) == 0) {
        // None goes in first to take slot 0; DefaultSword then lands in slot 1, the slot
        // WeaponManager::Start presets for the Sword class.
        AddSword(AllWeaponNames::None);
        AddSword(AllWeaponNames::DefaultSword);
        return;
    }
    LoadFromStore();
}

void SwordStorageSystem::LoadFromStore() {
    InventorySwords.clear();
    WeaponsDurability.clear();
    const int count = stored_values::IntInRange(kOwner, kInventorySwordsCount, 0, 0, kMaxInt);
    // The durability list is read with exactly as many entries as there are slots, so that the two lists stay
    // parallel whatever the second count says.
    if (Prefs::HasKey(kWeaponsDurabilityCount) &&
        stored_values::Int(kOwner, kWeaponsDurabilityCount, count) != count)
        engine::Log::Warning(kOwner, ": stored \"", kWeaponsDurabilityCount, "\" ",
                             engine::ToText(*Prefs::Get(kWeaponsDurabilityCount)), " differs from \"",
                             kInventorySwordsCount, "\" ", count, "; ", count, " durabilities are read");
    for (int i = 0; i < count; ++i) {
        // The upper bound is the last weapon value, because the result later indexes the
        // durability table without a check.
        const int name = stored_values::IntInRange(kOwner, InventorySwordKey(i), 0, 0, WeaponManager::kWeaponNameCount - 1);
        InventorySwords.push_back(AllWeaponNames(name));
        WeaponsDurability.push_back(stored_values::Int(kOwner, WeaponDurabilityKey(i), 0));
    }
}

void SwordStorageSystem::AddSwordEntry(AllWeaponNames SwordName) {
    InventorySwords.push_back(SwordName);
    WeaponsDurability.push_back(WeaponsMaximumDurability[std::size_t(SwordName)]);
}

void SwordStorageSystem::AddSword(AllWeaponNames SwordName) {
    AddSwordEntry(SwordName);
    UpdatePlayerPrefs();
    engine::Log::Info("sword added ", WeaponManager::NameOf(SwordName));
}

void SwordStorageSystem::AddSword(const std::string& SwordName) {
    std::optional<AllWeaponNames> name = WeaponManager::WeaponNameFromText(SwordName);
    if (!name) {
        engine::Log::Warning(kOwner, ": \"", SwordName, "\" is not a weapon name; nothing is added");
        return;
    }
    AddSword(*name);
}

bool SwordStorageSystem::ValidSlot(int slot, std::string_view operation) const {
    if (slot > 0 && slot < int(InventorySwords.size()) && slot < int(WeaponsDurability.size())) return true;
    engine::Log::Warning(kOwner, ": ", operation, " refuses slot ", slot, " (the inventory's slots are 1 to ",
                         int(InventorySwords.size()) - 1, ")");
    return false;
}

void SwordStorageSystem::RemoveSword(int weaponIndex) {
    if (!ValidSlot(weaponIndex, "RemoveSword")) return;
    // Both lists lose the same position, and they do so before the class indexes move, since the
    // manager looks up the weapon at the new index in the shortened list.
    InventorySwords.erase(InventorySwords.begin() + weaponIndex);
    WeaponsDurability.erase(WeaponsDurability.begin() + weaponIndex);
    UpdatePlayerPrefs();
    engine::Log::Info("RemoveSword ", weaponIndex);
    // Every class keeps pointing at the same weapon.
    WeaponManager* manager = GetComponent<WeaponManager>();
    for (Type type : {Type::Sword, Type::GreatSword, Type::TwinSwords}) {
        const int equipped = WeaponManager::EquippedStorageIndex(type);
        // Slots before the removed one keep their number and later ones move down by one: removing
        // slot 2 turns an equipped slot 5 into 4 and leaves an equipped slot 1 alone.
        if (weaponIndex >= equipped) continue;
        if (manager) manager->UpdateIndexesOfEquippedWeapons(type, equipped - 1);
        else WeaponManager::RecordEquippedStorageIndex(type, equipped - 1);
    }
}

SwordStorageSystem* SwordStorageSystem::InstanceWithSlot(int slot, std::string_view operation) {
    SwordStorageSystem* self = instance.get();
    if (!self) engine::Log::Warning(kOwner, ": ", operation, " has no inventory");
    return self && self->ValidSlot(slot, operation) ? self : nullptr;
}

void SwordStorageSystem::UpgradeSword(int StorageIndex) {
    SwordStorageSystem* self = InstanceWithSlot(StorageIndex, "UpgradeSword");
    if (!self) return;
    const AllWeaponNames name = self->InventorySwords[std::size_t(StorageIndex)];
    // The next value is the same model one level higher only at levels 1 and 2 (Sword1Lvl3 + 1 is another
    // model, and the starting sword has no levels).
    const std::string_view text = WeaponManager::NameOf(name);
    if (!text.ends_with("Lvl1") && !text.ends_with("Lvl2")) {
        engine::Log::Warning(kOwner, ": UpgradeSword refuses ", text, " at slot ", StorageIndex,
                             ", which has no higher level");
        return;
    }
    // Sword1Lvl2 is 3, so it becomes 4, Sword1Lvl3, and its durability restarts at that weapon's
    // 50 whatever wear it had.
    const AllWeaponNames next = AllWeaponNames(int(name) + 1);
    self->InventorySwords[std::size_t(StorageIndex)] = next;
    self->WeaponsDurability[std::size_t(StorageIndex)] = WeaponsMaximumDurability[std::size_t(next)];
    self->UpdatePlayerPrefs();
}

void SwordStorageSystem::MaximizeDurabilityOfWeapon(int storageIndex) {
    SwordStorageSystem* self = InstanceWithSlot(storageIndex, "MaximizeDurabilityOfWeapon");
    if (!self) return;
    const int maximum = WeaponsMaximumDurability[std::size_t(self->InventorySwords[std::size_t(storageIndex)])];
    self->WeaponsDurability[std::size_t(storageIndex)] = maximum;
    // Neither list changes length, so one key is enough and the stored counts stay valid.
    Prefs::SetInt(WeaponDurabilityKey(storageIndex), maximum);
}

void SwordStorageSystem::WearSlot(int slot) {
    if (slot < 0 || slot >= int(WeaponsDurability.size())) return;
    int& durability = WeaponsDurability[std::size_t(slot)];
    // A weapon at 7 drops to 6 and stays there. Slot 0 passes the range check above, but its None
    // has durability 0, so it is not lowered either.
    if (durability <= kLowestWornDurability) return;
    --durability;
    Prefs::SetInt(WeaponDurabilityKey(slot), durability);
}

void SwordStorageSystem::ClearAllSwordsFromInventory() {
    engine::Prefs::Batch batch;
    // The stored counts, not the lists, say which keys to delete: Awake calls this before it has
    // loaded anything. They must be read before they are set to 0 below. Afterwards there is not
    // even a slot 0 until AddSword puts one in.
    const int names = stored_values::IntInRange(kOwner, kInventorySwordsCount, 0, 0, kMaxInt);
    for (int i = 0; i < names; ++i) Prefs::DeleteKey(InventorySwordKey(i));
    const int durabilities = stored_values::IntInRange(kOwner, kWeaponsDurabilityCount, 0, 0, kMaxInt);
    for (int i = 0; i < durabilities; ++i) Prefs::DeleteKey(WeaponDurabilityKey(i));
    InventorySwords.clear();
    WeaponsDurability.clear();
    Prefs::SetInt(kInventorySwordsCount, 0);
    Prefs::SetInt(kWeaponsDurabilityCount, 0);
}

// One transaction: a crash in the middle never leaves names and durabilities of different saves.
void SwordStorageSystem::UpdatePlayerPrefs() {
    engine::Prefs::Batch batch;
    Prefs::SetInt(kInventorySwordsCount, int(InventorySwords.size()));
    for (std::size_t i = 0; i < InventorySwords.size(); ++i)
        Prefs::SetInt(InventorySwordKey(int(i)), int(InventorySwords[i]));
    Prefs::SetInt(kWeaponsDurabilityCount, int(WeaponsDurability.size()));
    for (std::size_t i = 0; i < WeaponsDurability.size(); ++i)
        Prefs::SetInt(WeaponDurabilityKey(int(i)), WeaponsDurability[i]);
}
