#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Animator;
class Image;
class MeleeInput;
class MeleeManager;
class Motor;
}  // namespace engine
class PlayerEvents;

// The weapon vocabulary of the game and the weapon in the player's hand. It owns the three weapon classes and
// the 32 weapon names with their attack-power, price and gem-slot tables, chooses which inventory slot is
// equipped for each class and which class is in the hand, shows the matching model in the hands, hands it to
// the melee manager and keeps the HUD's attack image, switch button and durability bar current.
class WeaponManager : public engine::Component {
    KIRUE_ENTRY_POINTS(WeaponManager, engine::Component)
public:
    // Stored and compared as integers.
    enum class WeaponType { None = 0, Sword = 1, GreatSword = 2, TwinSwords = 3 };

    // The value is the index into every per-weapon table and what the sword inventory stores.
    enum class AllWeaponNames {
        None,
        DefaultSword,
        Sword1Lvl1, Sword1Lvl2, Sword1Lvl3,
        Sword2Lvl1, Sword2Lvl2, Sword2Lvl3,
        Sword3Lvl1, Sword3Lvl2, Sword3Lvl3,
        Sword4Lvl3,
        GreatSword1Lvl1, GreatSword1Lvl2, GreatSword1Lvl3,
        GreatSword2Lvl1, GreatSword2Lvl2, GreatSword2Lvl3,
        GreatSword3Lvl1, GreatSword3Lvl2, GreatSword3Lvl3,
        GreatSword4Lvl3,
        TwinSword1Lvl1, TwinSword1Lvl2, TwinSword1Lvl3,
        TwinSword2Lvl1, TwinSword2Lvl2, TwinSword2Lvl3,
        TwinSword3Lvl1, TwinSword3Lvl2, TwinSword3Lvl3,
        TwinSword4Lvl3,
    };
    static constexpr int kWeaponNameCount = 32;

    static constexpr std::string_view kEquippedSwordStorageIndex = "EquippedSwordStorageIndex";
    static constexpr std::string_view kEquippedGreatSwordStorageIndex = "EquippedGreatSwordStorageIndex";
    static constexpr std::string_view kEquippedDualSwordStorageIndex = "EquippedDualSwordStorageIndex";
    static constexpr std::string_view kLastEquippedWeaponType = "LastEquippedWeaponType";

    // ---- the weapon names and their tables ----------------------------------------------------------------
    static std::string_view NameOf(AllWeaponNames name);
    static std::string_view NameOf(WeaponType type);
    // The weapon name a text spells exactly; none for any other text.
    static std::optional<AllWeaponNames> WeaponNameFromText(std::string_view text);
    // The class of a weapon name by its text: "Great" is a great sword, "Sword" without "Great" or "Twin" a
    // sword, any other name twin swords; "None" has no class.
    static WeaponType GetWeaponType(std::string_view weaponName);
    static WeaponType GetWeaponType(AllWeaponNames weaponName) { return GetWeaponType(NameOf(weaponName)); }
    // The gem-slot colour at slot ArrayIndex (0 to 2) of a weapon value; values outside 2 to 31 read as
    // DefaultSword's slots.
    static std::string ReturnWeaponMotiSlotsArrayByWeaponIndex(int WeaponIndex, int ArrayIndex);

    // Filled at the player's start from the fixed tables.
    static inline std::array<int, kWeaponNameCount> WeaponsAttackPower{};
    static inline std::array<int, kWeaponNameCount> WeaponPrices{};
    // The fixed attack powers, by weapon value.
    static const std::array<int, kWeaponNameCount> kAttackPowerTable;
    // Fills both tables: the attack powers, then the prices derived from them.
    static void FillWeaponTables();

    // The gem slots of each weapon: the colours of its three moti sockets.
    using GemSlots = std::array<std::string_view, 3>;
    static constexpr GemSlots DefaultSword{"Green", "Blue", "Blue"};
    static constexpr GemSlots Sword1Lvl1{"Green", "Green", "Green"};
    static constexpr GemSlots Sword1Lvl2{"Green", "Green", "Green"};
    static constexpr GemSlots Sword1Lvl3{"Green", "Green", "Blue"};
    static constexpr GemSlots Sword2Lvl1{"Green", "Green", "Green"};
    static constexpr GemSlots Sword2Lvl2{"Green", "Blue", "Green"};
    static constexpr GemSlots Sword2Lvl3{"Green", "Blue", "Blue"};
    static constexpr GemSlots Sword3Lvl1{"Green", "Green", "Green"};
    static constexpr GemSlots Sword3Lvl2{"Yellow", "Blue", "Blue"};
    static constexpr GemSlots Sword3Lvl3{"Yellow", "Yellow", "Blue"};
    static constexpr GemSlots Sword4Lvl3{"Yellow", "Yellow", "Yellow"};
    static constexpr GemSlots GreatSword1Lvl1{"Green", "Green", "Green"};
    static constexpr GemSlots GreatSword1Lvl2{"Green", "Green", "Green"};
    static constexpr GemSlots GreatSword1Lvl3{"Blue", "Green", "Green"};
    static constexpr GemSlots GreatSword2Lvl1{"Blue", "Green", "Green"};
    static constexpr GemSlots GreatSword2Lvl2{"Blue", "Green", "Green"};
    static constexpr GemSlots GreatSword2Lvl3{"Blue", "Blue", "Blue"};
    static constexpr GemSlots GreatSword3Lvl1{"Blue", "Blue", "Blue"};
    static constexpr GemSlots GreatSword3Lvl2{"Green", "Blue", "Yellow"};
    static constexpr GemSlots GreatSword3Lvl3{"Yellow", "Yellow", "Yellow"};
    static constexpr GemSlots GreatSword4Lvl3{"Yellow", "Yellow", "Yellow"};
    static constexpr GemSlots TwinSword1Lvl1{"Green", "Green", "Green"};
    static constexpr GemSlots TwinSword1Lvl2{"Green", "Green", "Green"};
    static constexpr GemSlots TwinSword1Lvl3{"Green", "Green", "Blue"};
    static constexpr GemSlots TwinSword2Lvl1{"Green", "Green", "Blue"};
    static constexpr GemSlots TwinSword2Lvl2{"Green", "Blue", "Green"};
    static constexpr GemSlots TwinSword2Lvl3{"Blue", "Green", "Yellow"};
    static constexpr GemSlots TwinSword3Lvl1{"Blue", "Green", "Yellow"};
    static constexpr GemSlots TwinSword3Lvl2{"Blue", "Blue", "Yellow"};
    static constexpr GemSlots TwinSword3Lvl3{"Yellow", "Green", "Yellow"};
    static constexpr GemSlots TwinSword4Lvl3{"Yellow", "Yellow", "Yellow"};

    // ---- the weapon in hand (one copy for the process, reset at every player's start) ---------------------
    static inline engine::Ref<engine::GameObject> CurrentWeapon;
    static inline engine::Ref<engine::GameObject> CurrentLeftWeapon;
    static inline WeaponType weaponType = WeaponType::None;
    // Inventory slot equipped for each class; slot 0 is the empty slot, so 0 means nothing is equipped.
    static inline int EquippedKatanaStorageIndex = 1;
    static inline int EquippedGreatKatanaStorageIndex = 0;
    static inline int EquippedDualKatanaStorageIndex = 0;
    // The inventory slot of the weapon in hand.
    static inline int currentEquippedStorageIndex = 0;

    // ---- scene values --------------------------------------------------------------------------------------
    AllWeaponNames equippedWeaponName = AllWeaponNames::DefaultSword;
    // The class in hand minus one (0 sword, 1 great sword, 2 twin swords); the scene value is only the
    // default of the stored key.
    int LastEquippedWeaponTypeIndex = 0;
    engine::Ref<engine::GameObject> RightHandWeaponObject;
    engine::Ref<engine::GameObject> LeftHandWeaponObject;
    engine::Template WeaponFireVFX;
    std::vector<engine::SpriteRef> GameplayUIAttackSprites;
    std::vector<engine::Ref<engine::GameObject>> AllWeapons;
    std::vector<engine::Ref<engine::GameObject>> LeftHandWeapons;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::MeleeManager> meleeManager;
    engine::Ref<PlayerEvents> playerEvents;
    // The weapon equipped for the sword, great-sword and twin-swords class, in that order.
    std::array<AllWeaponNames, 3> EquippedWeaponsIndexes{AllWeaponNames::DefaultSword, AllWeaponNames::GreatSword1Lvl1,
                                                         AllWeaponNames::TwinSword1Lvl1};
    // HUD widgets, taken at the delayed start.
    engine::Ref<engine::Image> AttackButtonImage;
    engine::Ref<engine::Image> AttackGlowImage;
    engine::Ref<engine::Animator> WeaponSwitchOnClickEffects;
    engine::Ref<engine::GameObject> WeaponSwitchButton;
    engine::Ref<engine::Image> DurabilityBar;
    engine::Ref<engine::GameObject> CrackedScreen;
    bool weaponsAreVisible = true;

    // ---- operations ------------------------------------------------------------------------------------------
    // Equips inventory slot StorageIndex for a class (slot 0 unequips it) and refreshes the hands and the HUD.
    void EquipWeaponFromInventory(WeaponType weaponType, int StorageIndex, bool playEquipSound);
    // Moves the hand to the next class that has a weapon equipped (the previous one when not Forward), skipping
    // classes without a weapon.
    void SwitchWeapon(bool Forward);
    // Records a new equipped slot for one class, with no other refresh (the inventory shifted its slots).
    void UpdateIndexesOfEquippedWeapons(WeaponType weaponType, int StorageIndex);
    void SetWeaponsDurabilityBar();
    void DecreaseDurabilityOfEquippedWeapon();
    void SetCurrentWeapon();
    void SetLeftCurrentWeapon();
    void SetWeaponType();
    void InvisibleCurrentWeapon();
    void VisibleCurrentWeapon();
    void DisableCurrentWeapon(bool active);
    void AddFireOnWeapons();
    void RemoveFireFromWeapons();
    void DelayedStart();

    // The equipped slot of a class; 0 for None.
    static int EquippedStorageIndex(WeaponType type);
    // Records a class's equipped slot (shared index and stored key) where no weapon manager runs.
    static void RecordEquippedStorageIndex(WeaponType type, int StorageIndex);

    void Start() override;
    void Update() override;

private:
    static void SetEquippedStorageIndex(WeaponType type, int StorageIndex);
    engine::Routine AttackButtonImageRoutine();
    void RestartAttackButtonImage();
    void ShowSwitchButton();
    bool SwitchRefused() const;
    void RecolourCostume();
    // The renderers of the right-hand model and, for twin swords, of the left blade.
    void ShowWeaponInHand(bool visible);

    engine::Routine m_attackImageRoutine;
    bool m_hiddenForCustomAction = false;
};

KIRUE_ENTRIES(WeaponManager, KIRUE_ENTRY(WeaponManager, SwitchWeapon), KIRUE_ENTRY(WeaponManager, SetWeaponsDurabilityBar),
              KIRUE_ENTRY(WeaponManager, DecreaseDurabilityOfEquippedWeapon), KIRUE_ENTRY(WeaponManager, SetCurrentWeapon),
              KIRUE_ENTRY(WeaponManager, SetLeftCurrentWeapon), KIRUE_ENTRY(WeaponManager, SetWeaponType),
              KIRUE_ENTRY(WeaponManager, InvisibleCurrentWeapon), KIRUE_ENTRY(WeaponManager, VisibleCurrentWeapon),
              KIRUE_ENTRY(WeaponManager, DisableCurrentWeapon), KIRUE_ENTRY(WeaponManager, AddFireOnWeapons),
              KIRUE_ENTRY(WeaponManager, RemoveFireFromWeapons), KIRUE_ENTRY(WeaponManager, DelayedStart))
