#pragma once

#include <string>

#include "bosses/BaseBossAI.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "player/CombatFixture.h"

namespace boss_testing {

using engine::Vector3;

// The first level after the tutorial with the player, and bosses placed by the test.
class BossFight : public combat_testing::Fight {
protected:
    // A bare boss of the base: health 1000, preferences of a boss at level 0 started first, a receiver of 13
    // entries, a humanoid animator with the base's states, a weapon hit box, a capsule and a body.
    static engine::Template BareBoss(std::string name) {
        return {name, [](engine::GameObject& root) {
                    root.SetTag("Enemy");
                    root.SetLayer(engine::Layers::Enemy);
                    auto* preferences = root.AddComponent<EnemyPreferences>();
                    preferences->isBoss = true;
                    preferences->Level = 0;
                    auto* animator = root.AddComponent<engine::Animator>();
                    animator->humanoid = true;
                    auto controller = std::make_shared<engine::AnimatorController>();
                    engine::AnimatorLayer layer;
                    layer.name = "Base Layer";
                    for (const char* state : {"Idle", "Big_From_Right", "Big_From_Left", "Big_From_Front",
                                              "Big Hit Reaction", "Knockdown Reaction 1", "Staggered", "Stunned",
                                              "Smoked"}) {
                        engine::AnimatorState s;
                        s.name = state;
                        s.loop = std::string(state) == "Idle";
                        layer.states.push_back(s);
                    }
                    controller->layers.push_back(layer);
                    for (const char* b : {"Dead", "isStaggered"})
                        controller->parameters.push_back({b, engine::AnimatorParameterType::Bool});
                    animator->SetController(controller);
                    root.AddComponent<engine::Health>()->SetMaxHealth(1000);
                    root.AddComponent<engine::AnimationEventReceiver>()->SetEntryCount(13);
                    root.AddComponent<engine::Rigidbody>()->isKinematic = true;
                    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
                    capsule->center = {0, 0.9f, 0};
                    capsule->radius = 0.3f;
                    capsule->height = 1.8f;
                    auto& weapon = engine::Engine::Current().CreateGameObject("Weapon", &root.transform());
                    weapon.AddComponent<engine::BoxCollider>()->isTrigger = true;
                    weapon.AddComponent<engine::HitBox>()->tags = {"Player", "CompanionAI"};
                    auto* boss = root.AddComponent<BaseBossAI>();
                    boss->OpponentTag = "Player";
                    boss->WeaponDamageCollider = &weapon;
                }};
    }

    BaseBossAI& Boss(const std::string& name, Vector3 position) {
        engine::GameObject* boss =
            engine->Instantiate(BareBoss(name), position, engine::Quaternion::Euler(0, 180, 0));
        return *boss->GetComponent<BaseBossAI>();
    }
};

}  // namespace boss_testing
