#pragma once

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "world/DialoguePanelFade.h"
#include "world/InteractionPrompt.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class DestroyBlockedPath;
class GateOpenSystem;

// The mentor, Taguchi Sensei, met twice on the main quest. In "MinistryTown" his long first dialogue sends the
// hero after the ministers and unlocks the gate to their temples (main quest step 7); in "MinistryTownNight" a
// short second one (step 9) removes the barrier on the way to them. His lines are the game's own, counted down
// from a number of steps.
class TaguchiSenseiDialogues : public engine::Component {
    KIRUE_ENTRY_POINTS(TaguchiSenseiDialogues, engine::Component)
public:
    static constexpr std::string_view kDialogue1Done = "TaguchiDialogue1Done";
    static constexpr std::string_view kDialogue2Done = "TaguchiDialogue2Done";
    static constexpr std::string_view kMainQuestIndex = "MainQuestIndex";
    static constexpr const char* kDialoguesCamera = "DialoguesCamera";
    static constexpr int kFirstDialogueSteps = 18;
    static constexpr int kSecondDialogueSteps = 4;
    // The main quest's step from which the first dialogue is offered: the Writer's second quest has begun.
    static constexpr int kFirstDialogueFrom = 6;

    static constexpr std::string_view kTaguchiPrefix = "<color=yellow>Taguchi Sensei:</color> ";
    static constexpr std::string_view kKiruePrefix = "<color=green>Kirue:</color> ";

    enum class Speaker { Taguchi, Kirue };
    struct Line {
        Speaker speaker;
        std::string_view text;  // "\n" breaks the line
    };
    // The lines, by the step counter: the first dialogue's after its decrement (17 down to 1), the second's
    // before it (4 down to 2).
    static const std::array<Line, 18> kFirstDialogue;
    static const std::array<Line, 5> kSecondDialogue;

    // ---- scene values ------------------------------------------------------------------------------------
    float MaxAngleForInteraction = 90;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<GateOpenSystem> GateToUnlockOnDialogueFinish;
    // May be empty.
    engine::Ref<DestroyBlockedPath> BlockedPathForMinistryTownNight;
    engine::Ref<engine::Text> DialogueText;
    engine::Ref<engine::CanvasGroup> DialoguePanelCanvasGroup;
    engine::Ref<engine::Button> DialogueNextButton;
    engine::Ref<engine::Button> SkipDialoguesButton;
    int NumberOfDialogues = kFirstDialogueSteps;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Vector3 PositionOfInteractButton;
    bool playerIsInRange = false;
    // While set the prompt is not offered.
    bool ButtonClicked = false;

    void OnInteractButtonClick();
    void OnDialoguesNextButtonClick();
    void OnSkipDialoguesButtonClick();
    void StartDialogues();
    void FadeInDialoguePanel();
    void FadeOutDialoguePanel();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    bool InMinistryTown() const;
    // Met while the hero is still hunting, he has nothing to say yet.
    bool HoldsBack() const;
    bool IsPlayer(const engine::Collision& collision) const;
    void ShowLine(const Line& line);
    void Close();
    void FinishFirstDialogue();
    void FinishSecondDialogue();
    void RemoveBarrier();

    InteractionPrompt m_prompt;
    DialoguePanelFade m_fade;
};

KIRUE_ENTRIES(TaguchiSenseiDialogues, KIRUE_ENTRY(TaguchiSenseiDialogues, OnInteractButtonClick),
              KIRUE_ENTRY(TaguchiSenseiDialogues, OnDialoguesNextButtonClick),
              KIRUE_ENTRY(TaguchiSenseiDialogues, OnSkipDialoguesButtonClick),
              KIRUE_ENTRY(TaguchiSenseiDialogues, StartDialogues),
              KIRUE_ENTRY(TaguchiSenseiDialogues, FadeInDialoguePanel),
              KIRUE_ENTRY(TaguchiSenseiDialogues, FadeOutDialoguePanel))
