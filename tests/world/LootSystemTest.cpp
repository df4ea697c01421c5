#include <gtest/gtest.h>

#include <functional>

#include "platform/effects/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/WeaponSocketSystem.h"
#include "progression/Shrine.h"
#include "tests/world/LootFixture.h"

namespace {

using loot::LootItems;
using loot_testing::LootTest;

class LootChestTest : public LootTest {
protected:
    void SetUp() override {
        StartLevel();
        // The level's set-up marks the tutorial as shown; each test says what it needs of the faith-tree flag.
        TutorialScript::FaithTreeGivenToPlayer = false;
    }
    bool Prompted(LootSystem& chest) { return chest.Canvas->activeSelf(); }
    engine::Vector3 Turned(float degrees) { return engine::Quaternion::Euler(0, degrees, 0) * engine::Vector3::Forward(); }
    // A waiting chest 1.5 ahead of the player, past its first frame.
    LootSystem& WaitingChest() {
        LootSystem& chest = Chest({0, 0, 1.5f});
        Preset(chest, {LootItems::Chings, LootItems::None, LootItems::None}, {10, 0, 0});
        Frames(2);
        return chest;
    }
    bool Alive(const engine::Ref<LootSystem>& chest) const { return bool(chest); }
};

// The loot button is offered within 2 units (horizontal) and 90 degrees of the player's facing.
TEST_F(LootChestTest, TheButtonNeedsRangeAndFacing) {
    struct Case {
        engine::Vector3 chest;
        float facing;  // degrees the player is turned from +z
        bool prompted;
    };
    const Case cases[] = {
        {{0, 0, 1.9f}, 100, false}, {{0, 0, 1.9f}, 89, true}, {{0, 0, 1.9f}, 0, true},
        {{0, 0, 2.1f}, 0, false},   {{0, 3, 1.9f}, 0, true},  // height does not count toward the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str("chest at z ", c.chest.z, " y ", c.chest.y, ", facing ", c.facing));
        Face(Turned(c.facing));
        LootSystem& chest = Chest(c.chest);
        Frames(2);
        EXPECT_EQ(Prompted(chest), c.prompted);
        if (c.prompted) {
            // The button follows the anchor's screen point.
            const auto rect = engine::RectOnScreen(chest.InteractButton->gameObject());
            const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(chest.PositionOfInteractButton);
            ASSERT_TRUE(rect);
            EXPECT_NEAR(rect->center().x, screen.x, 0.5f);
            EXPECT_NEAR(rect->center().y, screen.y, 0.5f);
        }
        chest.DestroyMe();
        Frames(1);
    }
}

TEST_F(LootChestTest, EveryBusyStateOfThePlayerHidesTheButton) {
    struct Case {
        const char* state;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    engine::Animator* animator = player->GetComponent<engine::Animator>();
    const Case cases[] = {
        {"custom action", [&] { animator->Play("LootItem"); }, [&] { animator->Play("Idle"); }},
        {"attacking", [&] { animator->Play("Attack1"); }, [&] { animator->Play("Idle"); }},
        {"rolling", [&] { animator->Play("Roll"); }, [&] { animator->Play("Idle"); }},
        {"equipping", [] { WeaponSocketSystem::IsEquiping = true; }, [] { WeaponSocketSystem::IsEquiping = false; }},
        {"dead", [&] { motor->ChangeHealth(0); }, [&] { motor->ResetHealth(); }},
    };
    LootSystem& chest = WaitingChest();
    ASSERT_TRUE(Prompted(chest));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        Frames(3);
        EXPECT_FALSE(Prompted(chest));
        c.leave();
        Frames(3);
        EXPECT_TRUE(Prompted(chest));
    }
}

// A waiting chest goes 60 s after its start, an opened one too unless confirmed; one that gives directly stays.
TEST_F(LootChestTest, ChestsGoAMinuteAfterTheyAppearUnlessTheyGiveDirectly) {
    for (int opened = 0; opened < 2; ++opened) {
        SCOPED_TRACE(opened ? "opened, not confirmed" : "waiting");
        engine::Ref<LootSystem> chest = &Chest({0, 0, 5});
        Frames(1);
        const double started = engine->clocks().time;
        if (opened) {
            RunSeconds(10);
            chest->OnInteractButtonClick();
        }
        RunUntilTime(started + LootSystem::kDestroyAfterSeconds - 0.02);
        EXPECT_TRUE(Alive(chest));
        RunUntilTime(started + LootSystem::kDestroyAfterSeconds + 0.02);
        EXPECT_FALSE(Alive(chest));
    }
    LootSystem& direct = Chest({0, 0, 5});
    direct.GiveDirectly = true;
    engine::Ref<LootSystem> kept = &direct;
    RunSeconds(61);
    EXPECT_TRUE(Alive(kept));
    EXPECT_TRUE(direct.InteractButtonClicked);
}

TEST_F(LootChestTest, ARestRemovesTheChestsThatGoOnRestOpenedOrNot) {
    engine::Ref<LootSystem> waiting = &Chest({0, 0, 5}, "Waiting");
    engine::Ref<LootSystem> opened = &Chest({0, 0, 5}, "Opened");
    LootSystem& staying = Chest({0, 0, 5}, "Staying");
    staying.DestroyOnRest = false;
    engine::Ref<LootSystem> stays = &staying;
    engine::Ref<LootSystem> confirmed = &Chest({0, 0, 5}, "Confirmed");
    Frames(1);
    opened->OnInteractButtonClick();
    confirmed->OnInteractButtonClick();
    confirmed->OnOkayButtonClick();  // on its way out: the rest leaves it to its own removal

    Shrine& shrine = *Object("Shrine").AddComponent<Shrine>();
    Shrine::OnReset.Raise(shrine);
    Frames(1);
    EXPECT_FALSE(Alive(waiting));
    EXPECT_FALSE(Alive(opened));
    EXPECT_TRUE(Alive(stays));
    RunSeconds(0.2);
    EXPECT_FALSE(Alive(confirmed));
    Shrine::OnReset.Raise(shrine);  // nothing left listening but what stays
    Frames(1);
    EXPECT_TRUE(Alive(stays));
}

// Once the faith tree is given, an opened chest confirms itself after 10 s; before, it waits for the player.
TEST_F(LootChestTest, TheFaithTreeMakesChestsConfirmThemselvesAfterTenSeconds) {
    for (bool faithTree : {true, false}) {
        SCOPED_TRACE(faithTree ? "faith tree given" : "before the faith tree");
        TutorialScript::FaithTreeGivenToPlayer = faithTree;
        LootSystem& chest = WaitingChest();
        chest.OnInteractButtonClick();
        const double opened = engine->clocks().time;
        RunUntilTime(opened + LootSystem::kAutoConfirmSeconds - 0.02);
        EXPECT_TRUE(chest.ItemPanel(0)->activeSelf());
        RunUntilTime(opened + LootSystem::kAutoConfirmSeconds + 0.02);
        EXPECT_EQ(chest.ItemPanel(0)->activeSelf(), !faithTree);
        if (!faithTree) chest.DestroyMe();
        RunSeconds(0.2);
    }
}

TEST_F(LootChestTest, OkayCancelsBothTimersAndGoesAfterATenthOfASecond) {
    TutorialScript::FaithTreeGivenToPlayer = true;
    LootSystem& chest = WaitingChest();
    chest.OnInteractButtonClick();
    ASSERT_TRUE(chest.IsInvoking("DestroyMe"));
    ASSERT_TRUE(chest.IsInvoking("OnOkayButtonClickwait"));
    ASSERT_TRUE(Tap("OkayButton"));
    EXPECT_FALSE(chest.IsInvoking());
    EXPECT_TRUE(chest.AudioSourceObjectForOkayButtonSound->activeSelf());
    engine::Ref<LootSystem> ref = &chest;
    RunSeconds(0.08);
    EXPECT_TRUE(Alive(ref));
    RunSeconds(0.04);
    EXPECT_FALSE(Alive(ref));
}

// Opening turns the player to the chest and plays the loot animation; the loot button never comes back.
TEST_F(LootChestTest, OpeningTurnsThePlayerAndShowsThePanels) {
    Face(Turned(60));
    LootSystem& chest = WaitingChest();
    ASSERT_TRUE(Prompted(chest));
    int loots = 0;
    chest.OnLoot.Add(&chest, std::function<void()>([&] { ++loots; }));
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_EQ(loots, 1);
    EXPECT_NEAR(engine::Vector3::Angle(player->transform().forward(), engine::Vector3::Forward()), 0, 0.01f);
    EXPECT_FALSE(chest.InteractButton->gameObject().activeSelf());
    EXPECT_TRUE(chest.ItemPanel(0)->activeSelf());
    EXPECT_EQ(PanelText(chest, 0), "Chings (10)");
    RunSeconds(0.3);  // past the cross-fade
    EXPECT_EQ(player->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name(), "LootItem");
    chest.OnInteractButtonClick();  // a second press gives nothing more
    EXPECT_EQ(loots, 1);
}

// A chest opened by code (a script, the tutorial) shows its panels although its prompt never came up.
TEST_F(LootChestTest, AChestOpenedFromAfarShowsItsPanels) {
    LootSystem& chest = Chest({0, 0, 30});
    Preset(chest, {LootItems::GreenMoti, LootItems::None, LootItems::None}, {2, 0, 0});
    Frames(2);
    ASSERT_FALSE(Prompted(chest));
    const int moti = Key("GreenMoti");
    chest.OnInteractButtonClick();
    EXPECT_TRUE(Prompted(chest));
    EXPECT_TRUE(chest.ItemPanel(0)->activeSelf());
    EXPECT_EQ(Key("GreenMoti"), moti + 2);
}

}  // namespace
