/*
 * Loads a level with the tutorial marked as shown and hands a test the running HUD and the
 * player's motor. Enter comes first, since hud and player are null until it has run. LockedEnemy
 * then makes a target and locks onto it, Hit damages that target through a DamageRecord, and the
 * two Run helpers advance the game by real or by scaled time.
 */
#pragma once

#include <string>
#include <string_view>

#include "app/GameFixture.h"
#include "enemies/EnemyPreferences.h"
#include "platform/controller/Motor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/AutoLockOn.h"
#include "player/PlayerEvents.h"

namespace hud_testing {

// A level entered after the tutorial, with its player and HUD started and connected.
class LevelHudTest : public game_testing::GameTest {
protected:
    HUDController* hud = nullptr;
    engine::Motor* player = nullptr;

    void Enter(std::string_view level = "CreekGarden") {
        engine::Prefs::SetInt("TutorialShowed", 1);
        Load(level);
        Frames(2);
        hud = HUDController::instance.get();
        engine::GameObject* body = PlayerEvents::Player.get();
        // Without a player this gives a null motor, so the assertion below reports it instead of a
        // crash here. A failed ASSERT leaves Enter alone; the calling test goes on.
        player = body ? body->GetComponent<engine::Motor>() : nullptr;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(player, nullptr);
    }
    engine::Slider& SliderOf(std::string_view name) { return *Find(name).GetComponent<engine::Slider>(); }
    void Hit(engine::Health& target, float value, std::string type = "") {
        engine::DamageRecord record(value);
        record.damageType = std::move(type);
        target.TakeDamage(record);
    }
    // A locked enemy without an overhead bar of its own, so that the HUD's large bar shows it.
    engine::Health& LockedEnemy(const std::string& name = "Dummy", int maxHealth = 200, bool ownBar = false) {
        auto& enemy = Object(name);
        auto* health = enemy.AddComponent<engine::Health>();
        health->SetMaxHealth(maxHealth);
        auto* preferences = enemy.AddComponent<EnemyPreferences>();
        preferences->ShowHealthBar = ownBar;
        preferences->Level = 7;
        AutoLockOn::currentEnemy = &enemy;
        return *health;
    }
    // For spans in which timeScale is not 1: at scale 0 the scaled clock stands still while this
    // one runs on.
    void RunRealSeconds(double seconds) { RunUntilRealtime(engine->clocks().realtime + seconds); }
    void RunScaledSeconds(double seconds) { RunUntilTime(engine->clocks().time + seconds); }
};

}  // namespace hud_testing
