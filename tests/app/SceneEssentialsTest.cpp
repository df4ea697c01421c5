/*
 * Checks what a level's set-up object does while the level loads: it creates the shared objects,
 * copies the stored tutorial progress into TutorialScript's static flags and keeps the level keys
 * by build index. Most tests write keys to Prefs, load a level and read keys and flags back
 * without running a frame, since the work has to be finished when Load returns. Two tests go
 * deeper: one puts a probe into the build list to check the order, the other builds a scene by
 * hand from templates that record their creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "app/SceneEssentials.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {

// Records what a component of the level sees at its first frame.
struct FirstFrameProbe : engine::Component {
    // The results are static so that the test can read them without finding the component. Each
    // starts as the opposite of what is expected, so a probe whose Start never ran fails the test.
    static inline bool sawTutorialShowed = false;
    static inline bool sawFinisherMoveTutorialStarted = true;
    static inline int sawCurrentLevel = -1;
    static inline bool sawPlayer = false;
    void Start() override {
        // Three flags stand in one result, which is true only if all of them were set by then.
        sawTutorialShowed = TutorialScript::TutorialShowed && TutorialScript::SilverBulletTutorialDone &&
                            TutorialScript::StealthGopherTutorialDone;
        sawFinisherMoveTutorialStarted = TutorialScript::finisherMoveTutorialStarted;
        sawCurrentLevel = Prefs::GetInt(LoadLevel::kCurrentLevel, -1);
        sawPlayer = engine::Engine::Current().FindWithTag("Player") != nullptr;
    }
};

struct SceneSetUp : GameTest {
    // Puts a probe in front of the set-up object of the level at `index`, so its creation comes first.
    void ProbeLevel(int index) {
        // The whole list is built anew because an entry's position is its build index. The other
        // entries are copied in their old order, so each level keeps its number.
        engine::BuildList list;
        for (int i = 0; i < engine->buildList().size(); ++i) {
            const auto& entry = *engine->buildList().At(i);
            // The lambda takes its own copy of the build function, because entry refers into the
            // list that SetBuildList replaces further down.
            if (i == index)
                list.Add(entry.name, [build = entry.build](engine::Scene& scene) {
                    engine::Engine::Current().CreateGameObject("Probe").AddComponent<FirstFrameProbe>();
                    build(scene);
                });
            else
                list.Add(entry.name, entry.build);
        }
        engine->SetBuildList(std::move(list));
    }
};

}  // namespace

TEST_F(SceneSetUp, FlagsAndLevelAreInPlaceBeforeAnyFirstFrame) {
    // Has to be stored before the load, which is when the flags are read.
    Prefs::SetInt(SceneEssentials::kTutorialShowed, 1);
    // 4 is the build index of CreekGarden, the same number the probe should find as the current
    // level.
    ProbeLevel(4);
    Load("CreekGarden");
    // The probe's Start runs in this frame; until then its results hold their starting values.
    Frames(1);
    EXPECT_TRUE(FirstFrameProbe::sawTutorialShowed);
    EXPECT_FALSE(FirstFrameProbe::sawFinisherMoveTutorialStarted);  // one of the three left alone
    EXPECT_EQ(FirstFrameProbe::sawCurrentLevel, 4);
    EXPECT_TRUE(FirstFrameProbe::sawPlayer);
}

// In a level without the tutorial's director, which sets all twelve when it skips its course.
TEST_F(SceneSetUp, NineFlagsFromTheStoreTheDirectorsThreeLeftAlone) {
    Prefs::SetInt(SceneEssentials::kTutorialShowed, 1);
    Load("CreekGarden");
    for (bool flag : {TutorialScript::TutorialShowed, TutorialScript::AttackButtonTutorialFinished,
                      TutorialScript::PerfectDodgeTutorialDone, TutorialScript::UninterruptedAttacksTutorialDone,
                      TutorialScript::FaithTreeGivenToPlayer, TutorialScript::SilverBulletTutorialDone,
                      TutorialScript::specialAttackTutorialDone, TutorialScript::finisherMoveTutorialDone,
                      TutorialScript::StealthGopherTutorialDone})
        EXPECT_TRUE(flag);
    EXPECT_FALSE(TutorialScript::finisherMoveTutorialEnemyEnabled);
    EXPECT_FALSE(TutorialScript::triggerSwordSpecialAttackTutorial);
    EXPECT_FALSE(TutorialScript::finisherMoveTutorialStarted);
}

TEST_F(SceneSetUp, TutorialCountsAsDoneFromBuildIndexFiveOnce) {
    // Starting from 2 shows that the count is raised by one, to 3, and not just set to 1.
    Prefs::SetInt(SceneEssentials::kNumberOfHuntersDefeated, 2);
    Load("MangleWoods");
    for (auto key : {SceneEssentials::kTutorialShowed, SceneEssentials::kTutorialDone, SceneEssentials::kShrineTutorial,
                     SceneEssentials::kSmithyTutorial, SceneEssentials::kMainQuestIndex,
                     SceneEssentials::kFirstHunterDefeated})
        EXPECT_EQ(Key(key), 1) << key;
    EXPECT_EQ(Key(SceneEssentials::kNumberOfHuntersDefeated), 3);
    EXPECT_TRUE(TutorialScript::TutorialShowed);

    // A value other than 1 reveals a second run: it would put the index back to 1 and raise the
    // hunters to 4.
    Prefs::SetInt(SceneEssentials::kMainQuestIndex, 4);
    Load("MangleWoods");  // entered again: the key exists now
    EXPECT_EQ(Key(SceneEssentials::kMainQuestIndex), 4);
    EXPECT_EQ(Key(SceneEssentials::kNumberOfHuntersDefeated), 3);
}

TEST_F(SceneSetUp, LevelBookkeepingByBuildIndex) {
    // One level load with the stored highest level before it and the keys expected after it.
    struct Case {
        const char* scene;
        int highestBefore;  // 0: missing
        int highestAfter;
        int currentAfter;
        bool tutorialKeys;
    };
    const Case cases[] = {
        {"BlackEyeFortress", 0, 3, 3, false},
        {"CreekGarden", 3, 4, 4, false},  // build index 4 never sets the tutorial flags
        {"MangleWoods", 4, 5, 5, true},
        {"CreekGarden", 7, 7, 4, false},  // going back keeps the highest level
    };
    for (const Case& c : cases) {
        // Keys written by the row before would otherwise decide this one, such as a tutorial
        // marked as done by MangleWoods.
        Prefs::DeleteAll();
        if (c.highestBefore) Prefs::SetInt(LoadLevel::kHighestLevelUnlocked, c.highestBefore);
        Load(c.scene);
        // The larger of the stored level and the build index is kept: 3 becomes 4 in CreekGarden,
        // while 7 stays 7 there.
        EXPECT_EQ(Key(LoadLevel::kHighestLevelUnlocked), c.highestAfter) << c.scene;
        EXPECT_EQ(Key(LoadLevel::kCurrentLevel), c.currentAfter) << c.scene;
        // The first level's tutorial director creates the key as 0.
        EXPECT_EQ(Prefs::GetInt(SceneEssentials::kTutorialDone) == 1, c.tutorialKeys) << c.scene;
        // Here the key's presence is enough to tell, as no row without the tutorial keys creates
        // it.
        EXPECT_EQ(Prefs::HasKey(SceneEssentials::kMainQuestIndex), c.tutorialKeys) << c.scene;
    }
}

TEST_F(SceneSetUp, LevelOneFirstTimeIsSetOnTheFirstLevelOnly) {
    Load("CreekGarden");
    EXPECT_FALSE(Prefs::HasKey(SceneEssentials::kLevelOneFirstTime));
    // Starting from a stored 0 shows that the first level overwrites the key and doesn't merely
    // fill in a missing one.
    Prefs::SetInt(SceneEssentials::kLevelOneFirstTime, 0);
    Load("BlackEyeFortress");
    EXPECT_EQ(Key(SceneEssentials::kLevelOneFirstTime), 1);
    // A second visit must leave the 1 in place.
    Load("BlackEyeFortress");
    EXPECT_EQ(Key(SceneEssentials::kLevelOneFirstTime), 1);
}

TEST_F(SceneSetUp, CreatesTheNineObjectsInOrderThePlayerAtItsOwnPlace) {
    std::vector<std::string> made;
    // Makes a template that adds its name to the list when it is instantiated, so the list ends up
    // in order of creation. The list is held by reference and has to outlive the build.
    auto recording = [&](const char* name) {
        return engine::Template{name, [&made, name](engine::GameObject&) { made.push_back(name); }};
    };
    // Serves twice: as the names given to the templates and as the order expected back, so it must
    // match the order of the fields below.
    const char* order[] = {"NotificationCanvas", "BackgroundMusicSystem", "PostProcess", "CameraRig", "PlayerCharacter",
                           "PlayerHud", "EventSystem", "Localization", "FadeInObject"};
    engine->CreateScene("CreekGarden");
    // The templates are filled in after AddComponent, yet must be there when the component uses
    // them. Doing both inside one Build gives that order.
    engine->Build([&] {
        auto& o = engine->CreateGameObject("SceneEssentials");
        // A place off the origin and a quarter turn, so that a player created at the default place
        // would be noticed.
        o.transform().SetPosition({4, 0, -2});
        o.transform().SetRotation(engine::Quaternion::AngleAxis(90, engine::Vector3::Up()));
        auto* s = o.AddComponent<SceneEssentials>();
        engine::Template* fields[] = {&s->NotificationCanvas, &s->BackgroundMusicSystem, &s->PostProcess,
                                      &s->CameraRig,          &s->PlayerCharacter,       &s->PlayerHud,
                                      &s->EventSystem,        &s->Localization,          &s->FadeInObject};
        for (int i = 0; i < 9; ++i) *fields[i] = recording(order[i]);
    });
    // Stops the test on a wrong count, as the loop below reads nine entries by index.
    ASSERT_EQ(made.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(made[i], order[i]);
    engine::GameObject* player = engine->Find("PlayerCharacter(Clone)");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->transform().position().x, 4, 1e-5);
    EXPECT_NEAR(player->transform().position().z, -2, 1e-5);
    // Compares by angle, not by components, because a quaternion and its negative describe the
    // same rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(player->transform().rotation(),
                                          engine::Quaternion::AngleAxis(90, engine::Vector3::Up())),
                0, 1e-3);
    // The rig stays at x = 0 and not at 4: the set-up object's place is not handed on to it.
    EXPECT_NEAR(engine->Find("CameraRig(Clone)")->transform().position().x, 0, 1e-6);
}
