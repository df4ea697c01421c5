#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

// The map, tab 2 of the pause menu: the current level's map picture, and in "MangleWoods" the marker of the
// Gundan Gidh quest's target while that quest is open.
class PauseMenMapPanelScript : public engine::Component {
public:
    static constexpr std::string_view kMangleWoods = "MangleWoods";

    engine::Ref<engine::Image> MapImageComponent;
    // Each named exactly like its level scene.
    std::vector<engine::SpriteRef> mapSprites;
    engine::Ref<engine::GameObject> MangleWoodsSilentBlade;

    void OnEnable() override;

private:
    bool m_mapChosen = false;
};
