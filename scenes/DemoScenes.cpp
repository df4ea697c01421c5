/*
 * Provides a small demo of two scenes and the script that plays through it. DemoStart counts the
 * visit, shows a panel and leaves for DemoLevel on a tap or a timer; DemoLevel slows time, reports
 * its spawns and input on the timeline, and goes back through its exit. The visit count lives in
 * the preferences and the time scale in the engine, so both outlast a scene, and the script checks
 * them on either side of a change.
 */
#include "scenes/DemoScenes.h"

#include "app/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Timeline.h"
#include "platform/device/Analytics.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {

using engine::Str;

// Counts its visits, shows the start panel with its button, and leaves for the level when the button is
// tapped, or by itself after a while.
class DemoDirector : public engine::Component {
    KIRUE_ENTRY_POINTS(DemoDirector, engine::Component)

public:
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Text> title;
    double leaveAfter = 5;

    void Start() override {
        // The count is raised and stored before anything shows it, so the first visit reads "Visit
        // 1" and the stored value agrees with the title.
        int visits = engine::Prefs::GetInt("DemoStartVisits") + 1;
        engine::Prefs::SetInt("DemoStartVisits", visits);
        if (title) title->text = Str("Visit ", visits);
        engine::Timeline::Emit("demo", Str("lucky number ", engine::Random::Default().Range(0, 1000)));
        if (startButton) startButton->onClick.Add(this, &DemoDirector::Begin);
        Invoke("ShowPanel", 0.5);
        // Begin can thus be reached in two ways, by the button and by this timer.
        Invoke("Begin", leaveAfter);
    }

    void ShowPanel() {
        if (startPanel) startPanel->SetActive(true);
        if (startButton) startButton->interactable = true;
        engine::Timeline::Emit("toast", "Welcome to the demo");
    }

    void Begin() {
        // A tap and the timer may both get here; the flag lets the first one through, so the event
        // is sent and the level loaded once.
        if (m_leaving) return;
        m_leaving = true;
        if (startPanel) startPanel->SetActive(false);
        engine::Analytics::CustomEvent("demo_begin",
                                       engine::AnalyticsCustomData{{"visits", engine::Prefs::GetInt("DemoStartVisits")}});
        engine::SceneManager::LoadScene("DemoLevel");
    }

private:
    bool m_leaving = false;
};
// Invoke finds these methods by name, so renaming one means changing this list and the strings in
// Start together.
KIRUE_ENTRIES(DemoDirector, KIRUE_ENTRY(DemoDirector, ShowPanel), KIRUE_ENTRY(DemoDirector, Begin))

// Runs the level at half speed and places three seeded spawn points.
class DemoSpawner : public engine::Component {
    KIRUE_ENTRY_POINTS(DemoSpawner, engine::Component)

public:
    int spawnLimit = 3;

    void Start() override {
        // The scale is not tied to this scene; DemoExit puts it back to 1 before leaving.
        engine::Time::SetTimeScale(0.5f);
        engine::Prefs::SetInt("DemoLevelReached", 1);
        GameServices().Analytics().LogEvent("demo_level_started", {{"spawns", std::int64_t(spawnLimit)}});
        InvokeRepeating("Spawn", 0.5, 0.5);
    }

    void Spawn() {
        auto& random = engine::Random::Default();
        // Two statements fix the order of the draws, so a given seed gives the same point. As
        // arguments of one call they could be evaluated in either order.
        float x = random.Range(-10.f, 10.f);
        float z = random.Range(-10.f, 10.f);
        engine::Timeline::Emit("demo", Str("spawn ", ++m_spawned, " at (", x, ", ", z, ")"));
        // Tested after the spawn is reported, so even a limit of 0 gives one spawn. With 3, the
        // third call cancels the repetition and logs the warning.
        if (m_spawned >= spawnLimit) {
            CancelInvoke("Spawn");
            engine::Log::Warning("demo: spawn limit reached after ", m_spawned, " spawns");
        }
    }

private:
    int m_spawned = 0;
};
KIRUE_ENTRIES(DemoSpawner, KIRUE_ENTRY(DemoSpawner, Spawn))

// Says what the player's controls do, so a script's input shows on the timeline.
class DemoPlayer : public engine::Component {
public:
    void Update() override {
        using engine::Input;
        if (Input::GetButtonDown("Jump")) engine::Timeline::Emit("demo", "jump pressed");
        if (Input::GetButtonUp("Jump")) engine::Timeline::Emit("demo", "jump released");
        if (Input::GetKeyDown(engine::KeyCode::Escape)) engine::Timeline::Emit("demo", "escape pressed");
        float x = Input::GetAxis("Horizontal"), y = Input::GetAxis("Vertical");
        // Reports a change and not each frame; since the stored values start at 0, a stick at rest
        // reports nothing.
        if (x != m_x || y != m_y) engine::Timeline::Emit("demo", Str("stick (", x, ", ", y, ")"));
        m_x = x;
        m_y = y;
    }

private:
    float m_x = 0, m_y = 0;
};

// The level exit a script calls: back to the start at full speed.
class DemoExit : public engine::Component {
    KIRUE_ENTRY_POINTS(DemoExit, engine::Component)

public:
    void LoadScene() {
        // DemoStart does not set the scale itself, so without this it would run at half speed.
        engine::Time::SetTimeScale(1.f);
        engine::SceneManager::LoadScene("DemoStart");
    }
};
KIRUE_ENTRIES(DemoExit, KIRUE_ENTRY(DemoExit, LoadScene))

engine::GameObject& UiObject(const char* name, engine::GameObject& parent, engine::Vector2 size) {
    engine::GameObject& o = engine::Engine::Current().CreateGameObject(name, &parent.transform());
    o.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return o;
}

// The start button stays greyed out until the panel shows.
void BuildDemoStart(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject& canvas = e.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& panel = UiObject("StartPanel", canvas, {800, 600});
    panel.AddComponent<engine::Image>();
    panel.SetActive(false);
    // A child of the canvas and not of the panel, so hiding the panel does not hide the button.
    engine::GameObject& button = UiObject("StartButton", canvas, {300, 100});
    button.AddComponent<engine::Image>();
    auto* clicks = button.AddComponent<engine::Button>();
    clicks->interactable = false;
    auto* title = UiObject("Title", canvas, {600, 80}).AddComponent<engine::Text>();
    title->text = "Kirue demo";
    // Keeps the title from taking touches.
    title->raycastTarget = false;

    auto* director = e.CreateGameObject("Director").AddComponent<DemoDirector>();
    // Set after AddComponent, so the director must not start before this function is done.
    director->startPanel = panel;
    director->startButton = clicks;
    director->title = title;
}

void BuildDemoLevel(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    e.CreateGameObject("Spawner").AddComponent<DemoSpawner>();
    e.CreateGameObject("Exit").AddComponent<DemoExit>();
    e.CreateGameObject("Player").AddComponent<DemoPlayer>();
    e.CreateGameObject("TouchStick").AddComponent<engine::TouchStick>();
}

// Expects a store without DemoStartVisits, so it fails on a second run with the same preferences.
// The tap? comes before the panel's half second is over, while the button is still disabled, so
// the scene must not change. The later tap must reach DemoLevel within 1 second, well before the
// director's 5 second timer, which shows that the button did it.
constexpr std::string_view kDemoScript = R"(# The demo: a start scene with a panel, then a level at half speed, and back.
expect key DemoStartVisits missing
until scene DemoStart
expect key DemoStartVisits 1
expect text Title "Visit 1"
expect active StartPanel false
tap? StartButton
expect scene DemoStart
wait 1
expect active StartPanel true
tap StartButton
until scene DemoLevel 1
expect analytics demo_begin
frames 1
expect analytics demo_level_started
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

// DemoStart comes first because the script expects to begin there. The names must match the
// strings given to LoadScene above.
engine::BuildList DemoBuildList() {
    return engine::BuildList{{"DemoStart", BuildDemoStart}, {"DemoLevel", BuildDemoLevel}};
}
