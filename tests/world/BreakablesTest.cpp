#include <gtest/gtest.h>

#include "platform/controller/Breakable.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "tests/world/LootFixture.h"
#include "world/ExplosiveForceForBreakableObjects.h"
#include "world/GiveLootOnBroken.h"

namespace {

using loot_testing::LootTest;

class BreakablesTest : public LootTest {
protected:
    void SetUp() override {
        StartLevel();
        TutorialScript::FaithTreeGivenToPlayer = false;
    }
    GiveLootOnBroken& Breakable(const char* name, engine::Vector3 at, bool strong = false) {
        engine::GameObject& object = Object(name);
        object.transform().SetPosition(at);
        loot_scenes::BuildBreakable(object, strong);
        return *object.GetComponent<GiveLootOnBroken>();
    }
    static bool Prompted(GiveLootOnBroken& object) { return object.Canvas->activeSelf(); }
    int Breaks(std::string_view what) const { return int(NoteTimes(what).size()); }
    engine::Animator& PlayerAnimator() { return *player->GetComponent<engine::Animator>(); }
    int CustomActionState() { return PlayerAnimator().GetInteger("CustomActionState"); }
};

// The button needs the player in sight: a wall hides it, a ray that reaches nothing changes nothing.
TEST_F(BreakablesTest, TheButtonNeedsThePlayerInSight) {
    GiveLootOnBroken& jar = Breakable("Jar", {0, 0, 1.5f});
    Frames(2);
    EXPECT_TRUE(Prompted(jar));
    EXPECT_FALSE(jar.shouldWork == false);

    auto* capsule = player->GetComponent<engine::CapsuleCollider>();
    capsule->SetEnabled(false);  // the ray reaches nothing now: the button stays
    Frames(2);
    EXPECT_TRUE(Prompted(jar));
    capsule->SetEnabled(true);

    engine::GameObject& wall = Object("Wall");
    wall.transform().SetPosition({0, 1, 0.75f});
    wall.AddComponent<engine::BoxCollider>()->size = {3, 3, 0.1f};
    Frames(2);
    EXPECT_FALSE(Prompted(jar));
    capsule->SetEnabled(false);  // and hidden it stays while the ray says nothing
    engine::Destroy(&wall);
    Frames(2);
    EXPECT_FALSE(Prompted(jar));
    capsule->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(Prompted(jar));

    Face(engine::Vector3::Back());
    Frames(2);
    EXPECT_FALSE(Prompted(jar)) << "the player must face it";
}

// Of two breakables within 5 units, the first to come up holds the only button until the player leaves it.
TEST_F(BreakablesTest, OneButtonAmongNeighbours) {
    GiveLootOnBroken& left = Breakable("Left", {-0.6f, 0, 1.4f});
    GiveLootOnBroken& right = Breakable("Right", {0.6f, 0, 1.4f});
    Frames(2);
    EXPECT_NE(Prompted(left), Prompted(right));
    GiveLootOnBroken& shown = Prompted(left) ? left : right;
    GiveLootOnBroken& other = Prompted(left) ? right : left;
    EXPECT_FALSE(other.shouldWork);
    PutPlayer({0, 0, -5});
    Frames(2);
    EXPECT_FALSE(Prompted(shown));
    EXPECT_TRUE(other.shouldWork);
    PutPlayer({0, 0, 0});
    Frames(2);
    EXPECT_NE(Prompted(left), Prompted(right));
}

// A push plays the player's push, whose effect breaks the object: the reward comes once.
TEST_F(BreakablesTest, APushBreaksTheObjectThroughThePushEffect) {
    engine::Prefs::SetInt("CommonTreasureChances", 100);  // a chest for sure
    GiveLootOnBroken& jar = Breakable("Jar", {0, 0, 1.5f});
    engine::Ref<GiveLootOnBroken> alive = &jar;
    Frames(2);
    ASSERT_TRUE(Tap("LootButton"));
    EXPECT_TRUE(jar.InteractButtonClicked);
    EXPECT_FALSE(jar.LootButton->activeSelf());
    RunSeconds(1);
    EXPECT_FALSE(bool(alive));
    EXPECT_EQ(Breaks("Jar broken: a chest"), 1);
    EXPECT_NE(engine->Find("Loot Item(Clone)"), nullptr);
    EXPECT_NE(engine->Find("JarPieces"), nullptr);
}

// A strong object needs the interact input held for 2 s: letting go at 1.5 s cancels and empties the fill.
TEST_F(BreakablesTest, AStrongObjectIsPushedByATwoSecondHold) {
    GiveLootOnBroken& crate = Breakable("Crate", {0, 0, 1.5f}, true);
    Frames(2);
    ASSERT_TRUE(Prompted(crate));
    engine::Input::SetVirtualButton(engine::InputNames::Interact, true);
    Frames(2);
    EXPECT_TRUE(crate.isInStrongBreakableAnimation());
    EXPECT_EQ(CustomActionState(), 1);
    ASSERT_NE(crate.strongAlmightyEffectsContainer(), nullptr);
    EXPECT_EQ(crate.strongAlmightyEffectsContainer()->transform().parent(), &player->transform());
    RunSeconds(1.0);
    EXPECT_NEAR(crate.buttonHoldDownTimeImage->fillAmount(), 0.5f, 0.02f);
    RunSeconds(0.47);
    engine::Input::SetVirtualButton(engine::InputNames::Interact, false);
    Frames(2);
    EXPECT_FALSE(crate.isInStrongBreakableAnimation());
    EXPECT_FLOAT_EQ(crate.buttonHoldDownTimeImage->fillAmount(), 0);
    EXPECT_EQ(CustomActionState(), 0);
    EXPECT_EQ(crate.strongAlmightyEffectsContainer(), nullptr);
    EXPECT_NE(engine->Find("LightFade"), nullptr) << "the hold's light fades by itself";
    EXPECT_FALSE(crate.InteractButtonClicked);

    engine::Input::SetVirtualButton(engine::InputNames::Interact, true);
    RunSeconds(1.95);
    EXPECT_FALSE(crate.InteractButtonClicked);
    RunSeconds(0.1);
    EXPECT_TRUE(crate.InteractButtonClicked);
    EXPECT_EQ(CustomActionState(), 2);
    EXPECT_GT(crate.buttonHoldDownTimeImage->fillAmount(), 0.95f);  // the fill started a frame after the press
    engine::Input::SetVirtualButton(engine::InputNames::Interact, false);
    RunSeconds(1.5);
    EXPECT_EQ(Breaks("Crate broken"), 1);
}

// A strong object broken by something else during the hold lets the player go.
TEST_F(BreakablesTest, AHoldEndsWhenItsObjectBreaksFromElsewhere) {
    GiveLootOnBroken& crate = Breakable("Crate", {0, 0, 1.5f}, true);
    Frames(2);
    engine::Input::SetVirtualButton(engine::InputNames::Interact, true);
    Frames(2);
    ASSERT_TRUE(crate.isInStrongBreakableAnimation());
    engine::Ref<engine::GameObject> effect = crate.strongAlmightyEffectsContainer();
    crate.GetComponent<engine::Breakable>()->BreakObject();
    Frames(2);
    engine::Input::SetVirtualButton(engine::InputNames::Interact, false);
    EXPECT_EQ(CustomActionState(), 0);
    EXPECT_FALSE(bool(effect));
    EXPECT_EQ(Breaks("Crate broken"), 1);
}

// GiveMana always pays the orbs, GiveNothing nothing; a break from anywhere pays once.
TEST_F(BreakablesTest, TheRewardFollowsTheObjectsSettingsAndComesOnce) {
    GiveLootOnBroken& mana = Breakable("Mana", {0, 0, 20});
    mana.GiveMana = true;
    mana.ManaAmount = 4;
    GiveLootOnBroken& nothing = Breakable("Nothing", {0, 0, 30});
    nothing.GiveNothing = true;
    Frames(1);
    const engine::Vector3 spawn = mana.SpawnPosition;
    mana.GetComponent<engine::Breakable>()->BreakObject();
    mana.OnBroken();  // a second report of the same break
    nothing.GetComponent<engine::Breakable>()->BreakObject();
    EXPECT_EQ(Breaks("Mana broken: 4 mana orbs"), 1);
    EXPECT_EQ(Breaks("Nothing broken"), 0);
    int orbs = 0;
    engine->ForEachObject([&](engine::GameObject& o) {
        if (o.name() != "ManaBall(Clone)") return;
        ++orbs;
        const engine::Vector3 at = o.transform().position();
        EXPECT_GE(at.y, spawn.y + 1.5f);
        EXPECT_LE(at.y, spawn.y + 2.0f);
    });
    EXPECT_EQ(orbs, 4);
}

// With the stored chance at 10, a break gives a chest one time in ten; of the rest, one in ten gives orbs.
TEST_F(BreakablesTest, TheChestChanceOverManyBreaks) {
    engine::Prefs::SetInt("CommonTreasureChances", 10);
    GiveLootOnBroken& object = Breakable("Object", {0, 0, 40});
    object.LootItemPrefab = {"Chest", [](engine::GameObject& root) { engine::Destroy(&root); }};
    object.ManaBallPrefab = {"Orb", [](engine::GameObject& root) { engine::Destroy(&root); }};
    Frames(1);
    engine::Random::Default().Seed(2024);
    constexpr int kBreaks = 10000;
    for (int i = 0; i < kBreaks; ++i) {
        object.SpawnLootPrefab();
        if (i % 500 == 0) Frames(1);
    }
    const double chests = Breaks("Object broken: a chest") / double(kBreaks);
    const double orbs = Breaks("Object broken: 3 mana orbs") / double(kBreaks);
    EXPECT_NEAR(chests, 0.10, 0.01);
    EXPECT_NEAR(orbs, 0.09, 0.01);
}

// The push effect breaks, 0.1 s after it appears, what lies within 3 units, once.
TEST_F(BreakablesTest, AnExplosionBreaksWhatIsWithinThreeUnitsOnce) {
    engine::Prefs::SetInt("CommonTreasureChances", 0);
    engine::Ref<GiveLootOnBroken> near = &Breakable("Near", {2.4f, 0, 10});
    engine::Ref<GiveLootOnBroken> far = &Breakable("Far", {-3.6f, 0, 10});
    Frames(1);
    engine::GameObject& effect = *engine::Instantiate(templates::AlmightyPushEffects(), {0, 0, 10},
                                                      engine::Quaternion::Identity());
    (void)effect;
    RunUntilTime(engine->clocks().time + 0.08);
    EXPECT_TRUE(bool(near));
    RunSeconds(0.1);
    EXPECT_FALSE(bool(near));
    EXPECT_TRUE(bool(far));
    EXPECT_EQ(Breaks("Near broken"), 1);
    EXPECT_EQ(Breaks("Far broken"), 0);
}

}  // namespace
