#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// A block with a picture and a name: the overview's sword special attacks, character and costume, the cells of
// the special-attack grid and the rows of the character and costume lists. It only holds its parts.
class PauseMenuAbilityItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Text> Name;
};
