// The weapon manager and the weapon models in the player's hands: every weapon name in the right hand, the
// second blade of each twin sword in the left. Each model carries its melee weapon, its hand-over to the melee
// manager and the blade the fire effect follows.
#include <string>

#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Sprite.h"
#include "player/SetWeaponOnMeleeManager.h"
#include "player/WeaponManager.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

using Name = WeaponManager::AllWeaponNames;

engine::GameObject& WeaponModel(const std::string& name, engine::Transform& hand, bool rightHand) {
    engine::Engine& e = engine::Engine::Current();
    auto& model = e.CreateGameObject(name, &hand);
    auto* weapon = model.AddComponent<engine::MeleeWeapon>();
    weapon->staminaCost = 0;
    weapon->strongAttackStaminaCost = 30;
    model.AddComponent<SetWeaponOnMeleeManager>()->rightHandler = rightHand;
    auto& components = e.CreateGameObject("Components", &model.transform());
    auto& blade = e.CreateGameObject("Blade", &components.transform());
    blade.transform().SetLocalPosition({0, 0, 0.6f});
    blade.AddComponent<engine::Renderer>();
    // The models hold still, so the hit box stands for the ground the swing sweeps: from the hand across the
    // front of the body to the blade's reach. The blade alone, held straight ahead beside the body, would pass by
    // every body standing at arm's length ahead.
    auto* box = blade.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {rightHand ? -0.2f : 0.2f, 0, 0};
    box->size = {0.7f, 0.3f, 1.2f};
    blade.AddComponent<engine::HitBox>()->tags = {"Enemy", ""};
    // The manager shows one model at a time.
    model.SetActive(false);
    return model;
}

engine::Template WeaponFireEffects() {
    return {"WeaponFireEffects", [](engine::GameObject& root) { root.AddComponent<engine::MeshEffectUpdater>(); }};
}

}  // namespace

void AddWeaponModels(engine::GameObject& root) {
    engine::Engine& e = engine::Engine::Current();
    auto& right = e.CreateGameObject("RightHandWeaponObject", &Bone(root, "Hips/Spine/Chest/RightHand"));
    auto& left = e.CreateGameObject("LeftHandWeaponObject", &Bone(root, "Hips/Spine/Chest/LeftHand"));
    for (int i = 1; i < WeaponManager::kWeaponNameCount; ++i) {
        const std::string name(WeaponManager::NameOf(Name(i)));
        WeaponModel(name, right.transform(), true);
        if (WeaponManager::GetWeaponType(Name(i)) != WeaponManager::WeaponType::TwinSwords) continue;
        // The left blade hits as its right-hand model; the manager sets only the right-hand damage values.
        auto& blade = WeaponModel(name + "Left", left.transform(), false);
        blade.GetComponent<engine::MeleeWeapon>()->damage.damageValue = float(WeaponManager::kAttackPowerTable[std::size_t(i)]);
    }

    auto* manager = root.AddComponent<WeaponManager>();
    manager->RightHandWeaponObject = &right;
    manager->LeftHandWeaponObject = &left;
    manager->WeaponFireVFX = WeaponFireEffects();
    for (const char* sprite : {"None", "Sword", "GreatSword", "TwinSwords"})
        manager->GameplayUIAttackSprites.push_back(engine::MakeSprite(sprite));
}

}  // namespace player_parts
