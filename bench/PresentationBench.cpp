#include <benchmark/benchmark.h>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace {

// A HUD-like canvas of 1,000 UI objects (10 laid-out lists of 99 button rows) and 200 looping audio sources,
// with a main camera.
struct PresentationScene {
    Engine engine;
    std::vector<RectTransform*> rows;

    PresentationScene() {
        auto& canvas = engine.CreateGameObject("HUD");
        canvas.AddComponent<Canvas>();
        for (int list = 0; list < 10; ++list) {
            auto& panel = engine.CreateGameObject("List", &canvas.transform());
            auto* rt = panel.AddComponent<RectTransform>();
            rt->SetSizeDelta({200, 1000});
            rt->SetAnchoredPosition({-1000.f + 220.f * float(list), 0});
            panel.AddComponent<VerticalLayoutGroup>()->spacing = 2;
            for (int i = 0; i < 99; ++i) {
                auto& row = engine.CreateGameObject("Row", &panel.transform());
                auto* r = row.AddComponent<RectTransform>();
                r->SetSizeDelta({200, 8});
                rows.push_back(r);
                row.AddComponent<Image>();
                row.AddComponent<Button>();
            }
        }
        auto clip = MakeAudioClip("Loop", 2.0);
        for (int i = 0; i < 200; ++i) {
            auto* source = engine.CreateGameObject("Sound").AddComponent<AudioSource>();
            source->clip = clip;
            source->loop = true;
            source->Play();
        }
        auto& eye = engine.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        engine.Step();
    }

    void Present() {
        engine.System<UISystem>().Present();
        engine.System<EffectsSystem>().Present();
    }
};

}  // namespace

// The presentation step alone (layout, rectangles, canvases, visibility) on a steady frame.
static void BM_PresentationStep(benchmark::State& state) {
    PresentationScene scene;
    for (auto _ : state) scene.Present();
}
BENCHMARK(BM_PresentationStep)->Unit(benchmark::kMicrosecond);

// The same with one row resized every frame, which re-aligns every rectangle.
static void BM_PresentationStepAfterAResize(benchmark::State& state) {
    PresentationScene scene;
    float h = 8;
    for (auto _ : state) {
        h = h == 8 ? 9 : 8;
        scene.rows.front()->SetSizeDelta({200, h});
        scene.Present();
    }
}
BENCHMARK(BM_PresentationStepAfterAResize)->Unit(benchmark::kMicrosecond);

// A whole frame of that scene, with the sources' playing state read as a music player would each frame.
static void BM_FrameWithUIAndAudio(benchmark::State& state) {
    PresentationScene scene;
    auto sources = scene.engine.FindObjectsOfType<AudioSource>();
    int playing = 0;
    for (auto _ : state) {
        scene.engine.Step();
        for (auto* s : sources) playing += s->isPlaying();
    }
    benchmark::DoNotOptimize(playing);
}
BENCHMARK(BM_FrameWithUIAndAudio)->Unit(benchmark::kMicrosecond);
