// The engine's life and its frame: the clocks, the documented order of a frame's steps, time scale and pause.
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine(EngineSettings settings) : m_settings(std::move(settings)) {
    if (g_current) Log::Warning("a second engine was created; it becomes the current one");
    // The newest engine wins. Destroying it leaves no current engine, even if an older one is
    // still alive.
    g_current = this;
    auto clock = std::make_unique<SimulatedClock>(m_settings.clockStartUtc, m_settings.localOffsetMinutes);
    // A non-owning alias, taken before the move; m_clock owns the object, so the two must be
    // replaced together.
    m_simClock = clock.get();
    m_clock = std::move(clock);
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, m_nextSceneHandle++, true);
}

Engine::~Engine() {
    m_tearingDown = true;
    // Objects get their disable and destroy hooks, scene by scene, the persistent ones last.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto& scene : m_scenes)
        while (!scene->m_roots.empty()) TearDown(*scene->m_roots.front(), graveyard);
    while (!m_persistent->m_roots.empty()) TearDown(*m_persistent->m_roots.front(), graveyard);
    // Runs after the teardown loops, so routines started by destroy hooks are ended as well.
    // g_current is cleared last, which keeps the static facades working inside those hooks.
    for (auto& state : m_routines) state->Kill();
    m_routines.clear();
    graveyard.clear();
    m_scenes.clear();
    m_systems.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

std::size_t detail::NewSystemSlot() {
    // Numbers are unique across the process, not per engine, so a system class keeps its slot when
    // another engine is created.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    m_clock = std::move(clock);
    // Null for any other kind of clock, and Step then leaves that clock alone. A new simulated
    // clock gets its elapsed time at the next Step or PauseApplication.
    m_simClock = dynamic_cast<SimulatedClock*>(m_clock.get());
}

// ---- the frame ------------------------------------------------------------------------------------------------

void Engine::Step(double unscaledDelta) {
    // 1. Clocks.
    m_time.frameCount++;
    m_time.unscaledDeltaTime = float(unscaledDelta);
    // The cap applies after scaling: 0.1 s at scale 5 is 0.5 and is cut to the default 1/3. The
    // unscaled and real-time clocks below take the full delta.
    double scaled = std::min(unscaledDelta * m_time.timeScale, m_settings.maximumDeltaTime);
    m_time.deltaTime = float(scaled);
    m_time.time += scaled;
    m_time.unscaledTime += unscaledDelta;
    m_time.realtime += unscaledDelta;
    if (m_simClock) m_simClock->SetElapsedSeconds(m_time.realtime);
    m_callsThisFrame = 0;
    m_guardReported = false;

    // 2. Jobs posted by services.
    m_mainThread.Deliver();
    // 3. First frames.
    RunStarts();
    // 4. Fixed steps.
    m_fixedAccumulator += scaled;
    RunFixedSteps();
    // 5. Input, then taps and pointer events. The phases index the systems: a layer first used inside a phase
    // (a hook that creates a UI object, say) joins the list without invalidating the walk.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->SampleInput();
    // 6. Frame steps.
    RunList(m_updateList, &Component::Update);
    // 7. Delayed calls, real-time calls, routines.
    RunInvokes();
    RunRealtimeCalls();
    // Routines are resumed at three points: here, at the end of the frame, and after each fixed
    // step. The two flags select which.
    RunRoutines(false, false);
    // 8. Animation.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->Animate();
    // 9. Late frame steps.
    RunList(m_lateList, &Component::LateUpdate);
    // 10. Presentation.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->Present();
    // 11. End of frame.
    RunRoutines(true, false);
    // 12. Destroy pass, then scene work.
    DestroyPass();
    SceneWork();
}

void Engine::RunFrames(int frames, double unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::RunSeconds(double seconds, double unscaledDelta) {
    // Rounds to the nearest whole frame: at 1/60, 0.01 s runs one frame and 0.005 s runs none. The
    // delta must not be zero.
    RunFrames(int(std::lround(seconds / unscaledDelta)), unscaledDelta);
}

void Engine::RunStarts() {
    std::vector<Component*> pending;
    // Start hooks may create components that append to m_pendingStarts, so the pass walks its own
    // copy.
    pending.swap(m_pendingStarts);
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (c->m_dead || c->m_doomed || c->m_started) continue;
        // A component whose m_readyFrame is the current frame waits for the next one; one that is
        // not live waits as long as that lasts.
        if (!c->m_live || c->m_readyFrame >= m_time.frameCount) {
            waiting.push_back(c);
            continue;
        }
        // Set before the call, so the component already counts as started inside its own Start. It
        // can then get its first Update in this same frame.
        c->m_started = true;
        c->Start();
    }
    // Those still waiting keep their place before the ones that became ready during this pass.
    waiting.insert(waiting.end(), m_pendingStarts.begin(), m_pendingStarts.end());
    m_pendingStarts.swap(waiting);
}

void Engine::RunFixedSteps() {
    const double step = m_settings.fixedDeltaTime;
    int guard = 0;
    // The tolerance lets a sum that rounding left just under a step still count. At the defaults,
    // a capped frame of 1/3 s runs 16 steps of 0.02 and carries about 0.0133 over. After 64 steps
    // the rest also stays in the accumulator for the next frame.
    while (m_fixedAccumulator + 1e-9 >= step && guard++ < 64) {
        m_fixedAccumulator -= step;
        m_time.inFixedStep = true;
        RunList(m_fixedList, &Component::FixedUpdate);
        for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->PhysicsStep();
        // Cleared before the routines, so they read the frame's delta from Time::deltaTime() while
        // the hooks above read the fixed one.
        m_time.inFixedStep = false;
        RunRoutines(false, true);
    }
}

void Engine::RunList(std::vector<FrameSlot>& list, void (Component::*hook)()) {
    ++m_listDepth;
    // The count is fixed up front, so slots appended during the walk are not visited in this pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i].component;
        // Tested just before each call, as an earlier hook in the same pass may have disabled or
        // doomed this component.
        if (c->m_live && c->m_started && !c->m_doomed) (c->*hook)();
    }
    // Only the outermost walk inserts the deferred components, because inserting would shift slots
    // under a walk still in progress. They are held as Refs since one may be gone by now.
    if (--m_listDepth == 0 && !m_deferredRegistrations.empty()) {
        std::vector<Ref<Component>> deferred;
        deferred.swap(m_deferredRegistrations);
        for (auto& c : deferred)
            if (c) InsertSlots(*c);
    }
}

// ---- time and application --------------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    // Written as a negation so that NaN is caught too; `scale < 0` would let it through.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning("time scale ", scale, " is not a finite number of at least 0; 0 is used");
        scale = 0;
    }
    float old = m_time.timeScale;
    if (old == scale) return;
    m_time.timeScale = scale;
    for (auto* o : m_observers) o->TimeScaleChanged(old, scale);
}

void Engine::SetApplicationPaused(bool paused) {
    // Repeated calls with the same state send nothing, so listeners see pause and resume strictly
    // in turn.
    if (m_applicationPaused == paused) return;
    m_applicationPaused = paused;
    for (auto* o : m_observers) o->ApplicationPaused(paused);
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->ApplicationPause(paused);
    const std::size_t n = m_pauseList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_pauseList[i].component;
        // Unlike RunList this does not ask for m_started, so a live component hears of a pause
        // even before its Start.
        if (c->m_live && !c->m_doomed) c->OnApplicationPause(paused);
    }
}

void Engine::PauseApplication(double seconds) {
    SetApplicationPaused(true);
    // Only real time advances; the scaled and unscaled clocks stay put. The clock is updated
    // before the resume notice, so its listeners see the time that passed.
    m_time.realtime += std::max(0.0, seconds);
    if (m_simClock) m_simClock->SetElapsedSeconds(m_time.realtime);
    SetApplicationPaused(false);
}

void Engine::Quit() {
    // Only sends the quit hook to awoken components; it neither stops frames nor destroys
    // anything. The inner loop uses an index because a hook may add components.
    ForEachObject([](GameObject& o) {
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            if (c.m_awoken && !c.m_dead) c.OnApplicationQuit();
        }
    });
}

// ---- facades --------------------------------------------------------------------------------------------------

float Time::deltaTime() {
    const auto& c = Engine::Current().clocks();
    // Code shared by Update and FixedUpdate can read this one value: inside a fixed step it is the
    // step length, elsewhere the scaled and capped frame delta.
    return c.inFixedStep ? float(Engine::Current().settings().fixedDeltaTime) : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clocks().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return float(Engine::Current().settings().fixedDeltaTime); }
double Time::time() { return Engine::Current().clocks().time; }
double Time::unscaledTime() { return Engine::Current().clocks().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().clocks().realtime; }
float Time::timeScale() { return Engine::Current().clocks().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
std::uint64_t Time::frameCount() { return Engine::Current().clocks().frameCount; }
}  // namespace engine
