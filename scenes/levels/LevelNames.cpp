/*
 * Holds the compile-time list of scene object names that have to stay as they are, grouped by
 * level, and hands it out as a read-only view. The rows under kEveryLevel stand for each level,
 * and the groups after them name what a single level adds. Rows and builders have to agree:
 * AddHuntersArena makes "BattleGround" and "CallerTree" for MangleWoods, so renaming either object
 * there means changing its rows here too.
 */
#include "scenes/levels/LevelNames.h"

#include <array>

#include "app/SceneNames.h"

namespace level_names {

namespace {

using namespace scene_names;

// The array takes its size from the rows, so one can be added or removed without touching a count.
// A level's full set is the shared rows plus its own: LegacyDungeon has 6 and 7, so 13 names. The
// exit rows follow the neighbours given to BuildLevelCommon, which makes no exit for an empty
// name; LegacyDungeon passes an empty next level and so has no "NextLevelExit" row.
constexpr std::array kTable = std::to_array<NamedObject>({
    // The blocks and the first shrine the checkpoint keys name, and the places the shrine sets the player at.
    {kEveryLevel, "Block1"},
    {kEveryLevel, "Block2"},
    {kEveryLevel, "Block3"},
    {kEveryLevel, "Shrine1"},
    {kEveryLevel, "ComingBackFromNextLevelPlayerLocation"},
    {kEveryLevel, "InterconnectedGatePlayerLocation"},

    {kBlackEyeFortress, "NextLevelExit"},
    {kBlackEyeFortress, "BlackEyeFortressStoryCutscenes1"},
    {kBlackEyeFortress, "NextLevelBlockedPath"},
    {kBlackEyeFortress, "FightPracticeManager"},
    {kBlackEyeFortress, "TutorialScript"},
    {kBlackEyeFortress, "Surdoi Mi Lv. 1"},
    {kBlackEyeFortress, "PresetLootChest"},
    {kBlackEyeFortress, "CrateLootChest"},
    {kBlackEyeFortress, "RolledLootChest"},
    {kBlackEyeFortress, "BreakableJar"},
    {kBlackEyeFortress, "StrongBreakableCrate"},
    {kBlackEyeFortress, "HealingCrystal"},
    {kBlackEyeFortress, "ElixirTree"},
    {kBlackEyeFortress, "KiCrystal"},

    {kCreekGarden, "NextLevelExit"},
    {kCreekGarden, "PreviousLevelExit"},
    {kCreekGarden, "NextLevelBlockedPath"},
    {kCreekGarden, "CreekGardenGate4"},
    {kCreekGarden, "CreekGardenGate4Keeper"},
    {kCreekGarden, "CreekGardenGate5"},
    {kCreekGarden, "CreekGardenGate5Keeper"},
    {kCreekGarden, "Writer"},
    {kCreekGarden, "Smithy"},
    {kCreekGarden, "BlockedPathForTutorial"},
    {kCreekGarden, "BattleGround"},
    {kCreekGarden, "CallerTree"},

    {kMangleWoods, "NextLevelExit"},
    {kMangleWoods, "PreviousLevelExit"},
    {kMangleWoods, "MangleWoodsGate2"},
    {kMangleWoods, "MangleWoodsGate2Keeper"},
    {kMangleWoods, "GundanGhid"},
    {kMangleWoods, "GundanGhidQuestOneQuestCompleted"},
    {kMangleWoods, "BattleGround"},
    {kMangleWoods, "CallerTree"},

    {kDesertedCastle, "NextLevelExit"},
    {kDesertedCastle, "PreviousLevelExit"},
    {kDesertedCastle, "DesertedCastleGate1"},
    {kDesertedCastle, "DesertedCastleGate1Keeper"},
    {kDesertedCastle, "Renraku"},
    {kDesertedCastle, "RenrakuKeyChest"},
    {kDesertedCastle, "BattleGround"},
    {kDesertedCastle, "CallerTree"},

    {kMinistryTown, "NextLevelExit"},
    {kMinistryTown, "PreviousLevelExit"},
    {kMinistryTown, "Mentor"},
    {kMinistryTown, "MinistryTownGate1"},
    {kMinistryTown, "BattleGround"},
    {kMinistryTown, "CallerTree"},
    {kMinistryTown, "SurdoiMiCutsceneStuff"},
    {kMinistryTown, "SurdoiMiCutsceneStuff/Surdoi Mi"},
    {kMinistryTown, "Taguchi Sensei"},

    {kMinistryTownNight, "NextLevelExit"},
    {kMinistryTownNight, "PreviousLevelExit"},
    {kMinistryTownNight, "Mentor"},
    {kMinistryTownNight, "BlockedPathForMinistryTownNight"},
    {kMinistryTownNight, "BattleGround"},
    {kMinistryTownNight, "CallerTree"},
    {kMinistryTownNight, "Minister1"},
    {kMinistryTownNight, "Minister2"},
    {kMinistryTownNight, "Minister3"},

    {kLegacyDungeon, "PreviousLevelExit"},
    {kLegacyDungeon, "BattleGround"},
    {kLegacyDungeon, "CallerTree"},
    {kLegacyDungeon, "Werewolf"},
    {kLegacyDungeon, "StoryScroll1"},
    {kLegacyDungeon, "HeavyStone1"},
    {kLegacyDungeon, "StrongDoor1"},
});

}  // namespace

// The span owns nothing but stays valid for the whole run, since kTable has static storage. The
// table is a compile-time constant, so another file's static initialiser can call this too.
std::span<const NamedObject> Table() { return kTable; }

}  // namespace level_names
