/*
 * Checks flags that act on a stored pref, the camera's orbit and the volume that puts up a
 * location's name. The flag tests make their object inactive, set it up, then activate it, since
 * the activation is what reads the pref and raises the event. The orbit test compares positions
 * after a known time. The location tests carry a body in and out of the volume and look for the
 * card it creates, running a few frames after each move so that physics can report the entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameFixture.h"
#include "app/TitleCanvas.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/levels/LocationName.h"
#include "world/DestroyOnPlayerPrefs.h"
#include "world/RotateAround.h"
#include "world/ShowLocationName.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {

struct LevelFlags : GameTest {
    int raised = 0;
    // Returns the flag still inactive, so its options and listener are in place before the
    // caller's first activation. The object's name is also the pref key, where 1 means not yet and
    // 0 means done. All flags of a test add to the same counter.
    DestroyOnPlayerPrefs& Flag(const std::string& name, bool disableAfter = false, bool destroyAfter = false) {
        auto& object = Object(name);
        object.SetActive(false);
        auto* flag = object.AddComponent<DestroyOnPlayerPrefs>();
        flag->DisableAfter = disableAfter;
        flag->DestroyAfter = destroyAfter;
        flag->OnPlayerPrefActivated.Add([this] { ++raised; });
        return *flag;
    }
};

}  // namespace

TEST_F(LevelFlags, AFlagIsCreatedNotYetAndFiresOnEveryActivationOnceDone) {
    DestroyOnPlayerPrefs& flag = Flag("StoryScrollSeen");
    flag.gameObject().SetActive(true);
    // The default of -1 tells a missing key from a stored 0, so this proves that the activation
    // wrote the 1.
    EXPECT_EQ(Key("StoryScrollSeen", -1), 1);
    EXPECT_EQ(raised, 0);

    flag.ActivatePlayerPref();
    EXPECT_EQ(Key("StoryScrollSeen", -1), 0);
    EXPECT_EQ(raised, 0);  // only an activation fires
    for (int activation = 1; activation <= 2; ++activation) {
        flag.gameObject().SetActive(false);
        flag.gameObject().SetActive(true);
        EXPECT_EQ(raised, activation);
    }
    EXPECT_TRUE(flag.gameObject().activeSelf());
}

TEST_F(LevelFlags, ADoneFlagHidesOrRemovesItsObjectAsSet) {
    Prefs::SetInt("Hidden", 0);
    Prefs::SetInt("Removed", 0);
    // Not done yet, so this flag must stay although both of its options are set. That is why three
    // activations give a count of 2.
    Prefs::SetInt("Kept", 1);
    DestroyOnPlayerPrefs& hidden = Flag("Hidden", true, false);
    DestroyOnPlayerPrefs& removed = Flag("Removed", false, true);
    DestroyOnPlayerPrefs& kept = Flag("Kept", true, true);
    for (auto* flag : {&hidden, &removed, &kept}) flag->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(Active("Hidden"));
    EXPECT_NE(engine->Find("Kept"), nullptr);
    EXPECT_EQ(engine->Find("Removed"), nullptr);
    // A second look for the object by walking the engine's objects, independent of the lookup by
    // name.
    bool removedStillThere = false;
    engine->ForEachObject([&](engine::GameObject& o) { removedStillThere |= o.name() == "Removed"; });
    EXPECT_FALSE(removedStillThere);
}

TEST_F(LevelFlags, AFlagStoredAsTextCountsAsNotDoneAndStaysAsItIs) {
    Prefs::SetString("UpdatePanel", "seen");
    // Both options are on, so reading the text as done would hide or remove the object, and
    // treating the key as missing would overwrite "seen".
    Flag("UpdatePanel", true, true).gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Active("UpdatePanel"));
    EXPECT_EQ(Prefs::GetString("UpdatePanel"), "seen");
}

TEST_F(LevelFlags, RotateAroundCirclesTheTargetAboutItsUpAxisEachPhysicsStep) {
    auto& centre = Object("CutscenePoint");
    centre.transform().SetPosition({2, 0, 0});
    auto& camera = Object("Main Camera");
    camera.transform().SetPosition({2, 1, -5});
    auto* orbit = camera.AddComponent<RotateAround>();
    orbit->TargetObject = centre;
    // At 90 degrees a second, one second makes the quarter turn. The 0.2 allowed on a radius of 5
    // is about 2.3 degrees, or 0.025 s of turning. Height and radius do not depend on how many
    // steps have run, so their tolerances are much tighter.
    orbit->Speed = 90;
    RunUntilTime(1.0);
    const engine::Vector3 at = camera.transform().position();
    // A quarter turn about +y carries (0, 1, -5) from the centre to (-5, 1, 0).
    EXPECT_NEAR(at.x, 2 - 5, 0.2);
    EXPECT_NEAR(at.y, 1, 1e-4);
    EXPECT_NEAR(at.z, 0, 0.2);
    EXPECT_NEAR(std::hypot(at.x - 2, at.z), 5, 1e-3);  // on its circle

    // With time stopped the orbit must stand still. Half a second more of turning would be 45
    // degrees and would move x from -3 to about -1.5.
    engine->SetTimeScale(0);
    engine->RunSeconds(0.5);
    EXPECT_NEAR(camera.transform().position().x, at.x, 1e-5);
}

namespace {

struct LocationTitle : GameTest {
    engine::GameObject& Volume(bool playAudio = true) {
        AddLocationName("Creek Garden");
        engine::GameObject& volume = *engine->Find("ShowLocationName");
        volume.GetComponent<ShowLocationName>()->playAudio = playAudio;
        return volume;
    }
    engine::GameObject& Walker(const std::string& tag, engine::Vector3 at) {
        auto& body = Object("Walker");
        body.SetTag(tag);
        body.transform().SetPosition(at);
        // Without gravity the body stays at the height it is placed at, as no floor is made for
        // it.
        body.AddComponent<engine::Rigidbody>()->useGravity = false;
        body.AddComponent<engine::CapsuleCollider>()->center = {0, 0.9f, 0};
        body.AddComponent<engine::Motor>();
        return body;
    }
    // Null while no card is up. The "(Clone)" suffix is what an instantiated copy's name carries.
    engine::GameObject* Card() { return engine->Find("LocationNameCanvas(Clone)"); }
};

}  // namespace

TEST_F(LocationTitle, ThePlayerWalkingInPutsUpTheCardOnceWithTheName) {
    Volume();
    // Starts outside the volume, so that the later move to the origin counts as walking in.
    auto& player = Walker("Player", {0, 0, 20});
    Frames(5);
    EXPECT_EQ(Card(), nullptr);

    player.transform().SetPosition({0, 0, 0});
    Frames(3);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->GetComponent<TitleCanvas>()->titleText->text, "Creek Garden");
    EXPECT_NE(Card()->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_FALSE(Active("ShowLocationName"));  // once per scene load

    player.transform().SetPosition({0, 0, 20});
    Frames(3);
    player.transform().SetPosition({0, 0, 0});
    Frames(3);
    // The second walk in finds the volume already inactive, so there is still one card.
    EXPECT_EQ(engine->FindObjectsOfType<TitleCanvas>().size(), 1u);
}

TEST_F(LocationTitle, NeitherAnotherBodyNorADeadPlayerNorASilentCardLoseTheVolume) {
    Volume(false);
    auto& enemy = Walker("Enemy", {0, 0, 0});
    Frames(3);
    EXPECT_EQ(Card(), nullptr);
    enemy.SetTag("Player");
    auto* health = enemy.GetComponent<engine::Motor>();
    // Bringing the health to zero makes the body count as dead. It is then moved out and back in,
    // because a body already inside would not enter again.
    health->ChangeHealth(0);
    enemy.transform().SetPosition({0, 0, 20});
    Frames(3);
    enemy.transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(Card(), nullptr);
    // A refused entry must not use up the volume, or the revived player below would get no card.
    EXPECT_TRUE(Active("ShowLocationName"));

    health->ResetHealth();
    enemy.transform().SetPosition({0, 0, 20});
    Frames(3);
    enemy.transform().SetPosition({0, 0, 0});
    Frames(3);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->GetComponent<engine::AudioSource>(), nullptr);  // removed: the scene asked for no sound
}
