#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

// The quest log, tab 5 of the pause menu: the main quest, and the Writer's and Gundan Gidh's quests once
// begun (a tick once finished), with the selected quest's title and description. The main quest's description
// is the story so far: every step's description up to the current one, then the current objective. The page
// only reads the quest keys their owners store.
class PauseMenuQuestsPanelScript : public engine::Component {
    KIRUE_ENTRY_POINTS(PauseMenuQuestsPanelScript, engine::Component)
public:
    static constexpr std::string_view kMainQuestIndex = "MainQuestIndex";
    static constexpr std::string_view kSeparator = "\r\n\r\n";
    // The description's place when the main quest is shown: the top of the long text.
    static constexpr float kMainQuestDescriptionY = -500;
    static constexpr double kLayoutSeconds = 1;

    // 0 the main quest, 1 the Writer's, 2 Gundan Gidh's; the same indexes in the three lists.
    std::vector<engine::Ref<engine::Button>> QuestButtons;
    std::vector<engine::Ref<engine::GameObject>> QuestCheckboxTicks;
    std::vector<engine::Ref<engine::GameObject>> QuestButtonSelectedImages;
    engine::Ref<engine::Text> QuesttTitle;
    // Its parent carries a vertical layout group.
    engine::Ref<engine::Text> QuestDescription;

    void OnQuestButtonClick(int quest);
    std::string GetMainQuestDescription() const;
    void DisableVerticalLayoutComponent();

    void OnEnable() override;

private:
    bool m_clicksAttached = false;
};

KIRUE_ENTRIES(PauseMenuQuestsPanelScript, KIRUE_ENTRY(PauseMenuQuestsPanelScript, OnQuestButtonClick),
              KIRUE_ENTRY(PauseMenuQuestsPanelScript, DisableVerticalLayoutComponent))
