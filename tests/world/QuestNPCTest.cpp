/*
 * Walks a quest NPC through his dialogues and checks the text, the toasts and the saved keys that
 * result. His progress lives in Prefs under his name plus a suffix, so Stage writes the keys first
 * and Make then creates an NPC who picks up from there. Presses are mostly made by calling his
 * click handlers directly; time is then run on, because the panel closes and the toasts appear
 * over time. The keys outlive the object, so tests that create several NPCs give each a new name
 * or clear the keys.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "tests/world/QuestFixture.h"

namespace {

using engine::Prefs;
using quest_testing::QuestTest;

class QuestNPC : public QuestTest {
protected:
    // An NPC of that name 1.5 m ahead, started; `fill` gives him his lines before his creation.
    NPC& Make(const std::string& name, const std::function<void(NPC&)>& fill = {}) {
        return Built<NPC>([&]() -> NPC& {
            engine::GameObject& root = engine->CreateGameObject(name);
            root.transform().SetPositionAndRotation({0, 0, 1.5f}, engine::Quaternion::Euler(0, 180, 0));
            NPC& npc = quest_scenes::BuildNPC(root);
            // The two lists are read side by side: row 0 is the NPC's line and row 1 the hero's,
            // an empty string meaning that this speaker is silent in that row.
            npc.NPCDialogues = {"Quest one, row one.", ""};
            npc.KuroWashiDialogues = {"", "I will do it."};
            npc.NPCQuestOneDialogueDoneDialogue = "Off you go.";
            npc.NPCQuestCompleteDialogues = {"You did it."};
            npc.KuroWashiQuestCompleteDialogues = {""};
            npc.NPCQuestOneFinishedDialogueDoneDialogue = "Thank you again.";
            npc.QuestTwoNPCDialogues = {"Quest two."};
            npc.QuestTwoKuroWashiDialogues = {""};
            npc.NPCQuestTwoDialogueDoneDialogue = "Quest two is waiting.";
            npc.QuestTwoNPCQuestCompleteDialogues = {"Quest two done."};
            npc.QuestTwoKuroWashiQuestCompleteDialogues = {""};
            npc.NPCQuestTwoFinishedDialogueDoneDialogue = "Nothing more.";
            if (fill) fill(npc);
            return npc;
        });
    }
    static std::string Own(const NPC& npc, const std::string& line) {
        return "<color=yellow>" + npc.name() + ":</color> " + line;
    }
    static std::string Hero(const std::string& line) { return "<color=green>Kirue:</color> " + line; }
    std::string Text(const NPC& npc) const { return TextOf(npc.DialogueText); }
    // An alpha below 1 catches the panel during its fade, when it may still be active; a test that
    // wants it gone waits longer and checks Shown.
    static bool PanelClosing(const NPC& npc) { return npc.DialoguePanel->GetComponent<engine::CanvasGroup>()->alpha() < 1; }
    // Call it before Make, since the stage is chosen at creation, which keeps values it finds.
    // Only the keys of the given quest are written: Stage("Elder", 2, 1, 1, 0) leaves those of
    // quest one alone.
    void Stage(const std::string& npc, int quest, int started, int completed, int finished) {
        const std::string q = quest == 1 ? "QuestOne" : "QuestTwo";
        Prefs::SetInt(npc + "CurrentOnGoingQuest", quest);
        Prefs::SetInt(npc + q + "StartDialogueDone", started);
        Prefs::SetInt(npc + q + "QuestCompleted", completed);
        Prefs::SetInt(npc + q + "QuestFinished", finished);
    }
};

// One key for the current quest and three for each of the two quests. The fallback of -1 tells a
// key that was never written from one written as 0.
TEST_F(QuestNPC, CreationMakesHisSevenKeys) {
    NPC& npc = Make("Elder");
    EXPECT_EQ(Prefs::GetInt("ElderCurrentOnGoingQuest", -1), 1);
    for (const char* key : {"QuestOneStartDialogueDone", "QuestOneQuestCompleted", "QuestOneQuestFinished",
                            "QuestTwoStartDialogueDone", "QuestTwoQuestCompleted", "QuestTwoQuestFinished"})
        EXPECT_EQ(Prefs::GetInt(std::string("Elder") + key, -1), 0) << key;
    EXPECT_FALSE(Shown(npc.QuestOneRewardItem));
}

struct StageCase {
    const char* name;
    int quest, started, completed;
    // The expected currentQuestIndex. Despite its name it holds the stage within the quest, 1 for
    // handing out and 2 for completion, so a new quest two also gives 1.
    int stage;
    std::string firstLine;  // what the press shows
};

// Completion counts only once the quest was handed out: completed 1 with started 0 still opens at
// row one of the first stage. A player who did the deed early therefore hears the request first.
TEST_F(QuestNPC, TheStageFollowsTheQuestAndItsKeys) {
    const StageCase cases[] = {
        {"quest one, new", 1, 0, 0, 1, "Quest one, row one."},
        {"quest one, handed out", 1, 1, 0, 1, "Off you go."},
        {"quest one, completed elsewhere", 1, 1, 1, 2, "You did it."},
        {"quest one, completed but never handed out", 1, 0, 1, 1, "Quest one, row one."},
        {"quest two, new", 2, 0, 0, 1, "Quest two."},
        {"quest two, completed elsewhere", 2, 1, 1, 2, "Quest two done."},
    };
    int index = 0;
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved keys survive the destroyed NPC, so a fresh name gives each case a clean start.
        const std::string name = "Elder" + std::to_string(index++);
        Stage(name, c.quest, c.started, c.completed, 0);
        NPC& npc = Make(name);
        EXPECT_EQ(npc.currentQuestIndex, c.stage);
        npc.OnInteractButtonClick();
        EXPECT_EQ(Text(npc), Own(npc, c.firstLine));
        engine::Destroy(&npc.gameObject());
        Frames(1);
    }
}

// Four rows cover the combinations: the NPC alone, both, the hero alone is replaced by both in row
// 2, and neither in row 3. Where both speak the hero's line ends up on the panel. The press that
// opens the talk shows row 0, so three more reach row 3 and the fourth ends it.
TEST_F(QuestNPC, TheRowsAlternateTheTwoSpeakersAndTheNextPressEndsTheDialogue) {
    NPC& npc = Make("Elder", [](NPC& n) {
        n.NPCDialogues = {"First<br>second.", "", "Mine.", ""};
        n.KuroWashiDialogues = {"", "Mine too.", "Mine at last.", ""};
    });
    npc.OnInteractButtonClick();
    EXPECT_EQ(Text(npc), Own(npc, "First\nsecond.")) << "the press shows row 0";
    npc.OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(npc), Hero("Mine too."));
    npc.OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(npc), Hero("Mine at last.")) << "of a row with both, the hero's line stays";
    npc.OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(npc), Hero("Mine at last.")) << "an empty row leaves the last line";
    EXPECT_EQ(Toasts("Quest Added"), 0);
    npc.OnDialoguesNextButtonClick();
    RunSeconds(0.2);
    EXPECT_EQ(Toasts("Quest Added"), 1);
    EXPECT_EQ(Prefs::GetInt("ElderQuestOneStartDialogueDone"), 1);
    EXPECT_TRUE(PanelClosing(npc));

    // Between the stages the reminder, once; the next press closes.
    RunSeconds(1.1);
    npc.OnInteractButtonClick();
    EXPECT_EQ(Text(npc), Own(npc, "Off you go."));
    npc.OnDialoguesNextButtonClick();
    RunSeconds(1.1);
    EXPECT_FALSE(Shown(npc.DialoguePanel));
}

// Three lines against one make four in all, and half of that is two rows. Row 0 has both speakers
// and shows the hero's "Yes."; row 1 lacks a hero's line and shows "Two."; the next press ends the
// talk, so "Three." is not reached.
TEST_F(QuestNPC, UnequalRowListsReadAMissingLineAsEmptyWithAWarningAtCreation) {
    // Must exist before Make, because the warning comes during creation.
    engine::LogCapture log;
    NPC& npc = Make("Elder", [](NPC& n) {
        n.NPCDialogues = {"One.", "Two.", "Three."};
        n.KuroWashiDialogues = {"Yes."};
    });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    npc.OnInteractButtonClick();
    EXPECT_EQ(Text(npc), Hero("Yes."));
    npc.OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(npc), Own(npc, "Two."));
    npc.OnDialoguesNextButtonClick();
    RunSeconds(0.2);
    EXPECT_EQ(Prefs::GetInt("ElderQuestOneStartDialogueDone"), 1) << "half of four rows ends the walk";
}

TEST_F(QuestNPC, SkipFromAnyRowEndsTheStageAsItsLastPressWould) {
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        notes.clear();
        const std::string name = "GundanGhid";
        // Both passes use the same name and expect a first talk, so the keys of the pass before
        // have to go, and before Make, which reads them.
        Prefs::DeleteAll();
        NPC& npc = Make(name);
        npc.OnInteractButtonClick();
        for (int i = 0; i < row; ++i) npc.OnDialoguesNextButtonClick();
        npc.OnSkipDialoguesButtonClick();
        RunSeconds(0.2);
        EXPECT_EQ(Prefs::GetInt("GundanGhidQuestOneStartDialogueDone"), 1);
        EXPECT_EQ(Toasts("Quest Added"), 1);
        RunSeconds(3.6);  // the toasts show one after the other
        EXPECT_EQ(Toasts("Map Updated"), 1) << "the map marks his quest the first time";
        // Skip once the stage is done only closes.
        npc.OnSkipDialoguesButtonClick();
        // Long enough for a second toast to have had its turn, so the count of 1 means that none
        // was queued.
        RunSeconds(4);
        EXPECT_EQ(Toasts("Quest Added"), 1);
        engine::Destroy(&npc.gameObject());
        Frames(1);
    }
}

// The completion stage has a single row here, so the first Next already ends it, saves the
// finished key and shows the reward. A later press finds the quest finished and gives the closing
// line.
TEST_F(QuestNPC, FinishingAQuestShowsItsRewardThenTheClosingLine) {
    Stage("Elder", 1, 1, 1, 0);
    NPC& npc = Make("Elder");
    npc.OnInteractButtonClick();
    EXPECT_EQ(Text(npc), Own(npc, "You did it."));
    npc.OnDialoguesNextButtonClick();
    RunSeconds(0.2);
    EXPECT_EQ(Toasts("Quest Finished"), 1);
    EXPECT_EQ(Prefs::GetInt("ElderQuestOneQuestFinished"), 1);
    EXPECT_TRUE(Shown(npc.QuestOneRewardItem));
    RunSeconds(1);
    npc.OnInteractButtonClick();
    EXPECT_EQ(Text(npc), Own(npc, "Thank you again."));
}

TEST_F(QuestNPC, QuestTwoFinishesWithAToastForEveryoneButTheWriter) {
    for (const char* name : {"Elder", "Writer"}) {
        SCOPED_TRACE(name);
        notes.clear();
        Stage(name, 2, 1, 1, 0);
        NPC& npc = Make(name);
        // Skips without opening the talk first: the stage ends all the same, with its key and
        // reward.
        npc.OnSkipDialoguesButtonClick();
        RunSeconds(0.2);
        // Compared as a string_view, since two char pointers would compare addresses and not the
        // text.
        EXPECT_EQ(Toasts("Quest Finished"), std::string_view(name) == "Writer" ? 0 : 1);
        EXPECT_EQ(Prefs::GetInt(std::string(name) + "QuestTwoQuestFinished"), 1);
        EXPECT_TRUE(Shown(npc.QuestOneRewardItem));
        engine::Destroy(&npc.gameObject());
        Frames(1);
    }
}

// The event is tied to the press that opens the talk, so the key is checked before time runs. The
// second talk is there to add nothing: a repeat would raise the count of recorded lines above 2.
TEST_F(QuestNPC, TheWritersFirstTalkEndsTheTutorialOnce) {
    NPC& writer = Make("Writer");
    writer.OnInteractButtonClick();
    EXPECT_EQ(Prefs::GetInt("TutorialEventDone"), 1);
    RunSeconds(1.2);
    writer.OnInteractButtonClick();
    int events = 0;
    for (const std::string& line : services->Recorder().Lines()) events += line.find("finish_tutorial") != std::string::npos;
    EXPECT_EQ(events, 2) << "one attribution event and its analytics event, for the first talk alone";
}

// The Writer's second quest opens once the main quest reaches step 5, at his creation or at a later press.
TEST_F(QuestNPC, TheWriterTurnsToQuestTwoAtStepFive) {
    // Quest one is finished entirely, which leaves the main quest's step as the one thing that
    // holds quest two back.
    Stage("Writer", 1, 1, 1, 1);
    Prefs::SetInt("MainQuestIndex", 4);
    NPC& writer = Make("Writer");
    writer.OnInteractButtonClick();
    EXPECT_EQ(Text(writer), Own(writer, "Thank you again."));
    EXPECT_EQ(Prefs::GetInt("WriterCurrentOnGoingQuest"), 1);
    RunSeconds(1.2);
    // Raised while the same Writer stands there, so the switch must come from the press and not
    // from his creation. Ending the first talk of quest two then moves the main quest on from 5 to
    // 6.
    Prefs::SetInt("MainQuestIndex", 5);
    writer.InteractButtonClicked = false;
    writer.OnInteractButtonClick();
    EXPECT_EQ(Prefs::GetInt("WriterCurrentOnGoingQuest"), 2);
    EXPECT_EQ(Text(writer), Own(writer, "Quest two."));
    writer.OnDialoguesNextButtonClick();
    RunSeconds(0.2);
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 6);
    EXPECT_EQ(Toasts("Main Quest Updated"), 1);
    EXPECT_EQ(Toasts("Quest Added"), 0) << "the Writer's second quest is the main quest's";
    RunSeconds(1);
    writer.OnInteractButtonClick();
    EXPECT_EQ(Text(writer), Own(writer, "Quest two is waiting."));
}

// Two separate things hide the prompt. Detection does so for as long as the flag is set, while a
// used button stays away after the talk has closed, although the player is still in range, until
// his contact with the NPC ends.
TEST_F(QuestNPC, ThePromptWaitsWhileAnEnemyHasFoundThePlayerAndANewTalkNeedsAStepAway) {
    NPC& npc = Make("Elder");
    npc.PlayerIsInRange = true;
    Frames(2);
    ASSERT_TRUE(Shown(npc.Canvas));
    PlayerDetectSystem::isDetected = true;
    Frames(1);
    EXPECT_FALSE(Shown(npc.Canvas));
    PlayerDetectSystem::isDetected = false;
    Frames(1);
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(0.2);
    npc.OnSkipDialoguesButtonClick();
    RunSeconds(1.2);
    EXPECT_FALSE(Shown(npc.InteractButton)) << "the button stays used";
    // Built by hand with the player's own collider, as he stands still here and no real contact
    // would end.
    engine::Collision contact;
    contact.collider = player->GetComponent<engine::CapsuleCollider>();
    npc.OnCollisionExit(contact);
    EXPECT_FALSE(npc.InteractButtonClicked);
}

}  // namespace
