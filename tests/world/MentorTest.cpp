/*
 * Plays the mentor's two dialogues in their levels by calling his button handlers, then checks the
 * text shown, the stored quest keys and what a finish opens: a gate in the town, a barrier at
 * night. Each fixture writes its save first and lets QuestTest start the level on it, so the
 * start-up behaviour is tested along with the talk. The derived fixtures add the keys of an
 * earlier visit, after which he waits for the player to step away and return.
 */
#include <gtest/gtest.h>

#include "bosses/DestroyBlockedPath.h"
#include "platform/physics/Collider.h"
#include "tests/world/QuestFixture.h"

namespace {

using engine::Prefs;
using quest_testing::QuestTest;
using Sensei = TaguchiSenseiDialogues;

// The mentor of "MinistryTown", with the main quest where his first dialogue is offered.
class MinistryTownMentor : public QuestTest {
protected:
    // QuestTest's SetUp starts the level named here; the night fixture overrides it.
    std::string Level() const override { return "MinistryTown"; }
    void SetUp() override {
        Prefs::SetInt("MainQuestIndex", 6);
        QuestTest::SetUp();
        mentor = engine->Find("Mentor")->GetComponent<Sensei>();
        gate = mentor->GateToUnlockOnDialogueFinish.get();
    }
    std::string Text() const { return TextOf(mentor->DialogueText); }
    static std::string LineOf(const Sensei::Line& line) {
        return std::string(line.speaker == Sensei::Speaker::Taguchi ? Sensei::kTaguchiPrefix : Sensei::kKiruePrefix) +
               std::string(line.text);
    }
    // The dialogue counts down, so the count is also the index of the line: 17 is the first line
    // shown and 1 the last.
    static std::string First(int count) { return LineOf(Sensei::kFirstDialogue[std::size_t(count)]); }
    // Calls the contact handlers directly, without moving the player. The exit must come first,
    // because leaving is what makes him ready to talk again.
    void StepAwayAndBack() {
        engine::Collision contact;
        contact.collider = player->GetComponent<engine::CapsuleCollider>();
        mentor->OnCollisionExit(contact);
        mentor->OnCollisionEnter(contact);
    }
    Sensei* mentor = nullptr;
    GateOpenSystem* gate = nullptr;
};

TEST_F(MinistryTownMentor, TheFirstDialogueTakesThePressAndSixteenNextsForItsLinesAndOneMoreToFinish) {
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GateName, "MinistryTownGate1");
    EXPECT_TRUE(gate->Locked);
    mentor->OnInteractButtonClick();
    EXPECT_TRUE(Shown(mentor->Panel));
    EXPECT_EQ(Text(), First(17));
    for (int count = 16; count >= 1; --count) {
        mentor->OnDialoguesNextButtonClick();
        ASSERT_EQ(Text(), First(count)) << count;
        EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 6);
    }
    EXPECT_EQ(Text().rfind("<color=yellow>Taguchi Sensei:</color> Rest now.", 0), 0u);
    mentor->OnDialoguesNextButtonClick();
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 7);
    EXPECT_EQ(Prefs::GetInt("TaguchiDialogue1Done"), 1);
    // Despite the key's name, 1 stands for unlocked, as the next check on the gate shows.
    EXPECT_EQ(Prefs::GetInt("MinistryTownGate1Lock"), 1);
    EXPECT_FALSE(gate->Locked);
    EXPECT_FALSE(Prefs::HasKey("MinistryTownGate1Opened")) << "the unlock does not open the gate";
    EXPECT_TRUE(DialoguePanelFade::HudRoot()->activeSelf()) << "the HUD is back before the fade ends";
    // The gate offers its own button now.
    gate->playerIsInRange = true;
    // Being in range is not enough for the button; the player has to face the gate too.
    Face(gate->transform().position() - player->transform().position());
    Frames(2);
    EXPECT_TRUE(Shown(gate->Canvas));
}

TEST_F(MinistryTownMentor, SkipOnTheFirstLineFinishesTheDialogue) {
    mentor->OnInteractButtonClick();
    mentor->OnSkipDialoguesButtonClick();
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 7);
    EXPECT_EQ(Prefs::GetInt("TaguchiDialogue1Done"), 1);
    EXPECT_EQ(Prefs::GetInt("MinistryTownGate1Lock"), 1);
}

TEST_F(MinistryTownMentor, ALaterStepStaysAsItIs) {
    // Written after the level has started, so the mentor has to go by the step stored at the time
    // of the talk.
    Prefs::SetInt("MainQuestIndex", 8);
    mentor->OnInteractButtonClick();
    mentor->OnSkipDialoguesButtonClick();
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 8);
}

// Met while the hunters are still being hunted he has nothing to say: a talk then took the quest past the
// Writer's second quest.
TEST_F(MinistryTownMentor, BeforeStepSixHeOffersNothing) {
    Prefs::SetInt("MainQuestIndex", 5);
    // With the player in range and facing him, the step is the one thing left that can hold the
    // button back.
    mentor->playerIsInRange = true;
    Face(mentor->transform().position() - player->transform().position());
    Frames(2);
    EXPECT_FALSE(Shown(mentor->Canvas));
    // The handler is called although its button is hidden: it must refuse by itself and leave the
    // count untouched.
    mentor->OnInteractButtonClick();
    EXPECT_FALSE(Shown(mentor->Panel));
    EXPECT_EQ(mentor->NumberOfDialogues, Sensei::kFirstDialogueSteps);
    Prefs::SetInt("MainQuestIndex", 6);
    Frames(2);
    EXPECT_TRUE(Shown(mentor->Canvas));
}

TEST_F(MinistryTownMentor, AFinishedDialogueStaysOnItsLastLineThenReplaysAfterAStepAway) {
    mentor->OnInteractButtonClick();
    mentor->OnSkipDialoguesButtonClick();
    // Long enough for the panel's fade to end, so the next press opens a new talk.
    RunSeconds(1.2);
    // A new talk in the same visit: the last line, and Next changes nothing.
    mentor->OnInteractButtonClick();
    EXPECT_EQ(Text(), First(1));
    mentor->OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(), First(1));
    // Next no longer ends the talk at this point, so it is closed with Skip.
    mentor->OnSkipDialoguesButtonClick();
    RunSeconds(1.2);
    EXPECT_FALSE(Shown(mentor->Panel));
}

class MinistryTownMentorLater : public MinistryTownMentor {
protected:
    // The keys go in before the base SetUp starts the level, which is how the gate is already
    // unlocked when the test begins.
    void SetUp() override {
        Prefs::SetInt("TaguchiDialogue1Done", 1);
        Prefs::SetInt("MinistryTownGate1Lock", 1);
        MinistryTownMentor::SetUp();
    }
};

TEST_F(MinistryTownMentorLater, OnALaterVisitHeWaitsForAStepAwayThenReplaysTheWholeDialogue) {
    EXPECT_FALSE(gate->Locked);
    mentor->playerIsInRange = true;
    Face(mentor->transform().position() - player->transform().position());
    Frames(2);
    EXPECT_FALSE(Shown(mentor->Canvas));
    StepAwayAndBack();
    Frames(2);
    EXPECT_TRUE(Shown(mentor->Canvas));
    // Goes through the real button, so this also shows that it can be tapped and is wired to the
    // talk.
    Tap(mentor->InteractButton->GetComponent<engine::Button>());
    EXPECT_EQ(Text(), First(17));
}

class MinistryTownNightMentor : public MinistryTownMentor {
protected:
    std::string Level() const override { return "MinistryTownNight"; }
    void SetUp() override {
        Prefs::SetInt("MainQuestIndex", 7);
        // Calls QuestTest directly, because MinistryTownMentor's SetUp would put the step back to
        // 6. The gate pointer therefore stays null in the night tests.
        QuestTest::SetUp();
        mentor = engine->Find("Mentor")->GetComponent<Sensei>();
        barrier = mentor->BlockedPathForMinistryTownNight.get();
    }
    static std::string Second(int count) { return LineOf(Sensei::kSecondDialogue[std::size_t(count)]); }
    // A Ref rather than a plain pointer, since the tests ask whether the barrier still exists
    // after it has been destroyed.
    engine::Ref<DestroyBlockedPath> barrier;
};

TEST_F(MinistryTownNightMentor, TheSecondDialogueTakesThePressAndTwoNextsAndOneMoreToFinish) {
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 8) << "the night's start is step 8";
    ASSERT_TRUE(bool(barrier));
    EXPECT_EQ(mentor->NumberOfDialogues, Sensei::kSecondDialogueSteps);
    mentor->OnInteractButtonClick();
    // This dialogue counts from 4 down to 2, so the third Next finishes it, unlike the first one,
    // which goes down to 1.
    EXPECT_EQ(Text(), Second(4));
    mentor->OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(), Second(3));
    mentor->OnDialoguesNextButtonClick();
    EXPECT_EQ(Text(), Second(2));
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 8);
    mentor->OnDialoguesNextButtonClick();
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 9);
    EXPECT_EQ(Prefs::GetInt("TaguchiDialogue2Done"), 1);
    // The barrier fades for 2 s, then goes.
    RunSeconds(1.9);
    EXPECT_TRUE(bool(barrier));
    // Brings the total to 2.1 s, just past the fade.
    RunSeconds(0.2);
    EXPECT_FALSE(bool(barrier));
    // Without a barrier left, a finish again only writes the keys.
    mentor->OnSkipDialoguesButtonClick();
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 9);
}

class MinistryTownNightMentorDone : public MinistryTownNightMentor {
protected:
    void SetUp() override {
        Prefs::SetInt("TaguchiDialogue1Done", 1);
        Prefs::SetInt("TaguchiDialogue2Done", 1);
        MinistryTownNightMentor::SetUp();
    }
};

TEST_F(MinistryTownNightMentorDone, WithTheSecondDialogueDoneTheBarrierGoesAtTheStartAndHeWaitsForAStepAway) {
    // Nobody has talked to him yet: the stored key alone starts the 2 s fade when the level
    // starts.
    RunSeconds(2.1);
    EXPECT_FALSE(bool(barrier));
    mentor->playerIsInRange = true;
    Face(mentor->transform().position() - player->transform().position());
    Frames(2);
    EXPECT_FALSE(Shown(mentor->Canvas));
    StepAwayAndBack();
    Frames(2);
    EXPECT_TRUE(Shown(mentor->Canvas));
}

}  // namespace
