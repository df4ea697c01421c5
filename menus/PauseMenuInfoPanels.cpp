// The pause menu's info panels: a selected row's picture, description and figures, and the Equip and Unequip
// buttons that hand the choice to the player's item systems.
#include <cmath>

#include "app/StoredValues.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuItemTexts.h"
#include "menus/SwordDisplayTable.h"
#include "menus/TutorialScript.h"
#include "player/SwordStorageSystem.h"

using Type = WeaponManager::WeaponType;
using Name = WeaponManager::AllWeaponNames;

namespace {

constexpr std::string_view kOwner = "PauseMenu";
// This key holds the player's own attack figure. The special-attack and bullet panels combine it
// with an item's figure, while the sword panel works from the weapon tables instead.
constexpr std::string_view kAttackPower = "AttackPower";
// Below this share of its maximum durability a sword's attack is shown halved and falling to 0.
constexpr float kWornShare = 0.4f;

// The panel is found one step up from its Equip button, so that button has to stay a direct child
// of the panel: a wrapper object in between would be switched on in its place. Null when the
// reference is empty or the button has no parent.
engine::GameObject* PanelOf(const engine::Ref<engine::Button>& equip) {
    engine::Button* button = equip.get();
    engine::Transform* panel = button ? button->transform().parent() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

// Click handlers call this first and then fill the panel in. Without a panel nothing happens.
void ShowPanelOf(const engine::Ref<engine::Button>& equip) {
    if (engine::GameObject* panel = PanelOf(equip)) panel->SetActive(true);
}

// This switches the button's whole object, so Equip and Unequip can take turns on screen. The
// character and costume panels grey out through interactable instead.
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

// The string comes by value so that a freshly built one can be moved into the component. A panel
// without this text is skipped.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}

// The value is read again on each call, so a panel shows the power stored at the moment of the
// click.
int StoredAttackPower() { return stored_values::Int(kOwner, kAttackPower, 0); }

// T appears only in the return type, so callers must name it. The result is null when the player
// or the component is missing; that is logged here, and callers still have to test it before use.
template <class T>
T* PlayerPart(const engine::Ref<engine::GameObject>& player, std::string_view what) {
    engine::GameObject* p = player.get();
    T* part = p ? p->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Warning(kOwner, ": the player's ", what, " is missing.");
    return part;
}

// Each sword kind has its own equipped storage index, so equipping one kind leaves the others'
// entries apart. 0 means that the kind has nothing equipped, which is also what Unequip passes on.
int EquippedSlot(Type kind) {
    switch (kind) {
        case Type::Sword: return WeaponManager::EquippedKatanaStorageIndex;
        case Type::GreatSword: return WeaponManager::EquippedGreatKatanaStorageIndex;
        case Type::TwinSwords: return WeaponManager::EquippedDualKatanaStorageIndex;
        default: return 0;
    }
}

// The slot that holds an item: the open list's slot when it does, else the other one when that does.
template <class Kind>
int SlotHolding(const std::array<Kind, 2>& slots, Kind item, int openSlot) {
    // Any value but 1 counts as slot 0, which keeps both lookups inside the two-element array.
    const int open = openSlot == 1 ? 1 : 0;
    if (slots[std::size_t(open)] == item) return open;
    // With slots {A, B}, item A and open slot 1, slot 1 holds B, so the result is 0. When neither
    // slot holds the item, the open slot is returned.
    return slots[std::size_t(1 - open)] == item ? 1 - open : open;
}

}  // namespace

// Works out the attack figure to display for a sword's wear. From 40% of maximum durability
// upwards it is the full attack; below that it starts from half and falls in a straight line to 0.
// With attack 100 and maximum 100, durability 40 gives 100, 39 gives 49, 20 gives 25 and 0 gives
// 0.
int PauseMenu::ShownSwordAttack(int attack, int durability, int maximumDurability) {
    const float worn = float(maximumDurability) * kWornShare;
    // Durability exactly at the threshold still counts as unworn. A maximum of 0 with durability 0
    // also returns here, before the division below could divide by zero.
    if (!(worn > float(durability))) return attack;
    // Truncating the part taken away rounds the half up: attack 25 gives 25 - 12 = 13.
    const int half = attack - int(std::trunc(float(attack) * 0.5f));
    // The bracket is the share of the worn range already used up: 0 at the threshold and 1 at
    // durability 0. For durability 20 of 100 it is 20 / -40 + 1 = 0.5, so half of 50 is taken off
    // and 25 remains.
    return half - int(std::trunc((float(durability) / (float(maximumDurability) * -kWornShare) + 1.f) * float(half)));
}

// ---- swords ----------------------------------------------------------------------------------------------------------

void PauseMenu::OnSwordItemBlockClicked(Type weaponType, Name WeaponIndex, int Level, int StorageIndex,
                                        engine::Image* itemBlockSelectedImage) {
    ShowPanelOf(SwordInfoPanelEquipButton);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    // Equip and Unequip are exclusive: the clicked storage index is compared with the equipped
    // index of its own kind. For another weapon type both buttons keep their state.
    if (weaponType == Type::Sword || weaponType == Type::GreatSword || weaponType == Type::TwinSwords) {
        const bool equipped = StorageIndex == EquippedSlot(weaponType);
        Show(SwordInfoPanelEquipButton, !equipped);
        Show(SwordInfoPanelUnequipButton, equipped);
    }
    // Equip, Unequip and the list rebuild act on these two fields, so they must be set by a click
    // before those run.
    CurrentSelectedWeaponStorageIndex = StorageIndex;
    CurrentSelectedWeaponType = weaponType;
    SetText(SwordInfoPanelLevelText, engine::Str(Level));

    // The conversion to an unsigned type lets the single upper-bound test below reject negative
    // values too.
    const auto index = std::size_t(WeaponIndex);
    const SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    const bool known = index < std::size_t(WeaponManager::kWeaponNameCount);
    // A missing storage system or an index outside the stored list reads as durability 0, so the
    // panel still fills in.
    const int durability = swords && StorageIndex >= 0 && StorageIndex < int(swords->WeaponsDurability.size())
                               ? swords->WeaponsDurability[std::size_t(StorageIndex)]
                               : 0;
    // The maximum belongs to the weapon name, while the durability above belongs to the stored
    // sword, so two swords of the same name can show different wear.
    const int maximum = known ? SwordStorageSystem::WeaponsMaximumDurability[index] : 0;
    const int attack = known ? WeaponManager::WeaponsAttackPower[index] : 0;
    SetText(SwordInfoPanelSwordDurabilityText, engine::Str(durability, "/", maximum));
    // Shown as current over full attack: a sword with attack 100 and durability 20 of 100 reads
    // 25/100.
    SetText(SwordInfoPanelSwordAttackPowerText, engine::Str(ShownSwordAttack(attack, durability, maximum), "/", attack));
    if (WeaponIndex != Name::None)
        if (engine::Image* picture = SwordInfoPanelSwordImage.get())
            picture->SetSpriteByName(AllSwordSprites, SwordDisplayTable::CardOf(WeaponIndex).swordPicture);

    if (engine::GameObject* slots = SwordInfoPanelSwordMotiSlotsPanel.get()) {
        // The slots of the previously selected sword are cleared first, otherwise each click would
        // add another set.
        ClearRows(SwordInfoPanelSwordMotiSlotsPanel, nullptr);
        engine::Ref<engine::GameObject>* held[] = {&WeaponSlot1, &WeaponSlot2, &WeaponSlot3};
        for (int j = 0; j < 3; ++j) {
            // Position j goes with WeaponSlot1 to WeaponSlot3. A colour that matches none of the
            // three names makes no slot, and the following positions keep their own field.
            const std::string colour = WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(int(WeaponIndex), j);
            const engine::Template* slot = colour == "Green"    ? &GreenMotiSlot
                                           : colour == "Blue"   ? &BlueMotiSlot
                                           : colour == "Yellow" ? &YellowMotiSlot
                                                                : nullptr;
            // Two cases are skipped: no template was chosen for the colour, or the chosen template
            // is unset.
            if (!slot || !*slot) continue;
            engine::GameObject* made = engine::Instantiate(*slot, &slots->transform());
            *held[j] = made;
            // The child count is tested before the first child is taken, so a slot template
            // without children is accepted.
            if (made && made->transform().childCount() > 0) made->transform().GetChild(0)->gameObject().SetActive(true);
        }
    }
}

// Equips the sword remembered by the last row click, then swaps the buttons by hand, as the click
// handler's comparison is not run again.
void PauseMenu::OnSwordInfoPanelEquipButtonClick() {
    if (WeaponManager* weapons = PlayerPart<WeaponManager>(Player, "weapon manager"))
        weapons->EquipWeaponFromInventory(CurrentSelectedWeaponType, CurrentSelectedWeaponStorageIndex, true);
    Show(SwordInfoPanelEquipButton, false);
    Show(SwordInfoPanelUnequipButton, true);
    // The rebuild comes after the equip call, so the rows are made from the new state.
    RebuildSwordList();
}

void PauseMenu::OnSwordInfoPanelUnequipButtonClick() {
    // Until this tutorial flag is set, unequipping is refused with the error sound. The return
    // comes before any change, so the sword, buttons and list stay as they were.
    if (!TutorialScript::StealthGopherTutorialDone) {
        PlayErrorSound();
        return;
    }
    // Slot 0 holds no sword: the kind has none equipped.
    if (WeaponManager* weapons = PlayerPart<WeaponManager>(Player, "weapon manager"))
        weapons->EquipWeaponFromInventory(CurrentSelectedWeaponType, 0, true);
    Show(SwordInfoPanelEquipButton, true);
    Show(SwordInfoPanelUnequipButton, false);
    RebuildSwordList();
}

// Clearing comes before filling so that rows are not doubled. The list is filled for the kind of
// the last selected sword.
void PauseMenu::RebuildSwordList() {
    ClearRows(EquipmentSwordListScrollViewContent, KatanaListMessageText.get());
    ShowAllInventorySwords(CurrentSelectedWeaponType);
}

// ---- elixirs ---------------------------------------------------------------------------------------------------------

void PauseMenu::OnElixirItemBlockClicked(Elixirs::AllElixir elixir, int slot, engine::Image* itemBlockSelectedImage) {
    ShowPanelOf(ElixirInfoPanelEquipButton);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    const std::string_view name = Elixirs::Name(elixir);
    // The same name picks the sprite and forms the stored quantity keys below, so sprites and keys
    // both depend on its spelling.
    if (engine::Image* picture = ElixirInfoPanelElixirImage.get()) picture->SetSpriteByName(AllElixirSprites, name);
    SetText(ElixirInfoPanelDescriptionText, item_texts::ElixirDescription(elixir));
    // Either slot counts, so an elixir held in the other slot also offers Unequip.
    const bool equipped = Elixirs::EquippedElixirs[0] == elixir || Elixirs::EquippedElixirs[1] == elixir;
    Show(ElixirInfoPanelUnequipButton, equipped);
    Show(ElixirInfoPanelEquipButton, !equipped);
    SetText(ElixirInfoPanelQuantityText, item_texts::Satchel(name, "("));
    // The choice is kept as a plain int and cast back to the enum by Equip and Unequip; the slot
    // is the one whose list is open.
    CurrentSelectedElixir = int(elixir);
    CurrentSelectedElixirSlotIndex = slot;
}

// The elixir goes into the slot whose list was open at the click, unlike Unequip, which looks for
// the slot that holds it.
void PauseMenu::OnElixirInfoPanelEquipButtonClick() {
    if (Elixirs* elixirs = PlayerPart<Elixirs>(Player, "elixirs"))
        elixirs->EquipElixir(Elixirs::AllElixir(CurrentSelectedElixir), CurrentSelectedElixirSlotIndex);
    Show(ElixirInfoPanelEquipButton, false);
    Show(ElixirInfoPanelUnequipButton, true);
}

// Unequip empties the slot that holds the selected elixir: the open list's may hold another one.
void PauseMenu::OnElixirInfoPanelUnequipButtonClick() {
    if (!TutorialScript::TutorialShowed) {
        PlayErrorSound();
        return;
    }
    // If the elixir sits in slot 0 while the list of slot 1 is open, this gives 0, and the elixir
    // in slot 1 is kept.
    const int slot =
        SlotHolding(Elixirs::EquippedElixirs, Elixirs::AllElixir(CurrentSelectedElixir), CurrentSelectedElixirSlotIndex);
    if (Elixirs* elixirs = PlayerPart<Elixirs>(Player, "elixirs")) elixirs->EquipElixir(Elixirs::AllElixir::None, slot);
    Show(ElixirInfoPanelEquipButton, true);
    Show(ElixirInfoPanelUnequipButton, false);
}

// ---- special-attack items ----------------------------------------------------------------------------------------------

void PauseMenu::OnSpecialAttacksItemBlockClicked(Abilities::AllSpecialAttacks specialAttack, int slot,
                                                 engine::Image* itemBlockSelectedImage) {
    ShowPanelOf(SpecialAttacksInfoPanelEquipButton);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    const std::string_view name = Abilities::Name(specialAttack);
    if (engine::Image* picture = SpecialAttacksInfoPanelSpecialAttackImage.get())
        picture->SetSpriteByName(AllSpecialAttackIconSprites, name);
    const item_texts::SpecialAttackInfo info = item_texts::SpecialAttack(specialAttack);
    SetText(SpecialAttacksInfoPanelDescriptionText, std::string(info.description));
    if (engine::Text* power = SpecialAttacksInfoPanelAttackPowerText.get()) {
        using Power = item_texts::SpecialAttackInfo::Power;
        // The figure's parent is switched rather than the text alone, so whatever else sits in
        // that row disappears with it.
        if (engine::Transform* row = power->transform().parent()) row->gameObject().SetActive(info.power != Power::Hidden);
        // Sum shows one added number: a stored power of 120 and a value of 30 read 150.
        if (info.power == Power::Sum) power->text = engine::Str(StoredAttackPower() + info.value);
        // Pair leaves the two numbers apart: a value of 20 and a stored power of 120 read "20 +
        // 120".
        if (info.power == Power::Pair) power->text = engine::Str(info.value, " + ", StoredAttackPower());
    }
    const bool equipped = Abilities::EquippedSpecialAttacks[0] == specialAttack ||
                          Abilities::EquippedSpecialAttacks[1] == specialAttack;
    Show(SpecialAttacksInfoPanelUnequipButton, equipped);
    Show(SpecialAttacksInfoPanelEquipButton, !equipped);
    // The gun shows no count, and its text is emptied so that the previous item's count does not
    // remain.
    SetText(SpecialAttacksInfoPanelQuantityText,
            specialAttack == Abilities::AllSpecialAttacks::Gun ? std::string() : item_texts::Satchel(name, "("));
    CurrentSelectedSpecialAttack = int(specialAttack);
    CurrentSelectedSpecialAttackSlotIndex = slot;
}

void PauseMenu::OnSpecialAttacksInfoPanelEquipButtonClick() {
    if (Abilities* items = PlayerPart<Abilities>(Player, "special attacks"))
        items->EquipSpecialAttack(Abilities::AllSpecialAttacks(CurrentSelectedSpecialAttack),
                                  CurrentSelectedSpecialAttackSlotIndex);
    Show(SpecialAttacksInfoPanelEquipButton, false);
    Show(SpecialAttacksInfoPanelUnequipButton, true);
}

void PauseMenu::OnSpecialAttacksInfoPanelUnequipButtonClick() {
    // Refused until the special-attack tutorial is done; the bullets' Unequip below waits for the
    // same flag.
    if (!TutorialScript::specialAttackTutorialDone) {
        PlayErrorSound();
        return;
    }
    // Both equipped slots are searched, since the selected item may sit in the one whose list is
    // not open.
    const int slot = SlotHolding(Abilities::EquippedSpecialAttacks, Abilities::AllSpecialAttacks(CurrentSelectedSpecialAttack),
                                 CurrentSelectedSpecialAttackSlotIndex);
    if (Abilities* items = PlayerPart<Abilities>(Player, "special attacks"))
        items->EquipSpecialAttack(Abilities::AllSpecialAttacks::None, slot);
    Show(SpecialAttacksInfoPanelEquipButton, true);
    Show(SpecialAttacksInfoPanelUnequipButton, false);
}

// ---- bullets ---------------------------------------------------------------------------------------------------------

void PauseMenu::OnBulletItemBlockClicked(Bullets::AllBullets bullet, engine::Image* itemBlockSelectedImage) {
    ShowPanelOf(BulletsInfoPanelEquipButton);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    const std::string_view name = Bullets::Name(bullet);
    if (engine::Image* picture = BulletsInfoPanelBulletImage.get()) picture->SetSpriteByName(AllBulletsIconSprites, name);
    const item_texts::BulletInfo info = item_texts::Bullet(bullet);
    SetText(BulletsInfoPanelDescriptionText, std::string(info.description));
    SetText(BulletsInfoPanelAccuracyText, std::string(info.accuracy));
    // The bullet's bonus is added to the stored power: 100 stored and a bonus of 50 read 150.
    SetText(BulletsInfoPanelAttackPowerText, engine::Str(StoredAttackPower() + info.attackBonus));
    SetText(BulletsInfoPanelTriggerSpeedText, std::string(info.triggerSpeed));
    // There is one current bullet, not a pair of slots, so a single comparison decides and no slot
    // index is remembered.
    const bool loaded = bullet == Bullets::currentBullet;
    Show(BulletsInfoPanelEquipButton, !loaded);
    Show(BulletsInfoPanelUnequipButton, loaded);
    SetText(BulletsInfoPanelQuantityText, item_texts::Satchel(name, "("));
    CurrentSelectedBullet = int(bullet);
}

void PauseMenu::OnBulletsInfoPanelEquipButtonClick() {
    if (Bullets* bullets = PlayerPart<Bullets>(Player, "bullets")) bullets->EquipBullet(Bullets::AllBullets(CurrentSelectedBullet));
    Show(BulletsInfoPanelEquipButton, false);
    Show(BulletsInfoPanelUnequipButton, true);
}

void PauseMenu::OnBulletsInfoPanelUnequipButtonClick() {
    if (!TutorialScript::specialAttackTutorialDone) {
        PlayErrorSound();
        return;
    }
    // None stands for an unloaded gun here, as it stands for an empty slot with elixirs and
    // special attacks.
    if (Bullets* bullets = PlayerPart<Bullets>(Player, "bullets")) bullets->EquipBullet(Bullets::AllBullets::None);
    Show(BulletsInfoPanelEquipButton, true);
    Show(BulletsInfoPanelUnequipButton, false);
}

// ---- characters and costumes -----------------------------------------------------------------------------------------

void PauseMenu::OnCharacterItemBlockClicked(int character, engine::Image* itemBlockSelectedImage) {
    ShowPanelOf(CharacterInfoPanelEquipButton);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    if (engine::Image* picture = CharacterInfoPanelCharacterImage.get())
        picture->SetSpriteByName(AllCharacterIconSprites,
                                 CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character)));
    // Every character is available; the one in use cannot be chosen again.
    Show(CharacterInfoPanelEquipButton, true);
    // The index in use is read from the stored values, so Equip is greyed out for the current
    // character and enabled again when another row is clicked.
    if (engine::Button* equip = CharacterInfoPanelEquipButton.get())
        equip->interactable = character != stored_values::Int(kOwner, CharacterAndCostumes::kCurrentCharacterIndex, 0);
    CurrentSelectedCharacter = character;
}

void PauseMenu::OnCharacterInfoPanelEquipButtonClick() {
    if (auto* look = PlayerPart<CharacterAndCostumes>(Player, "look")) look->EquipCharacter(CurrentSelectedCharacter);
    // The click handler's comparison does not run again after equipping, so the button is disabled
    // here directly.
    if (engine::Button* equip = CharacterInfoPanelEquipButton.get()) equip->interactable = false;
}

void PauseMenu::OnCostumeItemBlockClicked(int costume, engine::Image* itemBlockSelectedImage) {
    ShowPanelOf(CostumeInfoPanelEquipButton);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    // The row passes a plain int; the enum is needed for the name and description, while the int
    // itself is compared and remembered.
    const auto kind = CharacterAndCostumes::AllCostumes(costume);
    const std::string_view name = CharacterAndCostumes::NameOf(kind);
    if (engine::Image* picture = CostumeInfoPanelCostumeImage.get()) picture->SetSpriteByName(AllCostumesIconSprites, name);
    SetText(CostumeInfoPanelDescriptionName, std::string(name));
    SetText(CostumeInfoPanelDescriptionText, std::string(item_texts::CostumeDescription(kind)));
    // Like a character, a costume is replaced by choosing another one, so this panel has no
    // Unequip and only disables Equip for the one in use.
    if (engine::Button* equip = CostumeInfoPanelEquipButton.get())
        equip->interactable = costume != stored_values::Int(kOwner, CharacterAndCostumes::kCurrentCostumeIndex, 0);
    CurrentSelectedCostume = costume;
}

void PauseMenu::OnCostumeInfoPanelEquipButtonClick() {
    if (auto* look = PlayerPart<CharacterAndCostumes>(Player, "look")) look->EquipCostume(CurrentSelectedCostume);
    if (engine::Button* equip = CostumeInfoPanelEquipButton.get()) equip->interactable = false;
}
