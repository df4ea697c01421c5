/*
 * Drives the display above an enemy's head inside a running level: its canvas, level text, health
 * bar and icons. Two kinds of input steer it. The static AutoLockOn::currentEnemy decides whether
 * the canvas is on and is picked up as frames run, so a frame must pass after it changes. The
 * enemy's preference events and the hits it takes switch the icons during the call itself, without
 * a frame.
 */
#include <gtest/gtest.h>

#include "app/DisableOnLowEndDevices.h"
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyHUD.h"
#include "platform/ui/Graphic.h"

using enemy_testing::EnemyTest;
using enemy_testing::Kind;
using engine::Vector3;

namespace {

class OverheadHud : public EnemyTest {
protected:
    void SetUp() override { EnterLevel(); }
    static EnemyHUD& HudOf(EnemyAI& enemy) { return *enemy.GetComponentInChildren<EnemyHUD>(true); }
    // Reads the object's own switch only, so an icon can count as shown while the canvas above it
    // is off.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
};

}  // namespace

TEST_F(OverheadHud, ItShowsOnlyForTheLockOnTargetWithItsLevel) {
    EnemyAI& first = Spawn(Kind(), {20, 0, 10}, 180, "First");
    EnemyAI& second = Spawn(Kind(), {24, 0, 10}, 180, "Second");
    RunSeconds(0.6);
    EnemyHUD& a = HudOf(first);
    EnemyHUD& b = HudOf(second);
    EXPECT_EQ(a.LevelText->text, "Lv. 10");
    EXPECT_FALSE(Shown(a.HealthCanvas));
    // Its bar follows the enemy's health once refreshed.
    auto* bar = a.HealthCanvas->transform().Find("HealthBar")->gameObject().GetComponent<engine::Slider>();
    HealthOf(first).ChangeHealth(100);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->maxValue(), 146);
    EXPECT_FLOAT_EQ(bar->value(), 100);

    AutoLockOn::currentEnemy = &first.gameObject();
    Frames(1);
    EXPECT_TRUE(Shown(a.HealthCanvas));
    EXPECT_FALSE(Shown(b.HealthCanvas));
    AutoLockOn::currentEnemy = &second.gameObject();
    Frames(1);
    EXPECT_FALSE(Shown(a.HealthCanvas));
    EXPECT_TRUE(Shown(b.HealthCanvas));
    AutoLockOn::currentEnemy.reset();
    Frames(1);
    EXPECT_FALSE(Shown(b.HealthCanvas));
}

TEST_F(OverheadHud, OnLowEndDevicesItFollowsTheHeadEveryThirdFrame) {
    DisableOnLowEndDevices::isLowEndDevice = true;
    EnemyAI& enemy = Spawn(Kind(), {0, 0, 10});
    AutoLockOn::currentEnemy = &enemy.gameObject();
    while (engine->clocks().frameCount % 3 != 2) Frames(1);
    // The loop above stops at a remainder of 2, so this frame brings the count to a multiple of
    // three and the nine measured frames begin at a known point in the cycle.
    Frames(1);
    EnemyHUD& hud = HudOf(enemy);
    ASSERT_TRUE(Shown(hud.HealthCanvas));
    int moves = 0;
    // The canvas hangs under the enemy: its own place changes only when the HUD places it.
    Vector3 last = hud.HealthCanvas->transform().localPosition();
    for (int i = 0; i < 9; ++i) {
        enemy.transform().SetPosition(enemy.transform().position() + Vector3{0.3f, 0, 0});
        Frames(1);
        const Vector3 now = hud.HealthCanvas->transform().localPosition();
        if (now != last) ++moves;
        last = now;
    }
    // Nine frames in steps of three give three placements; an update on every frame would give
    // nine.
    EXPECT_EQ(moves, 3);
    // The flag is static and would otherwise stay on for tests that run later in the same process.
    DisableOnLowEndDevices::isLowEndDevice = false;
}

TEST_F(OverheadHud, ItsIconsFollowTheEnemysEvents) {
    EnemyAI& enemy = Spawn(Kind(), {0, 0, 10});
    Frames(1);
    EnemyHUD& hud = HudOf(enemy);
    EnemyPreferences& preferences = PreferencesOf(enemy);
    for (auto* icon : {&hud.FinisherMoveImage, &hud.BackstabFinisherImage, &hud.UnInterruptedImage, &hud.StaggeredEffect})
        EXPECT_FALSE(Shown(*icon));

    // Raised by hand, so the player need not be walked behind the enemy.
    preferences.OnPlayerBehind.Raise();
    EXPECT_TRUE(Shown(hud.BackstabFinisherImage));
    Hit(enemy, "Right");
    EXPECT_FALSE(Shown(hud.BackstabFinisherImage));
    preferences.OnPlayerBehind.Raise();
    preferences.OnPlayerNotBehind.Raise();
    EXPECT_FALSE(Shown(hud.BackstabFinisherImage));

    preferences.OnStaggered.Raise();
    EXPECT_TRUE(Shown(hud.StaggeredEffect));
    preferences.OnUnStaggered.Raise();
    EXPECT_FALSE(Shown(hud.StaggeredEffect));

    // The finisher icon comes with a hit while finishable and stays.
    preferences.FinisherAvailable = true;
    Hit(enemy, "Right");
    EXPECT_TRUE(Shown(hud.FinisherMoveImage));
    preferences.FinisherAvailable = false;
    Hit(enemy, "Right");
    EXPECT_TRUE(Shown(hud.FinisherMoveImage));

    // The warning lasts as long as its sound, 1.2 s.
    preferences.OnUnInterrupted.Raise();
    EXPECT_TRUE(Shown(hud.UnInterruptedImage));
    RunSeconds(1.18);
    EXPECT_TRUE(Shown(hud.UnInterruptedImage));
    // The two steps end at 1.18 s and 1.22 s, either side of the sound's length.
    RunSeconds(0.04);
    EXPECT_FALSE(Shown(hud.UnInterruptedImage));
}

TEST_F(OverheadHud, WithoutItsOwnHealthBarItStillShowsTheLevelAndTheIcons) {
    // Place returns before the enemy's first frame, so the setting is in before the HUD begins;
    // Spawn would already have run that frame.
    EnemyAI& enemy = Place(Kind(), {0, 0, 10});
    PreferencesOf(enemy).ShowHealthBar = false;
    Frames(2);
    EnemyHUD& hud = HudOf(enemy);
    engine::Transform& canvas = hud.HealthCanvas->transform();
    EXPECT_FALSE(canvas.GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(canvas.GetChild(1)->gameObject().activeSelf());
    AutoLockOn::currentEnemy = &enemy.gameObject();
    Frames(1);
    // activeInHierarchy needs the parents on too, so this also proves that the canvas itself is
    // shown for the target while its first two children stay off.
    EXPECT_TRUE(canvas.Find("LevelText")->gameObject().activeInHierarchy());
    PreferencesOf(enemy).OnStaggered.Raise();
    EXPECT_TRUE(hud.StaggeredEffect->activeInHierarchy());
}

TEST_F(OverheadHud, DuringTheTutorialABackStabChanceStartsTheStealthLesson) {
    EnemyAI& enemy = Spawn(Kind(), {0, 0, 10});
    auto& director = Object("TutorialScript");
    // The fixture marks the stealth lesson as done, so the tutorial state is put back by hand: a
    // live instance, and both flags false.
    TutorialScript::instance = director.AddComponent<TutorialScript>();
    TutorialScript::TutorialShowed = false;
    TutorialScript::StealthGopherTutorialDone = false;
    engine::LogCapture log;
    PreferencesOf(enemy).OnPlayerBehind.Raise();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StartStealthGopherTutorial"));
}
