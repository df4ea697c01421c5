/*
 * Runs an NPC's talks from stored integers, so progress carries over to the next time the scene
 * starts. Start and each press of the interact button work out the stage and its pair of line
 * lists, and rewind the row counter. The next and skip buttons then branch on the stored quest
 * number and that stage. Reading past the last row, or skipping, runs one of the End methods,
 * which shows the messages, stores the done flag and closes the panel. That flag makes a later
 * talk in the same stage show a single line instead of the rows.
 */
#include "world/NPC.h"

#include <array>

#include "app/NotificationCentre.h"
#include "app/RemoteConfigInitial.h"
#include "app/StoredValues.h"
#include "app/services/AttributionEventsManager.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "platform/localization/Localization.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "NPC";

struct KeyInfo {
    NPC::Key key;
    const char* suffix;
    int start;
};
// The quest number starts at 1, so quest one is open from the beginning; the flags start at 0,
// meaning not done.
constexpr std::array<KeyInfo, 7> kKeys{{
    {NPC::Key::CurrentOnGoingQuest, "CurrentOnGoingQuest", 1},
    {NPC::Key::QuestOneStartDialogueDone, "QuestOneStartDialogueDone", 0},
    {NPC::Key::QuestOneQuestCompleted, "QuestOneQuestCompleted", 0},
    {NPC::Key::QuestOneQuestFinished, "QuestOneQuestFinished", 0},
    {NPC::Key::QuestTwoStartDialogueDone, "QuestTwoStartDialogueDone", 0},
    {NPC::Key::QuestTwoQuestCompleted, "QuestTwoQuestCompleted", 0},
    {NPC::Key::QuestTwoQuestFinished, "QuestTwoQuestFinished", 0},
}};

// Every "<br>" of a scene line is a line break.
std::string Breaks(std::string line) {
    // The search resumes one past the replaced spot, because four characters have become one:
    // "a<br>b" turns into "a\nb" with the break at 1, and the next search starts at the "b".
    for (std::size_t at = line.find("<br>"); at != std::string::npos; at = line.find("<br>", at + 1))
        line.replace(at, 4, "\n");
    return line;
}

void Bind(const engine::Ref<engine::Button>& button, NPC* npc, void (NPC::*method)()) {
    if (button) button->onClick.Add(npc, method);
}

int MainQuestStep() { return stored_values::Int(kOwner, NPC::kMainQuestIndex, 0); }

}  // namespace

// The object name is part of the key, as in "WriterQuestOneQuestFinished". Renaming the object
// therefore starts its progress afresh, and two NPCs with the same name share theirs.
std::string NPC::KeyOf(Key key) const {
    for (const KeyInfo& info : kKeys)
        if (info.key == key) return name() + info.suffix;
    return name();
}

int NPC::Stored(Key key) const { return stored_values::Int(kOwner, KeyOf(key), 0); }

bool NPC::TutorialFinished() const { return stored_values::Int(kOwner, kTutorialEventDone, 0) == 1; }

// Writes only the keys that are missing, so progress from an earlier session is kept.
void NPC::CreateKeys() {
    for (const KeyInfo& info : kKeys)
        if (!Prefs::HasKey(KeyOf(info.key))) Prefs::SetInt(KeyOf(info.key), info.start);
}

void NPC::WarnUnequalRows() const {
    const Rows dialogues[] = {{&NPCDialogues, &KuroWashiDialogues},
                              {&NPCQuestCompleteDialogues, &KuroWashiQuestCompleteDialogues},
                              {&QuestTwoNPCDialogues, &QuestTwoKuroWashiDialogues},
                              {&QuestTwoNPCQuestCompleteDialogues, &QuestTwoKuroWashiQuestCompleteDialogues}};
    for (const Rows& rows : dialogues)
        if (rows.npc->size() != rows.hero->size())
            engine::Log::Warning(kOwner, ": ", name(), " has ", rows.npc->size(), " lines of his own beside ",
                                 rows.hero->size(), " of the hero's in one dialogue; a missing line reads empty.");
}

// Has to run before SetQuestIndex, which reads the quest number written here. The stored 2 remains
// after the main quest moves on to step 6, so the switch needs to happen only once.
void NPC::SwitchWriterToQuestTwo() {
    if (IsWriter() && MainQuestStep() == kQuestTwoStep) Prefs::SetInt(KeyOf(Key::CurrentOnGoingQuest), 2);
}

// The keys come first: without them the quest number would read 0, which matches neither quest,
// and the dialogue buttons would do nothing.
void NPC::Start() {
    CreateKeys();
    WarnUnequalRows();
    SwitchWriterToQuestTwo();
    m_prompt.TakePlayer(kOwner, Player.get());
    SetQuestIndex();
    if (Canvas) Canvas->SetActive(false);
    if (DialoguePanel) {
        canvasGroup = DialoguePanel->GetComponent<engine::CanvasGroup>();
        DialoguePanel->SetActive(false);
    }
    // Worked out once, from where the NPC stands at the start; Update passes this same point on
    // every frame.
    PositionOfInteractButton = transform().position() + prompt_kinds::QuestNPC.anchorOffset;
    if (auto* button = InteractButton ? InteractButton->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(this, &NPC::OnInteractButtonClick);
    Bind(NextDialogueButton, this, &NPC::OnDialoguesNextButtonClick);
    Bind(SkipDialogueButton, this, &NPC::OnSkipDialoguesButtonClick);
}

void NPC::SetQuestIndex() {
    const int quest = Stored(Key::CurrentOnGoingQuest);
    if (quest == 1 || quest == 2) {
        const bool one = quest == 1;
        const bool started = Stored(one ? Key::QuestOneStartDialogueDone : Key::QuestTwoStartDialogueDone) == 1;
        const bool completed = Stored(one ? Key::QuestOneQuestCompleted : Key::QuestTwoQuestCompleted) == 1;
        // Both flags are needed. A quest completed before its start dialogue was heard stays in
        // stage 1, so he still hands it out first; the next talk then goes to stage 2.
        currentQuestIndex = started && completed ? 2 : 1;
        if (one) m_rows = currentQuestIndex == 2 ? Rows{&NPCQuestCompleteDialogues, &KuroWashiQuestCompleteDialogues}
                                                 : Rows{&NPCDialogues, &KuroWashiDialogues};
        else m_rows = currentQuestIndex == 2 ? Rows{&QuestTwoNPCQuestCompleteDialogues, &QuestTwoKuroWashiQuestCompleteDialogues}
                                             : Rows{&QuestTwoNPCDialogues, &QuestTwoKuroWashiDialogues};
    }
    totalDialogues = int(m_rows.npc->size() + m_rows.hero->size());
    // A full counter means that nothing has been shown yet. WalkRows and Reminder both rely on
    // this.
    currentDialogueIndex = totalDialogues;
}

void NPC::Update() {
    InteractionPrompt::Frame frame;
    frame.inRange = PlayerIsInRange;
    frame.used = InteractButtonClicked;
    frame.hidden = PlayerDetectSystem::isDetected;
    const auto change = m_prompt.Decide(prompt_kinds::QuestNPC, frame, transform().position(), MaxAngleForInteraction);
    InteractionPrompt::Apply(change, prompt_kinds::QuestNPC, Canvas.get(), InteractButton.get(),
                             PositionOfInteractButton);
}

// Compares object identity with the player held by the prompt; without a player no collision
// counts.
bool NPC::IsPlayer(const engine::Collision& collision) const {
    engine::GameObject* player = m_prompt.player();
    return player && collision.collider && &collision.gameObject() == player;
}

void NPC::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision)) PlayerIsInRange = true;
}

// A new talk needs the player to step away and come back.
void NPC::OnCollisionExit(const engine::Collision& collision) {
    if (!IsPlayer(collision)) return;
    PlayerIsInRange = false;
    InteractButtonClicked = false;
}

// Opens the talk. The hub may be absent, in which case the camera and movement steps are skipped
// and the dialogue still opens.
void NPC::OnInteractButtonClick() {
    // The main quest may have reached the second quest's step since the scene began.
    SwitchWriterToQuestTwo();
    SetQuestIndex();
    PlayerEvents* hub = m_prompt.player() ? m_prompt.player()->GetComponent<PlayerEvents>() : nullptr;
    if (hub) {
        hub->ChangeCameraState(kDialoguesCamera, true);
        hub->ResetCamera();
    }
    InteractButtonClicked = true;
    if (InteractButton) InteractButton->SetActive(false);
    m_prompt.TurnPlayerIfKind(prompt_kinds::QuestNPC, transform().position());
    // Movement stays off until Close turns it on again, so each way out of a dialogue has to go
    // through Close.
    if (hub) hub->DisableMovement();
    m_fade.FadeIn(*this, DialoguePanel.get(), canvasGroup.get());
    // Shows the first line at once, without waiting for a press of next. SetQuestIndex has to come
    // earlier in this method, or a second talk would take up the counter where the last one left
    // it.
    OnDialoguesNextButtonClick();
    // Opening the first talk with the Writer is enough to end the tutorial, even if the dialogue
    // is then skipped. The stored flag keeps the milestone from being sent again.
    if (IsWriter() && !TutorialFinished()) {
        Prefs::SetInt(kTutorialEventDone, 1);
        AttributionEventsManager::SendMilestone(AttributionEventsManager::Milestone::FinishedTutorial);
    }
}

// The quest number is read from the store on each press, while the stage stays as it was when the
// talk opened.
void NPC::OnDialoguesNextButtonClick() {
    const int quest = Stored(Key::CurrentOnGoingQuest);
    if (quest == 1 && currentQuestIndex == 1) QuestOneIndexOneDialogues();
    else if (quest == 1 && currentQuestIndex == 2) QuestOneIndexTwoDialogues();
    else if (quest == 2 && currentQuestIndex == 1) QuestTwoIndexOneDialogues();
    else if (quest == 2 && currentQuestIndex == 2) QuestTwoIndexTwoDialogues();
}

void NPC::OnSkipDialoguesButtonClick() {
    const int quest = Stored(Key::CurrentOnGoingQuest);
    if (quest == 1 && currentQuestIndex == 1) QuestOneIndexOneDialoguesSkip();
    else if (quest == 1 && currentQuestIndex == 2) QuestOneIndexTwoDialoguesSkip();
    else if (quest == 2 && currentQuestIndex == 1) QuestTwoIndexOneDialoguesSkip();
    else if (quest == 2 && currentQuestIndex == 2) QuestTwoIndexTwoDialoguesSkip();
}

// ---- the dialogue ------------------------------------------------------------------------------------------

bool NPC::WalkRows(const Rows& rows) {
    // With three lines in each list the total is 6: counters 6, 5 and 4 show rows 0, 1 and 2, and
    // the fourth call finds 3 and returns false. With two empty lists the first call returns false
    // already, so the stage ends at once.
    if (currentDialogueIndex == totalDialogues / 2) return false;
    const std::size_t row = std::size_t(totalDialogues - currentDialogueIndex);
    // A row past the end of the shorter list gives an empty string instead of an invalid read.
    const std::string own = row < rows.npc->size() ? (*rows.npc)[row] : std::string();
    const std::string hero = row < rows.hero->size() ? (*rows.hero)[row] : std::string();
    // The hero's line, when the row has one, is the one left on screen; an empty row leaves the last line.
    if (!own.empty()) ShowNPCLine(own);
    if (!hero.empty()) ShowHeroLine(hero);
    --currentDialogueIndex;
    return true;
}

void NPC::Reminder(const std::string& line) {
    // The counter serves as a "line already shown" mark: with a total of 6, the first call shows
    // the line and leaves 5, and the second sees the difference and closes.
    if (currentDialogueIndex != totalDialogues) {
        Close();
        return;
    }
    ShowNPCLine(line);
    --currentDialogueIndex;
}

void NPC::ShowNPCLine(const std::string& line) {
    // The object name also appears on screen as the speaker's name.
    if (engine::Text* text = DialogueText.get())
        text->text = engine::Str("<color=yellow>", name(), ":</color> ", Breaks(line));
}

void NPC::ShowHeroLine(const std::string& line) {
    if (engine::Text* text = DialogueText.get()) text->text = engine::Str(kHeroPrefix, Breaks(line));
}

// Undoes the camera, panel and movement changes of OnInteractButtonClick. InteractButtonClicked
// stays set until the player steps away.
void NPC::Close() {
    PlayerEvents* hub = m_prompt.player() ? m_prompt.player()->GetComponent<PlayerEvents>() : nullptr;
    if (hub) hub->ChangeToDefaultCameraState();
    m_fade.FadeOut(*this, DialoguePanel.get(), canvasGroup.get());
    if (hub) hub->EnableMovement();
}

void NPC::RaiseMainQuest(int step) {
    // With step 4 stored, a call for step 2 returns here, before the toast and the HUD update.
    if (MainQuestStep() >= step) return;
    Prefs::SetInt(kMainQuestIndex, step);
    NotificationCentre::ShowMessage(engine::Localization::GetPhrase(kMainQuestUpdated));
    if (HUDController* hud = HUDController::instance.get()) hud->UpdateQuestText();
    else engine::Log::Warning("HUDController is missing.");
}

// Both quests' completions end here and switch on the same object.
void NPC::ShowReward() {
    if (QuestOneRewardItem) QuestOneRewardItem->SetActive(true);
}

// This method and the three below share one pattern: a done stage gives its single line, otherwise
// the rows advance, and the press that finds no row left runs the End method.
void NPC::QuestOneIndexOneDialogues() {
    if (Stored(Key::QuestOneStartDialogueDone) == 1) Reminder(NPCQuestOneDialogueDoneDialogue);
    else if (!WalkRows(m_rows)) EndQuestOneStart();
}

void NPC::QuestOneIndexTwoDialogues() {
    if (Stored(Key::QuestOneQuestFinished) == 1) Reminder(NPCQuestOneFinishedDialogueDoneDialogue);
    else if (!WalkRows(m_rows)) EndQuestOneCompletion();
}

void NPC::QuestTwoIndexOneDialogues() {
    if (Stored(Key::QuestTwoStartDialogueDone) == 1) Reminder(NPCQuestTwoDialogueDoneDialogue);
    else if (!WalkRows(m_rows)) EndQuestTwoStart();
}

void NPC::QuestTwoIndexTwoDialogues() {
    if (Stored(Key::QuestTwoQuestFinished) == 1) Reminder(NPCQuestTwoFinishedDialogueDoneDialogue);
    else if (!WalkRows(m_rows)) EndQuestTwoCompletion();
}

// Skipping an unfinished dialogue runs the same End method as reading it through, so the flags,
// messages and reward come out the same. Skipping a single line only closes the panel.
void NPC::QuestOneIndexOneDialoguesSkip() {
    if (Stored(Key::QuestOneStartDialogueDone) == 1) Close();
    else EndQuestOneStart();
}

void NPC::QuestOneIndexTwoDialoguesSkip() {
    if (Stored(Key::QuestOneQuestFinished) == 1) Close();
    else EndQuestOneCompletion();
}

void NPC::QuestTwoIndexOneDialoguesSkip() {
    if (Stored(Key::QuestTwoStartDialogueDone) == 1) Close();
    else EndQuestTwoStart();
}

void NPC::QuestTwoIndexTwoDialoguesSkip() {
    if (Stored(Key::QuestTwoQuestFinished) == 1) Close();
    else EndQuestTwoCompletion();
}

void NPC::EndQuestOneStart() {
    NotificationCentre::ShowMessage(std::string(kQuestAdded));
    // The checks of the start flag must stay above the line that sets it, or neither the map
    // message nor the main quest step would follow.
    if (name() == kGundanGhid && Stored(Key::QuestOneStartDialogueDone) == 0)
        NotificationCentre::ShowMessage(std::string(kMapUpdated));
    if (IsWriter() && Stored(Key::QuestOneStartDialogueDone) == 0) RaiseMainQuest(2);
    Prefs::SetInt(KeyOf(Key::QuestOneStartDialogueDone), 1);
    Close();
}

void NPC::EndQuestOneCompletion() {
    if (IsWriter()) {
        // Step 4 is one short of kQuestTwoStep, so finishing quest one does not by itself open the
        // second.
        RaiseMainQuest(4);
        if (RemoteConfigInitial::InterstitialActive()) {
            if (InterstitialAdsManagerScript* ads = InterstitialAdsManagerScript::Instance.get()) ads->ShowAd();
            else engine::Log::Warning("InterstitialAdsManagerScript is missing.");
        }
    }
    NotificationCentre::ShowMessage(std::string(kQuestFinished));
    Prefs::SetInt(KeyOf(Key::QuestOneQuestFinished), 1);
    Close();
    ShowReward();
}

void NPC::EndQuestTwoStart() {
    // For the Writer the main quest's own toast takes the place of "Quest Added"; at step 6 or
    // beyond no toast appears.
    if (IsWriter()) RaiseMainQuest(6);
    else NotificationCentre::ShowMessage(std::string(kQuestAdded));
    Prefs::SetInt(KeyOf(Key::QuestTwoStartDialogueDone), 1);
    Close();
}

void NPC::EndQuestTwoCompletion() {
    if (!IsWriter()) NotificationCentre::ShowMessage(std::string(kQuestFinished));
    // Once this is stored, later talks in this stage show the closing line.
    Prefs::SetInt(KeyOf(Key::QuestTwoQuestFinished), 1);
    Close();
    ShowReward();
}
