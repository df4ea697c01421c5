// The player's character controller, as the template's pieces are set on the player.
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

// Walks the path one name at a time from the root and creates each child that is missing, so
// callers may ask for bones in any order. An empty path returns the root itself.
engine::Transform& Bone(engine::GameObject& root, std::string_view path) {
    engine::Transform* at = &root.transform();
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        engine::Transform* next = at->Find(name);
        if (!next) next = &engine::Engine::Current().CreateGameObject(name, at).transform();
        at = next;
        // "Hips/Spine" leaves "Spine" for the next round; a last name without a slash leaves
        // nothing and ends the loop.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return *at;
}

void AddControllerParts(engine::GameObject& root) {
    // Creates the whole chain from Hips to Head; the calls below find those bones again. Positions
    // are relative to the parent bone.
    Bone(root, "Hips/Spine/Chest/Neck/Head").SetLocalPosition({0, 0.6f, 0});
    Bone(root, "Hips").SetLocalPosition({0, 1, 0});
    Bone(root, "Hips/Spine/Chest/RightHand").SetLocalPosition({0.4f, 0, 0.2f});
    Bone(root, "Hips/Spine/Chest/LeftHand").SetLocalPosition({-0.4f, 0, 0.2f});

    auto* animator = root.AddComponent<engine::Animator>();
    animator->humanoid = true;
    animator->SetController(PlayerAnimatorController());

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    // Half the height, so the capsule reaches from 0 to 1.8 and the root's origin lies at the
    // feet.
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;

    auto* motor = root.AddComponent<engine::Motor>();
    motor->maxStamina = 60;
    root.AddComponent<engine::MeleeManager>();
    root.AddComponent<engine::LockOn>();
    root.AddComponent<engine::MeleeInput>();
    root.AddComponent<engine::LadderAction>();
    root.AddComponent<engine::Footsteps>();

    // The highlight and the after-image trail are off until a perfect dodge lights them.
    root.AddComponent<engine::Outline>()->SetEnabled(false);
    // AddHub fetches this trail for the perfect dodge, so it must exist before the player core is
    // added.
    root.AddComponent<engine::TrailRenderer>()->SetEmitting(false);
}

}  // namespace player_parts
