/*
 * Drives single agents through an engine frame by frame and checks how they speed up, turn, stop
 * and react to moves made by other code. No test here adds a collider, so the agents walk straight
 * to their destination. A test sets the agent's public fields, gives a destination, advances the
 * engine and then reads the transform and the agent's own state. The transform is the shared
 * position: the agent must carry on from whatever others wrote there.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Agents : EngineTest {
    // The object is placed before the agent is added, so the agent starts out at that position.
    NavMeshAgent& Agent(Vector3 at = {}) {
        GameObject& o = Object("Enemy");
        o.transform().SetPosition(at);
        return *o.AddComponent<NavMeshAgent>();
    }
    void Seconds(double s) { engine->RunSeconds(s); }
};

}  // namespace

TEST_F(Agents, ReachesTheDestinationAndStopsAtItsStoppingDistance) {
    struct Case {
        float stoppingDistance;
        float speed;
        float acceleration;
    };
    // The last case has an acceleration of 0 and must still arrive, so 0 cannot mean that the
    // agent never gets moving. At speed 2 it needs 4.5 s for its 9 units, well within the 600
    // frames.
    const Case cases[] = {{0, 3.5f, 8}, {1, 3.5f, 8}, {2.5f, 6, 8}, {1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << " speed " << c.speed);
        // The old engine must be gone before the next one is built; assigning alone would
        // construct the new one while the old still lives. References to the earlier agent end
        // here.
        engine.reset();
        engine = std::make_unique<Engine>();
        NavMeshAgent& agent = Agent({0, 0.5f, 0});
        agent.stoppingDistance = c.stoppingDistance;
        agent.speed = c.speed;
        agent.acceleration = c.acceleration;
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        // The largest x and speed so far, to catch a step back or a burst of speed in any frame
        // and not just at the end.
        float lastX = 0, fastest = 0;
        for (int frame = 0; frame < 600; ++frame) {
            engine->Step();
            float x = agent.transform().position().x;
            EXPECT_GE(x, lastX);  // never back, never past
            lastX = x;
            fastest = std::max(fastest, agent.velocity().Magnitude());
        }
        // The agent stays 0.5 above its destination, yet the distance left can reach 0: height is
        // not counted.
        EXPECT_NEAR(agent.remainingDistance(), c.stoppingDistance, 1e-3f);
        EXPECT_NEAR(agent.transform().position().y, 0.5f, 1e-6f);  // it keeps its height
        EXPECT_EQ(agent.velocity(), Vector3::Zero());
        EXPECT_LE(fastest, c.speed + 1e-4f);
        // Arriving does not drop the path; ResetPath does that.
        EXPECT_TRUE(agent.hasPath());
    }
}

TEST_F(Agents, SpeedsUpAtItsAccelerationAndTurnsAtItsAngularSpeed) {
    NavMeshAgent& agent = Agent();
    agent.speed = 4;
    agent.acceleration = 8;
    agent.angularSpeed = 120;
    // The agent faces +z at first, so it has half a turn to make.
    agent.SetDestination({0, 0, -20});  // straight behind
    Seconds(0.25);
    EXPECT_NEAR(agent.velocity().Magnitude(), 2, 0.01f);  // 8 m/s^2 for 0.25 s
    // 120 degrees a second for 0.25 s is 30 degrees.
    EXPECT_NEAR(Quaternion::Angle(agent.transform().rotation(), Quaternion::Identity()), 30, 0.1f);
    // After 1.75 s in all both are done: full speed takes 4 / 8 = 0.5 s and the half turn 180 /
    // 120 = 1.5 s.
    Seconds(1.5);
    EXPECT_NEAR(agent.velocity().Magnitude(), 4, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(agent.transform().forward(), {0, 0, -1}), 0, 0.1f);
    EXPECT_NEAR(agent.transform().position().x, 0, 1e-4f);  // straight along the line, turned or not
}

TEST_F(Agents, StopAndResumeAndTheSteeringTarget) {
    NavMeshAgent& agent = Agent();
    EXPECT_EQ(agent.steeringTarget(), Vector3::Zero());  // no path: its own position
    agent.SetDestination({0, 0, 30});
    Seconds(1);
    const Vector3 held = agent.transform().position();
    // Stopping holds the agent at once, without braking, and keeps the path for later.
    agent.isStopped = true;
    Seconds(1);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
    EXPECT_EQ(agent.steeringTarget(), (Vector3{0, 0, 30}));  // a stopped agent still knows where it would go
    agent.isStopped = false;
    Seconds(0.5);
    EXPECT_GT(agent.transform().position().z, held.z);

    // Unlike isStopped this forgets the destination, so the distance left is 0 and the steering
    // target is the agent's own position again.
    agent.ResetPath();
    const Vector3 here = agent.transform().position();
    Seconds(0.5);
    EXPECT_EQ(agent.transform().position(), here);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_EQ(agent.steeringTarget(), here);
}

TEST_F(Agents, WarpAndMovesMadeElsewhereAreNeverUndone) {
    NavMeshAgent& agent = Agent();
    agent.SetDestination({0, 0, 20});
    Seconds(0.5);
    // Warping moves the agent at once and keeps its destination, as the next step shows.
    ASSERT_TRUE(agent.Warp({5, 0, 5}));
    EXPECT_EQ(agent.transform().position(), (Vector3{5, 0, 5}));
    engine->Step();
    EXPECT_LT(agent.transform().position().x, 5);  // heading for the destination from the new place

    // A leap while the agent is switched off, and a push while it is stopped, both stay.
    agent.SetEnabled(false);
    // The agent must take this place over when switched on again, not return to where it was.
    agent.transform().SetPosition({-3, 0, 10});
    Seconds(0.5);
    EXPECT_EQ(agent.transform().position(), (Vector3{-3, 0, 10}));
    agent.SetEnabled(true);
    agent.isStopped = true;
    agent.transform().Translate({0, 0, 2});
    engine->Step();
    EXPECT_EQ(agent.transform().position(), (Vector3{-3, 0, 12}));
    // Released, it walks on from the pushed position without a new destination.
    agent.isStopped = false;
    engine->Step();
    const Vector3 p = agent.transform().position();
    EXPECT_GT(p.x, -3);  // on from (-3, 12) toward (0, 20)
    EXPECT_GT(p.z, 12);
}

TEST_F(Agents, StandsStillAtTimeScaleZeroAndRefusesADestinationWhenOff) {
    NavMeshAgent& agent = Agent();
    agent.SetDestination({10, 0, 0});
    // The path is set already, so only the halted time keeps the agent in place.
    engine->SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(agent.transform().position(), Vector3::Zero());
    // Time runs again, so the refusal below comes from the inactive object alone.
    engine->SetTimeScale(1);
    agent.gameObject().SetActive(false);
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination({-10, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetDestination"));
    // A refused call leaves the earlier destination in force.
    EXPECT_EQ(agent.destination(), (Vector3{10, 0, 0}));
}
