/*
 * Takes the healing and Ki crystals through their whole use in a running level: the prompt, the
 * tap, the ad, the reward and the fade that ends the crystal. Make places a crystal around the
 * player and scripts the random draw that decides between a free use and an ad. The tests then tap
 * the button, let time run and read health, stored Ki, toasts and what is left in the scene.
 * Health or Ki has to be set before the tap, and a crystal's remains have to be destroyed before
 * the next one is made.
 */
#include <gtest/gtest.h>

#include "platform/effects/Effects.h"
#include "player/AnimationEvents.h"
#include "player/KiBar.h"
#include "tests/world/LootFixture.h"
#include "world/HealingCrystal.h"
#include "world/KiCrystal.h"

namespace {

using loot_testing::LootTest;

class CrystalsTest : public LootTest {
protected:
    void SetUp() override { StartLevel(); }
    // A crystal whose volume holds the player, past its first frame; `freeDraw` is the chance's draw.
    template <class T>
    T& Make(void (*build)(engine::GameObject&), float freeDraw = 0.5f, engine::Vector3 at = {0, 0, 1}) {
        engine::GameObject& object = Object("Crystal");
        object.transform().SetPosition(at);
        build(object);
        // Scripted just before the frames in which the crystal starts, so its choice between free
        // and ad falls on this value.
        engine::Random::Default().Script({freeDraw});
        Frames(3);
        return *object.GetComponent<T>();
    }
    HealingCrystal& Healing(float freeDraw = 0.5f) { return Make<HealingCrystal>(loot_scenes::BuildHealingCrystal, freeDraw); }
    KiCrystal& Ki() { return Make<KiCrystal>(loot_scenes::BuildKiCrystal); }
    void Health(int maximum, float current) {
        motor->SetMaxHealth(maximum);
        motor->ChangeHealth(current);
    }
    KiBar& Bar(int ki) {
        // Stored before the bar is added, so the bar cannot start on the Ki left by an earlier
        // case.
        engine::Prefs::SetInt("Ki", ki);
        return *Object("KiBar").AddComponent<KiBar>();
    }
    static bool Prompted(InteractableCrystal& crystal) { return crystal.Canvas->activeSelf(); }
    // Separate from Prompted: leaving the volume hides the whole canvas, while using the crystal
    // hides the button.
    static bool ButtonShown(InteractableCrystal& crystal) { return crystal.InteractButton->gameObject().activeSelf(); }
};

struct HealCase {
    const char* name;
    int maximum;
    float health;
    float freeDraw;  // below 0.1: free
    bool diesDuringTheAd;
    float healthAfter;
    bool toasted;
};

TEST_F(CrystalsTest, AHealingCrystalHealsAThirdFreeOrHalfAfterAnAd) {
    // The free heal adds 30 to 40, giving 70 of 100, and the ad heal adds 50, giving 90. Half of
    // 105 is cut to 52, giving 92. The draws 0.09 and 0.1 stand on either side of the limit, and
    // 0.1 itself already needs the ad.
    const HealCase cases[] = {
        {"free", 100, 40, 0.09f, false, 70, false},
        {"ad", 100, 40, 0.1f, false, 90, true},
        {"ad, odd maximum", 105, 40, 0.5f, false, 92, true},
        {"ad, the player dies during it", 100, 40, 0.5f, true, 0, true},
    };
    for (const HealCase& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        Health(c.maximum, c.health);
        HealingCrystal& crystal = Healing(c.freeDraw);
        engine::Ref<HealingCrystal> alive = &crystal;
        EXPECT_EQ(crystal.AdImage->activeSelf(), c.freeDraw >= 0.1f);
        int heals = 0;
        player->GetComponent<AnimationEvents>()->OnHeal.Add(&crystal, std::function<void()>([&] { ++heals; }));
        ASSERT_TRUE(Tap("InteractButton"));
        // Death falls between the tap and the ad's result. The heal is then dropped and no heal
        // event is raised, yet the toast still appears and the crystal counts as used.
        if (c.diesDuringTheAd) motor->ChangeHealth(0);
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(motor->currentHealth(), c.healthAfter);
        EXPECT_EQ(heals, c.diesDuringTheAd ? 0 : 1);
        EXPECT_EQ(Toasts(HealingCrystal::kAbsorbed), c.toasted ? 1 : 0);
        EXPECT_TRUE(crystal.InteractButtonClicked);
        EXPECT_FALSE(ButtonShown(crystal));
        // It dims out over a second and goes, with its colliders and its first two children.
        EXPECT_LT(crystal.Light->intensity, 1);
        RunSeconds(1);
        EXPECT_FALSE(bool(alive));
        // The reference above follows the component; its object stays in the scene, turned black.
        // It is destroyed by hand below so that the next case finds its own crystal under this
        // name.
        engine::GameObject* remains = engine->Find("Crystal");
        ASSERT_NE(remains, nullptr);
        EXPECT_EQ(remains->GetComponent<engine::Renderer>()->material().GetColor("_Color"), engine::Color::Black());
        EXPECT_EQ(engine->Find("CrystalBody"), nullptr);
        engine::Destroy(remains);
        motor->ResetHealth();
        RunSeconds(4);
    }
}

// A free crystal gives even to a dead player: the free use asks nothing of the player.
TEST_F(CrystalsTest, AFreeCrystalHealsADeadPlayerToo) {
    Health(100, 0);
    HealingCrystal& crystal = Healing(0.0f);
    // Called directly because the prompt is hidden while the player is dead, which leaves no
    // button to tap.
    crystal.OnInteractButtonClickWithNoAd();
    EXPECT_FLOAT_EQ(motor->currentHealth(), 30);
}

TEST_F(CrystalsTest, AKiCrystalGivesFiftyKiAfterAnAdButNothingToAFullBar) {
    // From 30 the ad brings the Ki to 80; at 100 it stays at 100 instead of reaching 150, though
    // the toast is shown and the button is gone all the same.
    for (auto [ki, after] : {std::pair{30, 80}, std::pair{100, 100}}) {
        SCOPED_TRACE(ki);
        notes.clear();
        KiBar& bar = Bar(ki);
        KiCrystal& crystal = Ki();
        ASSERT_TRUE(Tap("InteractButton"));
        EXPECT_FALSE(ButtonShown(crystal)) << "the button goes at the tap";
        RunSeconds(0.3);
        EXPECT_EQ(Key("Ki"), after);
        EXPECT_EQ(Toasts(KiCrystal::kAbsorbed), 1);
        RunSeconds(1.5);
        engine::Destroy(engine->Find("Crystal"));
        engine::Destroy(&bar.gameObject());
        RunSeconds(4);
    }
}

TEST_F(CrystalsTest, LeavingTheVolumeHidesThePromptUntilTheCrystalIsUsed) {
    HealingCrystal& crystal = Healing();
    EXPECT_TRUE(Prompted(crystal));
    PutPlayer({0, 0, -6});
    RunSeconds(0.1);
    EXPECT_FALSE(Prompted(crystal));
    PutPlayer({0, 0, 0});
    RunSeconds(0.1);
    EXPECT_TRUE(Prompted(crystal));
    motor->ChangeHealth(0);
    Frames(2);
    EXPECT_FALSE(Prompted(crystal)) << "hidden while the player is dead";
}

class CrystalsWithoutAdsTest : public CrystalsTest {
protected:
    // Replaces the base SetUp instead of calling it, since that would start a level with ads
    // first.
    void SetUp() override { StartLevel("LegacyDungeon", false); }
};

// Without an ad the healing crystal keeps its button for another try; the Ki crystal's is gone for the visit.
TEST_F(CrystalsWithoutAdsTest, OnlyTheHealingCrystalMayBeTriedAgain) {
    Health(100, 50);
    HealingCrystal& healing = Healing(0.5f);
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(0.3);
    EXPECT_EQ(Toasts(RewardAdsManagerScript::kAdNotAvailable), 1);
    EXPECT_FALSE(healing.InteractButtonClicked);
    EXPECT_TRUE(ButtonShown(healing));
    EXPECT_FLOAT_EQ(motor->currentHealth(), 50);
    // The unused crystal still shows a button named InteractButton, so it must go before the Ki
    // crystal is tapped by the same name.
    engine::Destroy(&healing.gameObject());
    RunSeconds(4);

    Bar(30);
    KiCrystal& ki = Ki();
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(0.3);
    EXPECT_TRUE(ki.InteractButtonClicked);
    EXPECT_FALSE(ButtonShown(ki));
    EXPECT_EQ(Key("Ki"), 30);
}

}  // namespace
