#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bosses/SurdoiMi.h"
#include "enemies/EnemyAI.h"
#include "menus/PauseMenu.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "app/GameServices.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Tap.h"
#include "player/LevelHudFixture.h"

namespace tutorial_testing {

// The first level with its tutorial course: the level's own player, HUD, pause menu, boss and enemies, on a save
// of the stored keys given; the story is seen.
class TutorialTest : public hud_testing::LevelHudTest {
protected:
    TutorialScript* director = nullptr;
    engine::MeleeInput* input = nullptr;
    PauseMenu* menu = nullptr;

    using Keys = std::vector<std::pair<std::string_view, int>>;

    // Builds the level and runs its creation; `started` also runs past the director's delayed start.
    void Enter(const Keys& keys = {}, bool started = true) {
        // A table's earlier case may have left the game standing still.
        engine::Time::SetTimeScale(1);
        engine::Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
        for (const auto& [key, value] : keys) engine::Prefs::SetInt(key, value);
        Load("BlackEyeFortress");
        director = TutorialScript::instance.get();
        engine::GameObject* body = PlayerEvents::Player.get();
        player = body ? body->GetComponent<engine::Motor>() : nullptr;
        input = body ? body->GetComponent<engine::MeleeInput>() : nullptr;
        if (!started) return;
        Frames(2);
        hud = HUDController::instance.get();
        ASSERT_NE(hud, nullptr);
        menu = hud->PauseMenuPanel->GetComponent<PauseMenu>();
        RunSeconds(TutorialScript::kDelayedStart + 0.05);
    }
    // A fresh course past its movement lesson's start.
    void EnterFresh() {
        Enter();
        ASSERT_NE(director, nullptr);
        RunSeconds(TutorialScript::kStartMovementAfter + 0.05);
    }

    engine::Health& Boss() { return *director->SurdoiMiHealthController; }
    void HitBossTo(float fraction) {
        engine::Health& boss = Boss();
        engine::DamageRecord record(boss.currentHealth() - fraction * float(boss.maxHealth()));
        boss.TakeDamage(record);
    }
    bool Exists(std::string_view name) { return TryFind(name) != nullptr; }
    bool Pulsing(const engine::Ref<engine::GameObject>& hint) { return hint && hint->activeInHierarchy(); }
    // A virtual button held for the frames given, then let go.
    void Press(std::string_view button, int frames = 2) {
        engine::Input::SetVirtualButton(button, true);
        Frames(frames);
        engine::Input::SetVirtualButton(button, false);
        Frames(1);
    }
    engine::Vector3 PlayerAt() { return player->transform().position(); }
    // Taps as a person would; on a refusal, says why.
    ::testing::AssertionResult Tapped(std::string_view name) {
        engine::GameObject* target = engine->Find(name);
        if (!target) return ::testing::AssertionFailure() << name << " is not found";
        auto outcome = engine::QueueTapOn(*target);
        engine->Step();
        if (outcome->done && outcome->clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << outcome->reason;
    }
    // The events the game sent through its services.
    static int Analytics(std::string_view name) {
        int n = 0;
        for (const auto& event : GameServices().Analytics().Events()) n += event.name == name;
        return n;
    }
    void PlaceNear(const engine::Component& target, float distance) {
        const engine::Vector3 at = target.transform().position();
        player->transform().SetPosition(at - engine::Vector3{0, 0, distance});
    }
};

}  // namespace tutorial_testing
