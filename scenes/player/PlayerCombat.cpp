// The player's fight: the weapon sockets with a put-away copy of every weapon, the lock-on, the back stab, the
// handlers of the clips with the effects they spawn, the special attacks with their button sprites, the sprint's
// look and camera shake, and the melee manager's camera shakes. Effects are stand-ins known by name.
#include <string>
#include <vector>

#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Sprite.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/AutoSprint.h"
#include "player/CharacterAndCostumes.h"
#include "player/PlayerBackStabFinisher.h"
#include "player/SprintingCameraShake.h"
#include "player/SwordSpecialAttacks.h"
#include "player/WeaponManager.h"
#include "player/WeaponSocketSystem.h"
#include "scenes/CombatTemplates.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

using Name = WeaponManager::AllWeaponNames;
using templates::Effect;

// Makes a new object under the parent on each call and does not look for one of the same name
// first, unlike Bone. Calling it twice with one name therefore asks the engine for two children.
engine::GameObject& Child(engine::Transform& parent, std::string name) {
    return engine::Engine::Current().CreateGameObject(std::move(name), &parent);
}

// Every sword in a sheath at the hip; every great sword and twin swords on the back. Hidden until carried.
void AddSockets(engine::GameObject& root, WeaponSocketSystem& sockets) {
    // Bone finds the path or creates what is missing of it, so both sockets hang from the same
    // skeleton that AddControllerParts positions and follow its bones.
    auto& hip = Child(Bone(root, "Hips"), "SheathWeaponSocketObject");
    auto& back = Child(Bone(root, "Hips/Spine/Chest"), "BackWeaponSocketObject");
    back.transform().SetLocalPosition({0, 0.1f, -0.2f});
    // Counting starts at 1, so the weapon name with value 0 gets no put-away copy. The objects are
    // named from NameOf plus "Sheath", "Sheathed" or "Back", so a renamed weapon renames its
    // copies too.
    for (int i = 1; i < WeaponManager::kWeaponNameCount; ++i) {
        const std::string name(WeaponManager::NameOf(Name(i)));
        if (WeaponManager::GetWeaponType(Name(i)) == WeaponManager::WeaponType::Sword) {
            auto& sheath = Child(hip.transform(), name + "Sheath");
            sheath.transform().SetLocalPosition({-0.2f, 0, 0.05f});
            sheath.AddComponent<engine::Renderer>();
            // The blade is a child of its sheath, so it moves along with it, yet it has an active
            // flag of its own. Both start switched off, and the sheath can be switched on without
            // its blade.
            auto& sword = Child(sheath.transform(), name + "Sheathed");
            sword.AddComponent<engine::Renderer>();
            sword.SetActive(false);
            sheath.SetActive(false);
        } else {
            // Whatever is not of type Sword lands here: one object straight under the back socket,
            // with no sheath around it and a single active flag.
            auto& copy = Child(back.transform(), name + "Back");
            copy.AddComponent<engine::Renderer>();
            copy.SetActive(false);
        }
    }
    sockets.SheathWeaponSocketObject = &hip;
    sockets.BackWeaponSocketObject = &back;
}

// Builds three templates that differ only in name: "SwordSlash" gives "SwordSlash1", "SwordSlash2"
// and "SwordSlash3", at indexes 0 to 2. The builder captures nothing, so it stays valid after this
// function returns.
std::vector<engine::Template> Slashes(const std::string& name) {
    std::vector<engine::Template> slashes;
    for (int n = 1; n <= 3; ++n) {
        slashes.push_back({engine::Str(name, n), [](engine::GameObject& slash) {
                               slash.AddComponent<engine::ParticleSystem>();
                               // The damage area is a child of the slash, so it is placed relative
                               // to the slash and goes away with it.
                               auto& blade = engine::Engine::Current().CreateGameObject("Damage", &slash.transform());
                               blade.transform().SetLocalPosition({0, 1, 1});
                               auto* area = blade.AddComponent<engine::BoxCollider>();
                               // With the blade at height 1 and 1 forward, a box of this size
                               // covers heights 0.75 to 1.25 and depths 0.25 to 1.75 in the
                               // slash's own space, and 1 to either side.
                               area->size = {2, 0.5f, 1.5f};
                               // A trigger reports overlaps without pushing bodies apart, so a
                               // swing passes through what it hits.
                               area->isTrigger = true;
                               blade.AddComponent<engine::HitBox>()->tags = {"Enemy", ""};
                               // Removes the whole slash, damage area included, half a second
                               // after it is built. Without this, each swing would leave a live
                               // hit box behind.
                               engine::Destroy(&slash, 0.5);
                           }});
    }
    return slashes;
}

// Adds the component that AddItemParts later looks up to set the item templates, so this has to
// run before it.
void AddAnimationEvents(engine::GameObject& root) {
    auto* events = root.AddComponent<AnimationEvents>();
    events->SwordSlashes = Slashes("SwordSlash");
    events->TwinSwordSlashes = Slashes("TwinSwordSlash");
    events->GreatSwordSlashes = Slashes("GreatSwordSlash");
    events->FireSwordSlashes = Slashes("FireSwordSlash");
    events->FireTwinSwordSlashes = Slashes("FireTwinSwordSlash");
    events->FireGreatSwordSlashes = Slashes("FireGreatSwordSlash");
    // The order is part of the data: left at index 0, right at 1, the undirected splash at 2.
    events->BloodSplashes = {Effect("BloodSplashLeft", 1), Effect("BloodSplashRight", 1), Effect("BloodSplash", 1)};
    events->KickDamageEffects = Effect("KickDamageEffects", 1);

    events->KatanaDragonWrath = Effect("KatanaDragonWrath", 2);
    events->GreatKatanaDragonBreath = Effect("GreatKatanaDragonBreath", 2);
    events->DualKatanaDragonClaws = Effect("DualKatanaDragonClaws", 2);
    events->KatanaThrustEffects = Effect("KatanaThrustEffects", 1);
    events->GreatKatanaThrustEffects = Effect("GreatKatanaThrustEffects", 1);
    events->DualKatanaThrustEffects = Effect("DualKatanaThrustEffects", 1);
    events->KatanaDimensionSlash = Effect("KatanaDimensionSlash", 2);
    events->GreatKatanaFierySlices = Effect("GreatKatanaFierySlices", 2);
    events->DualKatanaPiercingDragon = Effect("DualKatanaPiercingDragon", 2);

    events->CommonBulletPrefab = templates::CommonBulletPrefab();
    events->SilverBulletPrefab = templates::SilverBulletPrefab();
    events->BeastBulletPrefab = templates::BeastBulletPrefab();

    events->DivineElixir = Effect("DivineElixir", 3);
    events->DivineElixirEnergy = Effect("DivineElixirEnergy", 2);
    events->DivineElixirEnergyReverse = Effect("DivineElixirEnergyReverse", 2);
    events->DivineElixirEarthHitEffects = Effect("DivineElixirEarthHitEffects", 2);
    events->DivineElixirCamShake = Effect("DivineElixirCamShake", 1);
    // Unlike the slashes, this builder schedules no removal, so the fire lasts until something
    // else takes it away.
    events->FireVFXForPlayer = {"FireVFXForPlayer", [](engine::GameObject& fire) {
                                    fire.AddComponent<engine::ParticleSystem>();
                                    fire.AddComponent<engine::MeshEffectUpdater>();
                                }};
    // The body renderer is made by AddLook, so the player core must be added before the combat
    // parts. Without the look component, PlayersBody keeps its initial value.
    if (auto* look = root.GetComponent<CharacterAndCostumes>()) events->PlayersBody = look->BodyRenderer;

    events->DodgeDustEffects = Effect("DodgeDustEffects", 1);
    events->EarthFallDustEffects = Effect("EarthFallDustEffects", 1);
    events->KickEffects = Effect("KickEffects", 1);
    events->SwordFinisherCameraShake = Effect("SwordFinisherCameraShake", 0.5);
    events->GreatKatanaFinisherDustEffects = Effect("GreatKatanaFinisherDustEffects", 1);
    events->FinisherMoveSFX = engine::MakeAudioClip("FinisherMoveSFX", 1.2);
    // Builds a panel with nothing in it. AddItemParts replaces it with one that has a text when it
    // runs afterwards.
    events->DivineElixirNotWorkingPanel = {"DivineElixirNotWorkingPanel", [](engine::GameObject&) {}};
}

// One sprite for no choice and one per class and special attack, named as the button looks them up.
std::vector<engine::SpriteRef> AbilitySprites() {
    // The single "None" stands for choice 0 of all three weapon classes, which is why the loop
    // starts at 1. The list ends up with 1 + 3 * (kChoiceCount - 1) sprites; a kChoiceCount of 4
    // would give 10.
    std::vector<engine::SpriteRef> sprites{engine::MakeSprite("None")};
    for (int choice = 1; choice < SwordSpecialAttacks::kChoiceCount; ++choice) {
        // The same number is cast to each class's own enum, and that type decides which name comes
        // back. The three enums must therefore cover the same range of choices.
        sprites.push_back(engine::MakeSprite(
            engine::Str("Sword", SwordSpecialAttacks::NameOf(SwordSpecialAttacks::SwordSpecialAttack(choice)))));
        sprites.push_back(engine::MakeSprite(engine::Str(
            "GreatSword", SwordSpecialAttacks::NameOf(SwordSpecialAttacks::GreatSwordSpecialAttack(choice)))));
        sprites.push_back(engine::MakeSprite(engine::Str(
            "TwinSwords", SwordSpecialAttacks::NameOf(SwordSpecialAttacks::DualSwordSpecialAttack(choice)))));
    }
    return sprites;
}

}  // namespace

// Expects the controller parts and the player core on the root already: it looks up the melee
// manager, the footsteps and the look instead of adding them. A missing one is skipped without a
// message, and the rest is still set up.
void AddCombatParts(engine::GameObject& root) {
    if (auto* manager = root.GetComponent<engine::MeleeManager>()) {
        manager->giveHitCameraShake = Effect("GiveHitCameraShake", 0.3);
        manager->perfectDodgeHitCameraShake = Effect("PerfectDodgeHitCameraShake", 0.5);
    }
    root.AddComponent<AutoLockOn>();
    root.AddComponent<PlayerBackStabFinisher>();
    AddAnimationEvents(root);
    AddSockets(root, *root.AddComponent<WeaponSocketSystem>());
    root.AddComponent<SwordSpecialAttacks>()->GameplayUIAbilitiesSprites = AbilitySprites();
    root.AddComponent<AutoSprint>()->SprintingEffects = Effect("SprintingEffects", 1);
    // Every footstep of a sprint counts toward the camera shake.
    auto* shake = root.AddComponent<SprintingCameraShake>();
    // The shake is added either way, but without footsteps on the root nothing here ever calls
    // PlayShake.
    if (auto* footsteps = root.GetComponent<engine::Footsteps>())
        footsteps->onFootstep.Add(shake, &SprintingCameraShake::PlayShake);
}

}  // namespace player_parts
