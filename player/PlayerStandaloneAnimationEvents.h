#pragma once

#include <array>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class MeshEffectUpdater;
}

// The clips' receiver of the stand-alone showcase model of the player, which cycles through the three weapons and,
// every other round, a fire look.
class PlayerStandaloneAnimationEvents : public engine::Component {
    KIRUE_ENTRY_POINTS(PlayerStandaloneAnimationEvents, engine::Component)
public:
    static constexpr std::string_view kWeaponType = "WeaponType";

    // Sword, great sword, twin swords; the fire set the same.
    std::array<engine::Ref<engine::GameObject>, 3> AllWeapons;
    std::array<engine::Ref<engine::GameObject>, 3> AllFireWeapons;
    engine::Ref<engine::MeshEffectUpdater> CharacterFireEffects;
    engine::Template ImmortalEffects;
    engine::Template ImmortalEffectsReversal;
    std::vector<engine::Template> SwordSlashes, TwinSwordSlashes, GreatSwordSlashes;
    std::vector<engine::Template> FireSwordSlashes, FireTwinSwordSlashes, FireGreatSwordSlashes;

    bool isImmortal = false;
    // Rounds through the twin swords since the fire look last changed.
    int Count = 0;
    engine::Ref<engine::GameObject> temp;

    void EnableSwordSlash(int slash);
    void EnableTwinSwordSlash(int slash);
    void EnableGreatSwordSlash(int slash);
    void LookAtCurrentEnemy();
    // The clip's hand-over: the next weapon of the round.
    void EquipWeapon();
    void SwitchOffFireEffects();
    void DisableFireEffects();

    void Start() override;

private:
    void Slash(const std::vector<engine::Template>& plain, const std::vector<engine::Template>& fire, int slash);
    void ShowWeapon(int type);
    void AtChest(const engine::Template& effect);
};

KIRUE_ENTRIES(PlayerStandaloneAnimationEvents, KIRUE_ENTRY(PlayerStandaloneAnimationEvents, EnableSwordSlash),
              KIRUE_ENTRY(PlayerStandaloneAnimationEvents, EnableTwinSwordSlash),
              KIRUE_ENTRY(PlayerStandaloneAnimationEvents, EnableGreatSwordSlash),
              KIRUE_ENTRY(PlayerStandaloneAnimationEvents, LookAtCurrentEnemy),
              KIRUE_ENTRY(PlayerStandaloneAnimationEvents, EquipWeapon),
              KIRUE_ENTRY(PlayerStandaloneAnimationEvents, SwitchOffFireEffects),
              KIRUE_ENTRY(PlayerStandaloneAnimationEvents, DisableFireEffects))
