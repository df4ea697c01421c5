#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"
#include "player/WeaponManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class PauseMenuSwordItemBlock;

// What a sword card shows for a weapon name: the pause menu's overview and lists and the smithy's lists all
// draw their swords from this one table. The picture fields are the names looked up in the scene's picture sets.
struct SwordCard {
    WeaponManager::WeaponType kind = WeaponManager::WeaponType::None;
    std::string swordPicture;    // "None", "DefaultSword", "Sword1" ... "DualSwords4"
    std::string clanSymbol;      // "NoClan", "Clan1Symbol" ... "Clan4Symbol"
    std::string clanBackground;  // "Clan1Image" ... "Clan4Image"; empty: the background's object is hidden
    std::string levelLabel;      // "", "LEVEL 1" ... "LEVEL 3"
    std::string levelKey;        // "None", "Level1" ... "Level3": a level picture is the first that contains it
};

// The picture sets a card is filled from, as a screen assigned them. A screen without level pictures on its
// cards (the smithy's repair rows) leaves `levels` unset, and the card keeps its level picture.
struct SwordPictures {
    const std::vector<engine::SpriteRef>* swords = nullptr;
    const std::vector<engine::SpriteRef>* clans = nullptr;
    const std::vector<engine::SpriteRef>* clanBackgrounds = nullptr;
    const std::vector<engine::SpriteRef>* levels = nullptr;
};

// The parts of a card, whichever component holds them; an unset part is skipped.
struct SwordCardParts {
    engine::Image* sword = nullptr;
    engine::Image* clan = nullptr;
    engine::Image* clanBackground = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Image* level = nullptr;
};

class SwordDisplayTable {
public:
    // The card of a weapon name. The digit after the kind word is the clan (picture, symbol and background), the
    // digit after "Lvl" the level; twin swords are pictured as "DualSwords". A value outside the names reads as
    // None.
    static SwordCard CardOf(WeaponManager::AllWeaponNames name);

    // The kind of a weapon name, judged on its text: "Sword" without "Twin" or "Great" is a sword, then "Twin"
    // twin swords, then "Great" a great sword; anything else (None) has no kind.
    static WeaponManager::WeaponType ReturnWeaponType(WeaponManager::AllWeaponNames WeaponName);
    static bool IsSwordKind(WeaponManager::WeaponType kind);

    // The stored key of a kind's equipped inventory slot; empty for no kind.
    static std::string_view EquippedSlotKey(WeaponManager::WeaponType kind);
    // Whether the stored equipped slot of the kind is this inventory slot; a missing key reads as slot 0.
    static bool IsEquipped(WeaponManager::WeaponType kind, int StorageIndex);

    // Puts a name's row of the table on a card: sword picture and clan symbol by exact name (the first match), then
    // the clan background (its object hidden for a clanless sword, shown again for a clan sword) and the level
    // label, last the first level picture that contains the level key. A picture that matches nothing stays.
    static void FillCard(WeaponManager::AllWeaponNames name, const SwordPictures& pictures, const SwordCardParts& parts);

    // A sword card of a list or overview for a kind: nothing for a card of no sword kind; the equipped marker
    // follows the stored slot of that kind; a name of another kind leaves pictures and label as they were.
    static void FillSwordBlock(WeaponManager::WeaponType weaponType, WeaponManager::AllWeaponNames WeaponName,
                               int StorageIndex, PauseMenuSwordItemBlock& block, const SwordPictures& pictures);
};
