/*
 * Drives the world's trigger, collision and event components in a scene with a player, calling
 * their handlers directly with the player's collider instead of moving bodies through physics. A
 * test builds its object, calls the entry handler, runs the clock or some frames, then reads the
 * results from the audio play list, the stored prefs and the player's input and motor. Objects
 * that may destroy themselves are held through engine::Ref, which turns false once its target is
 * gone. Prefs carry state from one object to the next, so a narration heard earlier in a test
 * affects a later one.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/controller/Health.h"
#include "platform/physics/Collider.h"
#include "scenes/SceneEvents.h"
#include "scenes/UiBuild.h"
#include "tests/world/QuestFixture.h"
#include "world/CheckCurrentScene.h"
#include "world/DieOnTrigger.h"
#include "world/OnInteract.h"
#include "world/PlayAudioOnTrigger.h"
#include "world/SetPlayerPref.h"
#include "world/destroyPlayerpref.h"

namespace {

using engine::Prefs;
using quest_testing::QuestTest;

class LevelEvents : public QuestTest {
protected:
    engine::Collider& Body() const { return *player->GetComponent<engine::CapsuleCollider>(); }
    static int Plays(std::string_view clip) {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Get().plays()) n += play.clip == clip;
        return n;
    }
    // A narration volume with its skip canvas, made inside a scene's build.
    PlayAudioOnTrigger& MakeNarration() {
        auto& root = engine->CreateGameObject("Narration");
        root.AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* narration = root.AddComponent<PlayAudioOnTrigger>();
        // The clip's length of 3 sets the waits in the narration test. The sound starts within
        // 0.12 s of the entry, about 0.1 s in, so it ends near 3.1 s, the canvas goes near 3.2 s
        // and the component follows about 0.1 s later.
        narration->audioClip = engine::MakeAudioClip("OldManStory", 3);
        auto& canvas = ui_build::CanvasObject("NarrationCanvas", ui_build::kWorldPromptOrder, &root.transform());
        narration->Canvas = canvas;
        narration->SkipButton = ui_build::AddButton("SkipButton", canvas.transform(), {0, -300}, {200, 80}, "SKIP");
        return *narration;
    }
    PlayAudioOnTrigger& Narration() {
        return Built<PlayAudioOnTrigger>([&]() -> PlayAudioOnTrigger& { return MakeNarration(); });
    }
    bool CanMove() const { return input->horizontalInput.enabled; }
};

TEST_F(LevelEvents, ANarrationPlaysOnceHoldingThePlayerUntilItEnds) {
    PlayAudioOnTrigger& narration = Narration();
    engine::Ref<PlayAudioOnTrigger> alive = &narration;
    engine::Ref<engine::GameObject> canvas = narration.Canvas;
    EXPECT_FALSE(canvas->activeSelf());
    narration.OnTriggerEnter(Body());
    narration.OnTriggerEnter(Body());  // a second entry before it starts changes nothing
    RunSeconds(0.12);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(Plays("OldManStory"), 1);
    // The key is the clip's name plus "Played", and it is already stored while the clip is still
    // running, not at its end.
    EXPECT_EQ(Prefs::GetInt("OldManStoryPlayed"), 1);
    EXPECT_FALSE(CanMove());
    // This brings the clock to 0.12 + 3.08 = 3.20 s, just before the canvas goes. The next 0.04 s
    // passes that moment, and the last 0.1 s, to 3.34 s, passes the removal of the component that
    // gives the movement back.
    RunSeconds(3.08);
    EXPECT_TRUE(bool(canvas));
    RunSeconds(0.04);
    EXPECT_FALSE(bool(canvas)) << "the canvas goes 0.1 s after the clip";
    EXPECT_TRUE(bool(alive));
    EXPECT_FALSE(CanMove());
    RunSeconds(0.1);
    EXPECT_FALSE(bool(alive));
    EXPECT_TRUE(CanMove());

    // Heard: the next one of that clip is gone at its creation and holds nobody.
    engine::Ref<PlayAudioOnTrigger> second;
    // Only a Ref is kept, because the pref stored by the first narration makes this one remove
    // itself within a frame.
    engine->Build([&] { second = &MakeNarration(); });
    Frames(1);
    EXPECT_FALSE(bool(second));
    EXPECT_TRUE(CanMove());
}

TEST_F(LevelEvents, SkippingANarrationGivesTheMovementBackAtTheFramesEndAndTheSoundGoesOn) {
    PlayAudioOnTrigger& narration = Narration();
    engine::Ref<PlayAudioOnTrigger> alive = &narration;
    narration.OnTriggerEnter(Body());
    RunSeconds(0.2);
    ASSERT_FALSE(CanMove());
    ASSERT_TRUE(Tap("SkipButton"));
    EXPECT_FALSE(bool(alive));
    EXPECT_TRUE(CanMove());
    bool stillPlaying = false;
    // The narration is already destroyed here, so the sound is looked for on whatever object now
    // plays it. The clip is tested for null before its name is read.
    engine->ForEachObject([&](engine::GameObject& o) {
        if (auto* source = o.GetComponent<engine::AudioSource>())
            stillPlaying |= source->isPlaying() && source->clip && source->clip->name == "OldManStory";
    });
    EXPECT_TRUE(stillPlaying);
}

TEST_F(LevelEvents, AKillVolumeKillsThePlayerWhateverHisHealth) {
    auto& volume = engine->CreateGameObject("Pit");
    volume.AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* pit = volume.AddComponent<DieOnTrigger>();
    // The maximum goes up first so that the reset fills the health to 500. A volume that merely
    // took off a usual amount of health would then leave the player alive.
    motor->SetMaxHealth(500);
    motor->ResetHealth();
    pit->OnTriggerEnter(Body());
    EXPECT_TRUE(motor->isDead());
}

TEST_F(LevelEvents, AGenericInteractableTurnsThePlayerAndRaisesItsEventOncePerVisit) {
    OnInteract& lever = Built<OnInteract>([&]() -> OnInteract& {
        auto& root = engine->CreateGameObject("Lever");
        root.transform().SetPosition({1.5f, 0, 1});
        auto* component = root.AddComponent<OnInteract>();
        auto& canvas = ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &root.transform());
        component->Canvas = canvas;
        component->InteractButton = ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {160, 160}, "USE")
                                        ->gameObject();
        return *component;
    });
    int raised = 0;
    // The handler counts into a local by reference, so a repeated raise from one tap would show as
    // 2.
    lever.OnInteractEvent.Add(&lever, std::function<void()>([&] { ++raised; }));
    // The contact is made by hand with just the collider filled in, which is enough for the enter
    // and exit handlers used here.
    engine::Collision contact;
    contact.collider = &Body();
    lever.OnCollisionEnter(contact);
    Frames(2);
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_EQ(raised, 1);
    // With the player at the origin, the flat direction to the lever is (1.5, 1), of length 1.803,
    // and 1.5 / 1.803 = 0.832.
    EXPECT_NEAR(player->transform().forward().x, 0.832f, 0.01f) << "turned to the lever";
    Frames(2);
    EXPECT_FALSE(Shown(lever.Canvas));
    // The prompt stays hidden after use until the player leaves and touches the lever again, hence
    // an exit before the second enter.
    lever.OnCollisionExit(contact);
    lever.OnCollisionEnter(contact);
    Frames(2);
    EXPECT_TRUE(Shown(lever.Canvas));
}

// Scene events as level data binds them: an entry point with its argument, or an activation.
TEST_F(LevelEvents, SceneEventsCallTheirTargetsAndSetStoredFlags) {
    engine::Event<> event;
    // No key is set on the component, so the object's own name serves as the key that gets
    // written.
    auto& flag = engine->CreateGameObject("ElderQuestOneQuestCompleted");
    flag.AddComponent<SetPlayerPref>();
    auto& reset = engine->CreateGameObject("Reset");
    reset.AddComponent<destroyPlayerpref>()->playerPref = "OldManStoryPlayed";
    auto& shown = engine->CreateGameObject("Shown");
    shown.SetActive(false);
    scene_events::Call(event, flag, "SetPlayerPrefs");
    scene_events::Call(event, reset, "DeleteThePlayerPref");
    scene_events::SetActive(event, shown, true);
    // Stored before the raise so that its deletion can be seen.
    Prefs::SetInt("OldManStoryPlayed", 1);
    event.Raise();
    EXPECT_EQ(Prefs::GetInt("ElderQuestOneQuestCompleted"), 1);
    EXPECT_FALSE(Prefs::HasKey("OldManStoryPlayed"));
    EXPECT_TRUE(shown.activeSelf());
    // A hidden target is still reached; an entry point it lacks is a warning.
    flag.SetActive(false);
    // The first raise left a 1 here. Without clearing it, the check after the second raise would
    // pass even if the inactive target were skipped.
    Prefs::DeleteKey("ElderQuestOneQuestCompleted");
    // Capturing starts before the binding, so the warning is counted whether it comes from the
    // call that binds or from the raise. The older bindings run again in that raise and must add
    // no warning of their own.
    engine::LogCapture log;
    scene_events::Call(event, shown, "NoSuchEntry");
    event.Raise();
    EXPECT_EQ(Prefs::GetInt("ElderQuestOneQuestCompleted"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(LevelEvents, CheckCurrentSceneTellsWhetherItsSceneIsActive) {
    for (const char* scene : {"LegacyDungeon", "CreekGarden"}) {
        SCOPED_TRACE(scene);
        int active = 0, inactive = 0;
        // The scene name and both listeners are set inside the build, because the component has
        // reported by the time Build returns and no frame is run afterwards.
        engine->Build([&] {
            auto* check = engine->CreateGameObject("Check").AddComponent<CheckCurrentScene>();
            check->SceneName = scene;
            check->OnSceneActive.Add(check, std::function<void()>([&] { ++active; }));
            check->OnSceneNotActive.Add(check, std::function<void()>([&] { ++inactive; }));
        });
        // The fixture's active scene is LegacyDungeon, so the first pass expects the counts 1 and
        // 0, and the CreekGarden pass expects 0 and 1.
        EXPECT_EQ(active, std::string_view(scene) == "LegacyDungeon" ? 1 : 0);
        EXPECT_EQ(inactive, std::string_view(scene) == "LegacyDungeon" ? 0 : 1);
    }
}

}  // namespace
