#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class Animator;
}

// The keyboard animation preview's menu: one button per clip, in three columns, each playing its clip on the
// preview character.
class WeaponMasterUI : public engine::Component {
public:
    static constexpr float kColumnStep = 160;
    static constexpr float kRowStep = -30;

    engine::Ref<engine::Animator> previewAnim;
    // The template button in the scene, hidden at the start; the engine copies scene objects through their
    // template, so the scene also gives the one it was made from.
    engine::Ref<engine::GameObject> buttonTemplate;
    engine::Template buttonTemplatePrefab;
    std::string replaceName;  // removed from the labels
    // The clips of each column, by the names of the animator states that play them.
    std::vector<std::string> line1_anims;
    std::vector<std::string> line2_anims;
    std::vector<std::string> line3_anims;

    void Start() override;

private:
    void AddButton(const std::string& clip, int column, int row);
};
