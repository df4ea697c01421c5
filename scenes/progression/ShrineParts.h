#pragma once

#include <string>

#include "platform/core/Engine.h"

class MainMenuScript;
class Shrine;

// The builders of the shrine's scene objects, shared by the levels and the main menu. Every object is named after
// the field that holds it, with a "Shrine" prefix where another component of the game uses the same field name.
namespace shrine_parts {

// The shrine's canvas "ShrineCanvas" under its object: the prompt (named `promptName`), and the menu "ShrineMenu"
// with its tabs, the rest, conversion, level-up and fast-travel pages, the tutorial hand and hints; and the rest's
// fade image on a canvas of its own above the HUD. Sets every field of the shrine and of its pages.
void AddShrineMenu(engine::GameObject& shrineObject, Shrine& shrine, const std::string& promptName);

// The shrine's look: its trigger around the spot beside it, the model with its glowing material, the prayer
// effect, the bell and the rest's sound.
void AddShrineBody(engine::GameObject& shrineObject, Shrine& shrine);

// "MainMenuShrine": the same menu on a canvas above the main menu's, opened by the menu's "ShrineButton", with its
// Ki bar "MainMenuKiBar", the menu's wallet and its stats panel.
void AddMainMenuShrine(MainMenuScript& menu);

}  // namespace shrine_parts
