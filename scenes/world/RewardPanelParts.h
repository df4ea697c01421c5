#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "world/LootItems.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The builders of the main menu's reward panels, one file each under scenes/world/. `menu` is the menu's
// canvas (entries that sit among the menu's buttons), `panels` the canvas above it.
namespace reward_panels {

void AddRewardCrates(engine::GameObject& rewards, engine::Transform& menu, engine::Transform& panels);
void AddAttendance(engine::GameObject& rewards, engine::Transform& menu, engine::Transform& panels);
void AddFreeRewards(engine::GameObject& rewards, engine::Transform& menu, engine::Transform& panels);
void AddDailyReward(engine::GameObject& rewards, engine::Transform& menu);

// Shared pieces.
inline const engine::Color kPanelColour(0.1f, 0.1f, 0.12f, 0.97f);
inline const engine::Color kDimColour(0, 0, 0, 0.6f);

engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                    engine::Vector2 size, std::string text = "", int fontSize = 32);
// A picture that lets taps through to the button it sits on.
engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, engine::Color colour = engine::Color::White());
// A full-screen button under a panel: a tap beside the panel lands on it.
engine::Button* Background(const std::string& name, engine::Transform& parent);
// A button whose label is named, so that a script can read it.
engine::Button* NamedButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                            engine::Vector2 size, std::string label, const std::string& labelName);
// The item pictures of these kinds, each named after its kind's value name.
std::vector<engine::SpriteRef> ItemSprites(std::span<const loot::LootItems> kinds);

}  // namespace reward_panels
