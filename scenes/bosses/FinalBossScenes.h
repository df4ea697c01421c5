#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace engine {
struct AnimatorController;
}
class Minister;
class TaguchiSensei;
class Werewolf;

// The bosses at the story's end as the scenes hold them: the three ministers, the Werewolf, Surdoi Mi's second
// phase and the final boss, each on the body every boss has, with their animators and effects.
namespace boss_scenes {

std::shared_ptr<const engine::AnimatorController> MinisterAnimator(int minister);
std::shared_ptr<const engine::AnimatorController> WerewolfAnimator();
std::shared_ptr<const engine::AnimatorController> SurdoiMiLevel2Animator();
std::shared_ptr<const engine::AnimatorController> TaguchiSenseiAnimator();
// The camera moves of the second phase's ending and of the final boss's ending.
std::shared_ptr<const engine::AnimatorController> SurdoiMiCutsceneCamera();
std::shared_ptr<const engine::AnimatorController> TaguchiEndingCamera();

// A minister (1 to 3) on its scene object, named "Minister1" to "Minister3" by the caller (the names make the
// save's keys), guarding its place's gate trigger; it finds the player by distance.
Minister& BuildMinister(engine::GameObject& root, int minister, engine::GameObject& closeGateTrigger);
// The chained beast, found by the player's coming near.
Werewolf& BuildWerewolf(engine::GameObject& root);
// The final boss on its scene object "Taguchi Sensei", with its dialogue panel, its healing effect and its
// weapon; the level gives it the arena's centre and the ending's set, fade and end panel.
TaguchiSensei& BuildTaguchiSensei(engine::GameObject& root);

}  // namespace boss_scenes

namespace templates {

// Surdoi Mi's second phase, which the arena of "MinistryTown" creates once every hunter is defeated.
engine::Template SurdoiMiLevel2();

}  // namespace templates
