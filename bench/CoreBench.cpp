/*
 * Measures three per-frame costs of the engine core: component updates, delayed calls and routine
 * resumes. Each benchmark fills a bare engine with small components, takes one step outside the
 * timing, then times whole steps and reports items processed, so the result reads as a cost per
 * item.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Component {};

class Pinged : public Component {
    KIRUE_ENTRY_POINTS(Pinged, Component)
public:
    int pings = 0;
    void Ping() { ++pings; }
};
KIRUE_ENTRIES(Pinged, KIRUE_ENTRY(Pinged, Ping))

class Looper : public Component {
public:
    int steps = 0;
    Routine Loop() {
        // The loop has no exit, so the routine is still waiting to be resumed at each timed step.
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

}  // namespace

// Frame cost per active component with a frame step; 10,000 idle components ride along and must cost nothing.
static void BM_FrameStepPerComponent(benchmark::State& state) {
    Engine engine;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& o = engine.CreateGameObject("T");
        o.AddComponent<Ticker>();
        o.AddComponent<Idle>();
    }
    // Taken before the timed loop, so that first-frame work of the new components stays out of the
    // figures.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameStepPerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One delayed call scheduled and fired per item, with 10,000 others pending.
static void BM_DelayedCallScheduleAndFire(benchmark::State& state) {
    Engine engine;
    auto* c = engine.CreateGameObject("P").AddComponent<Pinged>();
    // The huge delay keeps these calls queued while the zero-delay calls below come and go.
    for (int i = 0; i < 10000; ++i) c->Invoke("Ping", 1e9);
    const int perFrame = 1000;
    engine.Step();
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) c->Invoke("Ping", 0);
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_DelayedCallScheduleAndFire)->Unit(benchmark::kMicrosecond);

// Each Looper waits for the next frame once per pass, so with 1000 of them a step counts as 1000
// items.
static void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* l = engine.CreateGameObject("L").AddComponent<Looper>();
        l->StartRoutine(l->Loop());
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);
