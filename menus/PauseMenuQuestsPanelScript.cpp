/*
 * Fills the quest log from stored progress each time the page is shown, and always opens it on the
 * main quest. Showing the page resets the ticks, reveals the side quests that have begun and
 * attaches the button handlers once; from then on each tap and each opening run through the same
 * selection method. That method writes the texts, marks the chosen entry and re-enables the
 * layout. For the main quest it assembles the story from the stored step and later freezes the
 * layout, so that scrolling is left alone.
 */
#include "menus/PauseMenuQuestsPanelScript.h"

#include "app/StoredValues.h"
#include "platform/localization/Localization.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr std::string_view kOwner = "PauseMenuQuestsPanelScript";
constexpr int kMainQuest = 0;
constexpr int kWriterQuest = 1;
constexpr int kGundanGhidQuest = 2;
// The last step: the third minister is defeated.
constexpr int kLastStep = 10;
// The totals behind the slash in the objectives of steps 4 and 9. They are display text only;
// nothing here compares the stored counts with them.
constexpr int kHunters = 6;
constexpr int kMinisters = 3;

// The step number is part of the phrase key: step 2 asks for "Quests/Main Quest Index 2
// Description".
std::string Description(int step) {
    return engine::Localization::GetPhrase(engine::Str("Quests/Main Quest Index ", step, " Description"));
}

std::string Objective(int step) {
    return engine::Localization::GetPhrase(engine::Str("Quests/Main Quest Index ", step, " Objective"));
}

// Only the exact value 1 counts as set; a missing key reads as 0 and so as not set.
bool Stored(std::string_view key) { return stored_values::Int(kOwner, key, 0) == 1; }

// An index outside the list and an empty reference both give null, so callers need one test and
// the three lists may differ in length.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
}

// Climbs from the text to its parent, which carries the layout group, and gives null when the
// text, the parent or the group is absent.
engine::VerticalLayoutGroup* LayoutOf(const engine::Ref<engine::Text>& description) {
    engine::Text* text = description.get();
    engine::Transform* parent = text ? text->transform().parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr;
}

}  // namespace

// The ticks are cleared first, because the side quests below touch a tick only when the quest has
// begun.
void PauseMenuQuestsPanelScript::OnEnable() {
    for (const auto& tick : QuestCheckboxTicks)
        if (engine::GameObject* t = tick.get()) t->SetActive(false);
    const auto sideQuest = [this](int quest, std::string_view begun, std::string_view finished) {
        const bool shown = Stored(begun);
        if (engine::Button* button = At(QuestButtons, quest)) button->gameObject().SetActive(shown);
        if (shown)
            if (engine::GameObject* tick = At(QuestCheckboxTicks, quest)) tick->SetActive(Stored(finished));
    };
    sideQuest(kWriterQuest, "WriterQuestOneStartDialogueDone", "WriterQuestOneQuestFinished");
    sideQuest(kGundanGhidQuest, "GundanGhidQuestOneStartDialogueDone", "GundanGhidQuestOneQuestFinished");
    // Once: a handler attached at every showing would answer a tap once per showing.
    if (!m_clicksAttached) {
        // Each handler captures its own copy of the index, so every button keeps its number after
        // the loop. A button added to the list after the first showing gets no handler.
        m_clicksAttached = true;
        for (int quest = 0; quest < int(QuestButtons.size()); ++quest)
            if (engine::Button* button = At(QuestButtons, quest))
                button->onClick.Add(this, std::function<void()>([this, quest] { OnQuestButtonClick(quest); }));
    }
    OnQuestButtonClick(kMainQuest);
}

// Also called directly at each opening, not only by taps. An index that matches no quest leaves
// the texts as they are but clears every selection mark. The Writer's quest takes its description
// from step 2 of the main quest.
void PauseMenuQuestsPanelScript::OnQuestButtonClick(int quest) {
    engine::Text* title = QuesttTitle.get();
    engine::Text* description = QuestDescription.get();
    const auto write = [&](std::string titleText, std::string descriptionText) {
        if (title) title->text = std::move(titleText);
        if (description) description->text = std::move(descriptionText);
    };
    if (quest == kGundanGhidQuest)
        write(engine::Localization::GetPhrase("Quests/Gundan Gidh Quest 1 Title"),
              engine::Localization::GetPhrase("Quests/Gundan Gidh Quest 1 Description"));
    else if (quest == kWriterQuest)
        write(engine::Localization::GetPhrase("Quests/Writer Quest 1 Title"), Description(2));
    else if (quest == kMainQuest)
        write(engine::Localization::GetPhrase("Quests/Main Quest Title"), GetMainQuestDescription());

    for (int i = 0; i < int(QuestButtonSelectedImages.size()); ++i)
        if (engine::GameObject* selected = At(QuestButtonSelectedImages, i)) selected->SetActive(i == quest);
    // The selected quest's button is disabled, so tapping it again cannot restart the layout wait
    // or move the scrolled text. With quest 1 chosen, buttons 0 and 2 respond.
    for (int i = 0; i < int(QuestButtons.size()); ++i)
        if (engine::Button* button = At(QuestButtons, i)) button->interactable = i != quest;

    // An earlier main quest selection may have switched the group off, and new text would then not
    // be laid out.
    if (engine::VerticalLayoutGroup* layout = LayoutOf(QuestDescription)) layout->SetEnabled(true);
    if (quest != kMainQuest) return;
    // The long story is laid out once and then left where the player scrolls it; the page runs while the game
    // stands still, so the wait is in real time.
    InvokeRealtime(kLayoutSeconds, [this] { DisableVerticalLayoutComponent(); });
    if (description)
        if (auto* rect = description->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, kMainQuestDescriptionY});
}

// Runs after the wait, so it looks the group up again instead of relying on a pointer taken
// earlier.
void PauseMenuQuestsPanelScript::DisableVerticalLayoutComponent() {
    if (engine::VerticalLayoutGroup* layout = LayoutOf(QuestDescription)) layout->SetEnabled(false);
}

std::string PauseMenuQuestsPanelScript::GetMainQuestDescription() const {
    const int step = stored_values::Int(kOwner, kMainQuestIndex, 0);
    // A missing key or a step beyond the last one falls back to the opening: description 0, the
    // separator, objective 0.
    if (step < 1 || step > kLastStep) return engine::Str(Description(0), kSeparator, Objective(0));
    std::string text;
    // Step 10 has no description of its own: the story ends with step 9's.
    for (int k = 0; k <= std::min(step, 9); ++k) text += engine::Str(Description(k), kSeparator);
    // At step 4 with 2 hunters defeated the text holds descriptions 0 to 4, each followed by the
    // separator, then objective 4 and " 2/6". Stored counts are shown as they are, without a
    // limit.
    switch (step) {
        case 4:
            return engine::Str(text, Objective(4), " ", stored_values::Int(kOwner, "NumberOfHuntersDefeated", 0), "/",
                               kHunters);
        case 9:
            return engine::Str(text, Objective(9), " ", stored_values::Int(kOwner, "NumberOfMinistersDefeated", 0), "/",
                               kMinisters);
        // Steps 5 and 10 share an earlier step's objective, as the HUD's objective line does.
        case 5: return text + Objective(3);
        // At step 10 this gives descriptions 0 to 9 and then objective 8.
        case 10: return text + Objective(8);
        default: return text + Objective(step);
    }
}
