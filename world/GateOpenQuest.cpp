/*
 * Runs the talk with a gate's keeper as a small state machine whose lasting state lies in Prefs.
 * The interact button holds the player still, fades the panel in and takes the first step. That
 * step and each later Next or Skip press go through Decide, which weighs the stored kill count,
 * the stored dialogue flag and the gate's lock, and then Run, which carries the choice out. Accept
 * stores the quest, and Complete opens the gate through GateOpenSystem. Start has to take the
 * player before DelayedStart can find the HUD through his input.
 */
#include "world/GateOpenQuest.h"

#include "app/RemoteConfigInitial.h"
#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "world/GateOpenSystem.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "GateOpenQuest";

int StoredInt(std::string_view key) { return stored_values::Int(kOwner, key, 0); }

// Null when there is no player or he lacks the component, so each caller checks the result.
PlayerEvents* Hub(const InteractionPrompt& prompt) {
    engine::GameObject* player = prompt.player();
    return player ? player->GetComponent<PlayerEvents>() : nullptr;
}

void Bind(const engine::Ref<engine::Button>& button, GateOpenQuest* keeper, void (GateOpenQuest::*method)()) {
    if (button) button->onClick.Add(keeper, method);
}

}  // namespace

// Without a gate the name is empty, and the keys built from it shrink to their bare prefix or
// suffix.
std::string GateOpenQuest::GateName() const { return Gate ? Gate->GateName : std::string(); }

// Read from the store on each call, so kills counted since the last press already steer the next
// Decide.
int GateOpenQuest::KillsLeft() const { return StoredInt(engine::Str(kGopherKilledIn, GateName())); }

void GateOpenQuest::Awake() {
    if (!Gate) {
        engine::Log::Warning(kOwner, ": the gate of ", name(), " is missing.");
        return;
    }
    // The gate was opened on an earlier visit: its keeper has nothing more to say.
    if (StoredInt(Gate->LockKey()) == 1) {
        // Start checks this flag, so a keeper on his way out takes no player and adds no
        // listeners.
        m_removed = true;
        engine::Destroy(&gameObject());
        return;
    }
    const std::string dialoguesDone = GateName() + std::string(kDialoguesDoneSuffix);
    // Only a missing flag is written; a stored 1 has to survive, or an accepted quest would be
    // offered again on the next load.
    if (!Prefs::HasKey(dialoguesDone)) Prefs::SetInt(dialoguesDone, 0);
}

void GateOpenQuest::Start() {
    if (m_removed) return;
    animator = GetComponent<engine::Animator>();
    if (m_prompt.TakePlayer(kOwner))
        if (engine::MeleeInput* input = m_prompt.input()) input->onWeakAttackTriggered.Add(this, &GateOpenQuest::OnPlayerAttack);
    if (Canvas) Canvas->SetActive(false);
    if (DialoguePanel) {
        canvasGroup = DialoguePanel->GetComponent<engine::CanvasGroup>();
        DialoguePanel->SetActive(false);
    }
    PositionOfInteractButton = transform().position() + prompt_kinds::GateKeeper.anchorOffset;
    if (auto* button = InteractButton ? InteractButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(this, &GateOpenQuest::OnInteractButtonClick);
    Bind(NextDialogueButton, this, &GateOpenQuest::OnDialoguesNextButtonClick);
    Bind(SkipDialogueButton, this, &GateOpenQuest::OnSkipDialoguesButtonClick);
    // Invoke finds the method by its name, so a renamed method needs this string changed too.
    Invoke("DelayedStart", kDelayedStart);
}

void GateOpenQuest::DelayedStart() {
    HUDController = HUDController::OfPlayerInput(
        m_prompt.input(), {"GateOpenQuest: the player's input is missing.", "HUDController is missing.",
                           "HUDController is missing."});
    if (engine::SceneManager::GetActiveScene().name() == scene_names::kDesertedCastle) {
        // The castle's quest runs from the first entry, without a talk; a count already stored stays.
        const std::string kills = engine::Str(kGopherKilledIn, kDesertedCastleGate1);
        Prefs::SetString(kCurrentQuestGateName, kDesertedCastleGate1);
        if (!Prefs::HasKey(kills)) Prefs::SetInt(kills, EnemiesToKill);
        Prefs::SetInt(std::string(kDesertedCastleGate1) + std::string(kDialoguesDoneSuffix), 1);
    }
    // Comes after the castle's values are stored: on a first entry with EnemiesToKill 3, reading
    // earlier would give the HUD 0 for the missing count.
    if (::HUDController* hud = HUDController.get()) {
        hud->gophersToKill = KillsLeft();
        hud->UpdateGateKeeperQuestObjective();
    }
}

void GateOpenQuest::Update() {
    InteractionPrompt::Frame frame;
    frame.inRange = PlayerIsInRange;
    frame.used = InteractButtonClicked;
    // questDone keeps the prompt away after completion, even once OnTriggerExit has cleared
    // InteractButtonClicked.
    frame.hidden = PlayerDetectSystem::isDetected || questDone;
    const auto change = m_prompt.Decide(prompt_kinds::GateKeeper, frame, transform().position(), MaxAngleForInteraction);
    InteractionPrompt::Apply(change, prompt_kinds::GateKeeper, Canvas.get(), InteractButton.get(),
                             PositionOfInteractButton);
}

bool GateOpenQuest::IsPlayer(const engine::Collider& other) const {
    return PlayerEvents::Player && &other.gameObject() == PlayerEvents::Player.get();
}

void GateOpenQuest::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) PlayerIsInRange = true;
}

// Stepping away lets the player talk to him again.
void GateOpenQuest::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    PlayerIsInRange = false;
    InteractButtonClicked = false;
}

// A first attack scares him only from nearer than 5 units. While he cowers, a further attack
// restarts the 2 s whatever the distance: attacks at 0 s and 1.5 s keep him down until 3.5 s.
void GateOpenQuest::OnPlayerAttack() {
    if (isScared) {
        CancelInvoke("DisableScaredBool");
        Invoke("DisableScaredBool", kScaredSeconds);
        return;
    }
    engine::GameObject* player = m_prompt.player();
    if (!player || engine::Vector3::Distance(player->transform().position(), transform().position()) >= kScareDistance)
        return;
    isScared = true;
    if (engine::Animator* a = animator.get()) a->SetBool(kScared, true);
    Invoke("DisableScaredBool", kScaredSeconds);
}

void GateOpenQuest::DisableScaredBool() {
    isScared = false;
    if (engine::Animator* a = animator.get()) a->SetBool(kScared, false);
}

void GateOpenQuest::OnInteractButtonClick() {
    // Ends the cowering at once and drops the pending call, so he talks upright.
    if (isScared) {
        CancelInvoke("DisableScaredBool");
        DisableScaredBool();
    }
    PlayerEvents* hub = Hub(m_prompt);
    if (hub) {
        hub->ChangeCameraState(kDialoguesCamera, true);
        hub->ResetCamera();
    }
    InteractButtonClicked = true;
    if (InteractButton) InteractButton->SetActive(false);
    // Keeper and player face each other.
    m_prompt.TurnPlayerIfKind(prompt_kinds::GateKeeper, transform().position());
    if (engine::GameObject* player = m_prompt.player()) {
        engine::Vector3 toward = player->transform().position() - transform().position();
        // Height is dropped so that he turns without tilting, and a zero vector is skipped because
        // it gives no direction to look in.
        toward.y = 0;
        if (toward.SqrMagnitude() > 0) transform().SetRotation(engine::Quaternion::LookRotation(toward));
    }
    // Has to precede the first step. With no lines to play, that step is already Accept or Close,
    // which gives movement back; disabling it afterwards would leave the player stuck. The fade in
    // comes first for the same reason, as Close fades out.
    if (hub) hub->DisableMovement();
    m_fade.FadeIn(*this, DialoguePanel.get(), canvasGroup.get());
    OnDialoguesNextButtonClick();
}

GateOpenQuest::Step GateOpenQuest::Decide(bool skip) const {
    const int killsLeft = KillsLeft();
    const bool heard = StoredInt(GateName() + std::string(kDialoguesDoneSuffix)) == 1;
    const bool unlocked = Gate && StoredInt(Gate->LockKey()) == 1;
    const bool linesLeft = dialogueIndex < int(NPCDialogues.size());
    if (killsLeft <= 0 && heard) return !linesLeft && unlocked ? Step::Finish : Step::Complete;
    if (!heard) return linesLeft && !skip ? Step::ShowLine : Step::Accept;
    return linesLeft && !skip ? Step::ShowObjective : Step::Close;
}

void GateOpenQuest::OnDialoguesNextButtonClick() { Run(Decide(false)); }

void GateOpenQuest::OnSkipDialoguesButtonClick() { Run(Decide(true)); }

void GateOpenQuest::Run(Step step) {
    switch (step) {
        case Step::ShowLine:
            // The index is in range here, since Decide picks this step only while lines are left.
            ShowLine(NPCDialogues[std::size_t(dialogueIndex)]);
            ++dialogueIndex;
            break;
        case Step::ShowObjective:
            ShowLine(NPCObjectiveDialogue);
            // Puts the index past the last line, so the next press closes instead of repeating the
            // objective.
            dialogueIndex = int(NPCDialogues.size());
            break;
        case Step::Accept: Accept(); break;
        case Step::Complete: Complete(); break;
        case Step::Close:
            Close();
            EnableMovement();
            break;
        case Step::Finish:
            // After the opening nothing is left to say: the dialogue's buttons go dead.
            Close();
            EnableMovement();
            // Close has just reset dialogueIndex to 0, so with lines present another press would
            // decide Complete again and open the gate a second time.
            if (NextDialogueButton) NextDialogueButton->interactable = false;
            if (SkipDialogueButton) SkipDialogueButton->interactable = false;
            break;
    }
}

void GateOpenQuest::ShowLine(const std::string& line) {
    if (engine::Text* text = DialogueText.get()) text->text = engine::Str(kLinePrefix, line);
}

// Rewinds the lines for the next talk. Movement is left to the callers, and each of them follows
// with EnableMovement.
void GateOpenQuest::Close() {
    dialogueIndex = 0;
    if (PlayerEvents* hub = Hub(m_prompt)) hub->ChangeToDefaultCameraState();
    m_fade.FadeOut(*this, DialoguePanel.get(), canvasGroup.get());
}

void GateOpenQuest::EnableMovement() {
    if (PlayerEvents* hub = Hub(m_prompt)) hub->EnableMovement();
}

// Leaves the panel open on the closing line; the next press, deciding Finish, shuts it.
void GateOpenQuest::Complete() {
    ShowLine(NPCQuestCompletedDialogue);
    if (GateOpenSystem* gate = Gate.get()) {
        // Unlocking comes first because a key gate's OnButtonClick turns back while it is still
        // locked. The stored lock is also what lets the next Decide reach Finish.
        gate->UnlockGate();
        gate->OnButtonClick();
    }
    // Another keeper's quest may have become the running one meanwhile; its name stays.
    if (stored_values::Text(kOwner, kCurrentQuestGateName, "") == GateName()) Prefs::DeleteKey(kCurrentQuestGateName);
    questDone = true;
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(kSalute, 0.25f);
    QuestCompleted();
    // Marks the lines as used up; otherwise the next press would complete the quest again.
    dialogueIndex = int(NPCDialogues.size());
}

// Stores all that a later visit needs: the heard flag, the running quest's gate and a full kill
// count, which replaces any older one.
void GateOpenQuest::Accept() {
    dialogueIndex = 0;
    Prefs::SetInt(GateName() + std::string(kDialoguesDoneSuffix), 1);
    Prefs::SetString(kCurrentQuestGateName, GateName());
    Prefs::SetInt(engine::Str(kGopherKilledIn, GateName()), EnemiesToKill);
    if (::HUDController* hud = HUDController.get()) hud->gophersToKill = EnemiesToKill;
    Close();
    EnableMovement();
    QuestCompleted();
    // The key carries no gate name, so the introduction is shared by all keepers and is scheduled
    // once.
    if (StoredInt(kRestingIntroductionShowed) == 0) {
        Prefs::SetInt(kRestingIntroductionShowed, 1);
        Invoke("InstantiateRestingIntroductionPanel", kRestingIntroductionDelay);
    }
    if (interstitialAd && RemoteConfigInitial::InterstitialActive()) {
        if (InterstitialAdsManagerScript* ads = InterstitialAdsManagerScript::Instance.get()) ads->ShowAd();
        else engine::Log::Warning("InterstitialAdsManagerScript is missing.");
    }
}

void GateOpenQuest::QuestCompleted() {
    if (::HUDController* hud = HUDController.get()) hud->UpdateGateKeeperQuestObjective();
    else engine::Log::Warning("HUDController is missing.");
}

void GateOpenQuest::InstantiateRestingIntroductionPanel() {
    engine::Time::SetTimeScale(0);
    if (RestingIntroductionPanel) engine::Instantiate(RestingIntroductionPanel);
    else engine::Log::Warning(kOwner, ": RestingIntroductionPanel is missing.");
}
