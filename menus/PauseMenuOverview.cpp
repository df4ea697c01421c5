// The pause menu's sword cards and its equipment overview: fourteen blocks filled from the stored equipment
// every time the overview opens.
#include "app/StoredValues.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuBulletItemBlock.h"
#include "menus/PauseMenuElixirItemBlock.h"
#include "menus/PauseMenuItemTexts.h"
#include "menus/PauseMenuSpecialAttackItemBlock.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/SwordDisplayTable.h"
#include "platform/animation/Animator.h"
#include "platform/store/Prefs.h"
#include "player/SwordStorageSystem.h"

using Type = WeaponManager::WeaponType;
using Name = WeaponManager::AllWeaponNames;

namespace {

// Passed as the first argument of every stored-value read here and put at the front of the log
// line, so a warning names this menu.
constexpr std::string_view kOwner = "PauseMenu";

// Sets the picture whose name matches, and skips an empty reference. The result of the lookup is
// dropped, so the caller goes on even when no picture fits; the fillers that must stop in that
// case call SetSpriteByName themselves.
void SetSprite(const engine::Ref<engine::Image>& image, const std::vector<engine::SpriteRef>& set,
               std::string_view name) {
    if (engine::Image* i = image.get()) i->SetSpriteByName(set, name);
}

// Takes the string by value and moves it into the text, so a temporary built by the caller is not
// copied again. With an empty reference the string is simply discarded.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}

// Shows or hides a game object and skips an empty reference, so a scene may leave a panel
// unassigned. For a reference to a game object the compiler prefers this plain overload to the
// template below.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The same for a reference to a block component, which is switched through the game object that
// carries it. The bullet blocks are shown and hidden this way.
template <class Block>
void SetActive(const engine::Ref<Block>& block, bool active) {
    if (Block* b = block.get()) b->gameObject().SetActive(active);
}

// Both card forms: the overview's takes its level picture from the strips, a list row from the level pictures.
SwordPictures Pictures(const PauseMenu& menu, const std::vector<engine::SpriteRef>& levelPictures) {
    // Hands over addresses of the menu's own picture lists, not copies. The result is valid only
    // while the menu and the given list live, so use it within the call and do not store it.
    return {&menu.AllSwordSprites, &menu.AllClanSprites, &menu.AllClanBackgroundSprites, &levelPictures};
}

// The sword at an inventory slot; a slot outside the inventory shows slot 0, with a warning.
Name SwordAt(int slot) {
    // Without a sword storage system there is no inventory to index, and the card is filled for
    // None.
    const SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (!swords) return Name::None;
    // The size is cast to int so that the comparison with a negative slot stays signed. With 3
    // swords the slots 0 to 2 pass, while 3 or -1 takes the warning branch.
    if (slot < 0 || slot >= int(swords->InventorySwords.size())) {
        engine::Log::Warning(kOwner, ": the equipped slot ", slot, " is outside the inventory of ",
                             swords->InventorySwords.size(), " swords; slot 0 is shown");
        // An empty inventory puts every slot outside, and front() on an empty vector is undefined,
        // so None is returned in that case.
        return swords->InventorySwords.empty() ? Name::None : swords->InventorySwords.front();
    }
    // The check above has proved the slot to be non-negative and below the size, which makes this
    // cast and index valid.
    return swords->InventorySwords[std::size_t(slot)];
}

// A missing key gives slot 0. The range is not checked here, because the upper limit depends on
// the inventory; SwordAt does that.
int StoredSlot(std::string_view key) { return stored_values::Int(kOwner, key, 0); }

// A stored enumeration value; one outside it reads as its first value (None or the default), with a warning.
int StoredKind(std::string_view key, int count) { return stored_values::IntInRange(kOwner, key, 0, 0, count - 1); }

}  // namespace

// ---- sword cards -----------------------------------------------------------------------------------------------------

Type PauseMenu::ReturnWeaponType(Name WeaponName) { return SwordDisplayTable::ReturnWeaponType(WeaponName); }

// Fills an overview card. The kind comes from the caller and is not derived from the name, so a
// card keeps its place as katana, great katana or dual katana even when the name is None.
void PauseMenu::SetEquipmentSwordBlockAccordingToWeaponType(Type weaponType, Name WeaponName, int StorageIndex,
                                                             PauseMenuSwordItemBlock& itemBlock) {
    SwordDisplayTable::FillSwordBlock(weaponType, WeaponName, StorageIndex, itemBlock, Pictures(*this, AllLevelStripSprites));
}

// Fills a list row through the same table as the overview card; the list of level pictures is the
// one thing that differs. A change to the card's layout therefore belongs in FillSwordBlock, where
// both forms get it.
void PauseMenu::SetSwordBlockAccordingToWeaponType(Type weaponType, Name WeaponName, int StorageIndex,
                                                    PauseMenuSwordItemBlock& itemBlock) {
    SwordDisplayTable::FillSwordBlock(weaponType, WeaponName, StorageIndex, itemBlock, Pictures(*this, AllLevelSprites));
}

// For callers that know only the name: the kind is looked up first. A name whose kind is not a
// sword kind leaves the block untouched, so it keeps whatever it showed before.
void PauseMenu::SetSwordBlockAccordingToSwordName(Name WeaponName, int StorageIndex, PauseMenuSwordItemBlock& itemBlock) {
    const Type kind = ReturnWeaponType(WeaponName);
    if (SwordDisplayTable::IsSwordKind(kind)) SetSwordBlockAccordingToWeaponType(kind, WeaponName, StorageIndex, itemBlock);
}

// ---- the overview ------------------------------------------------------------------------------------------------------

void PauseMenu::OnEquipmentPanelOpen(bool PlayAnim) {
    // The equipment page is the first entry of the page list. The emptiness test must come before
    // front(), and a page without an animator opens without the animation.
    if (PlayAnim && !AllMenuItemsPanels.empty())
        if (engine::GameObject* page = AllMenuItemsPanels.front().get())
            if (auto* animator = page->GetComponent<engine::Animator>()) animator->Play(kInventoryEnableAnimation);
    // Depth 0 is the tab's own page; the lists closed below lie deeper. Resetting it here keeps
    // the depth in step with what is visible when the overview is reached from a list.
    PanelDepth = 0;
    SetActive(EquipmentPanel, true);
    // Each list is closed, whichever was open, so the overview never shares the screen with one.
    // The loop goes over pointers because a braced list of references would copy them.
    for (const engine::Ref<engine::GameObject>* list :
         {&EquipmentSwordListPanel, &EquipmentElixirListPanel, &EquipmentSpecialAttackListPanel, &EquipmentBulletsListPanel,
          &EquipmentAbilitiesListPanel, &EquipmentCharacterListPanel, &EquipmentCostumeListPanel})
        SetActive(*list, false);

    // The stored value is a position in the inventory, not a sword name, so it is resolved through
    // SwordAt at each opening. Each sword kind has its own key.
    const auto sword = [this](const engine::Ref<PauseMenuSwordItemBlock>& block, Type kind) {
        const int slot = StoredSlot(SwordDisplayTable::EquippedSlotKey(kind));
        if (PauseMenuSwordItemBlock* b = block.get()) SetEquipmentSwordBlockAccordingToWeaponType(kind, SwordAt(slot), slot, *b);
    };
    sword(EquipmentKatanaBlock, Type::Sword);
    sword(EquipmentGreatKatanaBlock, Type::GreatSword);
    sword(EquipmentDualKatanaBlock, Type::TwinSwords);

    // The number of names is the limit of the enumeration: with N names the values 0 to N-1 are
    // accepted and N reads as 0. A new elixir therefore needs its entry in kNames before its
    // stored value is recognised.
    const auto elixir = [this](const engine::Ref<PauseMenuElixirItemBlock>& block, std::string_view key) {
        const auto kind = Elixirs::AllElixir(StoredKind(key, int(Elixirs::kNames.size())));
        if (PauseMenuElixirItemBlock* b = block.get()) SetElixirBlockAccordingToElixir(kind, *b);
    };
    elixir(EquipmentElixirABlock, Elixirs::kElixirAIndex);
    elixir(EquipmentElixirBBlock, Elixirs::kElixirBIndex);

    const auto attack = [this](const engine::Ref<PauseMenuAbilityItemBlock>& block, Type kind) {
        // The key is the weapon kind's name followed by SpecialAttackIndex, so each kind remembers
        // its own attack. Indexes 0 to 3 are accepted; a stored 4 reads as 0.
        const std::string key = engine::Str(WeaponManager::NameOf(kind), "SpecialAttackIndex");
        if (PauseMenuAbilityItemBlock* b = block.get())
            SetEquipmentAbilityBlockAccordingToAbilityIndex(StoredKind(key, 4), kind, *b);
    };
    attack(EquipmentKatanaAbilityBlock, Type::Sword);
    attack(EquipmentGreatKatanaAbilityBlock, Type::GreatSword);
    attack(EquipmentDualKatanaAbilityBlock, Type::TwinSwords);

    // Filling one of these blocks also shows or hides bullet blocks, so both items are handled
    // before the bullets, whose fill changes only picture and texts and leaves that visibility as
    // it is.
    const auto item = [this](const engine::Ref<PauseMenuSpecialAttackItemBlock>& block, std::string_view key) {
        const auto kind = Abilities::AllSpecialAttacks(StoredKind(key, int(Abilities::kNames.size())));
        if (PauseMenuSpecialAttackItemBlock* b = block.get()) SetEquipmentSpecialAttackBlockAccordingToSpecialAttackName(kind, *b);
    };
    item(EquipmentSpecialAttackABlock, Abilities::kAbilityAIndex);
    item(EquipmentSpecialAttackBBlock, Abilities::kAbilityBIndex);

    // There is one current bullet for the whole menu, so both bullet blocks get the same content.
    // A hidden one is filled too.
    const auto bullet = Bullets::AllBullets(StoredKind(Bullets::kCurrentBullet, int(Bullets::kNames.size())));
    for (const engine::Ref<PauseMenuBulletItemBlock>* block : {&EquipmentBulletBlock1, &EquipmentBulletBlock2})
        if (PauseMenuBulletItemBlock* b = block->get()) SetEquipmentBulletBlockAccordingToBulletType(bullet, *b);

    // The index is brought into range here because the two fillers below cast it to their
    // enumeration without a check.
    if (PauseMenuAbilityItemBlock* b = EquipmentCharacterBlock.get())
        SetEquipmentCharacterBlockAccordingToCharacterIndex(
            StoredKind(CharacterAndCostumes::kCurrentCharacterIndex, CharacterAndCostumes::kCharacterCount), *b);
    if (PauseMenuAbilityItemBlock* b = EquipmentCostumeBlock.get())
        SetEquipmentCostumeBlockAccordingToCostumeIndex(
            StoredKind(CharacterAndCostumes::kCurrentCostumeIndex, CharacterAndCostumes::kCostumeCount), *b);
}

// One name serves as picture name, label and key of the total. None shows no quantity rather than
// a zero, and the texts are written even when no picture matches.
void PauseMenu::SetElixirBlockAccordingToElixir(Elixirs::AllElixir elixir, PauseMenuElixirItemBlock& itemBlock) {
    const std::string_view name = Elixirs::Name(elixir);
    SetSprite(itemBlock.ImageComponent, AllElixirSprites, name);
    SetText(itemBlock.Name, std::string(name));
    SetText(itemBlock.Quantity, elixir == Elixirs::AllElixir::None ? std::string() : item_texts::Total(name));
}

void PauseMenu::SetEquipmentAbilityBlockAccordingToAbilityIndex(int AbilityIndex, Type weaponType,
                                                                 PauseMenuAbilityItemBlock& itemBlock) {
    const std::string icon = item_texts::SwordAttackPicture(weaponType, AbilityIndex);
    engine::Image* image = itemBlock.Image.get();
    // The name is written only after the picture was found, so a new name never appears beside a
    // picture that was not set. The null test comes first, as the second half uses the pointer.
    if (!image || !image->SetSpriteByName(AllSwordAbilitiesIconSprites, icon)) return;
    SetText(itemBlock.Name, std::string(item_texts::SwordAttackName(weaponType, AbilityIndex)));
}

void PauseMenu::SetEquipmentSpecialAttackBlockAccordingToSpecialAttackName(Abilities::AllSpecialAttacks specialAttack,
                                                                           PauseMenuSpecialAttackItemBlock& itemBlock) {
    const std::string_view name = Abilities::Name(specialAttack);
    engine::Image* image = itemBlock.Image.get();
    // Leaving here also skips the switching of the bullet blocks below, which then keep their
    // earlier visibility.
    if (!image || !image->SetSpriteByName(AllSpecialAttackIconSprites, name)) return;
    SetText(itemBlock.Name, std::string(name));
    // A special-attack block pairs with the bullet block of the same number in its name.
    const std::string& blockName = itemBlock.gameObject().name();
    // The digit 1 is looked for first, so a name holding both digits pairs with bullet block 1. A
    // name with neither has no partner, and the pointer stays null.
    const engine::Ref<PauseMenuBulletItemBlock>* paired = blockName.find('1') != std::string::npos   ? &EquipmentBulletBlock1
                                                          : blockName.find('2') != std::string::npos ? &EquipmentBulletBlock2
                                                                                                     : nullptr;
    // A gun shows its ammunition in the paired bullet block instead of a quantity. With the gun in
    // block 1 and another item in block 2, the first call hides both bullet blocks and shows block
    // 1, and the second hides only block 2. If both items are the gun, the block filled last
    // decides which bullet block remains.
    if (specialAttack == Abilities::AllSpecialAttacks::Gun) {
        SetText(itemBlock.Quantity, {});
        SetActive(EquipmentBulletBlock1, false);
        SetActive(EquipmentBulletBlock2, false);
        if (paired) SetActive(*paired, true);
        return;
    }
    SetText(itemBlock.Quantity, specialAttack == Abilities::AllSpecialAttacks::None ? std::string()
                                                                                     : item_texts::Satchel(name, " ("));
    // Only the partner is hidden: the other bullet block may belong to a gun in the other item
    // block.
    if (paired) SetActive(*paired, false);
}

// Fills picture, name and satchel count but does not touch the block's visibility, which the
// special-attack blocks decide. For None the quantity is left blank.
void PauseMenu::SetEquipmentBulletBlockAccordingToBulletType(Bullets::AllBullets bullet, PauseMenuBulletItemBlock& itemBlock) {
    const std::string_view name = Bullets::Name(bullet);
    engine::Image* image = itemBlock.Image.get();
    if (!image || !image->SetSpriteByName(AllBulletsIconSprites, name)) return;
    SetText(itemBlock.Name, std::string(name));
    SetText(itemBlock.Quantity, bullet == Bullets::AllBullets::None ? std::string() : item_texts::Satchel(name, " ("));
}

// The index must lie between 0 and kCharacterCount - 1, since the cast accepts any number. The
// name doubles as the picture name and as the label.
void PauseMenu::SetEquipmentCharacterBlockAccordingToCharacterIndex(int character, PauseMenuAbilityItemBlock& itemBlock) {
    const std::string_view name = CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character));
    engine::Image* image = itemBlock.Image.get();
    if (!image || !image->SetSpriteByName(AllCharacterIconSprites, name)) return;
    SetText(itemBlock.Name, std::string(name));
}

void PauseMenu::SetEquipmentCostumeBlockAccordingToCostumeIndex(int costume, PauseMenuAbilityItemBlock& itemBlock) {
    const std::string_view name = CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(costume));
    engine::Image* image = itemBlock.Image.get();
    // Costume pictures are found by a part of their name, unlike the exact lookup used for
    // characters. An empty name is turned away first, because every string contains the empty
    // string and it could not single out a picture.
    if (!image || name.empty() || !image->SetSpriteContaining(AllCostumesNewIconSprites, name)) return;
    SetText(itemBlock.Name, std::string(name));
}
