#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "world/DialoguePanelFade.h"
#include "world/InteractionPrompt.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Collider;
class Text;
}  // namespace engine
class GateOpenSystem;
class HUDController;

// The keeper of a locked gate. Talking to him plays his lines and then hands out a kill-count quest; the count
// left is stored under the gate's name, shown on the HUD and lowered by the enemies whose rule names the gate.
// Asked again while kills remain he repeats the objective; once none remain he salutes, unlocks the gate and
// opens it at once. The first quest ever accepted brings up the resting introduction. Attacking close to him
// makes him cower for 2 s.
class GateOpenQuest : public engine::Component {
    KIRUE_ENTRY_POINTS(GateOpenQuest, engine::Component)
public:
    static constexpr std::string_view kDialoguesDoneSuffix = "DialoguesDone";
    static constexpr std::string_view kGopherKilledIn = "GopherKilledIn";
    static constexpr std::string_view kCurrentQuestGateName = "CurrentQuestGateName";
    static constexpr std::string_view kRestingIntroductionShowed = "RestingIntroductionShowed";
    static constexpr std::string_view kDesertedCastleGate1 = "DesertedCastleGate1";
    static constexpr std::string_view kLinePrefix = "<color=yellow>Gatekeeper:</color> ";
    static constexpr const char* kScared = "Scared";
    static constexpr const char* kSalute = "Salute";
    static constexpr const char* kDialoguesCamera = "DialoguesCamera";
    static constexpr float kScareDistance = 5;
    static constexpr double kScaredSeconds = 2;
    static constexpr double kDelayedStart = 1;
    static constexpr double kRestingIntroductionDelay = 2;

    // ---- scene values ------------------------------------------------------------------------------------
    float MaxAngleForInteraction = 90;
    int EnemiesToKill = 3;
    engine::Ref<GateOpenSystem> Gate;
    engine::Template RestingIntroductionPanel;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> DialoguePanel;
    engine::Ref<engine::GameObject> InteractButton;
    engine::Ref<engine::Button> NextDialogueButton;
    engine::Ref<engine::Button> SkipDialogueButton;
    engine::Ref<engine::Text> DialogueText;
    std::vector<std::string> NPCDialogues;
    std::string NPCObjectiveDialogue;
    std::string NPCQuestCompletedDialogue;
    bool interstitialAd = false;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<::HUDController> HUDController;
    engine::Vector3 PositionOfInteractButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int dialogueIndex = 0;
    bool InteractButtonClicked = false;
    bool PlayerIsInRange = false;
    bool isScared = false;
    bool questDone = false;

    std::string GateName() const;
    // The kills this keeper's quest still asks for, as stored under its gate (0 when missing).
    int KillsLeft() const;

    void OnInteractButtonClick();
    void OnDialoguesNextButtonClick();
    void OnSkipDialoguesButtonClick();
    void OnPlayerAttack();
    void DisableScaredBool();
    void DelayedStart();
    void InstantiateRestingIntroductionPanel();
    void QuestCompleted();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    enum class Step { ShowLine, Accept, ShowObjective, Close, Complete, Finish };
    // The table of the dialogue's cases: what Next (or Skip) does now.
    Step Decide(bool skip) const;
    void Run(Step step);
    void ShowLine(const std::string& line);
    void Close();
    void Complete();
    void Accept();
    void EnableMovement();
    bool IsPlayer(const engine::Collider& other) const;

    InteractionPrompt m_prompt;
    DialoguePanelFade m_fade;
    bool m_removed = false;
};

KIRUE_ENTRIES(GateOpenQuest, KIRUE_ENTRY(GateOpenQuest, OnInteractButtonClick),
              KIRUE_ENTRY(GateOpenQuest, OnDialoguesNextButtonClick),
              KIRUE_ENTRY(GateOpenQuest, OnSkipDialoguesButtonClick), KIRUE_ENTRY(GateOpenQuest, OnPlayerAttack),
              KIRUE_ENTRY(GateOpenQuest, DisableScaredBool), KIRUE_ENTRY(GateOpenQuest, DelayedStart),
              KIRUE_ENTRY(GateOpenQuest, InstantiateRestingIntroductionPanel),
              KIRUE_ENTRY(GateOpenQuest, QuestCompleted))
