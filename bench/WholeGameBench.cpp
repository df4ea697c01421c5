// Each family here states its cost against a bare baseline measured in the same run ("x_bare"), so that the figure
// survives a noisy machine: the densest level's frame against the same level with its enemies switched off, the
// component frame step against a plain loop of virtual calls over as many objects, and the store's committed write
// against one raw SQLite insert with the store's own settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnableEnemiesNearPlayer.h"
#include "enemies/EnemyAI.h"
#include "platform/controller/Health.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "player/PlayerEvents.h"
#include "scenes/BuildList.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/MeleeEnemies.h"

using namespace engine;

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) { return std::chrono::duration<double>(SteadyClock::now() - start).count(); }

// ---- the dense level ------------------------------------------------------------------------------------------------

// "MinistryTown" on a save at the main quest's step 6, loaded with its player, HUD, lock-on and enemy streaming; the
// player cannot be hurt, so the fights go on. `added` melee enemies and gunmen in turn stand in a ring 6 to 24 m
// round the player, all of them finding and fighting him. With none added, the level's own enemies are switched
// off and kept off: the bare level.
struct TownLevel {
    std::unique_ptr<Engine> e;
    int added = 0;

    explicit TownLevel(int count) : added(count) {
        Prefs::Use(std::make_shared<MemoryStore>());
        for (const char* key : {"TutorialShowed", "TutorialDone", "ShrineTutorial", "SmithyTutorial"}) Prefs::SetInt(key, 1);
        Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
        Prefs::SetInt("MainQuestIndex", 6);
        Prefs::SetInt("NumberOfHuntersDefeated", 6);
        e = std::make_unique<Engine>();
        e->SetBuildList(GameBuildList());
        e->LoadSceneNow(e->buildList().IndexOf("MinistryTown"));
        e->RunSeconds(1.5);
        GameObject* player = PlayerEvents::Player.get();
        if (player)
            if (auto* health = player->GetComponent<Health>()) health->isImmortal = true;
        if (count == 0 && player) {
            if (auto* streaming = player->GetComponent<EnableEnemiesNearPlayer>()) {
                streaming->Radius = 0;
                streaming->DisableAllEnemies();
            }
        }
        for (int i = 0; i < count; ++i) {
            const float angle = 2.f * 3.14159265f * float(i) / float(count);
            const float radius = 6.f + 18.f * float(i % 4) / 3.f;
            const Vector3 at{radius * std::sin(angle), 0, radius * std::cos(angle)};
            if (i % 2 == 0) {
                enemy_scenes::MeleeKind melee;
                melee.type = EnemyAI::EnemyType::Normal;
                melee.controller = enemy_scenes::kSwordController;
                e->Instantiate(templates::MeleeEnemy("Enemy", melee), at, Quaternion::Identity());
            } else {
                e->Instantiate(templates::GunEnemy("Gunman", {}), at, Quaternion::Identity());
            }
        }
        e->RunSeconds(3);
    }
    ~TownLevel() {
        e.reset();
        Prefs::Use(nullptr);
    }
};

// Seconds per frame of the bare level, measured beside each run so that both see the same machine.
double BareTownFrame() {
    TownLevel bare(0);
    constexpr int kFrames = 600;
    const auto start = SteadyClock::now();
    for (int i = 0; i < kFrames; ++i) bare.e->Step();
    return SecondsSince(start) / kFrames;
}

}  // namespace

// A frame of the densest level with `range(0)` melee and gun enemies round the player; 0 is the level with its
// enemies switched off.
static void BM_MinistryTownFrame(benchmark::State& state) {
    const double bare = BareTownFrame();
    TownLevel level(int(state.range(0)));
    const auto start = SteadyClock::now();
    for (auto _ : state) level.e->Step();
    const double perFrame = SecondsSince(start) / double(state.iterations());
    state.counters["enemies"] = double(state.range(0));
    state.counters["x_bare"] = perFrame / bare;
}
BENCHMARK(BM_MinistryTownFrame)->Arg(0)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

// ---- the component frame step ---------------------------------------------------------------------------------------

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainTicker : Plain {
    int ticks = 0;
    void Update() override { ++ticks; }
};

}  // namespace

// The engine's frame over 10,000 components with a frame step, against a plain loop of virtual calls over 10,000
// heap objects.
static void BM_ComponentFrameStepAgainstVirtualLoop(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<Plain>> plain;
    for (int i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainTicker>());
    constexpr int kLoops = 2000;
    const auto plainStart = SteadyClock::now();
    for (int loop = 0; loop < kLoops; ++loop) {
        for (const auto& object : plain) object->Update();
        benchmark::ClobberMemory();
    }
    const double plainPerLoop = SecondsSince(plainStart) / kLoops;

    Engine engine;
    for (int i = 0; i < n; ++i) engine.CreateGameObject("T").AddComponent<Ticker>();
    engine.Step();
    const auto start = SteadyClock::now();
    for (auto _ : state) engine.Step();
    state.counters["x_bare"] = SecondsSince(start) / double(state.iterations()) / plainPerLoop;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComponentFrameStepAgainstVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- the store ------------------------------------------------------------------------------------------------------

namespace {

// A folder of its own, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kirue-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_dir = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }
    std::string File(const char* name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_dir;
};

// Seconds per raw insert-or-replace into a table of the store's shape, in WAL mode with synchronous=NORMAL, one
// autocommitted statement each, as the store commits every change.
double RawSqliteInsert(const std::string& file, int count) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 'int', ?2)", -1, &upsert, nullptr);
    const auto start = SteadyClock::now();
    for (int i = 0; i < count; ++i) {
        const std::string key = Str("Level ", i % 64, " best time");
        sqlite3_bind_text(upsert, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, i);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    const double seconds = SecondsSince(start) / count;
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    return seconds;
}

}  // namespace

// One committed write through the store, against one raw SQLite insert with the same settings.
static void BM_StoreWriteAgainstRawSqlite(benchmark::State& state) {
    TempFolder folder;
    const double raw = RawSqliteInsert(folder.File("raw.db"), 2000);
    Prefs::Use(std::make_shared<SqliteStore>(folder.File("save.db")));
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back(Str("Level ", i, " best time"));
    int value = 0;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        Prefs::SetInt(keys[std::size_t(value) % keys.size()], value);
        ++value;
    }
    const double perWrite = SecondsSince(start) / double(state.iterations());
    Prefs::Use(nullptr);
    if (raw > 0) state.counters["x_bare"] = perWrite / raw;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWriteAgainstRawSqlite)->Unit(benchmark::kMicrosecond);
