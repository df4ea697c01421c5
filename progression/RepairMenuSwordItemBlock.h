#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// A row of the smithy's repair list: a sword card with its repair price. It only holds its parts; the smithy
// fills them from the sword display table and leaves the level picture as the template drew it.
class RepairMenuSwordItemBlock : public engine::Component {
public:
    engine::Ref<engine::Image> LevelImage;
    engine::Ref<engine::Image> SwordImage;
    engine::Ref<engine::Image> ClanImage;
    // Its object is hidden for swords without a clan.
    engine::Ref<engine::Image> ClanBackgroundImage;
    // The level label as plain text.
    engine::Ref<engine::Text> LevelText;
    // Optional: a row without it shows no equipped marker.
    engine::Ref<engine::Text> EquippedText;
    // The repair price in Chings.
    engine::Ref<engine::Text> ChingsText;
};
