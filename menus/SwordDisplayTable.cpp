/*
 * Works out what a sword card shows by reading the text of the weapon's name, then puts the result
 * on the card. CardOf asks ReturnWeaponType for the kind and cuts the clan and level digits out of
 * the name; FillCard looks the derived names up in the caller's picture sets. FillSwordBlock wraps
 * this for a whole block and adds the equipped marker, which comes from the stored slots. Nothing
 * is remembered between calls, so the cards depend on how the weapon names are spelled.
 */
#include "menus/SwordDisplayTable.h"

#include <string_view>

#include "app/StoredValues.h"
#include "menus/PauseMenuSwordItemBlock.h"
#include "platform/ui/Graphic.h"

using Type = WeaponManager::WeaponType;
using Name = WeaponManager::AllWeaponNames;

namespace {

constexpr std::string_view kOwner = "SwordDisplayTable";
constexpr std::string_view kLevelMark = "Lvl";

// The digit right after `word` in the name, or 0.
char DigitAfter(std::string_view name, std::string_view word) {
    // The first occurrence counts and one character is read behind it: in "TwinSword4Lvl3" the
    // word "TwinSword" gives '4' and "Lvl" gives '3'. A result of 0 is the null character; the
    // digit '0' itself counts as no digit.
    const auto at = name.find(word);
    if (at == std::string_view::npos || at + word.size() >= name.size()) return 0;
    const char digit = name[at + word.size()];
    return digit >= '1' && digit <= '9' ? digit : 0;
}

}  // namespace

Type SwordDisplayTable::ReturnWeaponType(WeaponManager::AllWeaponNames WeaponName) {
    const std::string_view name = WeaponManager::NameOf(WeaponName);
    const bool sword = name.find("Sword") != std::string_view::npos;
    const bool twin = name.find("Twin") != std::string_view::npos;
    const bool great = name.find("Great") != std::string_view::npos;
    // A twin or great name may contain "Sword" too, so a plain sword has to exclude both. A name
    // with both marks becomes twin swords because that test comes first.
    if (sword && !twin && !great) return Type::Sword;
    if (twin) return Type::TwinSwords;
    if (great) return Type::GreatSword;
    return Type::None;
}

SwordCard SwordDisplayTable::CardOf(WeaponManager::AllWeaponNames name) {
    SwordCard card;
    card.kind = ReturnWeaponType(name);
    const std::string_view text = card.kind == Type::None ? std::string_view() : WeaponManager::NameOf(name);
    if (text.empty()) {
        // The background and label fields stay empty here, which makes FillCard hide the clan
        // background and blank the level text.
        card.swordPicture = "None";
        card.clanSymbol = "NoClan";
        card.levelKey = "None";
        return card;
    }
    if (name == WeaponManager::AllWeaponNames::DefaultSword) {
        card.swordPicture = "DefaultSword";
        card.clanSymbol = "NoClan";
        card.levelLabel = "LEVEL 1";
        card.levelKey = "Level1";
        return card;
    }
    // Besides locating the clan digit, the word is the picture's prefix, except for twin swords.
    // "GreatSword2Lvl3" gives "GreatSword2", "Clan2Symbol", "Clan2Image", "LEVEL 3" and "Level3".
    const std::string_view word = card.kind == Type::TwinSwords   ? "TwinSword"
                                  : card.kind == Type::GreatSword ? "GreatSword"
                                                                  : "Sword";
    const std::string clan(1, DigitAfter(text, word));
    const std::string level(1, DigitAfter(text, kLevelMark));
    card.swordPicture = engine::Str(card.kind == Type::TwinSwords ? "DualSwords" : word, clan);
    card.clanSymbol = engine::Str("Clan", clan, "Symbol");
    card.clanBackground = engine::Str("Clan", clan, "Image");
    card.levelLabel = engine::Str("LEVEL ", level);
    card.levelKey = engine::Str("Level", level);
    return card;
}

bool SwordDisplayTable::IsSwordKind(Type kind) {
    return kind == Type::Sword || kind == Type::GreatSword || kind == Type::TwinSwords;
}

std::string_view SwordDisplayTable::EquippedSlotKey(Type kind) {
    switch (kind) {
        case Type::Sword: return WeaponManager::kEquippedSwordStorageIndex;
        case Type::GreatSword: return WeaponManager::kEquippedGreatSwordStorageIndex;
        case Type::TwinSwords: return WeaponManager::kEquippedDualSwordStorageIndex;
        default: return {};
    }
}

bool SwordDisplayTable::IsEquipped(Type kind, int StorageIndex) {
    const std::string_view key = EquippedSlotKey(kind);
    return !key.empty() && stored_values::Int(kOwner, key, 0) == StorageIndex;
}

void SwordDisplayTable::FillCard(Name name, const SwordPictures& pictures, const SwordCardParts& parts) {
    const SwordCard card = CardOf(name);
    if (parts.sword && pictures.swords) parts.sword->SetSpriteByName(*pictures.swords, card.swordPicture);
    if (parts.clan && pictures.clans) parts.clan->SetSpriteByName(*pictures.clans, card.clanSymbol);
    if (engine::Image* background = parts.clanBackground) {
        // A card reused for a clan sword after a clanless one shows its background again.
        background->gameObject().SetActive(!card.clanBackground.empty());
        if (!card.clanBackground.empty() && pictures.clanBackgrounds)
            background->SetSpriteByName(*pictures.clanBackgrounds, card.clanBackground);
    }
    if (parts.levelLabel) parts.levelLabel->text = card.levelLabel;
    if (parts.level && pictures.levels) parts.level->SetSpriteContaining(*pictures.levels, card.levelKey);
}

void SwordDisplayTable::FillSwordBlock(Type weaponType, Name WeaponName, int StorageIndex,
                                       PauseMenuSwordItemBlock& block, const SwordPictures& pictures) {
    if (!IsSwordKind(weaponType)) return;
    // The marker is set before the name is compared, so it follows the stored slot even when the
    // pictures are left alone below.
    if (engine::Text* equipped = block.EquippedText.get()) equipped->SetEnabled(IsEquipped(weaponType, StorageIndex));
    // None passes this test although it has no kind, so that an empty slot gets the placeholder
    // card.
    if (WeaponName != Name::None && ReturnWeaponType(WeaponName) != weaponType) return;
    FillCard(WeaponName, pictures,
             {block.SwordImage.get(), block.ClanImage.get(), block.ClanBackgroundImage.get(), block.LevelText.get(),
              block.LevelImage.get()});
}
