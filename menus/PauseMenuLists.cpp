// The pause menu's equipment lists: each opening rebuilds its list from the inventory, one row per item the
// player has, selects the equipped item's row at once and lets a tapped row show its info panel.
#include <cctype>
#include <charconv>

#include "app/StoredValues.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuBulletItemBlock.h"
#include "menus/PauseMenuElixirItemBlock.h"
#include "menus/PauseMenuItemTexts.h"
#include "menus/PauseMenuSpecialAttackItemBlock.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/TutorialScript.h"
#include "player/PlayerEvents.h"
#include "player/SwordStorageSystem.h"

using Type = WeaponManager::WeaponType;
using Name = WeaponManager::AllWeaponNames;

namespace {

// Goes in front of this menu's log warnings and is handed to the stored-value reads as the name of
// the reader.
constexpr std::string_view kOwner = "PauseMenu";

// A reference that yields no object is passed over, so one unset panel or message doesn't stop the
// rest of an opening.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The info panel of a list is the parent of its Equip button.
void HidePanelOf(const engine::Ref<engine::Button>& equip) {
    // Goes one step up from the button, so the button has to stay a direct child of its panel. A
    // missing button or one without a parent changes nothing.
    if (engine::Button* button = equip.get())
        if (engine::Transform* panel = button->transform().parent()) panel->gameObject().SetActive(false);
}

// The key is the item's name followed directly by "Quantity". A count that was never stored reads
// as 0, which the lists treat as not owned.
int StoredCount(std::string_view item) { return stored_values::Int(kOwner, engine::Str(item, "Quantity"), 0); }

// The digits of a sword row's level label ("LEVEL 2" gives 2); a label without a digit gives 0.
int LevelOfLabel(const engine::Ref<engine::Text>& label) {
    // All digits of the label are joined in order, so it must hold a single number: "LEVEL 12"
    // gives 12, but "2/10" would give 210.
    std::string digits;
    if (const engine::Text* text = label.get())
        for (char c : text->text)
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // from_chars leaves this 0 untouched when there are no digits or when the number doesn't fit
    // an int, so its result needs no check.
    int level = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), level);
    return level;
}

// A row made from its template under the content, named after its list and item, with its block component.
template <class Block>
Block* MakeRow(const engine::Template& row, const engine::Ref<engine::GameObject>& content, std::string name) {
    // Returns null when the template, the content, the new object or its block component is
    // missing. The list builders then skip that item and go on with the next, so one broken row
    // doesn't end the list.
    engine::GameObject* parent = content.get();
    if (!row || !parent) {
        engine::Log::Warning(kOwner, ": the row template or the content of ", name, " is missing.");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(row, &parent->transform());
    if (!made) return nullptr;
    // The name is moved away here, which is why the warning below asks the new row for its name
    // instead.
    made->SetName(std::move(name));
    auto* block = made->GetComponent<Block>();
    if (!block) engine::Log::Warning(kOwner, ": the row ", made->name(), " has no block component.");
    return block;
}

// The row's own button takes its tap.
template <class Block, class F>
void OnTap(Block& block, F&& tap) {
    // The handler is registered with the block as its owner. A row without a button is still
    // listed and can still be selected by the builder, but it can't be tapped.
    if (auto* button = block.gameObject().template GetComponent<engine::Button>())
        button->onClick.Add(&block, std::function<void()>(std::forward<F>(tap)));
}

// The result is an index into the sword inventory shared by all weapon kinds, not a row number
// within one list. ShowAllInventorySwords takes 0 as "nothing special equipped" and falls back to
// the first row, and the default case leads there too.
int EquippedSlot(Type kind) {
    switch (kind) {
        case Type::Sword: return WeaponManager::EquippedKatanaStorageIndex;
        case Type::GreatSword: return WeaponManager::EquippedGreatKatanaStorageIndex;
        case Type::TwinSwords: return WeaponManager::EquippedDualKatanaStorageIndex;
        default: return 0;
    }
}

}  // namespace

// Has to run before a build, because the ShowAll methods only append rows. `keep` is the list's
// message text, which lives among the rows in the same content and must outlast them; with null,
// every child goes.
void PauseMenu::ClearRows(const engine::Ref<engine::GameObject>& content, const engine::GameObject* keep) {
    engine::GameObject* parent = content.get();
    if (!parent) return;
    // Detaching a row changes the parent's children, so the rows are gathered first and the loop
    // over the children is finished before the first one is detached.
    std::vector<engine::GameObject*> rows;
    for (const auto& child : parent->children())
        if (child.get() != keep) rows.push_back(child.get());
    for (engine::GameObject* row : rows) {
        // Hiding and detaching take the old row out of the content at once, so the new rows never
        // stand beside old ones, whenever Destroy takes effect.
        row->SetActive(false);
        row->transform().SetParent(nullptr, false);
        engine::Destroy(row);
    }
}

// ---- opening a list ------------------------------------------------------------------------------------------------

void PauseMenu::OnEquipmentItemsPanelOpen(int Index) {
    // Two lessons of the first level keep a list closed, without a word.
    if (Index == KatanaList && TutorialScript::SilverBulletTutorialDone && !TutorialScript::specialAttackTutorialDone)
        return;
    // This refusal needs proof that the gun is the current ability: if no player or no Abilities
    // component is found, the list opens as usual.
    if (Index == SpecialAttackAList && !TutorialScript::SilverBulletTutorialDone) {
        // The menu's own player reference comes first, and the shared one from PlayerEvents stands
        // in when it is unset.
        engine::GameObject* player = Player ? Player.get() : PlayerEvents::Player.get();
        const auto* items = player ? player->GetComponent<Abilities>() : nullptr;
        if (items && items->currentAbility == Abilities::AllSpecialAttacks::Gun) return;
    }

    // Counted only after both refusals, so a list that stays closed leaves the depth and the
    // equipment panel as they were.
    ++PanelDepth;
    SetActive(EquipmentPanel, false);
    switch (Index) {
        case KatanaList:
        case DualKatanaList:
        case GreatKatanaList: {
            // Both tables are indexed with the list number itself, so the three sword lists must
            // keep the numbers 0, 1 and 2 in this order: katana, dual, great. Index 1, for
            // example, gives "DUAL KATANA" and TwinSwords.
            static constexpr std::string_view kHeadings[] = {"KATANA", "DUAL KATANA", "GREAT KATANA"};
            static constexpr Type kKinds[] = {Type::Sword, Type::TwinSwords, Type::GreatSword};
            if (engine::Text* heading = EquipmentSwordListPanelHeading.get()) heading->text = kHeadings[Index];
            // The message is switched on before the build, and each row made switches it off. It
            // therefore stays visible exactly when the list ends up empty. The elixir,
            // special-attack and bullet lists work the same way.
            SetActive(KatanaListMessageText, true);
            SetActive(EquipmentSwordListPanel, true);
            ClearRows(EquipmentSwordListScrollViewContent, KatanaListMessageText.get());
            ShowAllInventorySwords(kKinds[Index]);
            break;
        }
        case KatanaAbilitiesGrid: OnEquipmentAbilitiesPanelOpen(Type::Sword); break;
        case DualKatanaAbilitiesGrid: OnEquipmentAbilitiesPanelOpen(Type::TwinSwords); break;
        case GreatKatanaAbilitiesGrid: OnEquipmentAbilitiesPanelOpen(Type::GreatSword); break;
        case ElixirAList:
        case ElixirBList:
            SetActive(ElixirListMessageText, true);
            SetActive(EquipmentElixirListPanel, true);
            ClearRows(EquipmentElixirListScrollViewContent, ElixirListMessageText.get());
            // The builder takes slot numbers 1 and 2, not the list index: the A list passes 1 and
            // the B list 2.
            ShowAllElixirs(Index == ElixirAList ? 1 : 2);
            break;
        case SpecialAttackAList:
        case SpecialAttackBList:
            SetActive(SpecialAttacksListMessageText, true);
            SetActive(EquipmentSpecialAttackListPanel, true);
            ClearRows(EquipmentSpecialAttackListScrollViewContent, SpecialAttacksListMessageText.get());
            ShowAllSpecialAttacks(Index == SpecialAttackAList ? 1 : 2);
            break;
        case BulletsList:
            SetActive(BulletsListMessageText, true);
            SetActive(EquipmentBulletsListPanel, true);
            ClearRows(EquipmentBulletsListScrollViewContent, BulletsListMessageText.get());
            ShowAllBullets();
            break;
        case CharacterList:
            SetActive(EquipmentCharacterListPanel, true);
            // This list has no message text to protect, so nothing is kept; the costume list does
            // the same.
            ClearRows(EquipmentCharacterListScrollViewContent, nullptr);
            ShowAllCharacters();
            break;
        case CostumeList:
            SetActive(EquipmentCostumeListPanel, true);
            ClearRows(EquipmentCostumeListScrollViewContent, nullptr);
            ShowAllCostumes();
            break;
        default: break;
    }
}

// ---- the builds ------------------------------------------------------------------------------------------------------

void PauseMenu::ShowAllInventorySwords(Type weaponType) {
    // Hidden before any row exists, so a panel left over from an earlier opening doesn't show an
    // item while this list has no selection.
    HidePanelOf(SwordInfoPanelEquipButton);
    PlayClickSound();
    // One vector serves all the lists, so images of the previous list's rows must go before this
    // list adds its own. Each row adds its image before it may be selected, so a selection made
    // during the build finds the images up to its own row, not those of later rows.
    AllItemBlocksSelectedImages.clear();
    const SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (!swords) {
        engine::Log::Warning(kOwner, ": the sword inventory is missing.");
        return;
    }
    const int equipped = EquippedSlot(weaponType);
    int rows = 0;
    // Walks the whole inventory and keeps the slots of the wanted kind. Rows are identified by
    // slot, not by sword name, so two equal swords in slots 2 and 5 become "SwordRow2" and
    // "SwordRow5" and can be told apart.
    for (int slot = 0; slot < int(swords->InventorySwords.size()); ++slot) {
        const Name name = swords->InventorySwords[std::size_t(slot)];
        if (ReturnWeaponType(name) != weaponType) continue;
        auto* block =
            MakeRow<PauseMenuSwordItemBlock>(SwordItemBlock, EquipmentSwordListScrollViewContent, engine::Str("SwordRow", slot));
        if (!block) continue;
        // The filler must run before the selection below, which reads the level from the row's
        // label.
        SetSwordBlockAccordingToSwordName(name, slot, *block);
        AllItemBlocksSelectedImages.push_back(block->SelectedImage);
        engine::Ref<engine::Image> selected = block->SelectedImage;
        engine::Ref<engine::Text> label = block->LevelText;
        // The level is parsed from the label at the moment of the tap, so a label rewritten after
        // the build passes on its new level. The image and label are captured as references of
        // their own, so the handler doesn't go through the block pointer.
        OnTap(*block, [this, weaponType, name, slot, selected, label] {
            OnSwordItemBlockClicked(weaponType, name, LevelOfLabel(label), slot, selected.get());
        });
        SetActive(KatanaListMessageText, false);
        // Selects the equipped slot's row, or the first row when the equipped index is 0. With
        // index 0 and the first great sword in slot 4, the row of slot 4 is selected. If slot 0
        // itself is of this kind, it is also the first row, so both conditions meet in one call.
        if (slot == equipped || (equipped == 0 && rows == 0))
            OnSwordItemBlockClicked(weaponType, name, LevelOfLabel(label), slot, selected.get());
        // Counts only rows that were really made, so after a failed row the next good one still
        // counts as the first.
        ++rows;
    }
}

void PauseMenu::ShowAllElixirs(int SlotIndex) {
    HidePanelOf(ElixirInfoPanelEquipButton);
    PlayClickSound();
    AllItemBlocksSelectedImages.clear();
    // Turns slot number 1 or 2 into array index 0 or 1; any number other than 2 means the first
    // slot.
    const int slot = SlotIndex == 2 ? 1 : 0;
    const Elixirs::AllElixir equipped = Elixirs::EquippedElixirs[std::size_t(slot)];
    int rows = 0;
    // Starting at 1 leaves the enum's value 0 without a row. The rows follow the enum's order,
    // whatever the counts are.
    for (int value = 1; value < int(Elixirs::kNames.size()); ++value) {
        const auto elixir = Elixirs::AllElixir(value);
        const std::string_view name = Elixirs::Name(elixir);
        if (StoredCount(name) <= 0) continue;
        auto* block = MakeRow<PauseMenuElixirItemBlock>(ElixirItemBlock, EquipmentElixirListScrollViewContent,
                                                        engine::Str("ElixirRow", name));
        if (!block) continue;
        SetElixirBlockAccordingToElixir(elixir, *block);
        AllItemBlocksSelectedImages.push_back(block->SelectedImage);
        engine::Ref<engine::Image> selected = block->SelectedImage;
        OnTap(*block, [this, elixir, slot, selected] { OnElixirItemBlockClicked(elixir, slot, selected.get()); });
        SetActive(ElixirListMessageText, false);
        // The first row stands in only when the slot holds None. An equipped elixir whose count
        // has dropped to 0 has no row and isn't replaced by another, so nothing is selected then.
        if (elixir == equipped || (equipped == Elixirs::AllElixir::None && rows == 0))
            OnElixirItemBlockClicked(elixir, slot, selected.get());
        ++rows;
    }
}

void PauseMenu::ShowAllSpecialAttacks(int SlotIndex) {
    HidePanelOf(SpecialAttacksInfoPanelEquipButton);
    PlayClickSound();
    AllItemBlocksSelectedImages.clear();
    const int slot = SlotIndex == 2 ? 1 : 0;
    // The two slots have separate equipped items, so the A and B lists can show the same rows with
    // different ones selected.
    const Abilities::AllSpecialAttacks equipped = Abilities::EquippedSpecialAttacks[std::size_t(slot)];
    int rows = 0;
    for (int value = 1; value < int(Abilities::kNames.size()); ++value) {
        const auto item = Abilities::AllSpecialAttacks(value);
        const std::string_view name = Abilities::Name(item);
        if (StoredCount(name) <= 0) continue;
        auto* block = MakeRow<PauseMenuSpecialAttackItemBlock>(
            SpecialAttackItemBlock, EquipmentSpecialAttackListScrollViewContent, engine::Str("SpecialAttackRow", name));
        if (!block) continue;
        SetSpecialAttackBlockAccordingToSpecialAttackName(item, *block);
        AllItemBlocksSelectedImages.push_back(block->SelectedImage);
        engine::Ref<engine::Image> selected = block->SelectedImage;
        OnTap(*block, [this, item, slot, selected] { OnSpecialAttacksItemBlockClicked(item, slot, selected.get()); });
        SetActive(SpecialAttacksListMessageText, false);
        // Same rule as for elixirs: the equipped item's row, or the first row made when this slot
        // holds None.
        if (item == equipped || (equipped == Abilities::AllSpecialAttacks::None && rows == 0))
            OnSpecialAttacksItemBlockClicked(item, slot, selected.get());
        ++rows;
    }
}

void PauseMenu::ShowAllBullets() {
    HidePanelOf(BulletsInfoPanelEquipButton);
    PlayClickSound();
    AllItemBlocksSelectedImages.clear();
    // Bullets have one equipped value instead of two slots, so neither this build nor its tap
    // handler carries a slot.
    const Bullets::AllBullets equipped = Bullets::currentBullet;
    int rows = 0;
    for (int value = 1; value < int(Bullets::kNames.size()); ++value) {
        const auto bullet = Bullets::AllBullets(value);
        const std::string_view name = Bullets::Name(bullet);
        if (StoredCount(name) <= 0) continue;
        auto* block = MakeRow<PauseMenuBulletItemBlock>(BulletItemBlock, EquipmentBulletsListScrollViewContent,
                                                        engine::Str("BulletRow", name));
        if (!block) continue;
        SetBulletBlockAccordingToBulletType(bullet, *block);
        AllItemBlocksSelectedImages.push_back(block->SelectedImage);
        engine::Ref<engine::Image> selected = block->SelectedImage;
        OnTap(*block, [this, bullet, selected] { OnBulletItemBlockClicked(bullet, selected.get()); });
        SetActive(BulletsListMessageText, false);
        if (bullet == equipped || (equipped == Bullets::AllBullets::None && rows == 0))
            OnBulletItemBlockClicked(bullet, selected.get());
        ++rows;
    }
}

void PauseMenu::ShowAllCharacters() {
    HidePanelOf(CharacterInfoPanelEquipButton);
    PlayClickSound();
    AllItemBlocksSelectedImages.clear();
    // Without a stored choice, character 0 counts as the current one. A stored index outside the
    // range matches no row, and no row is then selected.
    const int current = stored_values::Int(kOwner, CharacterAndCostumes::kCurrentCharacterIndex, 0);
    // There is no ownership test here: each character gets a row. The loop value is the
    // character's index, so it can be compared directly with the stored one.
    for (int character = 0; character < CharacterAndCostumes::kCharacterCount; ++character) {
        const std::string_view name = CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character));
        auto* block = MakeRow<PauseMenuAbilityItemBlock>(AbilitiesItemBlock, EquipmentCharacterListScrollViewContent,
                                                         engine::Str("CharacterRow", name));
        if (!block) continue;
        SetCharacterBlockAccordingToCharacterIndex(character, *block);
        AllItemBlocksSelectedImages.push_back(block->SelectedImage);
        engine::Ref<engine::Image> selected = block->SelectedImage;
        OnTap(*block, [this, character, selected] { OnCharacterItemBlockClicked(character, selected.get()); });
        if (character == current) OnCharacterItemBlockClicked(character, selected.get());
    }
}

void PauseMenu::ShowAllCostumes() {
    HidePanelOf(CostumeInfoPanelEquipButton);
    PlayClickSound();
    AllItemBlocksSelectedImages.clear();
    const int current = stored_values::Int(kOwner, CharacterAndCostumes::kCurrentCostumeIndex, 0);
    for (int costume = 0; costume < CharacterAndCostumes::kCostumeCount; ++costume) {
        const std::string_view name = CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(costume));
        // Ownership of a costume is stored under its plain name, without the "Quantity" ending of
        // the counted items, so StoredCount can't be used here.
        if (stored_values::Int(kOwner, name, 0) <= 0) continue;
        auto* block = MakeRow<PauseMenuAbilityItemBlock>(AbilitiesItemBlock, EquipmentCostumeListScrollViewContent,
                                                         engine::Str("CostumeRow", name));
        if (!block) continue;
        SetCostumeBlockAccordingToCostumeIndex(costume, *block);
        AllItemBlocksSelectedImages.push_back(block->SelectedImage);
        engine::Ref<engine::Image> selected = block->SelectedImage;
        OnTap(*block, [this, costume, selected] { OnCostumeItemBlockClicked(costume, selected.get()); });
        // No fallback to the first row: if the current costume isn't owned, it was skipped above
        // and nothing is selected.
        if (costume == current) OnCostumeItemBlockClicked(costume, selected.get());
    }
}

// ---- row fillers -----------------------------------------------------------------------------------------------------

void PauseMenu::SetSpecialAttackBlockAccordingToSpecialAttackName(Abilities::AllSpecialAttacks specialAttack,
                                                                  PauseMenuSpecialAttackItemBlock& itemBlock) {
    const std::string_view name = Abilities::Name(specialAttack);
    engine::Image* image = itemBlock.Image.get();
    // The sprite is looked up by the item's name, so names and sprite names must match. Without an
    // image or a matching sprite the filler stops here, and the row keeps its template's name and
    // count; the fillers below do the same.
    if (!image || !image->SetSpriteByName(AllSpecialAttackSprites, name)) return;
    if (engine::Text* text = itemBlock.Name.get()) text->text = name;
    const bool uncounted =
        specialAttack == Abilities::AllSpecialAttacks::Gun || specialAttack == Abilities::AllSpecialAttacks::None;
    // The gun and None get an empty count. For the rest, 4 carried and 2 stored give "Total: 6".
    if (engine::Text* quantity = itemBlock.Quantity.get()) quantity->text = uncounted ? std::string() : item_texts::Total(name);
}

void PauseMenu::SetBulletBlockAccordingToBulletType(Bullets::AllBullets bullet, PauseMenuBulletItemBlock& itemBlock) {
    const std::string_view name = Bullets::Name(bullet);
    engine::Image* image = itemBlock.Image.get();
    if (!image || !image->SetSpriteByName(AllBulletsSprites, name)) return;
    if (engine::Text* text = itemBlock.Name.get()) text->text = name;
    // With 3 carried, room for 5 and 2 stored, this separator gives "3/5 (2)".
    if (engine::Text* quantity = itemBlock.Quantity.get())
        quantity->text = bullet == Bullets::AllBullets::None ? std::string() : item_texts::Satchel(name, " (");
}

void PauseMenu::SetCharacterBlockAccordingToCharacterIndex(int character, PauseMenuAbilityItemBlock& itemBlock) {
    const std::string_view name = CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character));
    engine::Image* image = itemBlock.Image.get();
    if (!image || !image->SetSpriteByName(AllCharactersSprites, name)) return;
    if (engine::Text* text = itemBlock.Name.get()) text->text = name;
}

void PauseMenu::SetCostumeBlockAccordingToCostumeIndex(int costume, PauseMenuAbilityItemBlock& itemBlock) {
    const std::string_view name = CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(costume));
    engine::Image* image = itemBlock.Image.get();
    if (!image || !image->SetSpriteByName(AllCostumesSprites, name)) return;
    if (engine::Text* text = itemBlock.Name.get()) text->text = name;
}
