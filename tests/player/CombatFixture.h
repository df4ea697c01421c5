#pragma once

#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "player/WeaponSocketSystem.h"
#include "app/SceneNames.h"
#include "scenes/CombatTemplates.h"
#include "scenes/levels/LevelCommon.h"

namespace combat_testing {

using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;
using engine::Vector3;

// The first level after the tutorial with the level's player template, its HUD and camera, and training dummies
// placed by the test. The level is its common set-up alone, so that its loot and story leave the ground clear.
// The player stands at the origin facing +z.
class Fight : public game_testing::GameTest {
protected:
    engine::GameObject* player = nullptr;
    engine::Motor* motor = nullptr;
    engine::MeleeInput* input = nullptr;
    engine::MeleeManager* manager = nullptr;
    engine::Animator* animator = nullptr;
    engine::LockOn* lockOn = nullptr;
    AutoLockOn* autoLockOn = nullptr;
    AnimationEvents* events = nullptr;
    PlayerEvents* hub = nullptr;
    WeaponManager* weapons = nullptr;
    WeaponSocketSystem* sockets = nullptr;
    engine::ControllerCamera* camera = nullptr;

    Fight() {
        engine::BuildList list;
        for (int i = 0; i < engine->buildList().size(); ++i) {
            const auto& entry = *engine->buildList().At(i);
            if (entry.name == scene_names::kBlackEyeFortress)
                list.Add(entry.name, [](engine::Scene& scene) {
                    BuildLevelCommon(scene, std::string_view(), scene_names::kCreekGarden);
                });
            else
                list.Add(entry.name, entry.build);
        }
        engine->SetBuildList(std::move(list));
        engine::Prefs::SetInt("TutorialShowed", 1);
        engine::Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
        engine::Prefs::SetInt("CurrentAttendanceForRewards", 15);
    }
    ~Fight() override { ReleaseAll(); }

    // The inventory behind the empty slot 0, each at its full durability, and the class in hand.
    static void StoreSwords(const std::vector<Name>& swords, Type inHand) {
        using engine::Prefs;
        Prefs::SetInt(SwordStorageSystem::kInventorySwordsCount, int(swords.size()) + 1);
        Prefs::SetInt(SwordStorageSystem::kWeaponsDurabilityCount, int(swords.size()) + 1);
        Prefs::SetInt(SwordStorageSystem::InventorySwordKey(0), 0);
        Prefs::SetInt(SwordStorageSystem::WeaponDurabilityKey(0), 0);
        for (std::size_t i = 0; i < swords.size(); ++i) {
            const int slot = int(i) + 1;
            Prefs::SetInt(SwordStorageSystem::InventorySwordKey(slot), int(swords[i]));
            Prefs::SetInt(SwordStorageSystem::WeaponDurabilityKey(slot),
                          SwordStorageSystem::kMaximumDurabilityTable[std::size_t(swords[i])]);
            const Type type = WeaponManager::GetWeaponType(swords[i]);
            if (type == Type::Sword) Prefs::SetInt(WeaponManager::kEquippedSwordStorageIndex, slot);
            if (type == Type::GreatSword) Prefs::SetInt(WeaponManager::kEquippedGreatSwordStorageIndex, slot);
            if (type == Type::TwinSwords) Prefs::SetInt(WeaponManager::kEquippedDualSwordStorageIndex, slot);
        }
        Prefs::SetInt(WeaponManager::kLastEquippedWeaponType, inHand == Type::None ? 0 : int(inHand) - 1);
    }

    // Loads the level (the first one, bare, unless another is named) and waits until the weapon in hand is drawn.
    void Enter(const std::vector<Name>& swords = {Name::Sword1Lvl3}, Type inHand = Type::Sword,
               std::string_view level = scene_names::kBlackEyeFortress) {
        StoreSwords(swords, inHand);
        Load(std::string(level));
        RunSeconds(1.5);
        player = PlayerEvents::Player.get();
        ASSERT_NE(player, nullptr);
        motor = player->GetComponent<engine::Motor>();
        input = player->GetComponent<engine::MeleeInput>();
        manager = player->GetComponent<engine::MeleeManager>();
        animator = player->GetComponent<engine::Animator>();
        lockOn = player->GetComponent<engine::LockOn>();
        autoLockOn = player->GetComponent<AutoLockOn>();
        events = player->GetComponent<AnimationEvents>();
        hub = player->GetComponent<PlayerEvents>();
        weapons = player->GetComponent<WeaponManager>();
        sockets = player->GetComponent<WeaponSocketSystem>();
        camera = input->tpCamera.get();
        player->transform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Identity());
    }

    // A training dummy standing at a point, turned by `yaw` degrees (0 faces +z, away from the player).
    engine::GameObject& Dummy(Vector3 position, float yaw = 180) {
        engine::GameObject* dummy = engine->Instantiate(templates::TrainingDummy(), position,
                                                        engine::Quaternion::Euler(0, yaw, 0));
        return *dummy;
    }
    static EnemyPreferences& Preferences(engine::GameObject& dummy) { return *dummy.GetComponent<EnemyPreferences>(); }
    static engine::Health& HealthOf(engine::GameObject& dummy) { return *dummy.GetComponent<engine::Health>(); }
    static engine::Collider& ColliderOf(engine::GameObject& dummy) { return *dummy.GetComponent<engine::Collider>(); }

    void Press(const std::string& button) {
        engine::Input::SetVirtualButton(button, true);
        m_held.push_back(button);
    }
    void Release(const std::string& button) { engine::Input::SetVirtualButton(button, false); }
    void ReleaseAll() {
        if (!engine) return;
        for (const std::string& button : m_held) engine::Input::SetVirtualButton(button, false);
        m_held.clear();
    }
    // Presses and lets go within one frame's sampling: a tap of the button.
    void Tap(const std::string& button) {
        Press(button);
        Frames(1);
        Release(button);
        Frames(1);
    }

    // Locks the controller's lock-on onto a dummy and lets the lock-on's listeners run.
    void LockOnto(engine::GameObject& dummy) {
        lockOn->LockAndUpdate({&ColliderOf(dummy)});
        Frames(1);
    }

private:
    std::vector<std::string> m_held;
};

}  // namespace combat_testing
