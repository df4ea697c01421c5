/*
 * Holds one equipped weapon for each of three classes, shows the selected class's models in the
 * hands and keeps the HUD, animator and melee manager in step. Start restores the equipped slots
 * from the store and collects the hand models; DelayedStart then finds the HUD widgets and equips
 * each class. Equipping and switching choose a class and run SetCurrentWeapon, SetWeaponType and
 * SetLeftCurrentWeapon in that order, because each step reads what an earlier one set. Slots are
 * positions in SwordStorageSystem's lists, so the inventory must be loaded before Start. Update
 * handles the switch button and hides weapons during custom actions.
 */
#include "player/WeaponManager.h"

#include <algorithm>

#include "app/StoredValues.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/CharacterAndCostumes.h"
#include "player/GlowFade.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/SwordSpecialAttacks.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponSocketSystem.h"

using engine::Prefs;

namespace {

using Name = WeaponManager::AllWeaponNames;

// The position of a name is its weapon value, shared with the attack, gem slot, price and
// durability tables. Saved inventories store these numbers, so inserting or moving a name would
// turn saved weapons into others. The texts matter as well: hand models are found by them,
// GetWeaponType reads the class out of them, and UpgradeSword looks at the level ending.
constexpr std::array<std::string_view, WeaponManager::kWeaponNameCount> kNames{
    "None",            "DefaultSword",    "Sword1Lvl1",      "Sword1Lvl2",      "Sword1Lvl3",      "Sword2Lvl1",
    "Sword2Lvl2",      "Sword2Lvl3",      "Sword3Lvl1",      "Sword3Lvl2",      "Sword3Lvl3",      "Sword4Lvl3",
    "GreatSword1Lvl1", "GreatSword1Lvl2", "GreatSword1Lvl3", "GreatSword2Lvl1", "GreatSword2Lvl2", "GreatSword2Lvl3",
    "GreatSword3Lvl1", "GreatSword3Lvl2", "GreatSword3Lvl3", "GreatSword4Lvl3", "TwinSword1Lvl1",  "TwinSword1Lvl2",
    "TwinSword1Lvl3",  "TwinSword2Lvl1",  "TwinSword2Lvl2",  "TwinSword2Lvl3",  "TwinSword3Lvl1",  "TwinSword3Lvl2",
    "TwinSword3Lvl3",  "TwinSword4Lvl3",
};

constexpr std::string_view kOwner = "WeaponManager";
constexpr std::string_view kTutorialShowed = "TutorialShowed";
constexpr std::string_view kCurrentWeaponIdleSet = "CurrentWeaponIdleSet";
constexpr std::string_view kOnClickState = "GameplayUIOnClickVFX";
// RemoveFireFromWeapons finds the effect under a model by this exact name, so it has to match the
// name that a copy of WeaponFireVFX gets.
constexpr std::string_view kFireEffectCopy = "WeaponFireEffects(Clone)";
// The idle set of a balancing walk.
constexpr float kBalancingIdleSet = 4;
constexpr float kEquipSoundVolume = 0.5f;
constexpr float kSwitchEntryCrossFade = 0.25f;
constexpr double kFireRemovalDelay = 1.5;
// A full-durability weapon fills this much of the bar image.
constexpr float kFullBarFill = 0.2f;
// The two colour thresholds are computed in double precision, and the single-precision fill is widened to
// double to meet them: at exactly 40 % (20 %) of the maximum the bar stays white (yellow) for every weapon.
constexpr double kYellowBelow = 0.2 * 0.4;
constexpr double kRedBelow = 0.2 * 0.2;

const engine::Color kWhite(1, 1, 1, 1);
const engine::Color kYellow(1, 0.92156863f, 0.015686275f, 1);
const engine::Color kRed(1, 0, 0, 1);

using Type = WeaponManager::WeaponType;
constexpr std::array<Type, 3> kClasses{Type::Sword, Type::GreatSword, Type::TwinSwords};

// Sword, GreatSword and TwinSwords become 0, 1 and 2, the order of EquippedWeaponsIndexes and of
// the key tables. None has no place in those arrays, so callers rule it out first or loop over
// kClasses.
int ClassIndex(Type type) { return int(type) - 1; }

}  // namespace

// By weapon value, as in the name table: DefaultSword has 10, GreatSword4Lvl3 100. Most prices are
// multiples of these numbers, so a change of balance here also changes what weapons cost.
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
    // The match is exact and case-sensitive, so a left blade's name such as "TwinSword1Lvl1Left"
    // is not a weapon name.
    for (int i = 0; i < kWeaponNameCount; ++i)
        if (kNames[std::size_t(i)] == text) return AllWeaponNames(i);
    return std::nullopt;
}

WeaponManager::WeaponType WeaponManager::GetWeaponType(std::string_view weaponName) {
    if (weaponName == "None") return WeaponType::None;
    // The order of the tests matters because "GreatSword1Lvl1" and "TwinSword1Lvl1" both contain
    // "Sword": Great is taken out first, and the Sword test excludes Twin. What is left counts as
    // TwinSwords, including a text with none of these words.
    if (weaponName.find("Great") != std::string_view::npos) return WeaponType::GreatSword;
    if (weaponName.find("Sword") != std::string_view::npos && weaponName.find("Twin") == std::string_view::npos)
        return WeaponType::Sword;
    return WeaponType::TwinSwords;
}


std::string WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(int WeaponIndex, int ArrayIndex) {
    static constexpr std::array<const GemSlots*, kWeaponNameCount> kSlots{
        &DefaultSword,    &DefaultSword,    &Sword1Lvl1,      &Sword1Lvl2,      &Sword1Lvl3,      &Sword2Lvl1,
        &Sword2Lvl2,      &Sword2Lvl3,      &Sword3Lvl1,      &Sword3Lvl2,      &Sword3Lvl3,      &Sword4Lvl3,
        &GreatSword1Lvl1, &GreatSword1Lvl2, &GreatSword1Lvl3, &GreatSword2Lvl1, &GreatSword2Lvl2, &GreatSword2Lvl3,
        &GreatSword3Lvl1, &GreatSword3Lvl2, &GreatSword3Lvl3, &GreatSword4Lvl3, &TwinSword1Lvl1,  &TwinSword1Lvl2,
        &TwinSword1Lvl3,  &TwinSword2Lvl1,  &TwinSword2Lvl2,  &TwinSword2Lvl3,  &TwinSword3Lvl1,  &TwinSword3Lvl2,
        &TwinSword3Lvl3,  &TwinSword4Lvl3,
    };
    if (ArrayIndex < 0 || ArrayIndex > 2) {
        engine::Log::Warning(kOwner, ": a weapon has gem slots 0 to 2, not ", ArrayIndex);
        return {};
    }
    // Values 0 and 1 and those outside the table share DefaultSword's slots, so a wrong weapon
    // index still gives a text; only a wrong gem index returns an empty one.
    const GemSlots& slots = WeaponIndex >= 2 && WeaponIndex < kWeaponNameCount ? *kSlots[std::size_t(WeaponIndex)]
                                                                              : DefaultSword;
    return std::string(slots[std::size_t(ArrayIndex)]);
}

void WeaponManager::FillWeaponTables() {
    WeaponsAttackPower = kAttackPowerTable;
    for (int i = 0; i < kWeaponNameCount; ++i) {
        const int power = WeaponsAttackPower[std::size_t(i)];
        int price = 0;
        switch (AllWeaponNames(i)) {
            case AllWeaponNames::None: price = 0; break;
            // The model-4 weapons are sold for Divine Chings at prices of their own.
            case AllWeaponNames::Sword4Lvl3: price = 46; break;
            case AllWeaponNames::GreatSword4Lvl3: price = 65; break;
            case AllWeaponNames::TwinSword4Lvl3: price = 46; break;
            default:
                // The factor depends on the position in the name table: 50 up to GreatSword2Lvl3
                // (17), 40 for the three GreatSword3 levels, 30 for the twin swords. DefaultSword
                // costs 10 * 50 = 500, GreatSword3Lvl1 62 * 40 = 2480 and TwinSword3Lvl3 65 * 30 =
                // 1950. A name inserted earlier in the table would shift these limits.
                if (i <= 17) price = power * 50;
                else if (i <= 20) price = power * 40;
                else price = power * 30;
        }
        WeaponPrices[std::size_t(i)] = price;
    }
}

int WeaponManager::EquippedStorageIndex(WeaponType type) {
    switch (type) {
        case WeaponType::Sword: return EquippedKatanaStorageIndex;
        case WeaponType::GreatSword: return EquippedGreatKatanaStorageIndex;
        case WeaponType::TwinSwords: return EquippedDualKatanaStorageIndex;
        default: return 0;
    }
}

void WeaponManager::SetEquippedStorageIndex(WeaponType type, int StorageIndex) {
    switch (type) {
        case WeaponType::Sword: EquippedKatanaStorageIndex = StorageIndex; break;
        case WeaponType::GreatSword: EquippedGreatKatanaStorageIndex = StorageIndex; break;
        case WeaponType::TwinSwords: EquippedDualKatanaStorageIndex = StorageIndex; break;
        default: break;
    }
}

void WeaponManager::RecordEquippedStorageIndex(WeaponType type, int StorageIndex) {
    static constexpr std::array<std::string_view, 3> kKeys{kEquippedSwordStorageIndex, kEquippedGreatSwordStorageIndex,
                                                           kEquippedDualSwordStorageIndex};
    if (type == WeaponType::None) return;
    // Memory and store change together. The weapon cached in EquippedWeaponsIndexes is not touched
    // here; a caller that has a manager updates it as well.
    SetEquippedStorageIndex(type, StorageIndex);
    Prefs::SetInt(kKeys[std::size_t(ClassIndex(type))], StorageIndex);
}

// ---- start --------------------------------------------------------------------------------------------------------

// Every component of the player exists by now, and the inventory was loaded at its creation.
void WeaponManager::Start() {
    animator = GetComponent<engine::Animator>();
    tpController = GetComponent<engine::Motor>();
    tpInput = GetComponent<engine::MeleeInput>();
    meleeManager = GetComponent<engine::MeleeManager>();
    playerEvents = GetComponent<PlayerEvents>();

    // The shared state never carries over from an earlier scene.
    weaponType = WeaponType::None;
    CurrentWeapon.reset();
    CurrentLeftWeapon.reset();
    // These defaults are written to the store below for a class that has no key yet. Slot 1 is
    // where a new inventory holds DefaultSword, and slot 0 is the empty slot.
    EquippedKatanaStorageIndex = 1;
    EquippedGreatKatanaStorageIndex = 0;
    EquippedDualKatanaStorageIndex = 0;
    currentEquippedStorageIndex = 0;

    if (Prefs::GetInt(kTutorialShowed) == 0) {
        Prefs::SetInt(kEquippedSwordStorageIndex, 1);
        Prefs::SetInt(kEquippedGreatSwordStorageIndex, 0);
    }

    SwordStorageSystem* storage = SwordStorageSystem::instance.get();
    const int slots = storage ? int(storage->InventorySwords.size()) : 0;
    static constexpr std::array<std::string_view, 3> kKeys{kEquippedSwordStorageIndex, kEquippedGreatSwordStorageIndex,
                                                           kEquippedDualSwordStorageIndex};
    for (WeaponType type : kClasses) {
        const std::string_view key = kKeys[std::size_t(ClassIndex(type))];
        // The slot is read against the current inventory size: with 5 slots the range is 0 to 4.
        // Without an inventory, slots is 0 and the upper bound would be -1, so max raises it to 0
        // and the range stays valid.
        if (Prefs::HasKey(key))
            SetEquippedStorageIndex(type, stored_values::IntInRange(kOwner, key, 0, 0, std::max(0, slots - 1)));
        else
            Prefs::SetInt(key, EquippedStorageIndex(type));
    }

    if (storage) {
        for (WeaponType type : kClasses) {
            const int slot = EquippedStorageIndex(type);
            // Caches the weapon behind each slot, so that choosing a class later needs no look
            // into the inventory. It has to be refreshed whenever a slot number changes.
            EquippedWeaponsIndexes[std::size_t(ClassIndex(type))] =
                slot >= 0 && slot < slots ? storage->InventorySwords[std::size_t(slot)] : AllWeaponNames::None;
        }
    } else {
        engine::Log::Warning(kOwner, ": the sword inventory is missing; the scene's equipped weapons stay");
    }

    if (!Prefs::HasKey(kLastEquippedWeaponType)) Prefs::SetInt(kLastEquippedWeaponType, LastEquippedWeaponTypeIndex);
    // This is a class index from 0 to 2, not a WeaponType value. The default is clamped too,
    // because it may come from outside that range and the result indexes EquippedWeaponsIndexes.
    LastEquippedWeaponTypeIndex =
        stored_values::IntInRange(kOwner, kLastEquippedWeaponType, std::clamp(LastEquippedWeaponTypeIndex, 0, 2), 0, 2);

    AllWeapons.clear();
    LeftHandWeapons.clear();
    if (engine::GameObject* right = RightHandWeaponObject.get())
        for (const auto& child : right->children()) AllWeapons.push_back(child.get());
    if (engine::GameObject* left = LeftHandWeaponObject.get())
        for (const auto& child : left->children()) LeftHandWeapons.push_back(child.get());

    // Must come before the loop below, which copies attack power from the table filled here into
    // the models.
    FillWeaponTables();
    // Right-hand models hit with their weapon's attack power; the left blades keep their scene values.
    for (const auto& model : AllWeapons) {
        std::optional<AllWeaponNames> name = WeaponNameFromText(model->name());
        if (!name) {
            engine::Log::Error(kOwner, ": the right-hand model \"", model->name(), "\" is not named after a weapon");
            continue;
        }
        if (auto* weapon = model->GetComponentInChildren<engine::MeleeWeapon>(true))
            weapon->damage.damageValue = float(WeaponsAttackPower[std::size_t(*name)]);
    }

    Invoke("DelayedStart", 0.1);
}

// The HUD is built after the player: its widgets exist from here on, and with them the equip refreshes.
void WeaponManager::DelayedStart() {
    // Without the HUD the equip calls still run: the hands do not need it.
    HUDController* controller = HUDController::OfPlayerInput(
        tpInput.get(),
        {"tpInput.hud is not assigned.", "tpInput.hud is not assigned.", "HUDController component is missing on the HUD object."});
    if (controller) {
        AttackButtonImage = controller->AttackImage;
        AttackGlowImage = controller->AttackGlowImage;
        WeaponSwitchOnClickEffects = controller->AttackSwitchOnClickAnim;
        WeaponSwitchButton = controller->WeaponSwitchButton;
        DurabilityBar = controller->DurabilityBar;
        CrackedScreen = controller->CrackedScreen;
    }
    // Start has already cached all three weapons, so even the first of these calls sees every
    // class when it decides which one goes into the hand. The sound is off because the player
    // equips nothing here.
    for (WeaponType type : kClasses) EquipWeaponFromInventory(type, EquippedStorageIndex(type), false);
}

// ---- equipping and switching --------------------------------------------------------------------------------------

void WeaponManager::EquipWeaponFromInventory(WeaponType type, int StorageIndex, bool playEquipSound) {
    // With type None nothing is recorded: the call only refreshes the hand and the HUD, and
    // StorageIndex merely picks the sound. For a class, the slot is checked before anything is
    // written, so a refused slot leaves the earlier weapon equipped.
    if (type != WeaponType::None) {
        SwordStorageSystem* storage = SwordStorageSystem::instance.get();
        if (!storage || StorageIndex < 0 || StorageIndex >= int(storage->InventorySwords.size())) {
            engine::Log::Warning(kOwner, ": no inventory slot ", StorageIndex, " to equip for ", NameOf(type));
            return;
        }
        // Slot 0 holds None and so empties the class. The weapon's own class is not compared with
        // type, so the caller has to pass a slot that fits.
        RecordEquippedStorageIndex(type, StorageIndex);
        EquippedWeaponsIndexes[std::size_t(ClassIndex(type))] = storage->InventorySwords[std::size_t(StorageIndex)];
    }

    // The hand moves on to a class that holds a weapon, if any does.
    LastEquippedWeaponTypeIndex = std::clamp(LastEquippedWeaponTypeIndex, 0, 2);
    // Starting at 1 with only a Sword equipped, the index goes 1, 2, 0 and stops. If all three
    // classes are empty, three steps lead back to the starting index and SetCurrentWeapon then
    // clears the hand. The limit of three is what ends the loop in that case.
    for (int tries = 0; tries < 3; ++tries) {
        if (EquippedWeaponsIndexes[std::size_t(LastEquippedWeaponTypeIndex)] != AllWeaponNames::None) break;
        LastEquippedWeaponTypeIndex = (LastEquippedWeaponTypeIndex + 1) % 3;
        Prefs::SetInt(kLastEquippedWeaponType, LastEquippedWeaponTypeIndex);
    }

    // SetCurrentWeapon picks the model, SetWeaponType reads the class from that model's name, and
    // SetLeftCurrentWeapon needs the class to know whether there is a left blade. The button image
    // and the durability bar further down rely on all three.
    SetCurrentWeapon();
    SetWeaponType();
    SetLeftCurrentWeapon();
    if (auto* sockets = GetComponent<WeaponSocketSystem>()) sockets->Initialize();
    else engine::Log::Warning("WeaponSocketSystem component is missing.");

    ShowSwitchButton();
    if (engine::Image* glow = AttackGlowImage.get()) glow->gameObject().SetActive(false);
    RestartAttackButtonImage();
    if (auto* special = GetComponent<SwordSpecialAttacks>()) special->StartRoutine(special->UpdateCurrentAbilityImage());
    else engine::Log::Warning("SwordSpecialAttacks component is missing.");
    SetWeaponsDurabilityBar();

    if (playEquipSound) {
        if (PlayerEvents* events = playerEvents.get())
            events->PlayAudio2D(StorageIndex != 0 ? events->OnEquipSound : events->OnUnequipSound, kEquipSoundVolume);
        else
            engine::Log::Warning("PlayerEvents component is missing.");
    }
    RecolourCostume();
}

void WeaponManager::SwitchWeapon(bool Forward) {
    PlayerEvents* events = playerEvents.get();
    const bool anyWeapon = std::any_of(EquippedWeaponsIndexes.begin(), EquippedWeaponsIndexes.end(),
                                       [](AllWeaponNames name) { return name != AllWeaponNames::None; });
    if (!anyWeapon) {
        // Nothing to switch to: the hand stays as it is.
        if (events) events->PlayAudio2D(events->ErrorSFX);
        return;
    }
    // With Sword (0) and TwinSwords (2) equipped, forward from 0 tries 1, finds it empty and stops
    // at 2. Back from 2 goes to (2 + 2) % 3 = 1 and then to (1 + 2) % 3 = 0. With a single class
    // equipped the search returns to that class, and the check above guarantees that it finds one.
    const int step = Forward ? 1 : 2;  // back one class is forward two of three
    int next = (std::clamp(LastEquippedWeaponTypeIndex, 0, 2) + step) % 3;
    for (int moves = 0; moves < 3 && EquippedWeaponsIndexes[std::size_t(next)] == AllWeaponNames::None; ++moves)
        next = (next + step) % 3;
    LastEquippedWeaponTypeIndex = next;
    Prefs::SetInt(kLastEquippedWeaponType, LastEquippedWeaponTypeIndex);

    SetCurrentWeapon();
    SetWeaponType();
    SetLeftCurrentWeapon();

    engine::Motor* motor = tpController.get();
    if (events && (WeaponSocketSystem::IsEmptyHanded || (motor && motor->isStrafing)))
        events->PlayAudio(events->WeaponSwitchSFX);

    if (auto* sockets = GetComponent<WeaponSocketSystem>()) sockets->Initialize();
    else engine::Log::Warning("WeaponSocketSystem component is missing.");
    if (engine::MeleeManager* manager = meleeManager.get(); manager && !manager->rightWeapon())
        manager->SetRightWeapon(CurrentWeapon.get());

    if (engine::Animator* effects = WeaponSwitchOnClickEffects.get()) effects->Play(kOnClickState);
    else engine::Log::Warning("WeaponSwitchOnClickEffects is null.");
    RestartAttackButtonImage();
    if (auto* special = GetComponent<SwordSpecialAttacks>()) {
        special->SetSpecialAttack();
        special->StartRoutine(special->UpdateCurrentAbilityImage());
    } else {
        engine::Log::Warning("SwordSpecialAttacks component is missing.");
    }
    SetWeaponsDurabilityBar();

    // A switch in the middle of a combo goes on with the new class's entry swing.
    if (motor && motor->InTaggedState(engine::ControllerTags::Attack)) {
        // weaponType is already the new class here: a switch to GreatSword plays
        // "GreatSwordSwitchWeaponEntry", so the animator needs a state named this way for each
        // class.
        if (engine::Animator* a = animator.get())
            a->CrossFadeInFixedTime(engine::Str(NameOf(weaponType), "SwitchWeaponEntry"), kSwitchEntryCrossFade);
        else
            engine::Log::Warning("Animator component is missing.");
    }
    RecolourCostume();
}

void WeaponManager::UpdateIndexesOfEquippedWeapons(WeaponType type, int StorageIndex) {
    if (type == WeaponType::None) return;
    RecordEquippedStorageIndex(type, StorageIndex);
    SwordStorageSystem* storage = SwordStorageSystem::instance.get();
    // RemoveSword calls this after it has shortened the lists, so the new index is looked up in
    // the new order. The models stay as they are, because the weapon is the same and only its slot
    // number differs.
    if (storage && StorageIndex >= 0 && StorageIndex < int(storage->InventorySwords.size()))
        EquippedWeaponsIndexes[std::size_t(ClassIndex(type))] = storage->InventorySwords[std::size_t(StorageIndex)];
    // The slot in hand moved with its weapon: wear and the bar must follow it, not the weapon now in the old slot.
    if (type == weaponType) {
        currentEquippedStorageIndex = StorageIndex;
        SetWeaponsDurabilityBar();
    }
}

// ---- the hands ------------------------------------------------------------------------------------------------

void WeaponManager::SetCurrentWeapon() {
    LastEquippedWeaponTypeIndex = std::clamp(LastEquippedWeaponTypeIndex, 0, 2);
    equippedWeaponName = EquippedWeaponsIndexes[std::size_t(LastEquippedWeaponTypeIndex)];
    // Cleared before the model search, because an empty class must leave no current weapon even
    // when the method returns early. SetWeaponType and the durability bar take a missing
    // CurrentWeapon as an empty hand.
    if (equippedWeaponName == AllWeaponNames::None) CurrentWeapon.reset();
    if (AllWeapons.empty()) {
        engine::Log::Warning("AllWeapons array is missing or empty.");
        return;
    }
    const std::string_view name = NameOf(equippedWeaponName);
    // The others go first, so that a model leaving the hand never takes the new one's place with it.
    engine::GameObject* match = nullptr;
    for (const auto& model : AllWeapons) {
        if (!model) continue;
        if (model->name() == name) match = model.get();
        else model->SetActive(false);
    }
    if (!match) {
        // An empty class is an ordinary state and gets an information line; a real weapon without
        // a model of its name is worth a warning.
        if (equippedWeaponName == AllWeaponNames::None) engine::Log::Info("Weapon ", name, " not found in AllWeapons array.");
        else engine::Log::Warning("Weapon ", name, " not found in AllWeapons array.");
        return;
    }
    match->SetActive(true);
    CurrentWeapon = match;
    if (engine::MeleeManager* manager = meleeManager.get()) manager->SetRightWeapon(match);
    else engine::Log::Warning(kOwner, ": the melee manager is missing.");
}

void WeaponManager::SetWeaponType() {
    engine::GameObject* current = CurrentWeapon.get();
    if (!current) {
        weaponType = WeaponType::None;
        return;
    }
    weaponType = GetWeaponType(current->name());
    engine::Animator* a = animator.get();
    // The idle set is 0 for empty hands and otherwise the number of the class, 1 to 3. Balancing
    // overrides it with 4 below, so that write has to stay after this one.
    if (a) a->SetFloat(kCurrentWeaponIdleSet, WeaponSocketSystem::IsEmptyHanded ? 0.0f : float(int(weaponType)));
    currentEquippedStorageIndex = EquippedStorageIndex(weaponType);
    if (engine::MeleeManager* manager = meleeManager.get(); a && manager && manager->isBalancing)
        a->SetFloat(kCurrentWeaponIdleSet, kBalancingIdleSet);
}

void WeaponManager::SetLeftCurrentWeapon() {
    equippedWeaponName = EquippedWeaponsIndexes[std::size_t(std::clamp(LastEquippedWeaponTypeIndex, 0, 2))];
    // Twin swords look for a blade named after the right-hand weapon plus "Left", as in
    // "TwinSword1Lvl1Left". The other classes get an empty name, which matches nothing, so the
    // loop hides every left blade and CurrentLeftWeapon becomes null.
    const std::string name = weaponType == WeaponType::TwinSwords ? engine::Str(NameOf(equippedWeaponName), "Left")
                                                                   : std::string();
    engine::GameObject* match = nullptr;
    for (const auto& blade : LeftHandWeapons) {
        if (!blade) continue;
        if (!name.empty() && blade->name() == name) match = blade.get();
        else blade->SetActive(false);
    }
    CurrentLeftWeapon = match;
    if (!match) return;
    match->SetActive(true);
    if (engine::MeleeManager* manager = meleeManager.get()) manager->SetLeftWeapon(match);
}

void WeaponManager::InvisibleCurrentWeapon() { ShowWeaponInHand(false); }
void WeaponManager::VisibleCurrentWeapon() { ShowWeaponInHand(true); }

void WeaponManager::ShowWeaponInHand(bool visible) {
    // Only the renderers are switched; the objects stay active and remain the current weapons.
    // Without a weapon the flag keeps its value, so weaponsAreVisible describes the last weapon
    // that was shown or hidden.
    if (!CurrentWeapon) return;
    for (engine::GameObject* model : {CurrentWeapon.get(), CurrentLeftWeapon.get()})
        if (model)
            for (auto* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(visible);
    weaponsAreVisible = visible;
}

// The argument is the new active state, despite the name: false takes the right-hand model away
// and true brings it back. The left blade is not touched.
void WeaponManager::DisableCurrentWeapon(bool active) {
    if (engine::GameObject* current = CurrentWeapon.get()) current->SetActive(active);
    else engine::Log::Warning("CurrentWeapon is null.");
}

void WeaponManager::AddFireOnWeapons() {
    if (!WeaponFireVFX) {
        engine::Log::Warning(kOwner, ": WeaponFireVFX is missing.");
        return;
    }
    // Every model in both hands gets its own fire, hidden ones included, so a weapon switched to
    // later is already burning.
    for (const auto* list : {&AllWeapons, &LeftHandWeapons})
        for (const auto& model : *list) {
            if (!model) continue;
            engine::GameObject* fire = engine::Instantiate(WeaponFireVFX, &model->transform());
            auto* updater = fire ? fire->GetComponent<engine::MeshEffectUpdater>() : nullptr;
            if (!updater) continue;
            engine::Transform* blade = model->transform().Find("Components/Blade");
            // The mesh has to be set before UpdateMeshEffect, which works on it. A model without
            // "Components/Blade" passes null.
            updater->meshObject = blade ? &blade->gameObject() : nullptr;
            updater->UpdateMeshEffect();
        }
}

void WeaponManager::RemoveFireFromWeapons() {
    for (const auto* list : {&AllWeapons, &LeftHandWeapons})
        for (const auto& model : *list) {
            if (!model) continue;
            engine::Transform* fire = model->transform().Find(kFireEffectCopy);
            if (!fire) continue;
            // The effect is turned off at once, but its object goes only after the delay. Models
            // that have no copy are skipped, so the call changes nothing when no fire was added.
            if (auto* updater = fire->gameObject().GetComponent<engine::MeshEffectUpdater>()) updater->DisableEffects();
            engine::Destroy(&fire->gameObject(), kFireRemovalDelay);
        }
}

// ---- the HUD ----------------------------------------------------------------------------------------------------

void WeaponManager::ShowSwitchButton() {
    engine::GameObject* button = WeaponSwitchButton.get();
    if (!button) return;
    // Counts classes, not owned weapons: five swords with nothing in the other classes leave
    // nothing to switch to, and the button stays hidden.
    const auto filled = std::count_if(EquippedWeaponsIndexes.begin(), EquippedWeaponsIndexes.end(),
                                      [](AllWeaponNames name) { return name != AllWeaponNames::None; });
    button->SetActive(filled >= 2);
}

void WeaponManager::RestartAttackButtonImage() {
    // Two fades must not share the glow: an older routine would switch it off at its own end, in
    // the middle of the newer fade.
    StopRoutine(m_attackImageRoutine);
    m_attackImageRoutine = StartRoutine(AttackButtonImageRoutine());
}

// In real time: the glow fades as quickly in a paused menu as in the fight (0.24 s in all).
engine::Routine WeaponManager::AttackButtonImageRoutine() {
    // The reference is held across the wait and tested again after it, since the HUD image may be
    // gone by the time the fade ends.
    engine::Ref<engine::Image> glow = AttackGlowImage;
    const bool emptyHanded = WeaponSocketSystem::IsEmptyHanded;
    if (glow && !emptyHanded) glow->gameObject().SetActive(true);
    if (engine::Image* image = AttackButtonImage.get())
        image->SetSpriteByName(GameplayUIAttackSprites, NameOf(weaponType));
    if (!glow) co_return;
    if (emptyHanded) {
        glow->gameObject().SetActive(false);
        co_return;
    }
    co_await glow_fade::FadeOut(glow, true);
    if (glow) glow->gameObject().SetActive(false);
}

void WeaponManager::SetWeaponsDurabilityBar() {
    engine::Image* bar = DurabilityBar.get();
    engine::GameObject* cracked = CrackedScreen.get();
    if (!CurrentWeapon) {
        if (bar) bar->gameObject().SetActive(false);
        // A worn weapon put out of the hand takes its cracks with it.
        if (cracked) cracked->SetActive(false);
        return;
    }
    SwordStorageSystem* storage = SwordStorageSystem::instance.get();
    const int slot = currentEquippedStorageIndex;
    const int name = int(equippedWeaponName);
    // The bar is refilled only when slot and weapon are within range and the maximum is above 0,
    // which also rules out a division by zero. Otherwise the old fill stays, and the colour is
    // worked out from it.
    if (bar && storage && slot >= 0 && slot < int(storage->WeaponsDurability.size()) && name >= 0 &&
        name < kWeaponNameCount && SwordStorageSystem::WeaponsMaximumDurability[std::size_t(name)] > 0) {
        bar->gameObject().SetActive(true);
        // A DefaultSword at 30 of 40 gives 0.75 * 0.2 = 0.15 and a white bar; at 12 it gives 0.06,
        // yellow; at 6, the wear floor, 0.03, red. The floor is red for every weapon, as even the
        // smallest maximum, 35, gives 6 / 35 * 0.2, about 0.034.
        const float ratio = float(storage->WeaponsDurability[std::size_t(slot)]) /
                            float(SwordStorageSystem::WeaponsMaximumDurability[std::size_t(name)]);
        bar->SetFillAmount(ratio * kFullBarFill);
    }
    if (!bar) return;
    const double fill = double(bar->fillAmount());
    bar->color = fill > kYellowBelow ? kWhite : fill > kRedBelow ? kYellow : kRed;
    // The cracks share the yellow limit, so they appear together with the yellow bar and stay
    // through red.
    if (cracked) cracked->SetActive(fill <= kYellowBelow);
}

void WeaponManager::DecreaseDurabilityOfEquippedWeapon() {
    // Wear goes to the slot in hand, which is why that index has to follow its weapon when the
    // inventory shifts. The bar is redrawn afterwards to show the lowered value.
    if (SwordStorageSystem* storage = SwordStorageSystem::instance.get()) storage->WearSlot(currentEquippedStorageIndex);
    SetWeaponsDurabilityBar();
}

void WeaponManager::RecolourCostume() {
    if (auto* look = GetComponent<CharacterAndCostumes>()) look->SetClan4CostumeColor();
    else engine::Log::Warning("CharacterAndCostumes component is missing.");
}

// ---- every frame ---------------------------------------------------------------------------------------------------

bool WeaponManager::SwitchRefused() const {
    const engine::Motor* motor = tpController.get();
    const engine::MeleeManager* manager = meleeManager.get();
    // A missing motor or melee manager refuses nothing. An ordinary attack does not block a
    // switch, since SwitchWeapon carries the combo on; only states tagged "EntryAttack" do.
    return WeaponSocketSystem::IsEquiping || (manager && manager->isBalancing) ||
           (motor && (motor->isRolling() || motor->isDead() || motor->customAction ||
                      motor->InTaggedState("EntryAttack")));
}

void WeaponManager::Update() {
    if (engine::MeleeInput* input = tpInput.get(); input && input->weaponSwitchInput.GetButtonDown()) {
        if (SwitchRefused()) {
            if (PlayerEvents* events = playerEvents.get()) events->PlayAudio2D(events->ErrorSFX);
        } else {
            SwitchWeapon(true);
        }
    }
    if (!CurrentWeapon) return;
    if (const engine::Motor* motor = tpController.get()) {
        // The flag remembers that this method did the hiding. A weapon already hidden by another
        // caller when the action starts does not set it, and so is not shown again when the action
        // ends. Testing weaponsAreVisible also keeps the renderers from being switched on every
        // frame of the action.
        if (motor->customAction && weaponsAreVisible) {
            InvisibleCurrentWeapon();
            m_hiddenForCustomAction = true;
        } else if (!motor->customAction && m_hiddenForCustomAction) {
            VisibleCurrentWeapon();
            m_hiddenForCustomAction = false;
        }
    }
    // Gives the melee manager its right weapon back on the next frame if it has none. The early
    // return above ensures that there is a current weapon to give.
    if (engine::MeleeManager* manager = meleeManager.get(); manager && !manager->rightWeapon())
        manager->SetRightWeapon(CurrentWeapon.get());
}
