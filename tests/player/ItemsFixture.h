#pragma once

#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "menus/PauseMenu.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CombatFixture.h"
#include "player/Elixirs.h"
#include "player/HUDController.h"

namespace items_testing {

using Elixir = Elixirs::AllElixir;
using Bullet = Bullets::AllBullets;
using Item = Abilities::AllSpecialAttacks;
using engine::Prefs;
using engine::Vector3;

// The first level after the tutorial with the player's items and the HUD's item buttons. `Enter` puts the
// player away from the level's loot, at `kHere` facing +z; dummies are placed relative to it.
class Items : public combat_testing::Fight {
protected:
    static inline const Vector3 kHere{40, 0, 40};

    Elixirs* elixirs = nullptr;
    Bullets* bullets = nullptr;
    Abilities* abilities = nullptr;
    HUDController* hud = nullptr;

    static void Store(std::string_view key, int value) { Prefs::SetInt(key, value); }
    static int Carried(std::string_view kind) { return Prefs::GetInt(engine::Str(kind, "Quantity")); }
    static int Stored(std::string_view kind) { return Prefs::GetInt(engine::Str(kind, "Storage")); }
    static void Carry(std::string_view kind, int quantity) { Prefs::SetInt(engine::Str(kind, "Quantity"), quantity); }
    static void Slots(Elixir a, Elixir b) {
        Prefs::SetInt("ElixirAIndex", int(a));
        Prefs::SetInt("ElixirBIndex", int(b));
    }
    static void Slots(Item a, Item b) {
        Prefs::SetInt("AbilityAIndex", int(a));
        Prefs::SetInt("AbilityBIndex", int(b));
    }

    void EnterWithItems() {
        Enter();
        elixirs = player->GetComponent<Elixirs>();
        bullets = player->GetComponent<Bullets>();
        abilities = player->GetComponent<Abilities>();
        hud = HUDController::instance.get();
        player->transform().SetPositionAndRotation(kHere, engine::Quaternion::Identity());
        Frames(1);
    }
    engine::GameObject& DummyAhead(float metres, float sideways = 0) {
        return Dummy(kHere + Vector3{sideways, 0, metres});
    }

    // A press of the elixir button, and the eating clip played to the frame of its event.
    void Drink() {
        Tap("Elixir");
        for (int frame = 0; frame < 120 && elixirs->lastAteElixir != Elixir::None; ++frame) Frames(1);
    }
    // Frames until the scaled clock reaches `seconds` (the divine mode doubles the game's speed).
    void RunUntilTime(double seconds) {
        for (int frame = 0; frame < 6000 && engine::Time::time() < seconds; ++frame) Frames(1);
    }
    // A tap on a button, as a person's.
    bool Click(std::string_view name) { return game_testing::GameTest::Tap(name); }
    // A let-go of the special-attack button.
    void Use() { Tap("Ability"); }

    std::string ElixirCount() const { return hud->ElixirQuantityText->text; }
    std::string ItemCount() const { return hud->SpecialAttackQuantityText->text; }
    bool CurrentState(std::string_view state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    bool Playing(std::string_view state) const {
        return CurrentState(state) || animator->GetNextAnimatorStateInfo(0).IsName(state);
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const engine::AudioPlay& play : engine->System<engine::AudioSystem>().plays()) n += play.clip == clip;
        return n;
    }
    bool PauseMenuOpen() const { return hud->PauseMenuPanel->activeSelf(); }
    // Whether the open pause menu shows the list of its field.
    bool ListShown(engine::Ref<engine::GameObject> PauseMenu::*list) const {
        const PauseMenu* menu = hud->PauseMenuPanel->GetComponent<PauseMenu>();
        return PauseMenuOpen() && menu && (menu->*list) && (menu->*list)->activeInHierarchy();
    }
    int Count(std::string_view name) {
        int n = 0;
        engine->ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested(); });
        return n;
    }
    engine::GameObject* Spawned(std::string_view name) {
        engine::GameObject* found = nullptr;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name && !o.IsDestroyRequested()) found = &o;
        });
        return found;
    }
};

}  // namespace items_testing
