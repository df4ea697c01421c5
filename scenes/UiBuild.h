#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

// Small builders for the scenes' UI objects; positions are offsets from the parent's centre, in canvas pixels.
namespace ui_build {

// Sorting orders: fades cover the HUD and the toasts, the first-run panel covers the fades, the loading screen
// covers them all so that its tap target is on top.
inline constexpr int kHudOrder = 10;
// Over the HUD: a level's opening story, then the developer aids, which stay usable during the story.
inline constexpr int kStoryOrder = 12;
inline constexpr int kDeveloperAidsOrder = 14;
// World prompts and loot panels sit above the HUD, below the toasts.
inline constexpr int kWorldPromptOrder = 15;
inline constexpr int kNotificationOrder = 20;
inline constexpr int kFadeOrder = 30;
inline constexpr int kPrivacyPanelOrder = 40;
inline constexpr int kMainMenuOrder = 0;
inline constexpr int kLoadingScreenOrder = 100;

engine::GameObject& CanvasObject(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
engine::GameObject& RectObject(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size);
engine::GameObject& FullScreenObject(const std::string& name, engine::Transform& parent);

engine::Image* AddImage(engine::GameObject& object, engine::Color color, bool raycastTarget = true);
// Texts on these screens are labels: they let taps through to what lies under them.
engine::Text* AddText(engine::GameObject& object, std::string text, int fontSize = 32);

// An image with a button, and its label as a child text.
engine::Button* AddButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size, std::string label);

// A menu's tab: its button, and the highlight it shows while its page is open (none for an exit).
struct MenuTab {
    const char* name;
    const char* label;
    engine::Ref<engine::Button>& button;
    engine::Ref<engine::GameObject>* highlight;
};

// The tabs in a column from `first` downwards, `step` apart; a highlight ("<name>SelectedImage") covers its
// button and takes no taps.
void AddMenuTabs(engine::Transform& menu, std::span<const MenuTab> tabs, engine::Vector2 first, engine::Vector2 size,
                 float step, engine::Color highlight);

// One picture per name, each a stand-in that carries its name.
std::vector<engine::SpriteRef> Sprites(const std::vector<std::string>& names);
std::vector<engine::SpriteRef> Sprites(std::initializer_list<std::string> names);

}  // namespace ui_build
