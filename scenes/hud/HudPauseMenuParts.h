#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "scenes/UiBuild.h"

class PauseMenu;

// The pause menu's builders, split by page; each page's objects are named after the fields that hold them.
namespace hud_parts::pause_menu {

// The equipment tab's page: the overview of fourteen blocks, the seven lists with their rows and info panels,
// the special-attack grid with its level bar, and every picture set they look up.
void AddEquipmentPage(PauseMenu& menu, engine::GameObject& page);

// ---- small makers shared by the pages -----------------------------------------------------------------------
engine::Image* AddPicture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size);
engine::Text* AddLabel(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, std::string text = {}, int fontSize = 28);
// A page area below the menu bar, inactive until shown.
engine::GameObject& AddPageArea(const std::string& name, engine::Transform& parent);
using ui_build::Sprites;

}  // namespace hud_parts::pause_menu
