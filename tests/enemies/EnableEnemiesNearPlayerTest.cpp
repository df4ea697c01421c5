/*
 * Checks which enemy scene is loaded beside a level and which of its enemies are active at a given
 * moment. EnterStreamed sets the difficulty, loads the level and allows half a second for the
 * enemy scene to arrive; the helpers then read the engine's scene list or look enemies up by name.
 * AllEnemies and the detection flag are static, so tests read them without an instance. Reset
 * tests must fetch enemies again afterwards, because the old copy is unloaded.
 */
#include <gtest/gtest.h>

#include "enemies/EnableEnemiesNearPlayer.h"
#include "enemies/EnemyFixture.h"
#include "platform/physics/Rigidbody.h"

using enemy_testing::EnemyTest;
using engine::Prefs;
using engine::Vector3;
using Mode = GameDifficulty::DifficultyMode;

namespace {

class Streaming : public EnemyTest {
protected:
    EnableEnemiesNearPlayer* streaming = nullptr;

    void EnterStreamed(std::string_view level, Mode mode = Mode::Normal) {
        // The preference and the static are both set before Load, so the level sees one difficulty
        // whichever of the two it reads.
        Prefs::SetInt(GameDifficulty::kDifficultyMode, int(mode));
        GameDifficulty::currentDifficultyMode = mode;
        Load(level);
        RunSeconds(0.5);
        player = PlayerEvents::Player.get();
        // Stays null when the level has no player or its player lacks the component, which is how
        // a level without streaming shows itself.
        streaming = player ? player->GetComponent<EnableEnemiesNearPlayer>() : nullptr;
    }
    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> names;
        for (engine::Scene* scene : engine->loadedScenes()) names.push_back(scene->name());
        return names;
    }
    bool Loaded(const std::string& name) const {
        for (const std::string& scene : LoadedScenes())
            if (scene == name) return true;
        return false;
    }
    // Counts duplicates, which Loaded cannot tell apart from a single copy.
    int CopiesOf(const std::string& name) const {
        int n = 0;
        for (const std::string& scene : LoadedScenes()) n += scene == name ? 1 : 0;
        return n;
    }
    EnemyAI* Named(const char* name) const {
        // Find passes over inactive objects, so null can mean hidden as well as absent.
        engine::GameObject* object = engine->Find(name);
        return object ? object->GetComponent<EnemyAI>() : nullptr;
    }
};

}  // namespace

TEST_F(Streaming, ALevelStreamsTheEnemySceneOfItsDifficulty) {
    for (const auto& [mode, scene] : {std::pair{Mode::Normal, "CreekGardenEnemies"}, std::pair{Mode::Easy, "CreekGardenEnemies"},
                                      std::pair{Mode::Hard, "CreekGardenEnemiesHardMode"}}) {
        SCOPED_TRACE(scene);
        EnterStreamed("CreekGarden", mode);
        EXPECT_TRUE(Loaded(scene));
        // A sum of 1 rules out both the other difficulty's scene and a copy left from the previous
        // round of the loop.
        EXPECT_EQ(CopiesOf("CreekGardenEnemies") + CopiesOf("CreekGardenEnemiesHardMode"), 1);
        // Twelve gophers, two assassins and four gunmen.
        ASSERT_EQ(EnableEnemiesNearPlayer::AllEnemies.size(), 18u);
        // The gate quests' names.
        for (const char* name : {"Gopher1", "Gopher12", "Assassin1", "Assassin2"}) EXPECT_NE(Named(name), nullptr) << name;
        for (const char* name : {"Gunman1", "LongRangeGunman1"}) EXPECT_NE(engine->Find(name), nullptr) << name;
        EXPECT_EQ(Named("Gopher1")->gameObject().transform().parent()->gameObject().name(), scene);
    }
    // Runs after the loop, so this reads the gopher of the Hard scene, the last one loaded.
    EXPECT_EQ(PreferencesOf(*Named("Gopher1")).Level, 28);
}

TEST_F(Streaming, OnlyTheEnemiesWithinThirtyMetresStayActiveExceptDuringAFight) {
    EnterStreamed("CreekGarden");
    RunSeconds(1.6);
    EXPECT_TRUE(engine->Find("Gopher1"));
    EXPECT_FALSE(engine->Find("Assassin1"));
    // Keep the pointer now: once the gopher is deactivated, a lookup by name no longer finds it.
    EnemyAI* near = Named("Gopher1");
    // The next check comes 5 s later; strafing the player keeps every enemy as it is.
    player->GetComponent<engine::Motor>()->isStrafing = true;
    player->transform().SetPosition({0, 0, 80});
    // Five seconds are long enough to include one check. It leaves the gopher active at 80 m
    // because the player strafes; the check in the following run hides it.
    RunSeconds(5);
    EXPECT_TRUE(near->gameObject().activeSelf());
    player->GetComponent<engine::Motor>()->isStrafing = false;
    RunSeconds(5);
    EXPECT_FALSE(near->gameObject().activeSelf());
    EXPECT_TRUE(engine->Find("Assassin1"));
    streaming->DisableAllEnemies();
    EXPECT_FALSE(engine->Find("Assassin1"));
}

TEST_F(Streaming, TheLastLevelStreamsNothing) {
    EnterStreamed("LegacyDungeon");
    EXPECT_EQ(streaming, nullptr);
    EXPECT_FALSE(Loaded("LegacyDungeonEnemies"));
}

TEST_F(Streaming, TheFirstLevelStreamsOnlyOnceTheTutorialIsDone) {
    EnterStreamed("BlackEyeFortress");
    EXPECT_FALSE(streaming->SpawnEnemies);
    EXPECT_FALSE(Loaded("BlackEyeFortressEnemies"));
    // A reset alone loads nothing while the tutorial is open; the same call succeeds once
    // TutorialDone is stored.
    streaming->ResetEnemies();
    RunSeconds(0.5);
    EXPECT_FALSE(Loaded("BlackEyeFortressEnemies"));
    Prefs::SetInt("TutorialDone", 1);
    streaming->ResetEnemies();
    RunSeconds(0.5);
    EXPECT_TRUE(Loaded("BlackEyeFortressEnemies"));
    EXPECT_EQ(EnableEnemiesNearPlayer::AllEnemies.size(), 3u);
}

TEST_F(Streaming, AResetDuringAFightBringsEveryEnemyBackAndLeavesThePlayerUndetected) {
    EnterStreamed("CreekGarden");
    RunSeconds(1);
    auto* body = player->GetComponent<engine::Rigidbody>();
    // Keeps physics from moving the player off the spot it is put on.
    body->isKinematic = true;
    // In front of the first gopher, which finds the player and is hurt.
    EnemyAI* gopher = Named("Gopher1");
    player->transform().SetPosition(gopher->transform().position() + gopher->transform().forward() * 5);
    ASSERT_TRUE(RunUntil([&] { return gopher->Opponent.get() == player; }, 2));
    EXPECT_TRUE(PlayerDetectSystem::isDetected);
    auto* events = player->GetComponent<AnimationEvents>();
    // The gophers that see it fighting join in.
    EXPECT_GE(events->OnAttack.Count(), 1u);
    HealthOf(*gopher).ChangeHealth(50);

    // A reset during the wait for the old copy's unload starts over: one copy in the end.
    streaming->ResetEnemies();
    Frames(1);
    streaming->ResetEnemies();
    // Out of the new gophers' way, so that a fresh detection cannot hide whether the reset cleared
    // the old one.
    player->transform().SetPosition({0, 0, -20});
    RunSeconds(1);
    EXPECT_EQ(CopiesOf("CreekGardenEnemies"), 1);
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
    EXPECT_EQ(events->OnAttack.Count(), 0u);
    // The earlier gopher pointer belongs to the unloaded copy. Full health shows that this is a
    // new enemy and not the one set to 50.
    EnemyAI* fresh = Named("Gopher1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(HealthOf(*fresh).currentHealth(), float(HealthOf(*fresh).maxHealth()));
    EXPECT_EQ(EnableEnemiesNearPlayer::AllEnemies.size(), 18u);
    // An entry left over from the old copy would test false here.
    for (const auto& enemy : EnableEnemiesNearPlayer::AllEnemies) EXPECT_TRUE(enemy);
}
