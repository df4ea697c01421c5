#pragma once

#include <string>
#include <string_view>

#include "menus/PauseMenu.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Graphic.h"
#include "player/LevelHudFixture.h"

namespace menu_testing {

// A level entered after the tutorial, with the HUD's pause menu at hand.
class PauseMenuTest : public hud_testing::LevelHudTest {
protected:
    PauseMenu* menu = nullptr;

    void Enter(std::string_view level = "CreekGarden") {
        LevelHudTest::Enter(level);
        // The first shrine stands just ahead of the start: its prompt, a world prompt above the HUD, would take
        // the menu's taps.
        if (engine::GameObject* shrine = engine->Find("Shrine1")) engine::Destroy(shrine);
        menu = hud->PauseMenuPanel->GetComponent<PauseMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void Open() { hud->PauseMenu(true); }
    void Close() { hud->PauseMenu(false); }
    // Opens one equipment list the way its block does, from the overview of an open menu, and lets a frame lay
    // out its rows.
    void OpenList(int list) {
        engine::Prefs::SetInt(PauseMenu::kPauseMenuCurrentSelectedMenu, 0);
        if (!hud->PauseMenuPanel->activeSelf()) Open();
        menu->OnEquipmentPanelOpen(false);
        menu->OnEquipmentItemsPanelOpen(list);
        Frames(1);
    }

    engine::Image& ImageOf(std::string_view name) { return *Find(name).GetComponent<engine::Image>(); }
    std::string SpriteOf(std::string_view name) {
        const auto& sprite = ImageOf(name).sprite;
        return sprite ? sprite->name : "<none>";
    }
    bool Enabled(std::string_view name) { return ImageOf(name).enabled(); }
    engine::Button& ButtonOf(std::string_view name) { return *Find(name).GetComponent<engine::Button>(); }
    void Click(std::string_view name) { ButtonOf(name).onClick.Raise(); }
    // The objects under a list's content, in order.
    std::vector<std::string> Children(std::string_view content) {
        std::vector<std::string> names;
        for (const auto& child : Find(content).children()) names.push_back(child->name());
        return names;
    }
    static int Plays(std::string_view clip) {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Get().plays()) n += play.clip == clip;
        return n;
    }
};

}  // namespace menu_testing
