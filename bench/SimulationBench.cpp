/*
 * Times physics steps, spatial queries, animation and navigation separately, each against an
 * engine filled in code. Setup stays outside the timed loops, which call one system's step or one
 * query directly instead of running whole frames. BuildArena supplies the scene for the three
 * physics benchmarks, while Fighter and Swinger supply the controller and the event target for the
 * animator one. Benchmarks that need random placement use a Random with a fixed seed of their own.
 * State carries over between iterations, so a step starts from where the previous one left its
 * objects.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// A level-sized crowd of 200 colliders over 60 x 60 m: 60 dynamic spheres, 40 enemy capsules on kinematic
// bodies, 60 static crates and 40 trigger volumes.
void BuildArena(Engine& engine, Random& random) {
    // Draws a random spot on the 60 by 60 square, while the caller chooses the height. It captures
    // the shared generator by reference, so adding or reordering a draw shifts the placement of
    // everything built later.
    auto at = [&](float height) { return Vector3{random.Range(-30.0f, 30.0f), height, random.Range(-30.0f, 30.0f)}; };
    for (int i = 0; i < 60; ++i) {
        GameObject& o = engine.CreateGameObject("Orb");
        o.transform().SetPosition(at(random.Range(0.5f, 3.0f)));
        o.AddComponent<SphereCollider>()->radius = 0.4f;
        // A unit vector times 4 gives the orbs equally strong pushes in random directions, so the
        // step has moving bodies to work on.
        o.AddComponent<Rigidbody>()->AddForce(random.OnUnitSphere() * 4.0f, ForceMode::VelocityChange);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& o = engine.CreateGameObject("Enemy");
        o.SetLayer(Layers::Enemy);
        o.transform().SetPosition(at(0));
        // The object sits at height 0, so the raised centre puts the capsule above its origin
        // instead of around it.
        o.AddComponent<CapsuleCollider>()->center = {0, 1, 0};
        o.AddComponent<Rigidbody>()->isKinematic = true;
    }
    for (int i = 0; i < 60; ++i) {
        GameObject& o = engine.CreateGameObject("Crate");
        o.transform().SetPositionAndRotation(at(0.5f), Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0));
        o.AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& o = engine.CreateGameObject("Volume");
        o.SetLayer(Layers::TriggerVolume);
        o.transform().SetPosition(at(1));
        auto* box = o.AddComponent<BoxCollider>();
        box->size = {3, 2, 3};
        box->isTrigger = true;
    }
}

// Builds a loop of two states: the Attack trigger leads from Idle to Swing, and Swing leaves
// through its exit time without a condition. An animator therefore finds its own way back to Idle,
// ready for another trigger.
std::shared_ptr<const AnimatorController> Fighter() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Fighter";
    AnimatorParameter attack;
    attack.name = "Attack";
    attack.type = AnimatorParameterType::Trigger;
    c->parameters.push_back(attack);
    AnimatorLayer layer;
    layer.name = "Base Layer";
    AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.length = 0.7f;
    AnimatorState swing;
    swing.name = "Swing";
    swing.tags = {"Attack"};
    swing.length = 0.9f;
    // This event name has to match the method that Swinger registers, or the swing would have
    // nothing to call.
    swing.events = {{0.3f, "Swing", {}}};
    swing.receiverEvents.push_back({"EnableWeapon", "Right", 0.2f, ReceiverEventTiming::AtTime});
    layer.states = {idle, swing};
    AnimatorTransition in;
    in.from = "Idle";
    in.to = "Swing";
    in.conditions = {{"Attack", AnimatorConditionMode::If, 0}};
    in.duration = 0.1f;
    AnimatorTransition out;
    out.from = "Swing";
    out.to = "Idle";
    out.hasExitTime = true;
    out.exitTime = 0.8f;
    out.duration = 0.15f;
    layer.transitions = {in, out};
    // The layer is copied twice here, so it must be complete by now, and renaming the second copy
    // leaves the first as it was.
    c->layers = {layer, layer};  // an upper-body layer as the game's characters have
    c->layers[1].name = "Upper Body";
    return c;
}

// Receives the events of the swing state. Its handlers only bump counters, so the benchmark
// measures the delivery of events and not work done in response to them.
class Swinger : public Component, public AnimationEventSink {
    KIRUE_ENTRY_POINTS(Swinger, Component)
public:
    int swings = 0, events = 0;
    void Swing() { ++swings; }
    void OnAnimatorEvent(std::string_view, std::string_view) override { ++events; }
};
KIRUE_ENTRIES(Swinger, KIRUE_ENTRY(Swinger, Swing))

}  // namespace

// One fixed physics step: integration, push-out, pairs and callbacks, for 200 colliders.
static void BM_PhysicsStep200Colliders(benchmark::State& state) {
    Engine engine;
    Random random(1);
    BuildArena(engine, random);
    PhysicsSystem& physics = engine.System<PhysicsSystem>();
    // One ordinary frame runs before timing, which keeps first-frame work out of the measured
    // steps.
    engine.Step(0.02);
    for (auto _ : state) physics.PhysicsStep();
    // Reports the count the system really holds, to compare with the 60 + 40 + 60 + 40 = 200 that
    // BuildArena adds.
    state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep200Colliders)->Unit(benchmark::kMicrosecond);

// One overlap sphere of 5 m among the 200 colliders.
static void BM_OverlapSphere(benchmark::State& state) {
    Engine engine;
    Random random(2);
    BuildArena(engine, random);
    std::vector<Vector3> centres;
    // The centres are drawn beforehand so that random numbers aren't timed. Their count is a power
    // of two, which lets the mask 255 wrap the index: 256 & 255 is 0 again.
    for (int i = 0; i < 256; ++i) centres.push_back({random.Range(-30.0f, 30.0f), 1, random.Range(-30.0f, 30.0f)});
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        // Only the 40 enemy capsules are on the layer asked for. Building the mask from its name
        // is inside the loop and so part of the measured time.
        found += Physics::OverlapSphere(centres[i++ & 255], 5, LayerMask::GetMask({"Enemy"})).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// One 50 m ray cast for the nearest hit among the 200 colliders.
static void BM_Raycast(benchmark::State& state) {
    Engine engine;
    Random random(3);
    BuildArena(engine, random);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 256; ++i) {
        Vector3 dir = random.OnUnitSphere();
        // Cutting the vertical part to a fifth keeps most rays close to level, among the
        // colliders. The vector isn't normalised again: (0, 1, 0) becomes (0, 0.2, 0).
        dir.y *= 0.2f;
        rays.push_back({{random.Range(-30.0f, 30.0f), 1, random.Range(-30.0f, 30.0f)}, dir});
    }
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        auto& [origin, direction] = rays[i++ & 255];
        // Ignoring triggers leaves the 160 solid colliders as possible hits. The result adds 0 or
        // 1 to the sum, which is used after the loop so that the casts can't be optimised away.
        hits += Physics::Raycast(origin, direction, hit, 50, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// One animation step of 100 two-layer animators swinging on triggers, with clip and receiver events.
static void BM_AnimatorStep100Animators(benchmark::State& state) {
    Engine engine;
    auto controller = Fighter();
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = engine.CreateGameObject("Fighter");
        o.AddComponent<Swinger>();
        auto* a = o.AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    engine.Step();  // sets the frame's delta the step reads
    AnimationSystem& animation = engine.System<AnimationSystem>();
    std::size_t frame = 0;
    for (auto _ : state) {
        // Two triggers are set per step. As 7 and 100 share no factor, both indices visit all 100
        // animators in 100 steps; step 3 picks 3 and 21, and the two coincide only at multiples of
        // 50.
        animators[frame % animators.size()]->SetTrigger("Attack");
        animators[(frame * 7) % animators.size()]->SetTrigger("Attack");
        animation.Animate();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_AnimatorStep100Animators)->Unit(benchmark::kMicrosecond);

// One navigation step of 100 agents walking and turning.
static void BM_AgentStep100Agents(benchmark::State& state) {
    Engine engine;
    Random random(4);
    for (int i = 0; i < 100; ++i) {
        GameObject& o = engine.CreateGameObject("Agent");
        o.transform().SetPosition({random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
        auto* agent = o.AddComponent<NavMeshAgent>();
        // Far away, so that nobody arrives during the run.
        agent->SetDestination({random.Range(-1e6f, 1e6f), 0, random.Range(-1e6f, 1e6f)});
    }
    // Runs one whole frame first, so the loop times only the navigation step of agents that
    // already have destinations.
    engine.Step();
    NavigationSystem& navigation = engine.System<NavigationSystem>();
    for (auto _ : state) navigation.Animate();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_AgentStep100Agents)->Unit(benchmark::kMicrosecond);
