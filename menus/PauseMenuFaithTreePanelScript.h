#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

// The faith tree, tab 1 of the pause menu: for each of six bosses the first phase of its branch, shown once the
// boss is defeated (the boss code stores its defeat under its object name followed by "One").
class PauseMenuFaithTreePanelScript : public engine::Component {
public:
    // Element 0 of each is the boss's first phase.
    std::vector<engine::Ref<engine::GameObject>> SurdoiMiPhases;
    std::vector<engine::Ref<engine::GameObject>> KotaroOyajiPhases;
    std::vector<engine::Ref<engine::GameObject>> KuroHadanPhases;
    std::vector<engine::Ref<engine::GameObject>> SakamotoRoninPhases;
    std::vector<engine::Ref<engine::GameObject>> YasukeMasashigePhases;
    std::vector<engine::Ref<engine::GameObject>> YasunaTadayukiPhases;

    void OnEnable() override;
};
