#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A closed room of 20 x 20 m split by a wall along x = 0 with one gap (z from 5 to 7), and a sealed cell in the
// east half (x 4 to 9, z -9 to -4) that no agent can enter.
constexpr float kGapLow = 5, kGapHigh = 7;
const Vector3 kCell{6.5f, 0, -6.5f};

void Wall(const Vector3& center, const Vector3& size) {
    GameObject& wall = Engine::Current().CreateGameObject("Wall");
    wall.SetLayer(Layers::Wall);
    wall.transform().SetPosition(center);
    wall.AddComponent<BoxCollider>()->size = size;
}

void BuildWallsAndAGap(Scene&) {
    Wall({0, 1.5f, -10}, {20.5f, 3, 0.5f});
    Wall({0, 1.5f, 10}, {20.5f, 3, 0.5f});
    Wall({-10, 1.5f, 0}, {0.5f, 3, 20.5f});
    Wall({10, 1.5f, 0}, {0.5f, 3, 20.5f});
    Wall({0, 1.5f, (-10 + kGapLow) / 2}, {0.5f, 3, kGapLow + 10});            // z -10 to 5
    Wall({0, 1.5f, (kGapHigh + 10) / 2}, {0.5f, 3, 10 - kGapHigh});           // z 7 to 10
    Wall({4, 1.5f, -6.5f}, {0.5f, 3, 5.5f});
    Wall({9, 1.5f, -6.5f}, {0.5f, 3, 5.5f});
    Wall({6.5f, 1.5f, -4}, {5.5f, 3, 0.5f});
    Wall({6.5f, 1.5f, -9}, {5.5f, 3, 0.5f});
    // What the mesh must not take: a trigger volume across the gap, a crate on a dynamic body, a character.
    GameObject& volume = Engine::Current().CreateGameObject("Volume");
    volume.transform().SetPosition({0, 1, 6});
    auto* box = volume.AddComponent<BoxCollider>();
    box->size = {4, 2, 4};
    box->isTrigger = true;
    GameObject& crate = Engine::Current().CreateGameObject("Crate");
    crate.transform().SetPosition({-5, 0.5f, 6});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject& player = Engine::Current().CreateGameObject("Player");
    player.SetLayer(Layers::Player);
    player.transform().SetPosition({-5, 0, -6});
    player.AddComponent<CapsuleCollider>()->center = {0, 1, 0};
}

// Where a step from `a` to `b` passes x = 0, it passes through the gap.
bool CrossesTheWallOutsideTheGap(const Vector3& a, const Vector3& b) {
    if ((a.x < 0) == (b.x < 0)) return false;
    const float t = a.x / (a.x - b.x);
    const float z = a.z + (b.z - a.z) * t;
    return z < kGapLow || z > kGapHigh;
}

// Sets its agent's destination to its quarry every frame, as the game's chasers do.
class Chaser : public Component {
public:
    Ref<GameObject> quarry;
    void Update() override {
        if (quarry) GetComponent<NavMeshAgent>()->SetDestination(quarry->transform().position());
    }
};

struct NavMeshLevel : EngineTest {
    void SetUp() override {
        engine->SetBuildList({{"WallsAndAGap", BuildWallsAndAGap},
                              {"Gate", [](Scene&) { Wall({0, 1.5f, 6}, {0.5f, 3, 2.5f}); }}});
        engine->LoadSceneNow(0);
    }
    NavigationSystem& navigation() { return engine->System<NavigationSystem>(); }
    NavMeshAgent& Agent(const std::string& name, const Vector3& at) {
        GameObject& o = Object(name);
        o.transform().SetPosition(at);
        return *o.AddComponent<NavMeshAgent>();
    }
    // Steps until the agent stands still or the time is up; the planar positions after each frame.
    std::vector<Vector3> Walk(NavMeshAgent& agent, double seconds = 20) {
        std::vector<Vector3> trail{agent.transform().position()};
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            engine->Step();
            trail.push_back(agent.transform().position());
            if (frame > 5 && agent.velocity() == Vector3::Zero()) break;
        }
        return trail;
    }
    static float Length(const std::vector<Vector3>& trail) {
        float length = 0;
        for (std::size_t i = 1; i < trail.size(); ++i) length += Vector3::PlanarDistance(trail[i - 1], trail[i]);
        return length;
    }
};

}  // namespace

TEST_F(NavMeshLevel, TheMeshIsBakedFromTheStaticCollidersWhenTheSceneIsBuilt) {
    // The level has no agent, so the system that bakes is made on first use, before any frame.
    EXPECT_EQ(engine->clocks().frameCount, 0u);
    const NavMesh* mesh = navigation().mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 0);
    Vector3 on;
    EXPECT_TRUE(navigation().SamplePosition({-5, 0, 0}, &on));
    EXPECT_NEAR(on.y, 0, 0.2f);
    // Off the mesh: inside a wall, and on the floor near a wall (the agent's radius keeps it away).
    EXPECT_TRUE(navigation().SamplePosition({0.1f, 0, -3}, &on));
    EXPECT_GE(std::abs(on.x), 0.25f + 0.5f - 0.05f);
    // Neither the trigger volume nor the body's crate nor the player blocks the way: all three spots are walkable.
    for (const Vector3 spot : {Vector3{0, 0, 6}, Vector3{-5, 0, 6}, Vector3{-5, 0, -6}}) {
        ASSERT_TRUE(navigation().SamplePosition(spot, &on));
        EXPECT_LT(Vector3::PlanarDistance(on, spot), 0.05f) << spot.x << ", " << spot.z;
    }
}

TEST_F(NavMeshLevel, AnAgentSentToTheFarSideWalksThroughTheGap) {
    NavMeshAgent& agent = Agent("Enemy", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // Its first corner is at the gap, not the destination, and the corridor is longer than the straight line.
    const Vector3 corner = agent.steeringTarget();
    EXPECT_NEAR(corner.x, 0, 1.0f);
    EXPECT_GT(corner.z, kGapLow - 0.1f);
    EXPECT_LT(corner.z, kGapHigh + 0.1f);
    const float planned = agent.remainingDistance();
    EXPECT_GT(planned, 2 * std::sqrt(25.0f + kGapLow * kGapLow) - 0.5f);

    const std::vector<Vector3> trail = Walk(agent);
    for (std::size_t i = 1; i < trail.size(); ++i)
        ASSERT_FALSE(CrossesTheWallOutsideTheGap(trail[i - 1], trail[i])) << "frame " << i;
    EXPECT_LT(Vector3::PlanarDistance(trail.back(), {5, 0, 0}), 0.05f);
    EXPECT_NEAR(Length(trail), planned, 0.1f);  // it walked the corridor it measured
    EXPECT_NEAR(agent.remainingDistance(), 0, 0.05f);
    EXPECT_NEAR(trail.back().y, 0, 1e-5f);
}

TEST_F(NavMeshLevel, AnUnreachableDestinationGivesThePartialPathToTheNearestPoint) {
    NavMeshAgent& agent = Agent("Enemy", {-5, 0, -6.5f});
    ASSERT_TRUE(agent.SetDestination(kCell));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    const float planned = agent.remainingDistance();
    const std::vector<Vector3> trail = Walk(agent, 30);
    const Vector3 end = trail.back();
    // It ends outside the sealed cell, beside it, having walked what it said it would.
    const bool outside = end.x < 4 || end.x > 9 || end.z < -9 || end.z > -4;
    EXPECT_TRUE(outside) << end.x << ", " << end.z;
    EXPECT_LT(Vector3::PlanarDistance(end, kCell), 4.5f);
    EXPECT_NEAR(Length(trail), planned, 0.1f);
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavMeshLevel, ADestinationOffTheMeshSnapsToTheNearestPointOnIt) {
    NavMeshAgent& agent = Agent("Enemy", {-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({0.1f, 1.0f, -3}));  // inside the wall, above the floor
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    const Vector3 snapped = agent.destination();
    EXPECT_NEAR(std::abs(snapped.x), 0.75f, 0.15f);
    EXPECT_NEAR(snapped.z, -3, 0.15f);
    EXPECT_NEAR(snapped.y, 0, 0.2f);
    const std::vector<Vector3> trail = Walk(agent, 30);
    EXPECT_LT(Vector3::PlanarDistance(trail.back(), snapped), 0.05f);

    // Too far from any polygon: refused, and the path in hand is kept.
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination({0, 30, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not near the navigation mesh"));
    EXPECT_EQ(agent.destination(), snapped);
}

// Callers ask for their homes and patrol ends at every poll: each refusal is told once per agent and mesh.
TEST_F(NavMeshLevel, ARefusedDestinationIsWarnedOfOncePerAgentAndDestinationHoweverOftenItIsAsked) {
    LogCapture log;
    auto refusals = [&] {
        int n = 0;
        for (const LogLine& line : log.Lines()) n += line.text.find("not near the navigation mesh") != std::string::npos;
        return n;
    };
    const Vector3 home{0, 30, 0}, patrolEnd{0, 30, 50};
    NavMeshAgent& wolf = Agent("Wolf", {-5, 0, -3});
    NavMeshAgent& gunman = Agent("Gunman", {-5, 0, 3});
    NavMeshAgent& hound = Agent("Hound", {-5, 0, 0});
    for (int poll = 0; poll < 5; ++poll) {
        EXPECT_FALSE(wolf.SetDestination(home));
        EXPECT_FALSE(wolf.SetDestination(patrolEnd));
        EXPECT_FALSE(gunman.SetDestination(home));
        EXPECT_FALSE(hound.SetDestination(home + Vector3{0, 0, 0.6f * float(poll)}));  // a quarry drifting away
        engine->Step();
    }
    EXPECT_EQ(refusals(), 4);  // the wolf's home and patrol end, the gunman's home, the hound's quarry
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the destination 0, 30, 50 of Wolf is not near"));

    // An accepted destination in between does not make an old refusal news; a new mesh does.
    EXPECT_TRUE(wolf.SetDestination({5, 0, 0}));
    EXPECT_FALSE(wolf.SetDestination(home));
    EXPECT_EQ(refusals(), 4);
    AsyncOperation gate = engine->LoadSceneAsync("Gate", true);
    while (!gate->isDone) engine->Step();
    EXPECT_FALSE(wolf.SetDestination(home));
    EXPECT_FALSE(wolf.SetDestination(home));
    EXPECT_EQ(refusals(), 5);
}

TEST_F(NavMeshLevel, WarpRootMotionAndLeapsAreTakenOverNeverUndone) {
    NavMeshAgent& agent = Agent("Enemy", {-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    engine->RunFrames(30);
    // Root motion: a push along the way stays, and the walk goes on from there.
    Vector3 pushed = agent.transform().position() + Vector3{0, 0, -1};
    agent.transform().SetPosition(pushed);
    engine->Step();
    EXPECT_LT(Vector3::PlanarDistance(agent.transform().position(), pushed), agent.speed / 60 + 1e-3f);

    // A leap over the wall while the agent is off: taken over, so it never walks back through the gap.
    agent.SetEnabled(false);
    agent.transform().SetPosition({3, 0, -2});
    engine->RunFrames(10);
    EXPECT_EQ(agent.transform().position(), (Vector3{3, 0, -2}));
    agent.SetEnabled(true);
    std::vector<Vector3> trail = Walk(agent);
    for (const Vector3& p : trail) ASSERT_GT(p.x, 0.5f);
    EXPECT_LT(Vector3::PlanarDistance(trail.back(), {5, 0, 0}), 0.05f);

    // Warp back west: the destination is kept and followed from there, through the gap again.
    EXPECT_TRUE(agent.Warp({-6, 0, -6}));
    EXPECT_EQ(agent.transform().position(), (Vector3{-6, 0, -6}));
    EXPECT_GT(agent.remainingDistance(), 15);
    trail = Walk(agent);
    for (std::size_t i = 1; i < trail.size(); ++i)
        ASSERT_FALSE(CrossesTheWallOutsideTheGap(trail[i - 1], trail[i])) << "frame " << i;
    EXPECT_LT(Vector3::PlanarDistance(trail.back(), {5, 0, 0}), 0.05f);
    EXPECT_FALSE(agent.Warp({0, 0, -3}));  // into the wall: off the mesh
}

TEST_F(NavMeshLevel, TwoAgentsSentThroughTheSameGapDoNotOverlap) {
    NavMeshAgent& first = Agent("First", {-5, 0, 5});
    NavMeshAgent& second = Agent("Second", {-5, 0, 7});
    first.SetDestination({5, 0, 6});
    second.SetDestination({5, 0, 6});
    float closest = 100;
    bool bothThrough = false;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        engine->Step();
        const Vector3 a = first.transform().position(), b = second.transform().position();
        closest = std::min(closest, Vector3::PlanarDistance(a, b));
        bothThrough = a.x > 1 && b.x > 1;
    }
    EXPECT_GE(closest, first.radius + second.radius - 0.02f);
    EXPECT_TRUE(bothThrough);
    EXPECT_LT(Vector3::PlanarDistance(first.transform().position(), {5, 0, 6}), 1.2f);
    EXPECT_LT(Vector3::PlanarDistance(second.transform().position(), {5, 0, 6}), 1.2f);
}

TEST_F(NavMeshLevel, AFixtureChaserFollowsItsQuarryRoundTheWall) {
    GameObject& quarry = Object("Player");
    quarry.transform().SetPosition({6, 0, 3});
    GameObject& enemy = Object("Enemy");
    enemy.transform().SetPosition({-6, 0, 2});
    auto* agent = enemy.AddComponent<NavMeshAgent>();
    agent->stoppingDistance = 1.5f;
    enemy.AddComponent<Chaser>()->quarry = quarry;
    Vector3 last = enemy.transform().position();
    bool reached = false;
    for (int frame = 0; frame < 60 * 20 && !reached; ++frame) {
        // The quarry walks slowly south along the east side.
        quarry.transform().Translate({0, 0, -0.5f / 60});
        engine->Step();
        const Vector3 now = enemy.transform().position();
        ASSERT_FALSE(CrossesTheWallOutsideTheGap(last, now)) << "frame " << frame;
        last = now;
        reached = Vector3::PlanarDistance(now, quarry.transform().position()) <= 1.6f;
    }
    EXPECT_TRUE(reached);
}

TEST_F(NavMeshLevel, AnAdditiveSceneAddsItsCollidersAndAnUnloadTakesThemAway) {
    NavMeshAgent& agent = Agent("Enemy", {-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    const std::uint64_t before = navigation().meshVersion();
    AsyncOperation gate = engine->LoadSceneAsync("Gate", true);
    while (!gate->isDone) engine->Step();
    EXPECT_EQ(navigation().meshVersion(), before + 1);
    engine->Step();
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);  // the gate closed the gap

    AsyncOperation open = engine->UnloadSceneAsync("Gate");
    while (!open->isDone) engine->Step();
    engine->Step();
    EXPECT_EQ(navigation().meshVersion(), before + 2);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST(NavMeshBake, TheSameLevelGivesTheSameMeshAndPathsEveryRun) {
    struct Run {
        std::uint64_t mesh = 0;
        std::vector<Vector3> trail;
    };
    auto run = [] {
        Run out;
        Engine engine;
        engine.SetBuildList({{"WallsAndAGap", BuildWallsAndAGap}});
        engine.LoadSceneNow(0);
        GameObject& o = engine.CreateGameObject("Enemy");
        o.transform().SetPosition({-5, 0, -6});
        auto* agent = o.AddComponent<NavMeshAgent>();
        agent->SetDestination({6, 0, 2});
        out.mesh = engine.System<NavigationSystem>().mesh()->Fingerprint();
        for (int i = 0; i < 300; ++i) {
            engine.Step();
            out.trail.push_back(o.transform().position());
        }
        return out;
    };
    const Run a = run(), b = run();
    EXPECT_EQ(a.mesh, b.mesh);
    EXPECT_EQ(a.trail, b.trail);
}

TEST(NavMeshBake, AgentsOfASceneWithoutStaticGeometryWalkStraightAndSaySoOncePerAgent) {
    Engine engine;
    LogCapture log;
    std::vector<NavMeshAgent*> agents;
    for (const char* name : {"Wolf", "Gunman"}) {
        GameObject& o = engine.CreateGameObject(name);
        o.AddComponent<SphereCollider>()->radius = 0.4f;  // carried by the agent: not static geometry
        agents.push_back(o.AddComponent<NavMeshAgent>());
    }
    for (NavMeshAgent* agent : agents) {
        agent->SetDestination({4, 0, 3});
        agent->SetDestination({0, 0, 10});
    }
    engine.RunFrames(120);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on Wolf: there is no navigation mesh"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on Gunman"));
    for (NavMeshAgent* agent : agents) {
        EXPECT_FALSE(agent->isOnNavMesh());
        EXPECT_NEAR(agent->transform().position().x, 0, 1e-5f);  // straight along z
        EXPECT_GT(agent->transform().position().z, 1);
    }
}
