/*
 * Loads the game's scenes and checks the objects whose names decide where their state is saved.
 * The first test walks the whole build list, sorts such objects into kinds and fails when two
 * kinds share a name or a name equals one of the game's fixed keys. The second loads chosen levels
 * and checks that quest gates, their keepers, the mentor and a few examples exist with the child
 * objects and settings expected of them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/GameFixture.h"
#include "app/SceneNames.h"
#include "bosses/DestroyBlockedPath.h"
#include "world/DestroyOnPlayerPrefs.h"
#include "world/GateOpenQuest.h"
#include "world/GateOpenSystem.h"
#include "world/NPC.h"
#include "world/SetPlayerPref.h"
#include "world/StoryScrolll.h"
#include "world/SystemTimeBasedInteraction.h"
#include "world/TaguchiSenseiDialogues.h"

using game_testing::GameTest;

namespace {

// The stored keys of the game's own that a key-named object must not be named like: the save keeps one value
// under a key, whoever writes it.
const std::set<std::string> kFixedKeys = {
    "Urami", "Shinju", "Chings", "DivineChings", "Ki", "MainQuestIndex", "CurrentLevel", "HighestLevelUnlocked",
    "TutorialDone", "TutorialShowed", "ShrineTutorial", "PlayerLevel", "MaxHealth", "Mana", "AttackPower",
    "ManaPerHit", "CurrentHealth", "CurrentMana", "Music", "Sound", "DifficultyMode", "CurrentQuestGateName",
    "RestingIntroductionShowed", "TutorialEventDone", "TaguchiDialogue1Done", "TaguchiDialogue2Done",
    "NumberOfHuntersDefeated", "NumberOfMinistersDefeated", "SpawnHunter", "GameEnded", "EnemyLootChances",
};

// The kind of the components whose object name makes their stored keys; none for any other object.
std::string KeyKind(const engine::GameObject& object, std::string& keyName) {
    // The object's own name is the default; only a gate replaces it below. The first matching
    // component decides the kind, so an object that has both SetPlayerPref and NPC counts as a set
    // flag and never as a quest NPC.
    keyName = object.name();
    if (object.GetComponent<DestroyOnPlayerPrefs>()) return "scene-object flag";
    if (object.GetComponent<SetPlayerPref>()) return "set flag";
    if (object.GetComponent<SystemTimeBasedInteraction>()) return "time-gated object";
    if (object.GetComponent<StoryScrolll>()) return "story scroll";
    if (object.GetComponent<NPC>()) return "quest NPC";
    if (const auto* gate = object.GetComponent<GateOpenSystem>()) {
        // A gate is known by its GateName field, which may differ from the name of the object that
        // carries it.
        keyName = gate->GateName;
        return "gate";
    }
    return "";
}

struct KeyNames : GameTest {
    // The constructor runs before the test body, so the key is stored before either test loads a
    // scene.
    KeyNames() { engine::Prefs::SetInt("TutorialShowed", 1); }
};

}  // namespace

TEST_F(KeyNames, NoTwoKindsShareAKeyNameAndNoneIsNamedLikeAKeyOfTheGame) {
    std::map<std::string, std::set<std::string>> kindsByName;
    for (int i = 0; i < engine->buildList().size(); ++i) {
        const std::string scene = engine->buildList().At(i)->name;
        SCOPED_TRACE(scene);
        // Scenes are loaded by build index, so the menu, loading and enemy scenes are walked as
        // well as the levels.
        engine->LoadSceneNow(i);
        engine->ForEachObject([&](engine::GameObject& object) {
            std::string name;
            const std::string kind = KeyKind(object, name);
            if (kind.empty()) return;
            // The kinds are a set, so the same kind under one name in several scenes still counts
            // once. A gate and a quest NPC under one name give a set of two, which the loop at the
            // end reports.
            kindsByName[name].insert(kind);
            EXPECT_EQ(kFixedKeys.count(name), 0u) << "a " << kind << " in " << scene << " named " << name;
        });
    }
    // Without this check the test would pass on an empty map, since the loop below would have
    // nothing to compare. The two names prove that objects were collected from the levels.
    EXPECT_TRUE(kindsByName.count("HeavyStone1") && kindsByName.count("CreekGardenGate5")) << "the levels were seen";
    for (const auto& [name, kinds] : kindsByName) EXPECT_EQ(kinds.size(), 1u) << name << " is the key of two kinds";
}

// The quest objects as the runner and the whole game's scripts find them.
TEST_F(KeyNames, TheLevelsHoldTheirQuestGatesKeepersMentorAndExamples) {
    struct Quest {
        const char* level;
        const char* gate;
        int kills;
    };
    // CreekGarden appears twice because it holds two quest gates, with different kill counts; each
    // row loads its level anew.
    for (const Quest q : {Quest{"CreekGarden", "CreekGardenGate4", 2}, Quest{"CreekGarden", "CreekGardenGate5", 12},
                          Quest{"MangleWoods", "MangleWoodsGate2", 6}, Quest{"DesertedCastle", "DesertedCastleGate1", 8}}) {
        SCOPED_TRACE(q.gate);
        Load(q.level);
        engine::GameObject* gate = nullptr;
        // The name alone is not enough, because another object could carry it; the match must also
        // have the gate component. If several match, the last one visited is kept.
        engine->ForEachObject([&](engine::GameObject& o) {
            if (o.name() == q.gate && o.GetComponent<GateOpenSystem>()) gate = &o;
        });
        ASSERT_NE(gate, nullptr);
        const auto& system = *gate->GetComponent<GateOpenSystem>();
        EXPECT_EQ(system.GateName, q.gate);
        EXPECT_TRUE(system.Locked && system.BigGate && system.UseOpenedGatePlayerPrefs && system.interstitialAd);
        EXPECT_NE(gate->transform().Find("Canvas/InteractButton"), nullptr);
        EXPECT_NE(gate->transform().Find("MessageCanvas"), nullptr);
        EXPECT_TRUE(system.ParentObject && system.ParentObject->gameObject().name() == "Block1");
        // The keeper is tied to its gate by name: CreekGardenGate4 expects an object called
        // CreekGardenGate4Keeper.
        engine::GameObject* keeper = engine->Find(std::string(q.gate) + "Keeper");
        ASSERT_NE(keeper, nullptr);
        // The keeper has to be a root object, not a child of the gate or of its block.
        EXPECT_EQ(keeper->transform().parent(), nullptr);
        const auto& quest = *keeper->GetComponent<GateOpenQuest>();
        EXPECT_EQ(quest.EnemiesToKill, q.kills);
        EXPECT_GE(quest.NPCDialogues.size(), 2u);
        // These are paths from the keeper's transform, so a renamed panel or a button moved to
        // another parent fails here.
        for (const char* part : {"Canvas/InteractButton", "DialoguePanel/DialogueText", "DialoguePanel/NextDialogueButton",
                                 "DialoguePanel/SkipDialogueButton"})
            EXPECT_NE(keeper->transform().Find(part), nullptr) << part;
    }

    for (const char* level : {"MinistryTown", "MinistryTownNight"}) {
        SCOPED_TRACE(level);
        Load(level);
        engine::GameObject* mentor = engine->Find("Mentor");
        ASSERT_NE(mentor, nullptr);
        const auto& sensei = *mentor->GetComponent<TaguchiSenseiDialogues>();
        for (const char* part : {"Canvas/InteractButton", "Panel/DialogueText", "Panel/DialogueNextButton",
                                 "Panel/SkipDialoguesButton"})
            EXPECT_NE(mentor->transform().Find(part), nullptr) << part;
        // Both towns share the mentor and the dialogue parts, but what the mentor refers to
        // differs: a locked gate in the day level, a blocked path in the night level.
        if (std::string_view(level) == "MinistryTown") {
            ASSERT_TRUE(sensei.GateToUnlockOnDialogueFinish);
            EXPECT_EQ(sensei.GateToUnlockOnDialogueFinish->GateName, "MinistryTownGate1");
            EXPECT_TRUE(sensei.GateToUnlockOnDialogueFinish->Locked);
        } else {
            ASSERT_TRUE(sensei.BlockedPathForMinistryTownNight);
            EXPECT_EQ(sensei.BlockedPathForMinistryTownNight->name(), "BlockedPathForMinistryTownNight");
        }
    }

    Load("LegacyDungeon");
    const auto* scroll = engine->Find("StoryScroll1");
    const auto* stone = engine->Find("HeavyStone1");
    const auto* door = engine->Find("StrongDoor1");
    ASSERT_TRUE(scroll && stone && door);
    // Stone and door use the same component, and only this flag tells them apart, so both values
    // are checked.
    EXPECT_FALSE(stone->GetComponent<SystemTimeBasedInteraction>()->StrongBreakableObject);
    EXPECT_TRUE(door->GetComponent<SystemTimeBasedInteraction>()->StrongBreakableObject);
    EXPECT_NE(stone->transform().Find("Canvas/timerText"), nullptr);
}
