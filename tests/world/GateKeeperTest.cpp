/*
 * Plays the talks between the player and a gate's keeper, and checks where their results land: the
 * dialogue text, the stored preferences and the kill count on the HUD. The preference keys are
 * built from the gate's name, so a test picks a name, stores a state under it, builds a keeper
 * with Make and then taps the dialogue buttons or calls their handlers. State that the delayed
 * start or the HUD reads has to be stored before Make, while state that only a press reads may be
 * written after it. The last class starts a level itself, because there the quest begins at the
 * entry and not with a talk.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "tests/world/QuestFixture.h"

namespace {

using engine::Prefs;
using quest_testing::QuestTest;
using quest_testing::Vector3;

// The layouts hold the bare lines and the keeper puts this speaker mark before them, so
// expectations go through Line, which compares the whole string, markup included.
constexpr const char* kLine = "<color=yellow>Gatekeeper:</color> ";

class Keeper : public QuestTest {
protected:
    // A keeper 1.5 m ahead with three lines, his gate farther on; both past their delayed start.
    GateOpenQuest& Make(const std::string& gateName = "KeeperGate", Vector3 at = {0, 0, 1.5f}, int kills = 3) {
        // The gate has to be built first because the keeper takes it as an argument. It stands 8
        // units beyond him on z: with the default position he is at 1.5 and the gate at 9.5.
        GateOpenQuest& keeper = Built<GateOpenQuest>([&]() -> GateOpenQuest& {
            quest_scenes::GateLayout gate;
            gate.name = gateName;
            gate.position = at + Vector3{0, 0, 8};
            quest_scenes::KeeperLayout layout;
            layout.position = at;
            layout.yaw = 180;
            layout.enemiesToKill = kills;
            layout.lines = {"One.", "Two.", "Three."};
            layout.objective = "Go and kill.";
            layout.completed = "Well done.";
            return quest_scenes::BuildKeeper(quest_scenes::BuildGate(gate), layout);
        });
        // Keys read at the start must already be stored when this runs. A test about a keeper who
        // is gone before his start cannot use Make, since the reference it returns would refer to
        // a removed object.
        RunSeconds(1.1);
        return keeper;
    }
    std::string Text(const GateOpenQuest& keeper) const { return TextOf(keeper.DialogueText); }
    static std::string Line(const std::string& text) { return kLine + text; }
    static bool PanelShown(const GateOpenQuest& keeper) { return Shown(keeper.DialoguePanel); }
    // Alpha below 1 alone would not do, since a faded panel may already be inactive. Both
    // conditions together mean the fade has begun and the panel is not yet put away.
    static bool PanelFading(const GateOpenQuest& keeper) {
        return keeper.DialoguePanel->GetComponent<engine::CanvasGroup>()->alpha() < 1 && PanelShown(keeper);
    }
    int ResistingPanels() const {
        int panels = 0;
        // Objects instantiated from a prefab carry the "(Clone)" suffix. Adding up the matches
        // tells none from one, and would also show a second panel opened over the first.
        engine->ForEachObject([&](engine::GameObject& o) { panels += o.name() == "RestingIntroductionPanel(Clone)"; });
        return panels;
    }
};

// The six cases of a talk, each for Next and for Skip: what the press shows, where the lines stand after it, and
// whether it accepted, completed or closed.
struct TalkCase {
    const char* name;
    int heard;      // <G>DialoguesDone
    int killsLeft;  // GopherKilledIn<G>, -1: missing
    int unlocked;   // <G>Lock
    int index;      // dialogueIndex before the press
    bool skip;
    std::string shown;  // the line left on screen, "" when unchanged
    int indexAfter;
    // Accepted expects the talk stored as heard, three kills to do and this gate as the running
    // quest. Completed expects the lock at 1, questDone set and the running name deleted. Line and
    // Closed both expect the stored state untouched and differ in the text and index; Finished
    // also expects the Next button to be disabled.
    enum Outcome { Line, Accepted, Completed, Closed, Finished } outcome;
};

TEST_F(Keeper, EachCaseOfTheTalkAnswersNextAndSkip) {
    // Each keeper has three lines, so index 3 means all of them were said. In the first row index
    // 1 shows "Two." and moves on to 2. The objective and the closing words are single lines, so
    // showing one moves the index from 0 straight to 3, and the following press finds nothing
    // left.
    const TalkCase cases[] = {
        {"not heard, lines left: the next line", 0, -1, 0, 1, false, Line("Two."), 2, TalkCase::Line},
        {"not heard, lines left, skip: accepted", 0, -1, 0, 1, true, "", 0, TalkCase::Accepted},
        {"not heard, lines done: accepted", 0, -1, 0, 3, false, "", 0, TalkCase::Accepted},
        {"not heard, lines done, skip: accepted", 0, -1, 0, 3, true, "", 0, TalkCase::Accepted},
        {"kills left, lines left: the objective", 1, 2, 0, 0, false, Line("Go and kill."), 3, TalkCase::Line},
        {"kills left, lines left, skip: closed", 1, 2, 0, 0, true, "", 0, TalkCase::Closed},
        {"kills left, lines done: closed", 1, 2, 0, 3, false, "", 0, TalkCase::Closed},
        {"kills left, lines done, skip: closed", 1, 2, 0, 3, true, "", 0, TalkCase::Closed},
        {"kills done: completed", 1, 0, 0, 0, false, Line("Well done."), 3, TalkCase::Completed},
        {"kills done, skip: completed", 1, 0, 0, 3, true, Line("Well done."), 3, TalkCase::Completed},
        {"kills done, gate open, lines done: finished", 1, -1, 1, 3, false, "", 0, TalkCase::Finished},
        {"kills done, gate open, lines done, skip: finished", 1, 0, 1, 3, true, "", 0, TalkCase::Finished},
    };
    int index = 0;
    for (const TalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gate = "TalkGate" + std::to_string(index);
        // A name of its own keeps the keys of one case out of the next. The index is raised only
        // here, after the name was made from it, so TalkGate2 stands at x 20.
        GateOpenQuest& keeper = Make(gate, {float(index++) * 10, 0, 1.5f});
        Prefs::SetInt(gate + "DialoguesDone", c.heard);
        // With a negative value the key is left out altogether. The finished row without a count
        // expects it to stay missing, so an open gate ends the talk without writing one.
        if (c.killsLeft >= 0) Prefs::SetInt("GopherKilledIn" + gate, c.killsLeft);
        Prefs::SetInt(gate + "Lock", c.unlocked);
        // "Elsewhere" plays another quest that is running while this one is not yet accepted.
        // Accepting replaces it, and merely hearing the next line leaves it.
        Prefs::SetString("CurrentQuestGateName", c.heard ? gate : "Elsewhere");
        // A marker that no keeper says, so a press which must not change the text can be told from
        // one that cleared it.
        keeper.DialogueText->text = "before";
        keeper.dialogueIndex = c.index;
        if (c.skip) keeper.OnSkipDialoguesButtonClick();
        else keeper.OnDialoguesNextButtonClick();
        EXPECT_EQ(Text(keeper), c.shown.empty() ? "before" : c.shown);
        EXPECT_EQ(keeper.dialogueIndex, c.indexAfter);
        const bool accepted = c.outcome == TalkCase::Accepted;
        EXPECT_EQ(Prefs::GetInt(gate + "DialoguesDone"), accepted ? 1 : c.heard);
        // Three is the default of kills in Make, so acceptance copies the layout's number into the
        // store.
        EXPECT_EQ(Prefs::GetInt("GopherKilledIn" + gate, -1), accepted ? 3 : c.killsLeft);
        EXPECT_EQ(Prefs::GetInt(gate + "Lock"), c.outcome == TalkCase::Completed ? 1 : c.unlocked);
        EXPECT_EQ(keeper.questDone, c.outcome == TalkCase::Completed);
        EXPECT_EQ(Prefs::GetString("CurrentQuestGateName", "<none>"),
                  accepted ? gate : c.outcome == TalkCase::Completed ? "<none>" : c.heard ? gate : "Elsewhere");
        EXPECT_EQ(keeper.NextDialogueButton->interactable, c.outcome != TalkCase::Finished);
        engine::Destroy(&keeper.gameObject());
        Frames(1);
    }
}

TEST_F(Keeper, AFreshTalkWalksTheLinesAndTheNextPressHandsOutTheQuest) {
    // Without this the resting introduction would come two seconds after the acceptance and set
    // the time scale to 0, while the test is still waiting for fades.
    Prefs::SetInt("RestingIntroductionShowed", 1);
    GateOpenQuest& keeper = Make();
    keeper.PlayerIsInRange = true;
    Frames(2);
    ASSERT_TRUE(Shown(keeper.Canvas));
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_FALSE(Shown(keeper.InteractButton));
    EXPECT_TRUE(PanelShown(keeper));
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(hud->transform().parent()->gameObject())));
    EXPECT_FALSE(input->horizontalInput.enabled);
    EXPECT_TRUE(input->tpCamera->IsState(GateOpenQuest::kDialoguesCamera));
    EXPECT_EQ(Text(keeper), Line("One."));
    Tap(keeper.NextDialogueButton.get());
    EXPECT_EQ(Text(keeper), Line("Two."));
    Tap(keeper.NextDialogueButton.get());
    EXPECT_EQ(Text(keeper), Line("Three."));
    EXPECT_EQ(Prefs::GetInt("KeeperGateDialoguesDone"), 0) << "nothing is stored before the end";
    // Opening the talk already showed the first line, so two presses reach the third. This one
    // finds the index at the end and accepts the quest.
    Tap(keeper.NextDialogueButton.get());
    EXPECT_EQ(Prefs::GetInt("KeeperGateDialoguesDone"), 1);
    EXPECT_EQ(Prefs::GetInt("GopherKilledInKeeperGate"), 3);
    EXPECT_EQ(Prefs::GetString("CurrentQuestGateName"), "KeeperGate");
    EXPECT_EQ(hud->gophersToKill, 3);
    // Control returns at the acceptance itself, while the panel is still to fade; only the HUD
    // waits for the end of the fade.
    EXPECT_TRUE(input->horizontalInput.enabled);
    // The panel fades out over a second, then the HUD is back.
    Frames(1);
    EXPECT_TRUE(PanelFading(keeper));
    RunSeconds(1.05);
    EXPECT_FALSE(PanelShown(keeper));
    EXPECT_TRUE(hud->transform().parent()->gameObject().activeSelf());

    // Asked again while kills remain: the objective once, then the panel closes.
    keeper.PlayerIsInRange = false;
    // The frame lets the keeper see the player gone before he is in range again; the clicked flag
    // is then cleared by hand so that the button can be offered anew.
    Frames(1);
    keeper.PlayerIsInRange = true;
    keeper.InteractButtonClicked = false;
    Frames(2);
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_EQ(Text(keeper), Line("Go and kill."));
    Tap(keeper.NextDialogueButton.get());
    RunSeconds(1.05);
    EXPECT_FALSE(PanelShown(keeper));
}

TEST_F(Keeper, SkipOnAFirstTalkAcceptsAndAsksForAnInterstitial) {
    InterstitialsOn();
    GateOpenQuest& keeper = Make();
    keeper.interstitialAd = true;
    keeper.OnInteractButtonClick();
    EXPECT_EQ(Text(keeper), Line("One."));
    // Counted after the talk has opened, so the one further request can only come from the skip.
    const int asked = Interstitials();
    Tap(keeper.SkipDialogueButton.get());
    EXPECT_EQ(Prefs::GetInt("KeeperGateDialoguesDone"), 1);
    EXPECT_EQ(Prefs::GetInt("GopherKilledInKeeperGate"), 3);
    EXPECT_EQ(Interstitials(), asked + 1);
    // The flag is stored at the acceptance, ahead of the panel itself, which comes two seconds
    // later.
    EXPECT_EQ(Prefs::GetInt("RestingIntroductionShowed"), 1);
}

TEST_F(Keeper, TheRestingIntroductionComesOnceTwoSecondsAfterTheFirstQuestWithTheGameStill) {
    GateOpenQuest& first = Make("FirstGate");
    // Both keepers are built before the first press, because Make runs 1.1 s and would use up part
    // of the two-second wait measured below.
    GateOpenQuest& second = Make("SecondGate", {10, 0, 1.5f});
    first.OnSkipDialoguesButtonClick();
    EXPECT_EQ(Prefs::GetInt("RestingIntroductionShowed"), 1);
    RunSeconds(1.98);
    EXPECT_EQ(ResistingPanels(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // 1.98 s and then 0.04 s more make 2.02 s, so the panel has to appear within that short step
    // around the two seconds.
    RunSeconds(0.04);
    EXPECT_EQ(ResistingPanels(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The close button has to work while the time scale is 0, as nothing else here sets it back to
    // 1.
    ASSERT_TRUE(Tap("RestingIntroductionPanelCloseButton"));
    Frames(1);
    EXPECT_EQ(ResistingPanels(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    second.OnSkipDialoguesButtonClick();
    // Longer than the two-second wait, so a second panel would have come by now.
    RunSeconds(3);
    EXPECT_EQ(ResistingPanels(), 0) << "only the first quest ever brings it";
}

TEST_F(Keeper, WithTheKillsDoneHeSalutesAndOpensHisGateThenHasNothingMoreToSay) {
    Prefs::SetInt("RestingIntroductionShowed", 1);
    GateOpenQuest& keeper = Make();
    keeper.OnSkipDialoguesButtonClick();
    // Writing 0 stands in for the three kills. The keeper reads the stored count at the next talk,
    // so no enemy is needed.
    Prefs::SetInt("GopherKilledInKeeperGate", 0);
    // Gives the panel closed by the skip time to finish its one-second fade before he is spoken to
    // again.
    RunSeconds(3);
    keeper.OnInteractButtonClick();
    EXPECT_EQ(Text(keeper), Line("Well done."));
    EXPECT_EQ(Prefs::GetInt("KeeperGateLock"), 1);
    EXPECT_EQ(Prefs::GetInt("KeeperGateOpened"), 1) << "unlocked and opened at once";
    EXPECT_TRUE(keeper.Gate->InteractButtonClicked);
    EXPECT_FALSE(Prefs::HasKey("CurrentQuestGateName"));
    EXPECT_TRUE(PanelShown(keeper)) << "the panel stays on the last line";
    // The current state changes only once the blend is over, so the salute needs some frames
    // before it can be read by name.
    Frames(20);
    EXPECT_EQ(keeper.animator->GetCurrentAnimatorStateInfo(0).name(), GateOpenQuest::kSalute);
    keeper.InteractButtonClicked = false;
    Frames(2);
    EXPECT_FALSE(Shown(keeper.Canvas)) << "a keeper whose quest is done offers nothing";
    // The closing words left the index at 3 and the gate is open now, so this press is the
    // finished case: both buttons go dead.
    Tap(keeper.NextDialogueButton.get());
    EXPECT_FALSE(keeper.NextDialogueButton->interactable);
    EXPECT_FALSE(keeper.SkipDialogueButton->interactable);
}

TEST_F(Keeper, AKeeperWhoseGateWasOpenedEarlierIsGoneBeforeHisFirstFrame) {
    Prefs::SetInt("KeeperGateLock", 1);
    engine::Ref<GateOpenQuest> keeper;
    // The Ref turns false once the keeper is destroyed, so it can be tested after the frame where
    // a plain reference could not.
    engine->Build([&] {
        quest_scenes::GateLayout gate;
        gate.name = "KeeperGate";
        gate.position = {0, 0, 10};
        keeper = &quest_scenes::BuildKeeper(quest_scenes::BuildGate(gate), {});
    });
    // A marker that no count of kills would give: if the delayed start had run, it would have
    // written the HUD's number.
    const int count = hud->gophersToKill = -7;
    Frames(1);
    EXPECT_FALSE(bool(keeper));
    RunSeconds(1.1);
    EXPECT_EQ(hud->gophersToKill, count) << "his delayed start never ran";
    EXPECT_FALSE(Prefs::HasKey("KeeperGateDialoguesDone"));
}

TEST_F(Keeper, AnAttackWithinFiveUnitsMakesHimCowerUntilTwoSecondsAfterTheLast) {
    struct Case {
        float distance;
        bool scared;
    };
    // The two distances bracket the five units from either side, and the gate names made from them
    // keep the two keepers' keys apart.
    for (const Case c : {Case{4.9f, true}, Case{5.1f, false}}) {
        SCOPED_TRACE(c.distance);
        GateOpenQuest& keeper = Make("ScaredGate" + std::to_string(int(c.distance * 10)));
        PutPlayer(keeper.transform().position() - Vector3{0, 0, c.distance});
        input->onWeakAttackTriggered.Raise();
        EXPECT_EQ(keeper.isScared, c.scared);
        if (c.scared) {
            RunSeconds(1.5);
            input->onWeakAttackTriggered.Raise();  // a second attack holds him in fear
            // This is 3.4 s after the first attack but only 1.9 s after the second, so he can
            // still be scared only if the second restarted the wait. Another 0.2 s makes 2.1 s and
            // ends it.
            RunSeconds(1.9);
            EXPECT_TRUE(keeper.isScared);
            RunSeconds(0.2);
            EXPECT_FALSE(keeper.isScared);
        }
        engine::Destroy(&keeper.gameObject());
        // The next keeper is built from the default position again, so the player has to be back
        // at the origin.
        PutPlayer({0, 0, 0});
        Frames(1);
    }
}

// With two keepers in one scene the HUD counts for the running quest: each keeper reads his own gate's count.
TEST_F(Keeper, AKeeperJudgesHisOwnCountNotTheSharedOne) {
    Prefs::SetInt("BusyGateDialoguesDone", 1);
    Prefs::SetInt("GopherKilledInBusyGate", 2);
    Prefs::SetInt("DoneGateDialoguesDone", 1);
    Prefs::SetInt("GopherKilledInDoneGate", 0);
    Prefs::SetString("CurrentQuestGateName", "DoneGate");
    GateOpenQuest& busy = Make("BusyGate");
    Make("DoneGate", {10, 0, 1.5f});
    // The HUD shows 0 while the busy gate still has 2 to go. A keeper who judged by the HUD would
    // open his gate in the talk that follows.
    ASSERT_EQ(hud->gophersToKill, 0) << "the running quest's kills are done";
    busy.OnInteractButtonClick();
    EXPECT_EQ(Text(busy), Line("Go and kill."));
    EXPECT_EQ(Prefs::GetInt("BusyGateLock"), 0);
}

TEST_F(Keeper, ACompletionDeletesTheRunningQuestsNameOnlyWhenItIsHis) {
    Prefs::SetInt("DoneGateDialoguesDone", 1);
    Prefs::SetInt("GopherKilledInDoneGate", 0);
    Prefs::SetString("CurrentQuestGateName", "OtherGate");
    GateOpenQuest& keeper = Make("DoneGate");
    keeper.OnInteractButtonClick();
    EXPECT_EQ(Prefs::GetInt("DoneGateLock"), 1);
    // The gate still unlocks, since his own count is 0; only the name of the other running quest
    // has to survive.
    EXPECT_EQ(Prefs::GetString("CurrentQuestGateName"), "OtherGate");
}

// A kill counts for the gate whose rule it matched, not for the one stored as running.
TEST_F(Keeper, AKillLowersTheCountOfTheGateItCountsFor) {
    Prefs::SetString("CurrentQuestGateName", "CreekGardenGate4");
    Prefs::SetInt("GopherKilledInCreekGardenGate4", 2);
    Prefs::SetInt("CreekGardenGate4DialoguesDone", 1);
    Prefs::SetInt("GopherKilledInCreekGardenGate5", 12);
    Prefs::SetInt("PlayerHasRestedCreekGardenGate5", 1);
    // Loads the running quest's 2 into the HUD first, so the check after the kill can show that
    // the number did not move. No keeper is built, as the kill is handled by the HUD's static
    // functions and the store.
    hud->UpdateGateKeeperQuestObjective();
    HUDController::OnGateKeeperQuestEnemyKill("CreekGardenGate5");
    EXPECT_EQ(Prefs::GetInt("GopherKilledInCreekGardenGate5"), 11);
    EXPECT_EQ(Prefs::GetInt("GopherKilledInCreekGardenGate4"), 2);
    EXPECT_EQ(hud->gophersToKill, 2) << "the HUD keeps the running quest's count";
    // The entry point without an argument counts for the running quest.
    HUDController::OnGateKeeperQuestEnemyKill();
    EXPECT_EQ(Prefs::GetInt("GopherKilledInCreekGardenGate4"), 1);
    EXPECT_EQ(hud->gophersToKill, 1);
}

TEST_F(Keeper, ACountStoredAsTextReadsNoneLeftWithAWarningAndStaysAsItIs) {
    Prefs::SetInt("TextGateDialoguesDone", 1);
    Prefs::SetString("GopherKilledInTextGate", "many");
    // The capture has to be alive before Make, so that a warning given during the keeper's start
    // is counted as well.
    engine::LogCapture log;
    GateOpenQuest& keeper = Make("TextGate");
    EXPECT_EQ(keeper.KillsLeft(), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(Prefs::GetString("GopherKilledInTextGate"), "many");
}

class DesertedCastleKeeper : public QuestTest {
protected:
    // Leaves out the set-up of the base class, so that the test can store a count before its level
    // starts.
    void SetUp() override {}
};

TEST_F(DesertedCastleKeeper, TheCastlesQuestRunsFromTheEntryWithAStoredCountKept) {
    // The first pass stores nothing and expects the level to set 8; the second stores 5 and
    // expects it kept. The store is wiped between them, or the keys of the first entry would still
    // be there for the second.
    for (int stored : {-1, 5}) {
        SCOPED_TRACE(stored);
        if (stored >= 0) Prefs::SetInt("GopherKilledInDesertedCastleGate1", stored);
        StartLevel("DesertedCastle");
        RunSeconds(1.1);
        EXPECT_EQ(Prefs::GetString("CurrentQuestGateName"), "DesertedCastleGate1");
        EXPECT_EQ(Prefs::GetInt("DesertedCastleGate1DialoguesDone"), 1);
        EXPECT_EQ(Prefs::GetInt("GopherKilledInDesertedCastleGate1"), stored >= 0 ? stored : 8);
        EXPECT_EQ(HUDController::instance->gophersToKill, stored >= 0 ? stored : 8);
        if (stored < 0) Prefs::DeleteAll();
    }
}

}  // namespace
