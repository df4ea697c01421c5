/*
 * Runs a mentor's two conversations, one for the town by day and one for the same town at night,
 * chosen by scene name. Touching him allows the prompt, a press opens the panel and shows the
 * first line through the same handler as the next button, and NumberOfDialogues counts down
 * through the lines. Reading to the end and skipping meet in the same finish method, which closes
 * the panel, raises the main quest index and stores that the talk is done. Progress is kept in
 * stored values, so Start rebuilds the state from them.
 */
#include "world/TaguchiSenseiDialogues.h"

#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "bosses/DestroyBlockedPath.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "world/GateOpenSystem.h"

using engine::Prefs;

using Speaker = TaguchiSenseiDialogues::Speaker;

// Kept in reverse: the count runs down, so the highest index is spoken first and index 1 is the
// closing line. Entry 0 only fills its place, because step 0 finishes the talk instead of showing
// a line. A new line shifts the steps of those after it, so the starting count must grow with the
// table.
const std::array<TaguchiSenseiDialogues::Line, 18> TaguchiSenseiDialogues::kFirstDialogue{{
    {Speaker::Taguchi, ""},
    {Speaker::Taguchi, "Rest now. The gate to the temples opens at midnight; wait for it, and go."},
    {Speaker::Kirue, "And then we go home. Together."},
    {Speaker::Taguchi, "But first, defeat every one of the ministry hunters."},
    {Speaker::Taguchi, "The ministers hold the key to the curse. Only their fall can lift it."},
    {Speaker::Kirue, "I have beaten the ministry hunters. I will fight the ministers too."},
    {Speaker::Taguchi, "Their puppets bar my way to their temples, and I cannot pass them alone."},
    {Speaker::Taguchi, "Then help me. The three ministers of the hunter lodge must be defeated."},
    {Speaker::Kirue, "I learned the techniques of the Spirit warriors to follow you here."},
    {Speaker::Kirue, "I read of the blue moon in a letter from Kurome."},
    {Speaker::Taguchi, "Not yet. The curse of the blue moon must be broken first."},
    {Speaker::Kirue, "I came to take you home, father. The village needs you."},
    {Speaker::Taguchi,
     "A curse lies on the people of this town.\nThey wear the blindfold, and they do not see what rules them."},
    {Speaker::Taguchi, "Go back to the village. This place is no place for you."},
    {Speaker::Kirue, "I always believed that you were alive."},
    {Speaker::Taguchi, "Kirue... It is you. What brings you to Kurome?"},
    {Speaker::Kirue, "Father?"},
    {Speaker::Taguchi, "An outsider who knows the techniques of the Spirit warriors? Who are you, stranger?"},
}};

// Reversed as well, but only entries 4, 3 and 2 are shown. Step 1 already finishes the talk, so
// entries 0 and 1 are placeholders that keep the indices in line with the steps.
const std::array<TaguchiSenseiDialogues::Line, 5> TaguchiSenseiDialogues::kSecondDialogue{{
    {Speaker::Taguchi, ""},
    {Speaker::Taguchi, ""},
    {Speaker::Taguchi, "Come back to me once they are defeated."},
    {Speaker::Taguchi,
     "Go back to the entrance gate of Ministry Town.\nTake the red gate behind the temple; it leads to the ministers' "
     "temples."},
    {Speaker::Kirue, "I am ready to hunt the ministers."},
}};

namespace {

constexpr std::string_view kOwner = "TaguchiSenseiDialogues";

int StoredInt(std::string_view key) { return stored_values::Int(kOwner, key, 0); }

PlayerEvents* Hub(const InteractionPrompt& prompt) {
    engine::GameObject* player = prompt.player();
    return player ? player->GetComponent<PlayerEvents>() : nullptr;
}

void Bind(const engine::Ref<engine::Button>& button, TaguchiSenseiDialogues* mentor,
          void (TaguchiSenseiDialogues::*method)()) {
    if (button) button->onClick.Add(mentor, method);
}

void UpdateQuestText() {
    if (HUDController* hud = HUDController::instance.get()) hud->UpdateQuestText();
    else engine::Log::Warning("HUDController is missing.");
}

}  // namespace

bool TaguchiSenseiDialogues::InMinistryTown() const {
    return engine::SceneManager::GetActiveScene().name() == scene_names::kMinistryTown;
}

// Applies in the daytime town only: until the main quest reaches the threshold there is no prompt,
// and the button handlers ignore presses too.
bool TaguchiSenseiDialogues::HoldsBack() const {
    return InMinistryTown() && StoredInt(kMainQuestIndex) < kFirstDialogueFrom;
}

void TaguchiSenseiDialogues::Start() {
    m_prompt.TakePlayer(kOwner);
    if (Panel) Panel->SetActive(false);
    if (Canvas) Canvas->SetActive(false);
    if (DialoguePanelCanvasGroup) DialoguePanelCanvasGroup->SetAlpha(0);
    PositionOfInteractButton = transform().position() + prompt_kinds::Mentor.anchorOffset;
    Bind(DialogueNextButton, this, &TaguchiSenseiDialogues::OnDialoguesNextButtonClick);
    Bind(SkipDialoguesButton, this, &TaguchiSenseiDialogues::OnSkipDialoguesButtonClick);
    if (auto* button = InteractButton ? InteractButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(this, &TaguchiSenseiDialogues::OnInteractButtonClick);

    const bool night = engine::SceneManager::GetActiveScene().name() == scene_names::kMinistryTownNight;
    if (night) NumberOfDialogues = kSecondDialogueSteps;
    // A finished first talk starts as used, so the prompt stays away until the player has touched
    // him and stepped off again.
    if (StoredInt(kDialogue1Done) == 1) ButtonClicked = true;
    // At night the second talk's flag decides. If it is still open, the used state left by the
    // first talk is lifted; if it is done, the barrier is taken away again on each load of the
    // scene.
    if (night) {
        if (StoredInt(kDialogue2Done) == 1) RemoveBarrier();
        else ButtonClicked = false;
    }
}

void TaguchiSenseiDialogues::Update() {
    InteractionPrompt::Frame frame;
    frame.inRange = playerIsInRange;
    frame.used = ButtonClicked;
    // Asked anew on every frame, so the prompt becomes available as soon as the stored quest index
    // reaches the threshold, without a reload.
    frame.hidden = HoldsBack();
    const auto change = m_prompt.Decide(prompt_kinds::Mentor, frame, transform().position(), MaxAngleForInteraction);
    InteractionPrompt::Apply(change, prompt_kinds::Mentor, Canvas.get(), InteractButton.get(), PositionOfInteractButton);
}

bool TaguchiSenseiDialogues::IsPlayer(const engine::Collision& collision) const {
    // The collider is tested before the collision's object is asked for, and without a known
    // player nothing matches.
    return PlayerEvents::Player && collision.collider && &collision.gameObject() == PlayerEvents::Player.get();
}

void TaguchiSenseiDialogues::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) playerIsInRange = true;
}

// Stepping away lets the player talk to him again.
void TaguchiSenseiDialogues::OnCollisionExit(const engine::Collision& collision) {
    if (!IsPlayer(collision)) return;
    playerIsInRange = false;
    ButtonClicked = false;
    if (Canvas) Canvas->SetActive(false);
}

void TaguchiSenseiDialogues::OnInteractButtonClick() {
    if (HoldsBack()) return;
    ButtonClicked = true;
    if (InteractButton) InteractButton->SetActive(false);
    m_prompt.TurnPlayerIfKind(prompt_kinds::Mentor, transform().position());
    StartDialogues();
}

// The next-button handler supplies the opening line, so the count is stepped once before the
// player presses anything. Without a player hub the talk still runs, only without the camera
// change and the movement lock.
void TaguchiSenseiDialogues::StartDialogues() {
    PlayerEvents* hub = Hub(m_prompt);
    if (hub) {
        hub->ChangeCameraState(kDialoguesCamera, true);
        hub->ResetCamera();
        hub->DisableMovement();
    }
    FadeInDialoguePanel();
    OnDialoguesNextButtonClick();
}

void TaguchiSenseiDialogues::FadeInDialoguePanel() { m_fade.FadeIn(*this, Panel.get(), DialoguePanelCanvasGroup.get()); }

void TaguchiSenseiDialogues::FadeOutDialoguePanel() {
    m_fade.FadeOut(*this, Panel.get(), DialoguePanelCanvasGroup.get());
}

void TaguchiSenseiDialogues::ShowLine(const Line& line) {
    const std::string_view speaker = line.speaker == Speaker::Taguchi ? kTaguchiPrefix : kKiruePrefix;
    if (engine::Text* text = DialogueText.get()) text->text = engine::Str(speaker, line.text);
}

void TaguchiSenseiDialogues::OnDialoguesNextButtonClick() {
    if (HoldsBack()) return;
    if (InMinistryTown()) {
        if (StoredInt(kDialogue1Done) == 1) ShowLine(kFirstDialogue[1]);
        // The count is lowered first and the new value used: a count of 18 shows entry 17, 2 shows
        // the closing entry 1, and 1 gives step 0, which finishes.
        const int step = --NumberOfDialogues;
        if (step >= 1 && step < int(kFirstDialogue.size())) ShowLine(kFirstDialogue[std::size_t(step)]);
        else if (step == 0) FinishFirstDialogue();
        return;
    }
    // Here the value before lowering is used: a count of 4 shows entry 4, a count of 2 the last
    // line, and a count of 1 finishes.
    const int step = NumberOfDialogues--;
    if (step >= 2 && step < int(kSecondDialogue.size())) ShowLine(kSecondDialogue[std::size_t(step)]);
    else if (step == 1) FinishSecondDialogue();
}

// Skipping loses no progress: the finish method is the one that reading to the end calls, with the
// same gate, quest and barrier effects. The count is set to 0 so that no step is left over.
void TaguchiSenseiDialogues::OnSkipDialoguesButtonClick() {
    if (HoldsBack()) return;
    NumberOfDialogues = 0;
    if (InMinistryTown()) FinishFirstDialogue();
    else FinishSecondDialogue();
}

// Undoes what StartDialogues set up. The hub may be missing, and then the panel still fades and
// the HUD still returns.
void TaguchiSenseiDialogues::Close() {
    PlayerEvents* hub = Hub(m_prompt);
    if (hub) hub->ChangeToDefaultCameraState();
    FadeOutDialoguePanel();
    if (hub) hub->EnableMovement();
    // The HUD comes back at once, before the panel has faded.
    if (engine::GameObject* hud = DialoguePanelFade::HudRoot()) hud->SetActive(true);
}

void TaguchiSenseiDialogues::FinishFirstDialogue() {
    if (GateOpenSystem* gate = GateToUnlockOnDialogueFinish.get()) gate->UnlockGate();
    else engine::Log::Warning(kOwner, ": GateToUnlockOnDialogueFinish is missing.");
    Close();
    // The index is only ever raised here: 6 or less becomes 7, while a player already at 8 keeps
    // 8.
    if (StoredInt(kMainQuestIndex) <= 6) Prefs::SetInt(kMainQuestIndex, 7);
    Prefs::SetInt(kDialogue1Done, 1);
    UpdateQuestText();
}

void TaguchiSenseiDialogues::FinishSecondDialogue() {
    Close();
    // The same rule one stage on: up to 8 becomes 9, and a higher index stays as it is.
    if (StoredInt(kMainQuestIndex) <= 8) Prefs::SetInt(kMainQuestIndex, 9);
    Prefs::SetInt(kDialogue2Done, 1);
    UpdateQuestText();
    RemoveBarrier();
}

// Called both when the second talk ends and from Start once it is stored as done. A barrier that
// is unset or already gone is passed over without a message.
void TaguchiSenseiDialogues::RemoveBarrier() {
    DestroyBlockedPath* barrier = BlockedPathForMinistryTownNight.get();
    if (!barrier) return;
    engine::Log::Info(kOwner, ": the barrier to the ministers goes.");
    barrier->DestroyMe();
}
