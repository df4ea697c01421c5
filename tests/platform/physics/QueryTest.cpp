#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Queries : EngineTest {
    template <class C>
    C& Put(const std::string& name, Vector3 at, int layer = Layers::Default) {
        GameObject& o = Object(name);
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        return *o.AddComponent<C>();
    }
    void Fresh() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->name());
        return names;
    }
};

}  // namespace

TEST(LayerNames, NamesNumbersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("CompanionAI"), 10);
    EXPECT_EQ(LayerMask::LayerToName(8), "Player");
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "Wall"}), 9);
    EXPECT_EQ(LayerMask::GetMask({"Player", "CompanionAI"}), (1 << 8) | (1 << 10));
    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Enemys"}), 1 << 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Enemys"));
}

TEST_F(Queries, OverlapSphereListsCollidersInCreationOrderWhereverTheyStand) {
    // Created far to near, so any order by distance or by position would differ from creation order.
    auto build = [this] {
        Put<SphereCollider>("Far", {3, 0, 0});
        Put<BoxCollider>("Middle", {0, 0, -2});
        Put<CapsuleCollider>("Near", {0.5f, 0, 0});
        Put<SphereCollider>("Outside", {9, 0, 0});
        return Names(Physics::OverlapSphere(Vector3::Zero(), 3.2f));
    };
    std::vector<std::string> first = build();
    EXPECT_EQ(first, (std::vector<std::string>{"Far", "Middle", "Near"}));
    // A second run in a fresh engine gives the same list.
    Fresh();
    EXPECT_EQ(build(), first);
}

TEST_F(Queries, OverlapSphereFindsTheColliderHoldingItsCentre) {
    auto& room = Put<BoxCollider>("Room", {0, 0, 0});
    room.size = {20, 20, 20};
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 1, 1}, 0.1f)), std::vector<std::string>{"Room"});
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 1, 1}, 0)), std::vector<std::string>{"Room"});
}

TEST_F(Queries, OverlapSphereMasksAndTriggers) {
    Put<SphereCollider>("Ground", {0, 0, 0}, Layers::Default);
    Put<SphereCollider>("Goblin", {1, 0, 0}, Layers::Enemy);
    auto& sense = Put<SphereCollider>("Sense", {0, 1, 0}, Layers::Enemy);
    sense.isTrigger = true;
    const int enemies = LayerMask::GetMask({"Enemy"});
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 5, enemies)), (std::vector<std::string>{"Goblin", "Sense"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 5, enemies, QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{"Goblin"});
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 5, enemies)), std::vector<std::string>{"Goblin"});
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 5, enemies, QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Goblin", "Sense"}));
}

TEST_F(Queries, RaycastReturnsTheNearestHitWithItsPointNormalAndDistance) {
    struct Case {
        const char* shape;
        float expectedDistance;
        Vector3 expectedNormal;
    };
    const Case cases[] = {
        {"sphere", 4.5f, {-1, 0, 0}},   // radius 0.5 at x = 5
        {"box", 4.0f, {-1, 0, 0}},      // size 2 at x = 5
        {"capsule", 4.5f, {-1, 0, 0}},  // radius 0.5, upright, at x = 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Fresh();
        std::string shape = c.shape;
        if (shape == "sphere") Put<SphereCollider>("Target", {5, 0, 0});
        if (shape == "box") Put<BoxCollider>("Target", {5, 0, 0}).size = {2, 2, 2};
        if (shape == "capsule") Put<CapsuleCollider>("Target", {5, 0, 0});
        Put<SphereCollider>("Behind", {9, 0, 0});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.collider->name(), "Target");
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.expectedNormal), 0, 1e-4f);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, c.expectedDistance - 0.01f));
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
    }
}

TEST_F(Queries, RaycastSkipsTheCastersOwnColliderAndIncludesOrIgnoresTriggersAsAsked) {
    auto& self = Put<CapsuleCollider>("Self", {0, 1, 0}, Layers::Enemy);
    self.height = 2;
    auto& sensor = Put<BoxCollider>("Sensor", {0, 1, 2});
    sensor.isTrigger = true;
    Put<BoxCollider>("Wall", {0, 1, 4});
    struct Case {
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    for (const Case& c : {Case{QueryTriggerInteraction::UseGlobal, "Sensor"},
                          Case{QueryTriggerInteraction::Collide, "Sensor"},
                          Case{QueryTriggerInteraction::Ignore, "Wall"}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10, Physics::AllLayers, c.triggers));
        EXPECT_EQ(hit.collider->name(), c.expected);
    }
    // The caster is found by an overlap, though, and by a ray from outside.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 0}, 0.1f)), std::vector<std::string>{"Self"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Self");
}

// The knock-back rule: a ray from 1 m above the body toward its back, 2 m long, on layers 0 and 3; a wall means a
// hit on layer 0.
TEST_F(Queries, WallBehindWithinTwoMetresOnTheMask) {
    struct Case {
        float wallDistance;
        int wallLayer;
        bool expectHit;
        bool expectWall;
    };
    const Case cases[] = {
        {1.5f, Layers::Default, true, true},   {2.4f, Layers::Default, true, true},  // the box face is 0.5 m nearer
        {2.6f, Layers::Default, false, false}, {1.5f, Layers::Wall, true, false},
        {1.5f, Layers::Enemy, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall at " << c.wallDistance << " on layer " << c.wallLayer);
        Fresh();
        auto& enemy = Put<CapsuleCollider>("Enemy", {0, 0, 0}, Layers::Enemy);
        enemy.center = {0, 1, 0};
        enemy.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x, back toward -x
        auto& wall = Put<BoxCollider>("Wall", {-c.wallDistance, 1, 0}, c.wallLayer);
        wall.size = {1, 4, 4};
        const Vector3 from = enemy.transform().position() + Vector3::Up();
        const Vector3 back = -enemy.transform().forward();
        RaycastHit hit;
        bool hitSomething = Physics::Raycast(from, back, hit, 2, LayerMask::GetMask({"Default", "Wall"}));
        EXPECT_EQ(hitSomething, c.expectHit);
        EXPECT_EQ(hitSomething && hit.collider->gameObject().layer() == Layers::Default, c.expectWall);
    }
}

TEST_F(Queries, ShapesFollowWorldScaleRotationAndTheCurrentTransform) {
    GameObject& parent = Object("Parent");
    parent.transform().SetLocalScale({4, 4, 4});
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = Object("Ball", &parent.transform());
    child.AddComponent<SphereCollider>();  // radius 0.5 x 4
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4f);

    // A long thin box turned 90 degrees about y lies along z.
    auto& plank = Put<BoxCollider>("Plank", {0, 0, 5});
    plank.size = {6, 1, 1};
    plank.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-4f);

    // A teleport is seen by the very next query, with no physics step in between.
    parent.transform().SetPosition({20, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 18, 1e-4f);
    Physics::SyncTransforms();

    // Scaled to nothing, it is found by nothing.
    parent.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 1).empty());
}

TEST_F(Queries, RaycastAllLinecastAndSphereCast) {
    Put<SphereCollider>("Third", {6, 0, 0});
    Put<SphereCollider>("First", {2, 0, 0});
    Put<SphereCollider>("Second", {4, 0, 0});
    std::vector<std::string> order;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {1, 0, 0})) order.push_back(h.collider->name());
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 4).size(), 2u);

    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "First");

    // A sphere swept past the spheres' line at 1.2 m clears them as a ray would, but radius 1 touches them.
    EXPECT_FALSE(Physics::Raycast({0, 1.2f, 0}, {1, 0, 0}));
    ASSERT_TRUE(Physics::SphereCast({0, 1.2f, 0}, 1, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "First");
    EXPECT_NEAR(Vector3::Distance(hit.point, {2, 0, 0}), 0.5f, 1e-3f);  // on First's surface

    // Against a box edge-on: the sphere's centre stops one radius from the edge.
    Fresh();
    Put<BoxCollider>("Crate", {5, 0, 0});  // x 4.5..5.5, y -0.5..0.5
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, {1, 0, 0}, hit));
    // Nearest edge (4.5, 0.5): the centre at y = 0.8 touches it when x = 4.5 - sqrt(0.5^2 - 0.3^2) = 4.1.
    EXPECT_NEAR(hit.distance, 4.1f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(hit.point, {4.5f, 0.5f, 0}), 0, 1e-3f);
    // A sphere starting inside the crate's reach skips it.
    EXPECT_FALSE(Physics::SphereCast({4, 0, 0}, 0.6f, {1, 0, 0}, hit));
}
