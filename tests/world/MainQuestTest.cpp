/*
 * Checks that the main quest's stored step moves forward one step at a time, whichever part of the
 * game writes it. Each row of a table names a level, the save its writer needs and an action that
 * triggers the write; After wipes the save, stores a step, starts the level, runs the action and
 * returns the step found afterwards. Rows share nothing, so their order is only the order of the
 * quest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/controller/Health.h"
#include "scenes/bosses/BossScenes.h"
#include "bosses/BaseBossAI.h"
#include "tests/world/QuestFixture.h"

namespace {

using engine::Prefs;
using quest_testing::QuestTest;

// Each writer of "MainQuestIndex" in its level, with what its step needs besides the step before it.
struct Writer {
    const char* name;
    const char* level;
    int step;
    // Runs after the step is stored and before the level starts, so it may read the step and the
    // level starts on its keys.
    std::function<void()> needs;
    std::function<void()> write;
    int tooEarly;  // a step below the one before it that the writer must leave alone; 0: none to test
};

// The actions are free functions without a fixture, so they reach the running engine through this.
engine::Engine& E() { return engine::Engine::Current(); }

// Serves three rows: the keys in the save decide which part of the Writer's quests the skip
// completes. The last frame lets the destroyed object go before a second call builds another.
void WriterSkips() {
    engine::GameObject* made = nullptr;
    E().Build([&] {
        made = &E().CreateGameObject("Writer");
        made->transform().SetPosition({0, 0, 1.5f});
        quest_scenes::BuildNPC(*made);
    });
    E().RunFrames(1);
    made->GetComponent<NPC>()->OnSkipDialoguesButtonClick();
    engine::Destroy(made);
    E().RunFrames(1);
}

// Each call brings in a new hunter, so running it twice is two defeats, and the second must not
// raise the step again.
void BossFalls() {
    const engine::Template boss{"Hunter", [](engine::GameObject& root) {
                                    const auto body = boss_scenes::BuildBossBody(root, {boss_scenes::KuroHadanAnimator(), 13});
                                    boss_scenes::TakeBody(*root.AddComponent<BaseBossAI>(), body);
                                }};
    engine::GameObject* hunter = E().Instantiate(boss, {0, 0, 6}, engine::Quaternion::Euler(0, 180, 0));
    E().RunFrames(2);
    hunter->GetComponent<engine::Health>()->ChangeHealth(0);
    E().RunFrames(2);
}

void MentorFinishes() {
    auto* mentor = E().Find("Mentor")->GetComponent<TaguchiSenseiDialogues>();
    mentor->OnInteractButtonClick();
    mentor->OnSkipDialoguesButtonClick();
    E().RunFrames(1);
}

void HudRefreshes() { HUDController::instance->UpdateQuestText(); }

const Writer kWriters[] = {
    {"the Writer's first quest handed out", "LegacyDungeon", 2, [] {}, WriterSkips, 0},
    {"the first boss defeat", "LegacyDungeon", 3, [] {}, BossFalls, 0},
    {"the Writer's first quest finished", "LegacyDungeon", 4,
     [] {
         // For the early case the save is at step 2, so the completed key stays unset and the skip
         // must leave 2 alone.
         Prefs::SetInt("WriterQuestOneStartDialogueDone", 1);
         // The boss's defeat of step 3 wrote it.
         if (Prefs::GetInt("MainQuestIndex") >= 3) Prefs::SetInt("WriterQuestOneQuestCompleted", 1);
     },
     WriterSkips, 2},
    {"the HUD past five hunters", "LegacyDungeon", 5, [] { Prefs::SetInt("NumberOfHuntersDefeated", 6); }, HudRefreshes, 0},
    {"the Writer's second quest handed out", "LegacyDungeon", 6,
     [] {
         // These keys are the same at steps 4 and 5, so only the stored step separates the early
         // case from the due one.
         Prefs::SetInt("WriterQuestOneStartDialogueDone", 1);
         Prefs::SetInt("WriterQuestOneQuestCompleted", 1);
         Prefs::SetInt("WriterQuestOneQuestFinished", 1);
     },
     WriterSkips, 4},
    {"the mentor's first dialogue", "MinistryTown", 7, [] {}, MentorFinishes, 5},
    {"the HUD at night", "MinistryTownNight", 8, [] {}, HudRefreshes, 0},
    {"the mentor's second dialogue", "MinistryTownNight", 9, [] {}, MentorFinishes, 0},
    {"the HUD past two ministers", "LegacyDungeon", 10, [] { Prefs::SetInt("NumberOfMinistersDefeated", 3); }, HudRefreshes, 0},
};

class MainQuest : public QuestTest {
protected:
    // Replaces the base's start of a level, since After starts the one each writer names.
    void SetUp() override {}
    // The step after the writer ran in its level on a save at `stored`, once or twice.
    int After(const Writer& writer, int stored, int times) {
        Prefs::DeleteAll();
        Prefs::SetInt("MainQuestIndex", stored);
        writer.needs();
        StartLevel(writer.level);
        for (int i = 0; i < times; ++i) writer.write();
        return Prefs::GetInt("MainQuestIndex");
    }
};

TEST_F(MainQuest, EachWriterRaisesItsStepFromTheOneBeforeOnceAndNeverLowersIt) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        // For the mentor's first dialogue, step 7, the four runs are 6 to 7, 9 stays 9, 6 with two
        // writes still gives 7, and 5 stays 5.
        EXPECT_EQ(After(writer, writer.step - 1, 1), writer.step) << "at the step before";
        EXPECT_EQ(After(writer, writer.step + 2, 1), writer.step + 2) << "at a later step";
        EXPECT_EQ(After(writer, writer.step - 1, 2), writer.step) << "again";
        if (writer.tooEarly) {
            EXPECT_EQ(After(writer, writer.tooEarly, 1), writer.tooEarly) << "too early";
        }
    }
}

}  // namespace
