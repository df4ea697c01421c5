#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"

namespace engine {
class Animator;
}
class HUDController;

// The builders of the HUD template's parts, each in a file of its own under scenes/hud/, called from the template.
// Each widget is named after the HUDController field that holds it.
namespace hud_parts {

// The "HUD" object under the HUD canvas: the controller's HUD and the widget registry.
HUDController& AddHudObject(engine::GameObject& canvas);
// The counters, gained texts, glows and the Urami bar of the wallet.
void AddWalletWidgets(HUDController& hud);
// The attack button's image, glow and click effect, the weapon-switch button, the durability bar and the
// cracked-screen overlay.
void AddWeaponWidgets(HUDController& hud);
// The level text, the dodge button with its click effect, the mana pop-up and blocks, and the touch stick.
void AddPlayerWidgets(HUDController& hud);
// "MobileControls" with every touch control (the earlier builders' included), the relocation copy, the pause and
// quests buttons, the paused overlay, the pause menu's panel, the quest texts, the debug panel and the tutorial
// pointers.
void AddControls(HUDController& hud);
// The pictures, counts, glows and click effects of the elixir and special-attack buttons, the elixir's
// countdown, the loaded bullet's picture and the gun's reload fill. After the controls: they sit on the buttons.
void AddItemWidgets(HUDController& hud);
// The pause menu on "PauseMenuPanel": its tabs and pages, the equipment overview, lists, info panels and the
// special-attack grid, the options, quests, stats, faith-tree and map pages, and the movable copies of the
// relocation layer. After the controls and the fight's widgets: the copies stand where the real buttons do.
void AddPauseMenu(HUDController& hud);
// The player's health and sub-health bars, the damage mask, the attack-power icon, the current-enemy bar and
// the Ki bar.
void AddBars(HUDController& hud);
// The hunter timer bar with its slider, icon, description and pop-up.
void AddHunterBar(HUDController& hud);
// The death panel with the death screen and the penalty panel; it comes last, over everything else.
void AddDeathPanel(HUDController& hud);
// The lock-on switch, the hold images of the sprint and attack buttons, the special-attack button with its glow,
// click effect and availability mark, the mana bar's glow and cost pop-up, and the divine elixir's screen effects.
// After the controls and bars: the hold images and the special attack's widgets sit on their buttons.
void AddCombatWidgets(HUDController& hud);
// What the first level's tutorial course adds to the pointers of the controls: the finisher panel's close button.
void AddTutorialCourseWidgets(HUDController& hud);

// An animator playing one-shot UI states from an idle: each named state plays once and goes back. UI effects
// run in unscaled time, so that they also play while the game stands still.
engine::Animator* AddOneShotAnimator(engine::GameObject& object, std::string name,
                                     std::initializer_list<const char*> states);
// An animator over the named states (each looping or not, in unscaled time): the first state plays at the start,
// and every state that does not loop goes back to it when it ends. The triggers are parameters only.
engine::Animator* AddAnimator(engine::GameObject& object, std::string name,
                              std::initializer_list<std::pair<const char*, bool>> states,
                              std::initializer_list<const char*> triggers);
// A glow object: an animator with "SprintOnClickGlowAnimation" and an audio source with its sound.
engine::GameObject& Glow(const std::string& name, engine::Transform& parent, engine::Vector2 position);

}  // namespace hud_parts
