/*
 * Covers the basic rules of game objects: when destruction takes effect, how transforms combine,
 * what the look-ups find, and how events treat their subscribers. Destroy only marks an object,
 * which stays usable until the frame ends, and many of the expectations here depend on that gap. A
 * Ref or an event holding a destroyed target must notice the loss by itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Probe : public Component {
public:
    int value = 0;
};

class Listener : public Component {
public:
    int heard = 0;
    void Hear(int v) { heard += v; }
    // Adds to the count before asking for destruction, so a test can raise the event on an object
    // that is marked but still present.
    void HearAndDestroy(int v) {
        heard += v;
        engine::Destroy(&gameObject());
    }
};

struct Objects : EngineTest {};

}  // namespace

TEST_F(Objects, ARefReadsAsNoneAfterTheEndOfFrameDestroyAndNotBefore) {
    auto& o = Object("O");
    Ref<GameObject> obj(o);
    Ref<Probe> probe(o.AddComponent<Probe>());
    engine::Destroy(&o);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(probe);
    EXPECT_TRUE(obj->IsDestroyRequested());
    EXPECT_EQ(engine->Find("O"), &o);  // still found until it is gone
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(probe);
    EXPECT_EQ(engine->Find("O"), nullptr);
}

TEST_F(Objects, DelayedDestroyWaitsInScaledTime) {
    Ref<GameObject> obj(Object("O"));
    engine::Destroy(obj.get(), 1.0);
    // The two times lie just before and just after the delay of 1 s, each by more than one frame
    // of 1/60 s.
    RunUntilTime(0.98);
    EXPECT_TRUE(obj);
    RunUntilTime(1.02);
    EXPECT_FALSE(obj);
}

TEST_F(Objects, DestroyingAnObjectDestroysItsChildren) {
    auto& parent = Object("P");
    Ref<GameObject> child(Object("C", &parent.transform()));
    engine::Destroy(&parent);
    Frames(1);
    EXPECT_FALSE(child);
}

TEST_F(Objects, TransformsComposeAndSetParentKeepsOrNotTheWorldPose) {
    auto& parent = Object("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = Object("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    EXPECT_EQ(child.transform().position(), Vector3(12, 0, 0));

    auto& other = Object("Q");
    other.transform().SetPosition({0, 5, 0});
    // Keeping the world pose means a new local position: (12, 0, 0) less the new parent's (0, 5,
    // 0) gives (12, -5, 0).
    child.transform().SetParent(&other.transform(), true);
    EXPECT_EQ(child.transform().position(), Vector3(12, 0, 0));
    EXPECT_EQ(child.transform().localPosition(), Vector3(12, -5, 0));
    // Without keeping it, the local numbers stay as they are and the world position changes
    // instead.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(child.transform().localPosition(), Vector3(12, -5, 0));
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
}

TEST_F(Objects, LookUpsByNamePathTagAndType) {
    auto& root = Object("Root");
    auto& comps = Object("Components", &root.transform());
    auto& blade = Object("Blade", &comps.transform());
    blade.SetTag("Weapon");
    blade.AddComponent<Probe>()->value = 3;
    EXPECT_EQ(root.transform().Find("Components/Blade"), &blade.transform());
    // A transform's Find follows a path from its direct children, so a bare name does not reach a
    // grandchild.
    EXPECT_EQ(root.transform().Find("Blade"), nullptr);
    EXPECT_EQ(engine->Find("Root/Components/Blade"), &blade);
    EXPECT_EQ(engine->FindWithTag("Weapon"), &blade);
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->value, 3);
    EXPECT_EQ(blade.GetComponentInParent<Probe>()->value, 3);
    EXPECT_EQ(engine->FindObjectOfType<Probe>()->value, 3);

    // Switching off the object in the middle hides the blade from the look-ups, although its own
    // active flag stays set. Only the search that includes inactive objects still finds it.
    comps.SetActive(false);
    EXPECT_FALSE(blade.activeInHierarchy());
    EXPECT_TRUE(blade.activeSelf());
    EXPECT_EQ(engine->Find("Blade"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<Probe>(), nullptr);
}

TEST_F(Objects, EventsCallEachCopyAndSkipDestroyedTargets) {
    Event<int> e;
    auto* a = Object("A").AddComponent<Listener>();
    auto* b = Object("B").AddComponent<Listener>();
    e.Add(a, &Listener::Hear);
    e.Add(a, &Listener::Hear);
    e.Add(b, &Listener::Hear);
    e.Raise(1);
    EXPECT_EQ(a->heard, 2);
    // Takes away one of the two equal handlers, so the next raise adds 1 and not 2.
    EXPECT_TRUE(e.Remove(a, &Listener::Hear));
    e.Raise(1);
    EXPECT_EQ(a->heard, 3);
    engine::Destroy(&b->gameObject());
    Frames(1);
    e.Raise(1);  // b is gone: skipped and dropped
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(Objects, EventChangesDuringARaiseTakeEffectAtTheNextRaise) {
    Event<> e;
    int calls = 0;
    Event<>::Token second = 0;
    e.Add([&] {
        ++calls;
        // The token is zero until the inner handler has been added, which keeps later raises from
        // adding more. The second raise then adds 1 + 100, giving 102.
        if (!second) second = e.Add([&] { calls += 100; });
    });
    e.Raise();
    EXPECT_EQ(calls, 1);
    e.Raise();
    EXPECT_EQ(calls, 102);
}

TEST_F(Objects, AHandlerThatDestroysItsOwnObjectIsSafe) {
    Event<int> e;
    auto* a = Object("A").AddComponent<Listener>();
    e.Add(a, &Listener::HearAndDestroy);
    e.Raise(1);
    e.Raise(1);  // marked, not gone yet: still called
    Frames(1);
    // The object is gone by now, so this raise calls nothing and drops the handler.
    e.Raise(1);
    EXPECT_EQ(e.Count(), 0u);
}
