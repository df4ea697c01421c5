#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/RecordingStore.h"
#include "tests/progression/SmithyFixture.h"

namespace {

using smithy_testing::Name;
using smithy_testing::SmithyTest;
using smithy_testing::Type;
using testing_support::RecordingStore;
using Elixir = Elixirs::AllElixir;

class SmithyBatch : public SmithyTest {
protected:
    SmithyShopTradeMenu* trade = nullptr;

    void SetUp() override {
        StoreInventory({Name::None, Name::DefaultSword, Name::Sword1Lvl1, Name::GreatSword1Lvl1}, {0, 40, 20, 55});
        engine::Prefs::SetInt("HighestLevelUnlocked", 8);
        engine::Prefs::SetInt("GreenMoti", 3);
        engine::Prefs::SetInt("Chings", 5000);
        engine::Prefs::SetInt("LifeElixirQuantity", 2);
        EnterSmithy();
        Open();
        ASSERT_TRUE(Tap("TradeButton"));
        trade = Find("TradePanel").GetComponent<SmithyShopTradeMenu>();
        Frames(3);
        // The level's keys come along, so that the player's parts read what they wrote.
        for (const auto& [key, value] : engine::Prefs::Entries()) store->Set(key, value);
        engine::Prefs::Use(store);
    }
    // The operation's writes came in one transaction of their own; none at all for `writes` false.
    void OneTransaction(const char* operation, const std::function<void()>& run, bool writes = true) {
        SCOPED_TRACE(operation);
        const std::size_t from = store->writes.size();
        run();
        const std::vector<int> seen = store->Since(from);
        if (!writes) {
            EXPECT_TRUE(seen.empty()) << "a refusal wrote " << store->writes.size() - from << " values";
            return;
        }
        ASSERT_EQ(seen.size(), 1u) << "writes came in " << seen.size() << " runs";
        EXPECT_NE(seen[0], 0) << "outside any transaction";
    }
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
};

TEST_F(SmithyBatch, EveryTradeUpgradeRepairAndCreditIsOneTransactionAndARefusalWritesNothing) {
    OneTransaction("buying an elixir", [&] { trade->BuyElixir(Elixir::LifeElixir, SmithyShopTradeMenu::kChings); });
    OneTransaction("buying a katana", [&] { trade->BuySword(Name::Sword2Lvl1, SmithyShopTradeMenu::kChings); });
    OneTransaction("buying a moti", [&] { trade->BuyStone("GreenMoti", SmithyShopTradeMenu::kChings, 100); });
    OneTransaction("buying a costume", [&] {
        trade->BuyCostume(CharacterAndCostumes::AllCostumes::WhiteLotus, SmithyShopTradeMenu::kChings);
    });
    OneTransaction("exchanging a Divine Ching", [&] { trade->BuyDivineChing(); });
    OneTransaction("selling an elixir",
                   [&] { trade->SellElixir(Elixir::LifeElixir, SmithyShopTradeMenu::kChings, trade->ChingsText); });
    OneTransaction("selling a katana", [&] { trade->SellSword(Name::Sword2Lvl1, 4, SmithyShopTradeMenu::kChings); });
    OneTransaction("the trade page's ad", [&] { trade->IncreaseChings(); });
    OneTransaction("repairing", [&] { smith->OnRepairPanelSwordItemBlockClicked(Type::Sword, 2, 20.f / 45.f); });
    OneTransaction("upgrading", [&] {
        smith->OnSwordItemBlockClicked(Name::GreatSword1Lvl1, 1, 3);
        smith->OnGreenMotiInfuseButtonClick();
        smith->OnGreenMotiInfuseButtonClick();
        smith->OnGreenMotiInfuseButtonClick();
        smith->OnSwordUpgradePanelUpgradeButtonClick();
    });
    OneTransaction("the upgrade page's ad", [&] { smith->IncreaseChingsOnAdUpgradePanel(); });
    EXPECT_EQ(swords->InventorySwords[3], Name::GreatSword1Lvl2);

    engine::Prefs::SetInt("Chings", 0);
    engine::Prefs::SetInt("DivineChings", 0);
    OneTransaction("a refused elixir", [&] { trade->BuyElixir(Elixir::DivineElixir, SmithyShopTradeMenu::kDivineChings); },
                   false);
    OneTransaction("a refused katana", [&] { trade->BuySword(Name::Sword1Lvl1, SmithyShopTradeMenu::kChings); }, false);
    OneTransaction("a refused Divine Ching", [&] { trade->BuyDivineChing(); }, false);
    swords->WeaponsDurability[2] = 20;
    OneTransaction("a refused repair", [&] { smith->OnRepairPanelSwordItemBlockClicked(Type::Sword, 2, 20.f / 45.f); },
                   false);
    OneTransaction("a refused upgrade", [&] {
        smith->OnSwordItemBlockClicked(Name::Sword1Lvl1, 1, 2);
        smith->OnSwordUpgradePanelUpgradeButtonClick();
    }, false);
}

// The child buys an elixir on a save file and is killed between the payment and the elixir; the file it leaves has
// neither.
TEST_F(SmithyBatch, APurchaseKilledHalfwayLeavesNeitherPaymentNorItem) {
    storetest::TempDir dir;
    const std::string path = dir.File("save.db");
    const int chings = engine::Prefs::GetInt("Chings");
    const int carried = engine::Prefs::GetInt("LifeElixirQuantity");
    {
        auto sqlite = std::make_shared<engine::SqliteStore>(path);
        engine::Prefs::Use(sqlite);
        engine::Prefs::Batch batch;
        for (const auto& [key, value] : store->Entries()) engine::Prefs::Set(key, value);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int paid = 0;
        engine::Prefs::OnWrite([&paid](const engine::PrefChange& change) {
            if (change.key == "Chings") paid = 1;
            // The goods reach the store after the payment, inside the same transaction.
            if (paid && change.key == "LifeElixirQuantity") raise(SIGKILL);
        });
        trade->BuyElixir(Elixir::LifeElixir, SmithyShopTradeMenu::kChings);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    engine::Prefs::Use(store);
    engine::SqliteStore saved(path);
    EXPECT_EQ(saved.HowOpened(), engine::SqliteStore::Opened::Loaded);
    const engine::PrefValue* paid = saved.Find("Chings");
    const engine::PrefValue* elixirs = saved.Find("LifeElixirQuantity");
    ASSERT_NE(paid, nullptr);
    ASSERT_NE(elixirs, nullptr);
    EXPECT_EQ(*paid, engine::PrefValue(chings));
    EXPECT_EQ(*elixirs, engine::PrefValue(carried));
}

}  // namespace
