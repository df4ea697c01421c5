#pragma once

#include <string>
#include <string_view>

#include "app/ChingsAndDivineChings.h"
#include "app/GameFixture.h"
#include "app/UramiAndShinju.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "player/CharacterAndCostumes.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/SetPlayerStates.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"

namespace player_testing {

// The first level built at once (no loading screen, time running), with its player and HUD.
class PlayerTest : public game_testing::GameTest {
protected:
    // Builds the level and runs past the delayed starts, so that every player part holds its HUD widgets.
    void StartLevel(std::string_view level = "BlackEyeFortress") {
        Load(level);
        Frames(1);
        Find();
        RunSeconds(0.2);
    }
    // Only the set-up: the player exists and its creation steps ran, but no first frame yet.
    void BuildLevel(std::string_view level = "BlackEyeFortress") {
        Load(level);
        Find();
    }
    void Find() {
        player = PlayerEvents::Player.get();
        ASSERT_NE(player, nullptr);
        events = player->GetComponent<PlayerEvents>();
        weapons = player->GetComponent<WeaponManager>();
        swords = player->GetComponent<SwordStorageSystem>();
        stats = player->GetComponent<SetPlayerStates>();
        look = player->GetComponent<CharacterAndCostumes>();
        wallet = player->GetComponent<ChingsAndDivineChings>();
        souls = player->GetComponent<UramiAndShinju>();
        motor = player->GetComponent<engine::Motor>();
        input = player->GetComponent<engine::MeleeInput>();
        manager = player->GetComponent<engine::MeleeManager>();
        animator = player->GetComponent<engine::Animator>();
        engine::GameObject* hudObject = engine->Find("HUD");
        hud = hudObject ? hudObject->GetComponent<HUDController>() : nullptr;
    }
    // A fresh game whose tutorial was shown, so that a level keeps the stored inventory and health.
    static void TutorialShown() { engine::Prefs::SetInt("TutorialShowed", 1); }

    // Plays of a clip since the level was built.
    static int Plays(std::string_view clip) {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Get().plays()) n += play.clip == clip;
        return n;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    static bool Shown(const engine::Ref<engine::Text>& text) { return text && text->gameObject().activeSelf(); }

    // Presses the weapon-switch button for one frame and lets it go.
    void PressSwitch() {
        engine::Input::SetVirtualButton(engine::InputNames::WeaponSwitch, true);
        Frames(1);
        engine::Input::SetVirtualButton(engine::InputNames::WeaponSwitch, false);
        Frames(1);
    }

    // An enemy standing at a point, with preferences, a health component and an animator.
    engine::GameObject& Enemy(const std::string& name, engine::Vector3 at, bool finisherAvailable = false) {
        engine::GameObject& enemy = Object(name);
        enemy.SetTag("Enemy");
        enemy.SetLayer(engine::Layers::Enemy);
        enemy.transform().SetPosition(at);
        enemy.AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
        enemy.AddComponent<engine::Health>();
        enemy.AddComponent<engine::Animator>();
        enemy.AddComponent<EnemyPreferences>()->FinisherAvailable = finisherAvailable;
        return enemy;
    }

    engine::GameObject* player = nullptr;
    PlayerEvents* events = nullptr;
    WeaponManager* weapons = nullptr;
    SwordStorageSystem* swords = nullptr;
    SetPlayerStates* stats = nullptr;
    CharacterAndCostumes* look = nullptr;
    ChingsAndDivineChings* wallet = nullptr;
    UramiAndShinju* souls = nullptr;
    engine::Motor* motor = nullptr;
    engine::MeleeInput* input = nullptr;
    engine::MeleeManager* manager = nullptr;
    engine::Animator* animator = nullptr;
    HUDController* hud = nullptr;
};

}  // namespace player_testing
