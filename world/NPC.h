#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "world/DialoguePanelFade.h"
#include "world/InteractionPrompt.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

// A character who gives up to two quests in turn. Each quest has a start dialogue that hands it out and, once
// something elsewhere has marked it completed, a completion dialogue that finishes it and reveals a reward in
// the scene; between them he repeats a reminder, after them a closing line. The lines alternate between his
// and the hero's, row by row of two lists. All progress is stored under his object name. The "Writer" drives
// the main quest and marks the end of the tutorial; "GundanGhid" updates the pause menu's map.
class NPC : public engine::Component {
    KIRUE_ENTRY_POINTS(NPC, engine::Component)
public:
    static constexpr std::string_view kWriter = "Writer";
    static constexpr std::string_view kGundanGhid = "GundanGhid";
    static constexpr std::string_view kMainQuestIndex = "MainQuestIndex";
    static constexpr std::string_view kTutorialEventDone = "TutorialEventDone";
    static constexpr std::string_view kMainQuestUpdated = "Quests/Main Quest Updated";
    static constexpr std::string_view kQuestAdded = "Quest Added";
    static constexpr std::string_view kQuestFinished = "Quest Finished";
    static constexpr std::string_view kMapUpdated = "Map Updated";
    static constexpr std::string_view kHeroPrefix = "<color=green>Kirue:</color> ";
    static constexpr const char* kDialoguesCamera = "DialoguesCamera";
    // The main quest's step at which the Writer's second quest opens.
    static constexpr int kQuestTwoStep = 5;

    // The stored progress of one NPC, under keys that begin with his object name.
    enum class Key {
        CurrentOnGoingQuest,
        QuestOneStartDialogueDone,
        QuestOneQuestCompleted,
        QuestOneQuestFinished,
        QuestTwoStartDialogueDone,
        QuestTwoQuestCompleted,
        QuestTwoQuestFinished,
    };
    std::string KeyOf(Key key) const;
    int Stored(Key key) const;

    // ---- scene values ------------------------------------------------------------------------------------
    float MaxAngleForInteraction = 90;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> DialoguePanel;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<engine::Button> NextDialogueButton;
    engine::Ref<engine::Button> SkipDialogueButton;
    engine::Ref<engine::Text> DialogueText;
    engine::Ref<engine::GameObject> QuestOneRewardItem;
    std::vector<std::string> NPCDialogues, KuroWashiDialogues;
    std::string NPCQuestOneDialogueDoneDialogue;
    std::vector<std::string> NPCQuestCompleteDialogues, KuroWashiQuestCompleteDialogues;
    std::string NPCQuestOneFinishedDialogueDoneDialogue;
    std::vector<std::string> QuestTwoNPCDialogues, QuestTwoKuroWashiDialogues;
    std::string NPCQuestTwoDialogueDoneDialogue;
    std::vector<std::string> QuestTwoNPCQuestCompleteDialogues, QuestTwoKuroWashiQuestCompleteDialogues;
    std::string NPCQuestTwoFinishedDialogueDoneDialogue;
    // The player; `PlayerEvents::Player` when unset.
    engine::Ref<engine::GameObject> Player;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    bool PlayerIsInRange = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int totalDialogues = 0;
    int currentDialogueIndex = 0;
    // The stage: 1 the start dialogue, 2 the completion dialogue.
    int currentQuestIndex = 1;

    bool TutorialFinished() const;
    void SetQuestIndex();

    void OnInteractButtonClick();
    void OnDialoguesNextButtonClick();
    void OnSkipDialoguesButtonClick();
    void QuestOneIndexOneDialogues();
    void QuestOneIndexTwoDialogues();
    void QuestTwoIndexOneDialogues();
    void QuestTwoIndexTwoDialogues();
    void QuestOneIndexOneDialoguesSkip();
    void QuestOneIndexTwoDialoguesSkip();
    void QuestTwoIndexOneDialoguesSkip();
    void QuestTwoIndexTwoDialoguesSkip();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    struct Rows {
        const std::vector<std::string>* npc;
        const std::vector<std::string>* hero;
    };
    bool IsWriter() const { return name() == kWriter; }
    bool IsPlayer(const engine::Collision& collision) const;
    void CreateKeys();
    void WarnUnequalRows() const;
    // The Writer's second quest opens once the main quest has reached its step.
    void SwitchWriterToQuestTwo();
    // Next shows the row t - c of the two lists and counts c down, until c reaches half of t.
    bool WalkRows(const Rows& rows);
    // The single line of a stage that is done: shown once, the next press closes.
    void Reminder(const std::string& line);
    void ShowNPCLine(const std::string& line);
    void ShowHeroLine(const std::string& line);
    void Close();
    // Raises the main quest to `step` (never lowers it), with its toast and the HUD's text.
    void RaiseMainQuest(int step);
    void EndQuestOneStart();
    void EndQuestOneCompletion();
    void EndQuestTwoStart();
    void EndQuestTwoCompletion();
    void ShowReward();

    InteractionPrompt m_prompt;
    DialoguePanelFade m_fade;
    Rows m_rows{&NPCDialogues, &KuroWashiDialogues};
};

KIRUE_ENTRIES(NPC, KIRUE_ENTRY(NPC, OnInteractButtonClick), KIRUE_ENTRY(NPC, OnDialoguesNextButtonClick),
              KIRUE_ENTRY(NPC, OnSkipDialoguesButtonClick), KIRUE_ENTRY(NPC, SetQuestIndex),
              KIRUE_ENTRY(NPC, QuestOneIndexOneDialogues), KIRUE_ENTRY(NPC, QuestOneIndexTwoDialogues),
              KIRUE_ENTRY(NPC, QuestTwoIndexOneDialogues), KIRUE_ENTRY(NPC, QuestTwoIndexTwoDialogues),
              KIRUE_ENTRY(NPC, QuestOneIndexOneDialoguesSkip), KIRUE_ENTRY(NPC, QuestOneIndexTwoDialoguesSkip),
              KIRUE_ENTRY(NPC, QuestTwoIndexOneDialoguesSkip), KIRUE_ENTRY(NPC, QuestTwoIndexTwoDialoguesSkip))
