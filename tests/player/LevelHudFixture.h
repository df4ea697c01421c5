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
        player = body ? body->GetComponent<engine::Motor>() : nullptr;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(player, nullptr);
    }
    // By name, or by a path from a root object ("TitleCanvas(Clone)/titleText").
    engine::GameObject* TryFind(std::string_view name) {
        const std::size_t slash = name.find('/');
        const std::string_view first = name.substr(0, slash);
        engine::GameObject* found = nullptr;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (found || o.name() != first) return;
            if (slash == std::string_view::npos) found = &o;
            else if (engine::Transform* child = o.transform().Find(name.substr(slash + 1))) found = &child->gameObject();
        });
        return found;
    }
    engine::GameObject& Find(std::string_view name) {
        engine::GameObject* found = TryFind(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::string TextOf(std::string_view name) { return Find(name).GetComponent<engine::Text>()->text; }
    engine::Slider& SliderOf(std::string_view name) { return *Find(name).GetComponent<engine::Slider>(); }
    bool Shown(std::string_view name) { return Find(name).activeInHierarchy(); }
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
    void RunRealSeconds(double seconds) { RunUntilRealtime(engine->clocks().realtime + seconds); }
    void RunScaledSeconds(double seconds) { RunUntilTime(engine->clocks().time + seconds); }
};

}  // namespace hud_testing
