#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

constexpr float kHalf = 30.0f;

// A level of 200 static colliders over 60 x 60 m: 40 wall segments and 160 crates, turned every way.
void BuildCrowdedLevel(Engine& engine, Random& random) {
    auto at = [&](float height) { return Vector3{random.Range(-kHalf, kHalf), height, random.Range(-kHalf, kHalf)}; };
    for (int i = 0; i < 40; ++i) {
        GameObject& o = engine.CreateGameObject("Wall");
        o.SetLayer(Layers::Wall);
        o.transform().SetPositionAndRotation(at(1.5f), Quaternion::Euler(0, random.Range(0.0f, 180.0f), 0));
        o.AddComponent<BoxCollider>()->size = {random.Range(3.0f, 8.0f), 3, 0.5f};
    }
    for (int i = 0; i < 160; ++i) {
        GameObject& o = engine.CreateGameObject("Crate");
        o.transform().SetPositionAndRotation(at(0.5f), Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0));
        o.AddComponent<BoxCollider>();
    }
}

Vector3 SomewhereOnTheMesh(NavigationSystem& navigation, Random& random) {
    for (;;) {
        Vector3 onMesh;
        if (navigation.SamplePosition({random.Range(2 - kHalf, kHalf - 2), 0, random.Range(2 - kHalf, kHalf - 2)}, &onMesh))
            return onMesh;
    }
}

}  // namespace

// One navigation step of 100 agents following corridors round 200 static colliders: each patrols between its
// post and a point up to 12 m away, as the game's enemies do, and is sent back the moment it arrives. Patrols
// cross, so agents meet and turn aside. The argument is the agents' radius in centimetres: at 0 they never
// meet, which leaves the cost of the corridors alone.
static void BM_AgentStep100AgentsOnAMesh(benchmark::State& state) {
    Engine engine;
    Random random(5);
    BuildCrowdedLevel(engine, random);
    NavigationSystem& navigation = engine.System<NavigationSystem>();
    navigation.Bake();
    struct Patrol {
        NavMeshAgent* agent;
        Vector3 post, point;
        bool out = true;
    };
    std::vector<Patrol> patrols;
    for (int i = 0; i < 100; ++i) {
        Patrol p;
        p.post = SomewhereOnTheMesh(navigation, random);
        do {
            const Vector3 offset{random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)};
            if (!navigation.SamplePosition(p.post + offset, &p.point)) p.point = p.post;
        } while (Vector3::PlanarDistance(p.point, p.post) < 4);
        GameObject& o = engine.CreateGameObject("Agent");
        o.transform().SetPosition(p.post);
        p.agent = o.AddComponent<NavMeshAgent>();
        p.agent->radius = float(state.range(0)) / 100;
        p.agent->SetDestination(p.point);
        patrols.push_back(p);
    }
    engine.Step();
    std::size_t turns = 0;
    for (auto _ : state) {
        for (Patrol& p : patrols)
            if (p.agent->remainingDistance() < 0.5f) {
                p.out = !p.out;
                p.agent->SetDestination(p.out ? p.point : p.post);
                ++turns;
            }
        navigation.Animate();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["polygons"] = double(navigation.mesh()->polygonCount());
    state.counters["turns/s"] = double(turns) * 60 / double(state.iterations());
}
BENCHMARK(BM_AgentStep100AgentsOnAMesh)->Arg(50)->Arg(0)->Unit(benchmark::kMicrosecond);

// The bake of the 200-collider level.
static void BM_NavMeshBake200Colliders(benchmark::State& state) {
    Engine engine;
    Random random(5);
    BuildCrowdedLevel(engine, random);
    NavigationSystem& navigation = engine.System<NavigationSystem>();
    for (auto _ : state) {
        navigation.SetSettings(navigation.settings());  // forgets the baked geometry, so the bake runs again
        navigation.Bake();
    }
    state.counters["tiles"] = double(navigation.mesh()->tileCount());
    state.counters["polygons"] = double(navigation.mesh()->polygonCount());
}
BENCHMARK(BM_NavMeshBake200Colliders)->Unit(benchmark::kMillisecond);

// The bake of the level of the build list with the most static geometry.
static void BM_NavMeshBakeLargestLevel(benchmark::State& state) {
    Prefs::Use(std::make_shared<MemoryStore>());
    std::string largest(scene_names::kLevels.front());
    std::size_t most = 0;
    for (std::string_view level : scene_names::kLevels) {
        Engine engine;
        engine.SetBuildList(GameBuildList());
        engine.LoadSceneNow(engine.buildList().IndexOf(level));
        const std::size_t triangles = CollectStaticGeometry(engine, NavMeshSettings{}).triangleCount();
        if (triangles > most) {
            most = triangles;
            largest = std::string(level);
        }
    }
    Engine engine;
    engine.SetBuildList(GameBuildList());
    engine.LoadSceneNow(engine.buildList().IndexOf(largest));
    NavigationSystem& navigation = engine.System<NavigationSystem>();
    for (auto _ : state) {
        navigation.SetSettings(navigation.settings());
        navigation.Bake();
    }
    state.SetLabel(largest);
    state.counters["triangles"] = double(most);
    state.counters["polygons"] = navigation.mesh() ? double(navigation.mesh()->polygonCount()) : 0.0;
    Prefs::Use(nullptr);
}
BENCHMARK(BM_NavMeshBakeLargestLevel)->Unit(benchmark::kMillisecond);
