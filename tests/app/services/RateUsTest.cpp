/*
 * Follows the rate-us offer from the popup through the player's answer to the payment, the
 * follow-up panel and the links that lead out. ShowPopup opens a panel by index, and
 * closeLastPanel tells a waiting caller whether the offer is over: false while a panel is up, true
 * once it is closed or when nothing could open. The remote switch can stop the offer altogether,
 * so the fixture lets the remote values arrive before a test shows anything.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using launch_testing::LaunchTest;

class RateUsTest : public LaunchTest {
protected:
    // The ten frames at the end give the scripted fetch time to deliver the switch. A popup asked
    // for earlier would be decided without the remote value.
    RateUsManager* MakeManager(bool remoteSwitch = true) {
        scripts.remote.fetch = engine::RemoteFetch::Ok;
        scripts.remote.remoteValues = {{"RQT527_rate_us", remoteSwitch ? "true" : "false"}};
        StartServices();
        MakeToastCentre();
        Object("RemoteConfigInitial").AddComponent<RemoteConfigInitial>();
        auto& root = Object("RateUsManager");
        for (const char* name : {"RateUsPanel0", "RateUsPanel2", "RateUsPanel3"})
            panels.push_back(&Object(name, &root.transform()));
        auto* manager = root.AddComponent<RateUsManager>();
        // Slot 1 is left empty on purpose, so popup indices 0, 2 and 3 correspond to positions 0,
        // 1 and 2 in Open().
        manager->rateUsPanel = {panels[0], nullptr, panels[1], panels[2]};
        manager->storeLink = "https://store.example/app";
        manager->supportMail = "help@example.org";
        // Closes the panels before the first frame, so that Open() reports only what a test has
        // opened.
        manager->ClearPanels();
        Frames(10);
        return manager;
    }
    std::vector<bool> Open() const {
        std::vector<bool> open;
        for (auto* panel : panels) open.push_back(panel->activeSelf());
        return open;
    }
    // Points into the current engine's objects. A test that restarts the engine has to clear it,
    // or Open() would read the old panels first.
    std::vector<engine::GameObject*> panels;
};

TEST_F(RateUsTest, AnAnswerPaysAndOpensItsPanel) {
    struct Case {
        bool like;
        std::vector<bool> open;
    };
    // A yes leads to panel slot 2 and a no to slot 3; the question in slot 0 is closed in both
    // cases.
    for (const Case& c : {Case{true, {false, true, false}}, Case{false, {false, false, true}}}) {
        SCOPED_TRACE(c.like ? "yes" : "no");
        RestartEngine();
        panels.clear();
        auto* manager = MakeManager();
        manager->ShowPopup(0);
        EXPECT_FALSE(manager->closeLastPanel);
        engine::LogCapture log;
        manager->LikeGame(c.like);
        manager->CheckIfLikeGameAndOpenPanel();
        EXPECT_EQ(Open(), c.open);
        EXPECT_FALSE(manager->closeLastPanel);
        EXPECT_EQ(ToastShown(), "+50 Chings");
        // No player here: the stored balance is paid, with a warning.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wallet"));
        EXPECT_EQ(engine::Prefs::GetInt("Chings"), 50);

        // A later offer pays again.
        manager->ClearPanels();
        manager->ShowPopup(0);
        // LikeGame is not called again, yet the payment is made: 50 + 50 gives 100. The log
        // capture spans both payments, hence two warnings.
        manager->CheckIfLikeGameAndOpenPanel();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
        EXPECT_EQ(engine::Prefs::GetInt("Chings"), 100);
    }
}

TEST_F(RateUsTest, OffersThatOpenNothingLeaveNobodyWaiting) {
    struct Case {
        const char* name;
        bool remoteSwitch;
        int index;
    };
    const Case cases[] = {
        {"remote switch off", false, 0},
        {"an index without a panel", true, 1},
        {"an index past the panels", true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        panels.clear();
        auto* manager = MakeManager(c.remoteSwitch);
        manager->ShowPopup(c.index);
        // Nothing opened, so the flag has to say closed at once; a caller waiting for it would
        // otherwise wait for a panel that is not there.
        EXPECT_TRUE(manager->closeLastPanel);
        EXPECT_EQ(Open(), (std::vector<bool>{false, false, false}));
    }
}

TEST_F(RateUsTest, ShowingAPanelClosesTheOpenOneAndTheButtonsLeadOut) {
    auto* manager = MakeManager();
    manager->ShowPopup(2);
    manager->ShowPopup(3);
    EXPECT_EQ(Open(), (std::vector<bool>{false, false, true}));

    manager->ContactButton();
    EXPECT_TRUE(manager->closeLastPanel);
    EXPECT_EQ(services->Web().OpenedLinks().back(), "mailto:help@example.org?subject=Suggestions&body= ");

    manager->ShowPopup(2);
    manager->RateUsButton();
    EXPECT_TRUE(manager->closeLastPanel);
    EXPECT_EQ(Open(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(services->Web().OpenedLinks().back(), "https://store.example/app");
}

TEST_F(RateUsTest, ASecondManagerRemovesItself) {
    auto* first = MakeManager();
    auto& second = Object("SecondRateUs");
    second.AddComponent<RateUsManager>();
    // The second manager removes itself within this frame, and the instance must still be the
    // first.
    Frames(1);
    EXPECT_EQ(RateUsManager::Instance.get(), first);
    EXPECT_EQ(engine->Find("SecondRateUs"), nullptr);
}

}  // namespace
