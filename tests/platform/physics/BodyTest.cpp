/*
 * Moves rigid bodies through fixed time steps and checks the resulting velocity, position and
 * rotation against hand-worked values. Each test places sphere bodies through the Bodies fixture,
 * sets their fields or applies a force, then advances the engine in 0.02 s frames before
 * comparing. The explosion test alone takes no step and reads the velocities straight after the
 * call. Expected positions depend on that step length, so changing it in Steps means working the
 * numbers out again.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Bodies : EngineTest {
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Step(0.02);
    }
    // Gravity is off unless asked for, so that only what a test applies moves the body. The
    // collider keeps its default radius of 0.5, on which the resting heights and touching
    // distances below rely.
    Rigidbody& Body(const std::string& name, Vector3 at, bool gravity = false) {
        GameObject& o = Object(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>();
        auto* b = o.AddComponent<Rigidbody>();
        b->useGravity = gravity;
        return *b;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(Bodies, ForceModesOnABodyOfMassTwo) {
    struct Case {
        ForceMode mode;
        float speedAtOnce;      // right after the call
        float speedAfterStep;   // after one 0.02 s step
    };
    // Mass divides only Force and Impulse, and only Force and Acceleration are spread over the
    // step. With mass 2 and a push of 10, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 *
    // 0.02 = 0.2, while Impulse gives 5 at once.
    const Case cases[] = {
        {ForceMode::Force, 0, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 0, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f, 10 / 2.0f},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Resetting first destroys the old engine before the next is constructed; the assignment
        // alone would build the new one while the old still lived.
        engine.reset();
        engine = std::make_unique<Engine>();
        Rigidbody& b = Body("B", {0, 5, 0});
        b.mass = 2;
        b.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(b.velocity.x, c.speedAtOnce, 1e-5f);
        Steps(1);
        EXPECT_NEAR(b.velocity.x, c.speedAfterStep, 1e-5f);
        // The step updates velocity before position, so the new speed already counts in this step:
        // for Force, 0.1 * 0.02 = 0.002.
        EXPECT_NEAR(b.position().x, c.speedAfterStep * 0.02f, 1e-5f);
        Steps(1);  // a continuous force lasts one step only
        EXPECT_NEAR(b.velocity.x, c.speedAfterStep, 1e-5f);
    }
}

TEST_F(Bodies, AVelocityChangeMovesTheBodyAtThatSpeed) {
    Rigidbody& b = Body("Enemy", {0, 1, 0});
    b.AddForce(Vector3{0, 0, -50}, ForceMode::VelocityChange);
    // Five steps make 0.1 s, and 50 units per second over that time is 5 units, with no drag
    // taking any speed away.
    Steps(5);
    ExpectNear(b.velocity, {0, 0, -50});
    ExpectNear(b.position(), {0, 1, -5});
}

TEST_F(Bodies, ExplosionForceFallsOffWithDistance) {
    Rigidbody& near = Body("Near", {1, 5, 0});
    Rigidbody& middle = Body("Middle", {2, 5, 0});
    Rigidbody& far = Body("Far", {3, 5, 0});
    Rigidbody& outside = Body("Outside", {0, 5, 5});
    for (Rigidbody* b : {&near, &middle, &far, &outside})
        b->AddExplosionForce(8, {0, 5, 0}, 4, 0, ForceMode::VelocityChange);
    // The push is 8 * (1 - distance / 4), measured to the body's position: 6 at distance 1, 4 at
    // 2, 2 at 3, and nothing at 5, beyond the radius.
    ExpectNear(near.velocity, {6, 0, 0});
    ExpectNear(middle.velocity, {4, 0, 0});
    ExpectNear(far.velocity, {2, 0, 0});
    ExpectNear(outside.velocity, {0, 0, 0});
    // The upwards modifier lowers the centre for the direction only, so the push leans up.
    Rigidbody& lifted = Body("Lifted", {0, 5, 2});
    lifted.AddExplosionForce(8, {0, 5, 0}, 4, 2, ForceMode::VelocityChange);
    EXPECT_GT(lifted.velocity.y, 0);
    // Strength still uses the true distance of 2, hence 8 * (1 - 2 / 4) = 4. Measured from the
    // lowered centre it would be about 2.3.
    EXPECT_NEAR(lifted.velocity.Magnitude(), 4, 1e-4f);
    // A radius of 0 reaches any distance at full force.
    Rigidbody& anywhere = Body("Anywhere", {0, 5, 50});
    anywhere.AddExplosionForce(8, {0, 5, 0}, 0, 0, ForceMode::VelocityChange);
    ExpectNear(anywhere.velocity, {0, 0, 8});
}

TEST_F(Bodies, ABodyFallsAndComesToRestOnTheFloor) {
    Rigidbody& b = Body("Orb", {0, 3, 0}, true);
    Steps(100);
    EXPECT_NEAR(b.position().y, 0.5f, 1e-4f);  // its sphere's radius above the floor
    EXPECT_NEAR(b.velocity.Magnitude(), 0, 1e-4f);
    Steps(50);
    EXPECT_NEAR(b.position().y, 0.5f, 1e-4f);

    // With the floor off, a ground box holds it instead.
    Physics::SetFloor(false);
    GameObject& ground = Object("Ground");
    ground.transform().SetPosition({0, -2, 0});
    ground.AddComponent<BoxCollider>()->size = {10, 2, 10};  // top at y = -1
    Steps(100);
    EXPECT_NEAR(b.position().y, -0.5f, 0.01f);
    EXPECT_NEAR(b.velocity.y, 0, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesIgnoreGravityAndForcesAndPushDynamicOnes) {
    Rigidbody& wall = Body("Pusher", {0, 1, 0}, true);
    wall.isKinematic = true;
    wall.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    // The centres start 0.8 apart and two radii of 0.5 need 1.0, so the whole 0.2 of overlap must
    // be resolved by moving the crate.
    Rigidbody& crate = Body("Crate", {0.8f, 1, 0});
    Steps(10);
    ExpectNear(wall.position(), {0, 1, 0});
    EXPECT_NEAR(crate.position().x, 1.0f, 1e-3f);  // pushed until the two spheres just touch
}

TEST_F(Bodies, ConstraintsFreezeAxesUntilCleared) {
    Rigidbody& b = Body("Boss", {0, 5, 0}, true);
    b.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    b.angularVelocity = {0, 90, 0};
    b.AddForce({1, 1, 0}, ForceMode::VelocityChange);
    Steps(10);
    // The x speed of 1 lasts 0.2 s, while the frozen y axis cancels both gravity and the upward
    // part of the push.
    ExpectNear(b.position(), {0.2f, 5, 0});
    EXPECT_EQ(b.transform().rotation(), Quaternion::Identity());

    b.constraints = RigidbodyConstraints::None;
    b.angularVelocity = {0, 90, 0};
    Steps(50);  // one second
    EXPECT_LT(b.position().y, 5);
    EXPECT_NEAR(b.transform().rotation().ToEulerAngles().y, 90, 0.5f);
}
