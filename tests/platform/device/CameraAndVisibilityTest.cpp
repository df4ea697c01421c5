#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Counts the visibility hooks its object hears.
struct Watcher : Component {
    std::vector<std::string> heard;
    void OnBecameVisible() override { heard.push_back("visible"); }
    void OnBecameInvisible() override { heard.push_back("invisible"); }
};

struct Visibility : EngineTest {
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
    Watcher* watcher = nullptr;

    Visibility() {
        auto& eye = Object("Main Camera");
        eye.SetTag("MainCamera");
        camera = eye.AddComponent<Camera>();
        auto& body = Object("Enemy");
        renderer = body.AddComponent<Renderer>();
        watcher = body.AddComponent<Watcher>();
    }
    void Place(Vector3 p) { renderer->transform().SetPosition(p); }
};

struct EffectState : EngineTest {};

}  // namespace

TEST_F(Visibility, FrustumDecidesAndHooksComeAtThePresentationStep) {
    struct Step {
        Vector3 at;
        bool visible;
    };
    // The camera at the origin looks along +z with a 60 degree vertical view on a 2400 x 1080 screen.
    const Step steps[] = {
        {{0, 0, 10}, true},      // straight ahead
        {{0, 0, -10}, false},    // behind
        {{0, 0, 1200}, false},   // beyond the far plane
        {{0, 7.0f, 10}, false},  // above the top edge (tan 30 x 10 = 5.77, and the bounds reach 1 across it)
        {{0, 6.0f, 10}, true},   // its bounds still reach in
        {{25, 0, 10}, false},    // off to the right (the wide screen sees about 12.8 to the side)
        {{12, 0, 10}, true},
    };
    std::vector<std::string> expected;
    bool was = false;
    for (const auto& s : steps) {
        Place(s.at);
        EXPECT_EQ(renderer->isVisible(), was);  // nothing changes before the presentation step
        Frames(1);
        EXPECT_EQ(renderer->isVisible(), s.visible) << s.at.x << " " << s.at.y << " " << s.at.z;
        if (s.visible != was) expected.push_back(s.visible ? "visible" : "invisible");
        was = s.visible;
    }
    EXPECT_EQ(watcher->heard, expected);
}

TEST_F(Visibility, ForcedSwitchedOffAndCameraLess) {
    Place({0, 0, -10});
    renderer->ForceVisibility(true);
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
    // Switching the renderer off while seen makes it invisible to every camera.
    renderer->SetEnabled(false);
    Frames(1);
    renderer->SetEnabled(true);
    renderer->ForceVisibility(std::nullopt);
    Place({0, 0, 10});
    Frames(1);
    // No camera left: invisible to every camera.
    camera->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Visibility, WorldToScreenPoint) {
    camera->transform().SetPosition({0, 0, -10});
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 1200);
    EXPECT_FLOAT_EQ(centre.y, 540);
    EXPECT_FLOAT_EQ(centre.z, 10);
    // At the top edge of the view the point lands on the top of the screen.
    Vector3 top = camera->WorldToScreenPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 0});
    EXPECT_NEAR(top.y, 1080, 1e-2);
    // In the camera's own plane the result is still a number.
    Vector3 flat = camera->WorldToScreenPoint({1, 1, -10});
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
    EXPECT_EQ(flat.z, 0);
    // A smaller resolution moves the centre with it.
    Screen::SetResolution(1920, 864, true);
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, 0}).x, 960);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(EffectState, TrailStopsSmoothlyOverItsFadeTime) {
    auto* trail = Object("Sword").AddComponent<TrailRenderer>();
    EXPECT_TRUE(trail->emitting());
    trail->StopSmoothly(0.1f);
    EXPECT_FALSE(trail->emitting());
    RunUntilTime(0.05);
    EXPECT_TRUE(trail->fading());
    EXPECT_NEAR(trail->fadeOpacity(), 0.5f, 0.1f);
    RunUntilTime(0.12);
    EXPECT_FALSE(trail->fading());
    EXPECT_EQ(trail->fadeOpacity(), 0);
    trail->SetEmitting(true);
    EXPECT_EQ(trail->fadeOpacity(), 1);
}

TEST_F(EffectState, ParticlesAndMaterials) {
    auto& root = Object("Explosion");
    root.SetActive(false);
    auto* outer = root.AddComponent<ParticleSystem>();
    auto* inner = Object("Sparks", &root.transform()).AddComponent<ParticleSystem>();
    inner->playOnAwake = false;
    root.SetActive(true);  // plays on activation, children on their own setting
    EXPECT_TRUE(outer->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    outer->Play();
    EXPECT_TRUE(inner->isPlaying());
    outer->Stop();
    EXPECT_FALSE(inner->isPlaying() || outer->isPlaying());

    auto* body = Object("Costume").AddComponent<Renderer>();
    body->material().SetColor("_EmissionColor", {1, 0.8f, 0, 1});
    body->material().SetFloat("_Opacity", 0.25f);
    EXPECT_EQ(body->material().GetColor("_EmissionColor"), (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(body->material().GetFloat("_Opacity"), 0.25f);
    EXPECT_FALSE(body->material().HasProperty("_Color"));
    EXPECT_EQ(body->material().color(), Color::Clear());
}
