/*
 * Checks that a loot action reaches the store as one transaction, so that it is saved whole or not
 * at all. The batch tests swap a recording store in behind Prefs, note how many writes it holds,
 * perform one action and look at the writes made since. The last test uses a real SQLite file,
 * with a second connection holding the write lock to make the commit fail.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/RecordingStore.h"
#include "tests/world/LootFixture.h"
#include "world/CrateLists.h"
#include "world/ExtraRewardCrates.h"
#include "world/StoredEndTime.h"

namespace {

using loot::LootItems;
using loot_testing::LootTest;

using testing_support::RecordingStore;

class LootBatchTest : public LootTest {
protected:
    void SetUp() override {
        StartLevel();
        // The level's keys come along, so that the player's parts read what they wrote.
        for (const auto& [key, value] : engine::Prefs::Entries()) store->Set(key, value);
        // Switched after the copy, because Entries reads from the store in use at that moment. The
        // copying comes before any test takes its starting count.
        engine::Prefs::Use(store);
    }
    // The writes since `from` came in one transaction of their own.
    void OneTransaction(std::size_t from) {
        const std::vector<int> seen = store->Since(from);
        // One entry stands for a run of writes in the same transaction, and 0 marks writes outside
        // any. An action that wrote nothing gives an empty list and fails here, before the first
        // entry is read.
        ASSERT_EQ(seen.size(), 1u) << "writes came in " << seen.size() << " runs";
        EXPECT_NE(seen[0], 0) << "outside any transaction";
    }
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
};

TEST_F(LootBatchTest, AnOpeningADoubleAndACrateAddAreOneTransactionEach) {
    LootSystem& chest = Chest();
    Preset(chest, {LootItems::Chings, LootItems::SpecialRewardCrate, LootItems::ManaElixir}, {20, 1, 2});
    chest.GiveDirectly = true;
    std::size_t from = store->writes.size();
    Frames(1);
    ASSERT_TRUE(chest.InteractButtonClicked);
    // At least five writes must have come, so that finding a single transaction proves they were
    // grouped.
    ASSERT_GT(store->writes.size(), from + 4);
    OneTransaction(from);

    from = store->writes.size();
    ASSERT_TRUE(Tap("DoubleButton"));
    RunSeconds(0.5);
    ASSERT_EQ(Key("Chings") % 10, 0);
    OneTransaction(from);

    from = store->writes.size();
    player->GetComponent<RewardCrates>()->AddCrate("CommonRewardCrate");
    OneTransaction(from);
}

TEST_F(LootBatchTest, ADiscardIsOneTransaction) {
    crate_lists::Save(crate_lists::kExtraList, {"CommonRewardCrate", "SpecialRewardCrate"});
    const engine::DateTime later = *engine->clock().UtcNow().AddSeconds(600);
    // Both crates end 600 s ahead, so neither runs out during the test.
    for (int i = 0; i < 2; ++i) stored_end_time::Write(crate_lists::EndTimeKey(i), later);
    engine::GameObject& rewards = Object("MainMenuRewards");
    loot_scenes::AddExtraRewardCrates(rewards);
    Frames(1);
    // Counted after the first frame, to leave out whatever the object writes on starting.
    const std::size_t from = store->writes.size();
    rewards.GetComponent<ExtraRewardCrates>()->DiscardCrate(0);
    OneTransaction(from);
}

// A commit that fails leaves none of the opening on disk: the chest comes whole or not at all.
TEST_F(LootTest, AFailedCommitLeavesNoneOfTheOpening) {
    StartLevel();
    // Declared before both connections, so it is destroyed after them.
    storetest::TempDir dir;
    const std::string path = dir.File("save.db");
    auto sqlite = std::make_shared<engine::SqliteStore>(path, 10);
    engine::Prefs::Use(sqlite);
    // Written before the lock is taken, so it reaches the file and is the one key expected there
    // later.
    engine::Prefs::SetInt("SatchelCapacity", 5);
    storetest::RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the file

    LootSystem& chest = Chest();
    Preset(chest, {LootItems::GreenMoti, LootItems::CommonRewardCrate, LootItems::LifeElixir}, {2, 1, 3});
    chest.GiveDirectly = true;
    Frames(1);
    // Nothing was changed under this transaction, so the commit just releases the lock.
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(engine::Prefs::GetInt("GreenMoti"), 2) << "the game reads what it wrote";
    const std::string onDisk =
        other.Text("SELECT group_concat(key) FROM (SELECT key FROM prefs ORDER BY key)");
    // Even one extra key here would mean that part of the chest had been saved.
    EXPECT_EQ(onDisk, "SatchelCapacity");
    EXPECT_TRUE(sqlite->Flush());  // the retry writes the whole chest
    EXPECT_NE(other.Text("SELECT group_concat(key) FROM prefs").find("GreenMoti"), std::string::npos);
    engine::Prefs::Use(nullptr);
}

}  // namespace
