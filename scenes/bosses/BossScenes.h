#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
struct AnimatorController;
}
class BaseBossAI;
class SurdoiMi;

// The bosses as the scenes hold them: the hunters' templates and the parts every boss shares.
namespace boss_scenes {

// The animator controllers of the bosses: the states, parameters, clip events and receiver events the boss code
// names, with the clips' timings.
std::shared_ptr<const engine::AnimatorController> KotaroOyajiAnimator();
std::shared_ptr<const engine::AnimatorController> KuroHadanAnimator();
std::shared_ptr<const engine::AnimatorController> SakamotoRoninAnimator();
std::shared_ptr<const engine::AnimatorController> YasukeMasashigeAnimator();
std::shared_ptr<const engine::AnimatorController> YasunaTadayukiAnimator();
std::shared_ptr<const engine::AnimatorController> SurdoiMiAnimator();

// What the body builder made, for the boss component to take.
struct BossBody {
    engine::GameObject* weapon = nullptr;  // the weapon's hit box object, under the right hand
    engine::GameObject* healthBar = nullptr;
    engine::GameObject* uninterruptedImage = nullptr;
    engine::GameObject* finisherImage = nullptr;
    engine::GameObject* staggeredBar = nullptr;
    engine::GameObject* stun = nullptr;
};
struct BodyLayout {
    std::shared_ptr<const engine::AnimatorController> animator;
    int receiverEntries = 13;
    bool agent = true;
    // The boss bar's stagger bar, finisher prompt and stun: the boss base's; the first hunter has none.
    bool staggerParts = true;
};
// The root of a boss: tag "Enemy" and its layer, the preferences of a boss at level 0 (started before the boss),
// the humanoid bones, the animator, health 1000, the event receiver, an agent, a body with its capsule, the
// weapon's hit box and trail, and the child canvas "BossHud" with the bar's parts named after their fields.
BossBody BuildBossBody(engine::GameObject& root, const BodyLayout& layout);
// Fills the boss base's shared fields from the body and the shared templates.
void TakeBody(BaseBossAI& boss, const BossBody& body);
void TakeBody(SurdoiMi& boss, const BossBody& body);

// A child object (a scene reference of the boss) under `parent`.
engine::GameObject& Part(engine::GameObject& parent, std::string name, engine::Vector3 at = {});
engine::GameObject& Part(engine::Transform& parent, std::string name, engine::Vector3 at = {});
// A bone of the humanoid rig by name ("RightHand").
engine::Transform& Bone(engine::GameObject& root, const std::string& name);
// A second hit box beside the weapon (a left blade, a foot), with its trail when asked.
engine::GameObject& ExtraHitBox(engine::Transform& parent, std::string name, bool trail);

}  // namespace boss_scenes

namespace templates {

// The hunters, named as the arena's order holds them (positions 1 to 6).
engine::Template KotaroOyaji();
engine::Template KuroHadan();
engine::Template SakamotoRonin();
engine::Template SurdoiMiLv1();
engine::Template YasukeMasashige();
engine::Template YasunaTadayuki();
std::vector<engine::Template> Hunters();

// The canvas a boss's death shows, below the rate-us panels.
engine::Template BossDeadCanvas();
// The message of a live arena the player walks into.
engine::Template HuntedMessageCanvas();

}  // namespace templates
