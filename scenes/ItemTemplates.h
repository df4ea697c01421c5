#pragma once

#include <string>

#include "platform/core/Engine.h"

// The templates of the carried items: what the player's throws create, named after the animation-event fields
// that hold them, and the panels the items show.
namespace templates {

// "FlyingBomb": a moving root; its child "FlyingBombBody" carries the bomb, an agent (off) and a trigger
// sphere; its child "FlyingBombExplosion" the blast's hit box ("FlyingBomb", aimed at "Enemy"), active as
// made and switched off by the bomb until it explodes.
engine::Template FlyingBomb();
// "FlyingBefriender": the same flight, its child "FlyingBefrienderBody" carrying the befriender.
engine::Template FlyingBefriender();
// "SmokeBomb" and "ParalyticExplosion": a trigger cloud of 5 m at the player's feet for 6 s and 3 s.
engine::Template SmokeBomb();
engine::Template ParalyticExplosion();
// "Shuriken": a small trigger with its hit box ("Shuriken", aimed at "Enemy"), two rotating trails and the
// expanding blade's loop sound.
engine::Template Shuriken();
// A panel named `name` over the HUD that holds the game still until its one button, `name` + "CloseButton",
// removes it.
engine::Template IntroductionPanel(const std::string& name, const std::string& text);

}  // namespace templates
