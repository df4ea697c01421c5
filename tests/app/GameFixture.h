/*
 * Lets tests play the game frame by frame from a known state. The fixture puts the store, the
 * seed, the static values and the build list in place before a scene can load, and takes them down
 * in an order that lets the engine's objects go first. Its helpers load scenes by name, step
 * frames until a condition holds, and find, tap or read objects. Lookups come in two kinds: the
 * engine's own search, used to see what is active, and a walk over the objects that also reaches
 * inactive ones.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/GameDifficulty.h"
#include "app/LoadLevel.h"
#include "app/LoadingScreenScript.h"
#include "app/NotificationCentre.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/TutorialScript.h"
#include "platform/core/Random.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "app/UramiAndShinju.h"
#include "bosses/BattleGround.h"
#include "bosses/HunterBar.h"
#include "enemies/EnableEnemiesNearPlayer.h"
#include "enemies/FightPracticeManager.h"
#include "player/Abilities.h"
#include "player/AutoLockOn.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "player/HUDController.h"
#include "player/KiBar.h"
#include "player/KiRemainingFillCount.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "player/SwordSpecialAttacks.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "player/WeaponSocketSystem.h"
#include "progression/Shrine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Tap.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "world/AttendanceRewards.h"
#include "world/FreeRewardsScript.h"

namespace game_testing {

// The game's statics outlive scenes and engines; every test starts from their values at program start.
inline void ResetGameStatics() {
    // A static that is added to the game needs a line here too, or its value carries over from one
    // test to the next.
    TutorialScript::ResetStaticVariables(false);
    TutorialScript::instance.reset();
    LoadLevel::loadLevelType = LoadLevel::LoadLevelType::None;
    LoadingScreenScript::SceneToLoad = "BlackEyeFortress";
    LoadingScreenScript::previousSceneIsMainMenu = true;
    GameDifficulty::currentDifficultyMode = GameDifficulty::DifficultyMode::Normal;
    PauseMenuOptionsPanelScript::ResolutionIsNormal = true;
    PlayerDetectSystem::isDetected = false;
    PlayerEvents::Player.reset();
    PlayerEvents::PerfectDodgeDuration = false;
    PlayerEvents::isLerpingToEnemy = false;
    PlayerEvents::CinematicEntry = false;
    PlayerEvents::isMizuElixirInEffect = false;
    WeaponManager::CurrentWeapon.reset();
    WeaponManager::CurrentLeftWeapon.reset();
    WeaponManager::weaponType = WeaponManager::WeaponType::None;
    // Katanas start at storage index 1 and the other two types at 0, so zeroing all three would
    // give a different start state.
    WeaponManager::EquippedKatanaStorageIndex = 1;
    WeaponManager::EquippedGreatKatanaStorageIndex = 0;
    WeaponManager::EquippedDualKatanaStorageIndex = 0;
    WeaponManager::currentEquippedStorageIndex = 0;
    WeaponManager::WeaponsAttackPower = {};
    WeaponManager::WeaponPrices = {};
    SwordStorageSystem::instance.reset();
    SwordStorageSystem::WeaponsMaximumDurability = {};
    CharacterAndCostumes::CostumesPrices.clear();
    UramiAndShinju::RemainingUrami = 0;
    UramiAndShinju::ShinjuAvailableForConversion = 0;
    HUDController::instance.reset();
    KiBar::instance.reset();
    KiBar::kiBar.reset();
    KiRemainingFillCount::secondsLeft = 0;
    KiRemainingFillCount::StartCountDownTimer = false;
    KiRemainingFillCount::KiRemainingFillCountObjectExists = false;
    AutoLockOn::currentEnemy.reset();
    AutoLockOn::IsRunningInStrafingRange = false;
    WeaponSocketSystem::IsEmptyHanded = false;
    WeaponSocketSystem::IsEquiping = false;
    WeaponSocketSystem::SecondWeaponEmpty = true;
    SwordSpecialAttacks::swordSpecialAttack = SwordSpecialAttacks::SwordSpecialAttack::None;
    SwordSpecialAttacks::greatSwordSpecialAttack = SwordSpecialAttacks::GreatSwordSpecialAttack::None;
    SwordSpecialAttacks::dualSwordSpecialAttack = SwordSpecialAttacks::DualSwordSpecialAttack::None;
    EnableEnemiesNearPlayer::AllEnemies.clear();
    FightPracticeManager::isTrainingMode = false;
    Shrine::OnReset.Clear();
    NotificationCentre::MessagesRecieved.clear();
    Elixirs::EquippedElixirs = {Elixirs::AllElixir::None, Elixirs::AllElixir::None};
    Abilities::EquippedSpecialAttacks = {Abilities::AllSpecialAttacks::None, Abilities::AllSpecialAttacks::None};
    Bullets::currentBullet = Bullets::AllBullets::None;
    Bullets::lastShotBullet = Bullets::AllBullets::None;
    Elixirs::ElixirsPrices = {};
    Bullets::BulletsPrices = {};
    Abilities::SpecialAttacksPrices = {};
    PauseMenu::PanelDepth = 0;
    KiBar::instance.reset();
    AttendanceRewards::instance.reset();
    FreeRewardsScript::instance.reset();
    BattleGround::instance.reset();
    HunterBar::instance.reset();
}

// An engine with a fresh in-memory store, a seeded random source and the game's build list.
class GameTest : public testing_support::EngineTest {
protected:
    GameTest() {
        // The store is swapped before the statics are reset and before a scene loads, so
        // preferences used from here on belong to this test alone.
        engine::Prefs::Use(std::make_shared<engine::MemoryStore>());
        // The fixed seed makes draws repeat from run to run. A test that needs a certain draw
        // scripts it on top.
        engine::Random::Default().Seed(7);
        ResetGameStatics();
        engine->SetBuildList(GameBuildList());
    }
    ~GameTest() override {
        // Destroying the engine's objects can still touch statics and preferences, so the statics
        // are reset after it and the store is removed last.
        engine.reset();
        ResetGameStatics();
        engine::Prefs::Use(nullptr);
    }

    engine::Scene& Load(std::string_view name) {
        return engine->LoadSceneNow(engine->buildList().IndexOf(name));
    }
    std::string ActiveScene() { return engine->activeScene().name(); }
    // Steps frames until the active scene is `name`; false after `seconds` of frames without it.
    bool RunUntilScene(std::string_view name, double seconds) {
        // Counts 60 frames to the second, so 2 seconds allow at most 120 steps. The scene is
        // checked before each step, and one that is already active costs no frame.
        for (int i = 0; i < int(seconds * 60) && ActiveScene() != name; ++i) engine->Step();
        return ActiveScene() == name;
    }
    // Real seconds from now until the loading scene replaces the active one; -1 if it does not within `limit`.
    double SecondsUntilLoadingScene(double limit) {
        // Real time keeps running at time scale 0, so the limit also ends a wait in a paused game.
        const double start = engine->clocks().realtime;
        while (ActiveScene() != LoadLevel::kLoadingScreenScene) {
            if (engine->clocks().realtime - start > limit) return -1;
            engine->Step();
        }
        return engine->clocks().realtime - start;
    }
    void RunSeconds(double seconds) { engine->RunSeconds(seconds); }
    // Taps the centre of the object as a person would; true when a button took the click.
    bool Tap(std::string_view name) {
        engine::GameObject* target = engine->Find(name);
        if (!target) return false;
        // The tap is only queued here and is handled in the step that follows, so the outcome
        // means nothing before it. A tap not handled in that step, or handled without a click,
        // gives false.
        auto outcome = engine::QueueTapOn(*target);
        engine->Step();
        return outcome->done && outcome->clicked;
    }
    // A missing name gives false, whereas Shown fails the test for it.
    bool Active(std::string_view name) { return engine->Find(name) != nullptr; }
    // By name, inactive objects included, or by a path from a root object ("TitleCanvas(Clone)/titleText").
    engine::GameObject* TryFind(std::string_view name) {
        // For "TitleCanvas(Clone)/titleText" the slash is at 18: the first 18 characters name the
        // object to look for, and the rest from 19 is searched below it. Without a slash the whole
        // name is taken.
        const std::size_t slash = name.find('/');
        const std::string_view first = name.substr(0, slash);
        engine::GameObject* found = nullptr;
        engine->ForEachObject([&](engine::GameObject& o) {
            // The first match wins. With a path, an object that has the right name but not the
            // child is passed over and the walk goes on.
            if (found || o.name() != first) return;
            if (slash == std::string_view::npos) found = &o;
            else if (engine::Transform* child = o.transform().Find(name.substr(slash + 1))) found = &child->gameObject();
        });
        return found;
    }
    engine::GameObject& Find(std::string_view name) {
        engine::GameObject* found = TryFind(name);
        // For names that must exist. Use TryFind where absence is a valid result.
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::string TextOf(std::string_view name) { return Find(name).GetComponent<engine::Text>()->text; }
    bool Shown(std::string_view name) { return Find(name).activeInHierarchy(); }
    static int Key(std::string_view key, int fallback = 0) { return engine::Prefs::GetInt(key, fallback); }
};

}  // namespace game_testing
