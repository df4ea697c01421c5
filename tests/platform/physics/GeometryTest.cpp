/*
 * Checks the shape arithmetic directly, with no engine or components: the separation and normal
 * between two shapes, and rays against a capsule. Small builders turn centres, sizes and radii
 * into Shape values, and each test runs a table of cases through Between or Raycast. Results are
 * compared within 1e-3.
 */
#include <gtest/gtest.h>

#include "platform/physics/Geometry.h"

using namespace engine;
using namespace engine::geometry;

namespace {

// A sphere is a capsule whose two ends coincide, so both are built by the same call.
Shape Sphere(Vector3 c, float r) { return MakeRounded(c, c, r); }
Shape Capsule(Vector3 a, Vector3 b, float r) { return MakeRounded(a, b, r); }
// MakeBox takes half extents, while the cases give full sizes.
Shape Box(Vector3 c, Vector3 size, Quaternion q = Quaternion::Identity()) { return MakeBox(c, q, size * 0.5f); }

}  // namespace

TEST(Geometry, SeparationAndNormalOfEveryPairOfShapeKinds) {
    struct Case {
        const char* what;
        Shape first, second;
        float separation;
        Vector3 normal;  // from second towards first
    };
    // Turned by 45 degrees, a box of size 2 points an edge along x and reaches sqrt(2) = 1.41421
    // instead of 1, leaving a gap of 3 - 1.41421 - 1, about 0.586.
    const Quaternion turned = Quaternion::Euler(0, 45, 0);
    // A negative separation is the depth of overlap along the shortest way out. For the capsule
    // through the box, the bottom face is at y = -0.5, so the axis is 0.5 inside it; adding the
    // radius of 0.25 gives -0.75, with the normal pointing down.
    const Case cases[] = {
        {"spheres apart", Sphere({0, 0, 0}, 0.5f), Sphere({2, 0, 0}, 0.5f), 1, {-1, 0, 0}},
        {"sphere and box", Sphere({0, 0, 0}, 0.5f), Box({3, 0, 0}, {2, 2, 2}), 1.5f, {-1, 0, 0}},
        {"box and sphere", Box({3, 0, 0}, {2, 2, 2}), Sphere({0, 0, 0}, 0.5f), 1.5f, {1, 0, 0}},
        {"upright capsule and box", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Box({2, 0, 0}, {2, 2, 2}), 0.5f, {-1, 0, 0}},
        {"lying capsule under box", Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f), Box({0, 3, 0}, {2, 2, 2}), 1.5f, {0, -1, 0}},
        {"capsule through box", Capsule({-3, 0, 0}, {3, 0, 0}, 0.25f), Box({0, 0.5f, 0}, {2, 2, 2}), -0.75f, {0, -1, 0}},
        {"crossed capsules", Capsule({-1, 1, 0}, {1, 1, 0}, 0.5f), Capsule({0, -1, -1}, {0, -1, 1}, 0.5f), 1, {0, 1, 0}},
        {"boxes overlapping", Box({0, 0, 0}, {2, 2, 2}), Box({1.5f, 0, 0}, {2, 2, 2}), -0.5f, {-1, 0, 0}},
        {"turned box and box", Box({0, 0, 0}, {2, 2, 2}, turned), Box({3, 0, 0}, {2, 2, 2}), 3 - 1.41421f - 1,
         {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Contact contact = Between(c.first, c.second);
        EXPECT_NEAR(contact.separation, c.separation, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(contact.normal, c.normal), 0, 1e-3f);
    }
}

TEST(Geometry, RaysMeetCapsulesOnTheirSidesAndEnds) {
    const Shape capsule = Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
    struct Case {
        Vector3 origin, direction;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // The capsule reaches y = 1.5 in all. The ray at y = 1.3 passes 0.3 above the upper end's
    // centre, so it meets the round at x = -sqrt(0.5^2 - 0.3^2) = -0.4, with normal (-0.4, 0.3) /
    // 0.5.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},     // side
        {{0, -5, 0}, {0, 1, 0}, true, 3.5f, {0, -1, 0}},     // along the axis: the lower end
        {{0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},      // the upper end
        {{-5, 1.3f, 0}, {1, 0, 0}, true, 5 - 0.4f, {-0.8f, 0.6f, 0}},  // the round of the upper end
        {{-5, 2, 0}, {1, 0, 0}, false, 0, {}},                // above it
        {{5, 0, 0}, {1, 0, 0}, false, 0, {}},                 // pointing away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y);
        Hit hit;
        ASSERT_EQ(Raycast(capsule, c.origin, c.direction, 100, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-3f);
    }
}
