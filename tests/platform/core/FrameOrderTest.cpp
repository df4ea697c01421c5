/*
 * Pins down the order in which the engine calls component hooks, from creation through the first
 * frames to removal. Components write each call into one shared log, and the tests compare that
 * log with the expected sequence. Objects made inside Build or a scene load get their creation
 * hooks only after the building function has returned, so fields set there are already visible to
 * Awake.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Shared by every Hooked component, so calls from different objects appear in the order they
// happened.
std::vector<std::string> g_log;

class Hooked : public Component {
public:
    std::string tag;
    bool removeSelfAtCreation = false;
    void Awake() override {
        g_log.push_back(tag + ".Awake");
        // Only marks the object. It is removed by a later destroy pass, so the rest of this hook
        // still runs.
        if (removeSelfAtCreation) engine::Destroy(&gameObject());
    }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

struct FrameOrder : EngineTest {
    // The log outlives each test, so it is emptied before the next one builds anything.
    FrameOrder() { g_log.clear(); }
};

}  // namespace

TEST_F(FrameOrder, HooksOfASmallSceneOverThreeFrames) {
    engine->Build([&] {
        auto& a = Object("A");
        a.AddComponent<Hooked>()->tag = "a";
        auto& b = Object("B", &a.transform());
        b.AddComponent<Hooked>()->tag = "b";
    });
    // Three frames reach 0.05 s, which holds the fixed steps at 0.02 s and 0.04 s.
    Frames(3);
    // 1/60 s frames against 0.02 s fixed steps: frame 1 has no fixed step yet, frames 2 and 3 have one each.
    std::vector<std::string> expected = {
        "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",          // creation, in hierarchy order
        "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",  // frame 1
        "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",  // frame 2
        "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",  // frame 3
    };
    EXPECT_EQ(g_log, expected);
}

TEST_F(FrameOrder, FirstFrameHooksComeBeforeTheFirstPhysicsStep) {
    // A long first frame holds several fixed steps; Start still runs before any of them.
    Object("A").AddComponent<Hooked>()->tag = "a";
    engine->Step(0.1);
    ASSERT_GE(g_log.size(), 4u);
    // Entries 0 and 1 are the two creation hooks, so Start has to be the third.
    EXPECT_EQ(g_log[2], "a.Start");
    EXPECT_EQ(g_log[3], "a.FixedUpdate");
}

TEST_F(FrameOrder, AnObjectThatRemovesItselfAtCreationNeverHasAFirstFrame) {
    BuildList list;
    list.Add("Level", [&](Scene&) {
        auto* h = Object("Gone").AddComponent<Hooked>();
        h->tag = "g";
        h->removeSelfAtCreation = true;
    });
    engine->SetBuildList(std::move(list));
    engine->LoadSceneNow(0);
    // The destroy pass right after building has already removed it; a marked object is not enabled.
    EXPECT_EQ(engine->Find("Gone"), nullptr);
    Frames(2);
    // No OnEnable, Start or OnDisable appears, since the object was never enabled.
    EXPECT_EQ(g_log, (std::vector<std::string>{"g.Awake", "g.OnDestroy"}));
}

TEST_F(FrameOrder, InstantiatedFieldsAreSeenByTheFirstFrameHook) {
    struct Reads : Component {
        int value = 0;
        // Stays at -1 if Start never ran, which tells that failure from a Start that ran too early
        // and read 0.
        int seenAtStart = -1;
        void Start() override { seenAtStart = value; }
    };
    engine->RegisterTemplate({"Thing", [](GameObject& root) { root.AddComponent<Reads>(); }});
    GameObject* clone = engine->Instantiate("Thing");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Thing(Clone)");
    clone->GetComponent<Reads>()->value = 7;  // the caller sets a field after the creation hooks ran
    Frames(1);
    EXPECT_EQ(clone->GetComponent<Reads>()->seenAtStart, 7);
}

TEST_F(FrameOrder, FirstFrameWaitsWhileTheObjectIsInactive) {
    auto& o = Object("A");
    o.AddComponent<Hooked>()->tag = "a";
    o.SetActive(false);
    Frames(3);
    // Being inactive delays Start without losing it: none in three frames, then exactly one after
    // activation.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Start"), 0);
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Start"), 1);
}

TEST_F(FrameOrder, ACreationHookThatDeactivatesItsObjectPostponesTheRest) {
    struct Deactivates : Component {
        void Awake() override { gameObject().SetActive(false); }
    };
    GameObject* o = nullptr;
    engine->Build([&] {
        o = &Object("A");
        // Added first, so its Awake switches the object off before the second component has had
        // any hook.
        o->AddComponent<Deactivates>();
        o->AddComponent<Hooked>()->tag = "late";
    });
    EXPECT_TRUE(g_log.empty());
    // The first component's Awake has already run and is not repeated, so the object stays on and
    // the second gets its hooks at once.
    o->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}
