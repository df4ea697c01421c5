#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// A sword card: a row of the pause menu's sword lists, a card of its equipment overview and of the smithy's
// lists. It only holds its parts; the pause menu and the smithy fill them from the sword display table.
class PauseMenuSwordItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> LevelImage;
    engine::Ref<engine::Image> SwordImage;
    engine::Ref<engine::Image> ClanImage;
    // Its object is hidden for swords without a clan.
    engine::Ref<engine::Image> ClanBackgroundImage;
    // The row's highlight while it is the selected one of its list.
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Text> LevelText;
    // Optional: a card without it shows no equipped marker.
    engine::Ref<engine::Text> EquippedText;
};
