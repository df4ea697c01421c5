// The smithy's two sword lists: every sword of a kind on the upgrade page, the damaged ones with their prices on
// the repair page, rebuilt whenever a category is chosen.
#include <cctype>

#include "menus/PauseMenuSwordItemBlock.h"
#include "menus/SwordDisplayTable.h"
#include "progression/RepairMenuSwordItemBlock.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyUi.h"
#include "player/SwordStorageSystem.h"

using smithy_ui::SetActive;
using smithy_ui::SetInteractable;
using smithy_ui::SetText;

namespace {

// The inventory index is appended, so the sword at index 4 gets a row named UpgradeSwordRow4.
// Swords of other kinds are skipped without renumbering, which leaves gaps in the names.
constexpr std::string_view kUpgradeRow = "UpgradeSwordRow";
constexpr std::string_view kRepairRow = "RepairSwordRow";

}  // namespace

// ---- the six categories ----------------------------------------------------------------------------------------------

void SmithyShop::OnUpgradePanelKatanaCategoryButtonClick() {
    // The button goes in as a pointer to member, so ChooseCategory can compare it with the page's
    // three buttons and use the same code for both pages.
    ChooseCategory(true, {&SmithyShop::UpgradePanelKatanaCategoryButton, Type::Sword, "There are no Katanas to upgrade."});
}

void SmithyShop::OnUpgradePanelDualKatanaCategoryButtonClick() {
    ChooseCategory(true, {&SmithyShop::UpgradePanelDualKatanaCategoryButton, Type::TwinSwords,
                          "There are no Dual Katanas to upgrade."});
}

void SmithyShop::OnUpgradePanelGreatKatanaCategoryButtonClick() {
    ChooseCategory(true, {&SmithyShop::UpgradePanelGreatKatanaCategoryButton, Type::GreatSword,
                          "There are no Great Katanas to upgrade."});
    // Comes after ChooseCategory, so the great sword rows are already built when the tutorial
    // starts. Until SmithyTutorialDone is set, each click on this category starts it again.
    if (!SmithyTutorialDone) StartGreatSwordUpgradePanelTutorial();
}

// Also called from code: a finished repair calls the handler of the sword's kind again, which
// rebuilds the list without the sword that is now at full durability.
void SmithyShop::OnRepairPanelKatanaCategoryButtonClick() {
    ChooseCategory(false, {&SmithyShop::RepairPanelKatanaCategoryButton, Type::Sword, "There are no Katanas to repair."});
}

void SmithyShop::OnRepairPanelDualKatanaCategoryButtonClick() {
    ChooseCategory(false, {&SmithyShop::RepairPanelDualKatanaCategoryButton, Type::TwinSwords,
                           "There are no Dual Katanas to repair."});
}

void SmithyShop::OnRepairPanelGreatKatanaCategoryButtonClick() {
    ChooseCategory(false, {&SmithyShop::RepairPanelGreatKatanaCategoryButton, Type::GreatSword,
                           "There are no Great Katanas to repair."});
}

// Order matters here: the message is shown first, the old rows are cleared next, and the fill
// hides the message again with its first row. A category without a matching sword therefore ends
// with the message still visible, with no separate test for an empty list.
void SmithyShop::ChooseCategory(bool upgradePage, const Category& chosen) {
    using ButtonField = engine::Ref<engine::Button> SmithyShop::*;
    const std::array<ButtonField, 3> buttons =
        upgradePage ? std::array<ButtonField, 3>{&SmithyShop::UpgradePanelKatanaCategoryButton,
                                                 &SmithyShop::UpgradePanelDualKatanaCategoryButton,
                                                 &SmithyShop::UpgradePanelGreatKatanaCategoryButton}
                    : std::array<ButtonField, 3>{&SmithyShop::RepairPanelKatanaCategoryButton,
                                                 &SmithyShop::RepairPanelDualKatanaCategoryButton,
                                                 &SmithyShop::RepairPanelGreatKatanaCategoryButton};
    // The chosen category's button is disabled and the other two are enabled. This blocks only
    // clicks; a direct call of the handler still rebuilds the list.
    for (ButtonField button : buttons) SetInteractable(this->*button, button != chosen.button);

    const engine::Ref<engine::Text>& message = upgradePage ? UpgradePanelMessageText : RepairPanelMessageText;
    SetText(message, std::string(chosen.message));
    if (engine::Text* text = message.get()) text->gameObject().SetActive(true);
    // The message line is the list's first child and stays.
    engine::GameObject* content =
        (upgradePage ? UpgradePanelSwordListScrollViewContent : RepairPanelSwordListScrollViewContent).get();
    // Old rows must go before the fill, which only adds rows and would otherwise list each sword
    // twice. The message object is spared by its name, so a row must not carry the same name.
    smithy_ui::ClearChildrenExcept(content, message ? message->gameObject().name() : std::string());
    if (upgradePage) ShowAllSwords(chosen.type);
    else ShowAllSwordsForRepairPanel(chosen.type);
}

// ---- the rows --------------------------------------------------------------------------------------------------------

SmithyShop::Type SmithyShop::ReturnWeaponType(Name WeaponName) { return SwordDisplayTable::ReturnWeaponType(WeaponName); }

// Reads the level number out of a label by collecting its digits from left to right: "Lvl 12"
// gives 1, then 1 * 10 + 2 = 12. A label without digits gives 0, and digits parted by other
// characters run together, so "1/3" would give 13.
int SmithyShop::LevelOfLabel(std::string_view label) {
    int level = 0;
    // The cast to unsigned char is needed because std::isdigit is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (const char c : label)
        if (std::isdigit(static_cast<unsigned char>(c))) level = level * 10 + (c - '0');
    return level;
}

void SmithyShop::ShowAllSwords(Type type) {
    const SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    engine::GameObject* content = UpgradePanelSwordListScrollViewContent.get();
    // Returning here leaves the category's message on screen, since only a built row hides it.
    if (!swords || !content || !UpgradePanelSwordItemBlock) {
        engine::Log::Warning("SmithyShop: the upgrade list has no inventory, list or row template.");
        return;
    }
    for (int i = 0; i < int(swords->InventorySwords.size()); ++i) {
        const Name name = swords->InventorySwords[std::size_t(i)];
        // Filtering does not change i: it stays the sword's place in InventorySwords, which the
        // equipped mark and the click handler need, and not its place in the visible list.
        if (ReturnWeaponType(name) != type) continue;
        engine::GameObject* row = engine::Instantiate(UpgradePanelSwordItemBlock, &content->transform());
        row->SetName(engine::Str(kUpgradeRow, i));
        auto* block = row->GetComponent<PauseMenuSwordItemBlock>();
        if (!block) continue;
        SetSwordBlockAccordingToSwordName(name, i, *block);
        // The level is read back from the text that the call above has just written, so the block
        // must be filled first. Without a LevelText the level is 0.
        const int level = LevelOfLabel(block->LevelText ? block->LevelText->text : std::string());
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.Add(this, std::function<void()>([this, name, level, i] { OnSwordItemBlockClicked(name, level, i); }));
        if (engine::Text* message = UpgradePanelMessageText.get()) message->gameObject().SetActive(false);
    }
}

void SmithyShop::ShowAllSwordsForRepairPanel(Type type) {
    const SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    engine::GameObject* content = RepairPanelSwordListScrollViewContent.get();
    if (!swords || !content || !RepairPanelSwordItemBlock) {
        engine::Log::Warning("SmithyShop: the repair list has no inventory, list or row template.");
        return;
    }
    // The two lists run in parallel by index. Taking the shorter length keeps both reads in range:
    // with 5 swords and 4 durabilities, the fifth sword is not looked at.
    const std::size_t count = std::min(swords->InventorySwords.size(), swords->WeaponsDurability.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Name name = swords->InventorySwords[i];
        if (ReturnWeaponType(name) != type) continue;
        const int durability = swords->WeaponsDurability[i];
        // The maximum belongs to the kind of weapon and is indexed by the name's enum value, while
        // the current durability belongs to the inventory slot. Two swords of one name share the
        // maximum but wear separately.
        const int maximum = SwordStorageSystem::WeaponsMaximumDurability[std::size_t(name)];
        // Only swords below their maximum get a row, so the price is worked out from a fraction
        // below 1.
        if (durability >= maximum) continue;
        // Taken now: the row repairs at the price it shows, whatever wears the sword meanwhile.
        const float fraction = float(durability) / float(maximum);
        const int slot = int(i);
        engine::GameObject* row = engine::Instantiate(RepairPanelSwordItemBlock, &content->transform());
        row->SetName(engine::Str(kRepairRow, slot));
        if (auto* block = row->GetComponent<RepairMenuSwordItemBlock>())
            SetRepairPanelSwordBlockAccordingToSwordName(name, slot, *block, fraction);
        // The kind is captured along with the slot because the click handler uses it to choose
        // which category to rebuild after the repair.
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.Add(this, std::function<void()>([this, type, slot, fraction] {
                                    OnRepairPanelSwordItemBlockClicked(type, slot, fraction);
                                }));
        if (engine::Text* message = RepairPanelMessageText.get()) message->gameObject().SetActive(false);
    }
}

// ---- filling a row ---------------------------------------------------------------------------------------------------

void SmithyShop::SetSwordBlockAccordingToSwordName(Name WeaponName, int StorageIndex, PauseMenuSwordItemBlock& itemBlock) {
    // A name whose kind is not a sword kind leaves the block untouched, with whatever the row
    // template holds.
    const Type type = ReturnWeaponType(WeaponName);
    if (SwordDisplayTable::IsSwordKind(type)) SetSwordBlockAccordingToWeaponType(type, WeaponName, StorageIndex, itemBlock);
}

void SmithyShop::SetSwordBlockAccordingToWeaponType(Type weaponType, Name WeaponName, int StorageIndex,
                                                    PauseMenuSwordItemBlock& itemBlock) {
    SwordDisplayTable::FillSwordBlock(weaponType, WeaponName, StorageIndex, itemBlock,
                                      {&AllSwordSprites, &AllClanSprites, &AllClanBackgroundSprites, &AllLevelSprites});
}

void SmithyShop::SetRepairPanelSwordBlockAccordingToSwordName(Name WeaponName, int StorageIndex,
                                                              RepairMenuSwordItemBlock& itemBlock,
                                                              float durabilityFraction) {
    const Type type = ReturnWeaponType(WeaponName);
    if (SwordDisplayTable::IsSwordKind(type))
        SetRepairPanelSwordBlockAccordingToWeaponType(type, WeaponName, StorageIndex, itemBlock, durabilityFraction);
}

// The repair row has no level picture: the template's stays.
void SmithyShop::SetRepairPanelSwordBlockAccordingToWeaponType(Type weaponType, Name WeaponName, int StorageIndex,
                                                               RepairMenuSwordItemBlock& itemBlock,
                                                               float durabilityFraction) {
    // The click handler charges through the same RepairPrice with the same fraction, so the shown
    // and the paid price agree. A sword at 25 of 100 has the fraction 0.25 and costs 75.
    SetText(itemBlock.ChingsText, engine::Str(RepairPrice(durabilityFraction)));
    // The kind and the slot decide this, not the name, so two swords with the same name can be
    // told apart.
    if (engine::Text* equipped = itemBlock.EquippedText.get())
        equipped->SetEnabled(SwordDisplayTable::IsEquipped(weaponType, StorageIndex));
    // The price and the equipped mark are already set when a mismatched name stops here; only the
    // card stays as it was. Name::None is let through to FillCard. Rows from the repair list pass,
    // as their kind is derived from the same name.
    if (WeaponName != Name::None && ReturnWeaponType(WeaponName) != weaponType) return;
    SwordDisplayTable::FillCard(WeaponName, {&AllSwordSprites, &AllClanSprites, &AllClanBackgroundSprites, nullptr},
                                {itemBlock.SwordImage.get(), itemBlock.ClanImage.get(), itemBlock.ClanBackgroundImage.get(),
                                 itemBlock.LevelText.get(), nullptr});
}
