/*
 * Measures how long a level change is held back when the remote configuration never answers. The
 * fixture installs services whose fetch hangs, and the tests start RemoteConfigInitial, leave a
 * level by its exit and time the arrival of the loading scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameFixture.h"
#include "app/GameServices.h"
#include "app/RemoteConfigInitial.h"

using game_testing::GameTest;

namespace {

// A remote configuration whose fetch never answers.
struct SilentRemote : GameTest {
    std::unique_ptr<engine::Services> hub;
    SilentRemote() {
        engine::ServiceScripts scripts;
        scripts.remote.fetch = engine::RemoteFetch::Hang;
        hub = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), scripts);
        InstallGameServices(*hub);
    }
    // The services are uninstalled in the destructor's body, while the hub still exists; members
    // are destroyed after it.
    ~SilentRemote() override { UninstallGameServices(); }

    RemoteConfigInitial* StartUp() {
        return engine->CreateGameObject("RemoteConfigInitial").AddComponent<RemoteConfigInitial>();
    }
    void LeaveCreekGarden() {
        Load("CreekGarden");
        engine->Find("NextLevelExit")->GetComponent<LoadLevel>()->LoadScene();
    }
};

}  // namespace

TEST_F(SilentRemote, TheWaitEndsAtTheBoundOncePerLaunch) {
    StartUp();
    engine::LogCapture log;
    LeaveCreekGarden();
    // 2 s scaled, then held until 10 s of real time after the start-up ran, then 2 s real.
    double took = SecondsUntilLoadingScene(20);
    // The first 2 s pass within the 10 s bound and add nothing, so 10 + 2 gives 12 s.
    EXPECT_GT(took, 11.9);
    EXPECT_LT(took, 12.1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "default values"));
    ASSERT_TRUE(RemoteConfigInitial::instance);
    EXPECT_TRUE(RemoteConfigInitial::instance->ischecked);

    LeaveCreekGarden();  // the bound was spent: no further wait
    took = SecondsUntilLoadingScene(10);
    // Without the hold just the two waits of 2 s are left, 4 s together.
    EXPECT_GT(took, 3.98);
    EXPECT_LT(took, 4.05);
}

TEST_F(SilentRemote, ADemandedUpdateKeepsTheChangeBlockedPastTheBound) {
    RemoteConfigInitial* remote = StartUp();
    remote->versionCheckObj = engine->CreateGameObject("UpdatePopup", &remote->transform());
    LeaveCreekGarden();
    // -1 means that the loading scene did not come within 30 s, three times the bound.
    EXPECT_EQ(SecondsUntilLoadingScene(30), -1);
    EXPECT_FALSE(remote->ischecked);
}
