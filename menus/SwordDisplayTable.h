#pragma once

#include <string>

#include "player/WeaponManager.h"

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

class SwordDisplayTable {
public:
    // The card of a weapon name. The digit after the kind word is the clan (picture, symbol and background), the
    // digit after "Lvl" the level; twin swords are pictured as "DualSwords". A value outside the names reads as
    // None.
    static SwordCard CardOf(WeaponManager::AllWeaponNames name);

    // The kind of a weapon name, judged on its text: "Sword" without "Twin" or "Great" is a sword, then "Twin"
    // twin swords, then "Great" a great sword; anything else (None) has no kind.
    static WeaponManager::WeaponType ReturnWeaponType(WeaponManager::AllWeaponNames WeaponName);
};
