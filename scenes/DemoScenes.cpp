#include "scenes/DemoScenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Timeline.h"
#include "platform/store/Prefs.h"

namespace {

using engine::Str;

// Counts its visits, shows the start panel, then leaves for the level.
class DemoDirector : public engine::Component {
    KIRUE_ENTRY_POINTS(DemoDirector, engine::Component)

public:
    engine::Ref<engine::GameObject> startPanel;

    void Start() override {
        engine::Prefs::SetInt("DemoStartVisits", engine::Prefs::GetInt("DemoStartVisits") + 1);
        engine::Timeline::Emit("demo", Str("lucky number ", engine::Random::Default().Range(0, 1000)));
        Invoke("ShowPanel", 0.5);
        Invoke("Begin", 1.5);
    }

    void ShowPanel() {
        if (startPanel) startPanel->SetActive(true);
        engine::Timeline::Emit("toast", "Welcome to the demo");
    }

    void Begin() {
        if (startPanel) startPanel->SetActive(false);
        engine::Timeline::Emit("analytics", "demo_begin");
        engine::SceneManager::LoadScene("DemoLevel");
    }
};
KIRUE_ENTRIES(DemoDirector, KIRUE_ENTRY(DemoDirector, ShowPanel), KIRUE_ENTRY(DemoDirector, Begin))

// Runs the level at half speed and places three seeded spawn points.
class DemoSpawner : public engine::Component {
    KIRUE_ENTRY_POINTS(DemoSpawner, engine::Component)

public:
    int spawnLimit = 3;

    void Start() override {
        engine::Time::SetTimeScale(0.5f);
        engine::Prefs::SetInt("DemoLevelReached", 1);
        InvokeRepeating("Spawn", 0.5, 0.5);
    }

    void Spawn() {
        auto& random = engine::Random::Default();
        float x = random.Range(-10.f, 10.f);
        float z = random.Range(-10.f, 10.f);
        engine::Timeline::Emit("demo", Str("spawn ", ++m_spawned, " at (", x, ", ", z, ")"));
        if (m_spawned >= spawnLimit) {
            CancelInvoke("Spawn");
            engine::Log::Warning("demo: spawn limit reached after ", m_spawned, " spawns");
        }
    }

private:
    int m_spawned = 0;
};
KIRUE_ENTRIES(DemoSpawner, KIRUE_ENTRY(DemoSpawner, Spawn))

// The level exit a script calls: back to the start at full speed.
class DemoExit : public engine::Component {
    KIRUE_ENTRY_POINTS(DemoExit, engine::Component)

public:
    void LoadScene() {
        engine::Time::SetTimeScale(1.f);
        engine::SceneManager::LoadScene("DemoStart");
    }
};
KIRUE_ENTRIES(DemoExit, KIRUE_ENTRY(DemoExit, LoadScene))

void BuildDemoStart(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject& canvas = e.CreateGameObject("Canvas");
    engine::GameObject& panel = e.CreateGameObject("StartPanel", &canvas.transform());
    panel.SetActive(false);
    e.CreateGameObject("Director").AddComponent<DemoDirector>()->startPanel = panel;
}

void BuildDemoLevel(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    e.CreateGameObject("Spawner").AddComponent<DemoSpawner>();
    e.CreateGameObject("Exit").AddComponent<DemoExit>();
}

constexpr std::string_view kDemoScript = R"(# The demo: a start scene with a panel, then a level at half speed, and back.
expect key DemoStartVisits missing
until scene DemoStart
expect key DemoStartVisits 1
expect active StartPanel false
wait 1
expect active StartPanel true
until scene DemoLevel 5
expect analytics demo_begin
expect timescale 0.5
wait 4
expect log "spawn limit reached"
call Exit LoadScene
until scene DemoStart
expect timescale 1
expect key DemoStartVisits 2
)";

}  // namespace

std::string_view DemoScript() { return kDemoScript; }

engine::BuildList DemoBuildList() {
    return engine::BuildList{{"DemoStart", BuildDemoStart}, {"DemoLevel", BuildDemoLevel}};
}
