// The player core: the hub, the stats, the look, the sword inventory and the wallet, with the templates and
// clips their fields name (stand-ins known by name: nothing is drawn or decoded).
#include <string>

#include "app/ChingsAndDivineChings.h"
#include "app/UramiAndShinju.h"
#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"
#include "player/CharacterAndCostumes.h"
#include "player/PlayerEvents.h"
#include "player/SetPlayerStates.h"
#include "player/SwordStorageSystem.h"
#include "scenes/CombatTemplates.h"
#include "scenes/ItemTemplates.h"
#include "scenes/Templates.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

using templates::Effect;

// Puts the hub on the player and fills in the templates and clips that it names. They are only
// assigned here; no effect is spawned and no sound is played.
void AddHub(engine::GameObject& root) {
    auto* hub = root.AddComponent<PlayerEvents>();
    // Fetches the trail that AddControllerParts put on the root. If the core were added first, the
    // lookup would find no trail and the hub would keep that result.
    hub->PerfectDodgeTrailEffect = root.GetComponent<engine::TrailRenderer>();
    hub->HitSparkVFX = Effect("HitSparkVFX", 1);
    hub->PoisonGasVFX = Effect("PoisonGasVFX", 3);
    hub->FireBindingVFX = Effect("FireBindingVFX", 5);
    hub->DamageTakenCameraShake = Effect("DamageTakenCameraShake", 0.5);
    hub->AudioSourcePrefab = templates::AudioSourcePrefab();
    hub->HunterBarIntroductionPanel = templates::IntroductionPanel(
        "HunterBarIntroductionPanel", "Hunters sense the Urami you carry. When the hunter bar runs out, one comes for you.");
    hub->PerfectDodgeSFX = engine::MakeAudioClip("PerfectDodgeSFX", 0.6);
    hub->WeaponSwitchSFX = engine::MakeAudioClip("WeaponSwitchSFX", 0.4);
    // This field takes an audio clip, like its neighbours, and not an effect template.
    hub->ItemsSwitchVFX = engine::MakeAudioClip("ItemsSwitchVFX", 0.3);
    hub->ErrorSFX = engine::MakeAudioClip("ErrorSFX", 0.3);
    hub->ManaIncreaseSFX = engine::MakeAudioClip("ManaIncreaseSFX", 0.4);
    hub->DetectSound = engine::MakeAudioClip("DetectSound", 0.8);
    hub->OnEquipSound = engine::MakeAudioClip("OnEquipSound", 0.5);
    hub->OnUnequipSound = engine::MakeAudioClip("OnUnequipSound", 0.5);
}

// One material per costume of a body, named after both.
std::vector<engine::MaterialRef> CostumeMaterials(std::string_view body) {
    // The materials follow the order of AllCostumes, so a costume's value is also its index in the
    // list. Reordering that enum reorders all three bodies' lists with it.
    std::vector<engine::MaterialRef> materials;
    for (int costume = 0; costume < CharacterAndCostumes::kCostumeCount; ++costume)
        materials.push_back(std::make_shared<engine::Material>(
            engine::Str(body, CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(costume)))));
    return materials;
}

// Gives the look its body renderer, one mesh per character and one material list per body.
// AddAnimationEvents later copies the body renderer from here, so it has to be set by then.
void AddLook(engine::GameObject& root) {
    engine::Engine& e = engine::Engine::Current();
    auto* look = root.AddComponent<CharacterAndCostumes>();
    auto& body = e.CreateGameObject("BodyRenderer", &root.transform());
    look->BodyRenderer = body.AddComponent<engine::SkinnedMeshRenderer>();
    // The meshes are added in enum order, so the index in AllCharacterMeshes equals the
    // character's value.
    for (int character = 0; character < CharacterAndCostumes::kCharacterCount; ++character)
        look->AllCharacterMeshes.push_back(
            engine::MakeMesh(std::string(CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character)))));
    look->AllOutsiderCostumesMaterial = CostumeMaterials("Outsider");
    look->AllEliteHunterCostumesMaterial = CostumeMaterials("EliteHunter");
    look->AllWildHunterCostumesMaterial = CostumeMaterials("WildHunter");
    // The number in an accessory's name is the costume that shows it.
    for (int i = 1; i <= CharacterAndCostumes::kAccessoriesPerKind; ++i) {
        // Names count from 1 but the list counts from 0: "ClanHeadAccessory1" sits at index 0. The
        // three lists grow together, so one index refers to the same number in each. The
        // accessories hang from the root and not from a bone.
        look->AllClanHeadAccessories.push_back(&e.CreateGameObject(engine::Str("ClanHeadAccessory", i), &root.transform()));
        look->AllClanLeftArmAccessories.push_back(
            &e.CreateGameObject(engine::Str("ClanLeftArmAccessory", i), &root.transform()));
        look->AllClanRightArmAccessories.push_back(
            &e.CreateGameObject(engine::Str("ClanRightArmAccessory", i), &root.transform()));
    }
}

// Adds both purses, then gives the second its souls effect. The effect is a template: its objects
// come into being only when the builder is run.
void AddWallet(engine::GameObject& root) {
    root.AddComponent<ChingsAndDivineChings>();
    auto* urami = root.AddComponent<UramiAndShinju>();
    // The souls turn toward where they come from.
    urami->UramiVFX = {"UramiVFX", [](engine::GameObject& souls) {
                           souls.AddComponent<engine::ParticleSystem>();
                           souls.AddComponent<engine::LookAtConstraint>();
                           // Each burst of souls removes itself after three seconds, so whoever
                           // spawns it need not keep track of it.
                           engine::Destroy(&souls, 3);
                       }};
}

}  // namespace

// Run this after AddControllerParts, because the hub looks up the trail, and before
// AddCombatParts, which looks up the costume component that AddLook adds.
void AddPlayerCore(engine::GameObject& root) {
    AddHub(root);
    root.AddComponent<SetPlayerStates>();
    AddLook(root);
    root.AddComponent<SwordStorageSystem>();
    AddWallet(root);
}

}  // namespace player_parts
