#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

class Claimant : public engine::Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

struct EventRemove : testing_support::EngineTest {};

// A static event outlives its subscribers; a new subscriber may be made at a dead one's address, and its
// Remove must take its own handler, not the dead one.
TEST_F(EventRemove, NeverTakesTheHandlerOfADestroyedTarget) {
    engine::Event<> e;
    auto* dead = Object("Dead").AddComponent<Claimant>();
    e.Add(dead, &Claimant::Hear);
    engine::Destroy(&dead->gameObject());
    Frames(1);
    EXPECT_FALSE(e.Remove(dead, &Claimant::Hear));

    auto* live = Object("Live").AddComponent<Claimant>();
    e.Add(live, &Claimant::Hear);
    EXPECT_TRUE(e.Remove(live, &Claimant::Hear));
    e.Raise();
    EXPECT_EQ(live->heard, 0);
}

}  // namespace
