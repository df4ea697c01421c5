/*
 * These tests load, unload and look up scenes from a two-entry build list whose callbacks create
 * the objects of each scene. Keeper is a singleton that survives scene changes, so it shows which
 * objects outlast a load. Load requests made through SceneManager take effect in later frames,
 * while LoadSceneNow is used to set up the first scene at once.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Keeper : public Component {
public:
    static Ref<Keeper> instance;
    // The first Keeper claims the static reference and becomes persistent. A later one finds it
    // taken and destroys its own object, leaving the reference untouched.
    void Awake() override {
        if (instance) {  // first one wins
            engine::Destroy(&gameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(&gameObject());
    }
};
Ref<Keeper> Keeper::instance;

struct Scenes : EngineTest {
    std::vector<std::string> built;
    Scenes() {
        // The static outlives each test, so it is cleared before any scene is built.
        Keeper::instance.reset();
        BuildList list;
        // The order of the Add calls gives the build index: "First" is 0 and "Second" is 1.
        list.Add("First", [this](Scene& s) {
            built.push_back(s.name());
            engine->CreateGameObject("Keeper").AddComponent<Keeper>();
            engine->CreateGameObject("FirstThing");
        });
        list.Add("Second", [this](Scene& s) {
            built.push_back(s.name());
            engine->CreateGameObject("Keeper").AddComponent<Keeper>();
        });
        engine->SetBuildList(std::move(list));
    }
};

}  // namespace

TEST_F(Scenes, ASingleLoadKeepsPersistentObjectsAndTheirSingletons) {
    engine->LoadSceneNow(0);
    Ref<Keeper> first = Keeper::instance;
    ASSERT_TRUE(first);
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // takes effect at the end of the frame
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(engine->Find("FirstThing"), nullptr);
    EXPECT_TRUE(first);
    EXPECT_EQ(Keeper::instance, first);
    // One more frame lets the duplicate's Destroy take effect before the keepers are counted.
    Frames(1);
    int keepers = 0;
    engine->ForEachObject([&](GameObject& o) { keepers += o.name() == "Keeper"; });
    EXPECT_EQ(keepers, 1);  // the second scene's copy removed itself
}

TEST_F(Scenes, AsyncLoadReportsProgressAndIsDoneFromTheFrameAfter) {
    engine->LoadSceneNow(0);
    AsyncOperation op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    float last = -1;
    int frames = 0;
    // The limit of 20 frames makes an operation that never completes fail the test instead of
    // hanging it.
    while (!op->isDone && frames < 20) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_LE(frames, engine->settings().asyncLoadFrames);
}

TEST_F(Scenes, AdditiveLoadAndUnloadTakeTheOldestCopy) {
    engine->LoadSceneNow(0);
    auto add = SceneManager::LoadSceneAsync("Second", true);
    Frames(engine->settings().asyncLoadFrames);
    ASSERT_TRUE(add->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(engine->loadedScenes().size(), 2u);
    // The new copy is still loading when the unload is requested, so the unload takes the copy
    // already loaded. Two scenes remain: "First" and the new "Second".
    auto again = SceneManager::LoadSceneAsync("Second", true);
    auto gone = SceneManager::UnloadSceneAsync("Second");
    Frames(engine->settings().asyncLoadFrames);
    ASSERT_TRUE(gone->isDone);
    ASSERT_EQ(engine->loadedScenes().size(), 2u);
    EXPECT_GT(engine->loadedScenes()[1]->handle(), 2);  // the fresh copy stayed
}

TEST_F(Scenes, UnknownScenesAreRefusedWithALogLine) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    // Index 5 lies beyond the two entries and yields an empty name.
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(5), "");
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "Second");
}
