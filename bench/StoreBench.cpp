/*
 * Times writing, reading and opening a SQLite-backed store on a real file in a temporary folder.
 * The write and read cases go through the Prefs facade, which FileStore redirects for as long as
 * it lives, whereas the open case constructs stores directly and leaves the facade alone.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"

namespace {

// A settings file in a folder of its own, removed afterwards; the facade points at it meanwhile.
class FileStore {
public:
    FileStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kirue-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer. The
        // member is set only on success.
        if (mkdtemp(pattern.data())) m_dir = pattern;
        engine::Prefs::Use(std::make_shared<engine::SqliteStore>((m_dir / "save.db").string()));
    }
    ~FileStore() {
        // The facade drops its store before the folder holding the file is deleted.
        engine::Prefs::Use(nullptr);
        std::error_code ec;
        // An empty path means no folder was made, so nothing is removed. The error code overload
        // reports failure without throwing from the destructor.
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(engine::Str("Level ", i, " best time"));
    return keys;
}

// One committed write: what the game pays each time a value changes.
void BM_StoreWrite(benchmark::State& state) {
    FileStore file;
    const std::vector<std::string> keys = Keys(64);
    int value = 0;
    for (auto _ : state) {
        // The value keeps growing, so a key never gets the number it already holds: the first key
        // receives 0, then 64, then 128.
        engine::Prefs::SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWrite)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
    FileStore file;
    const std::vector<std::string> keys = Keys(64);
    {
        // The inner scope ends the batch before the timed reads begin.
        engine::Prefs::Batch batch;
        for (size_t i = 0; i < keys.size(); ++i) engine::Prefs::SetInt(keys[i], static_cast<int>(i));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[i % keys.size()]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRead)->Repetitions(7)->ReportAggregatesOnly(true);

// Opening a save of 64 keys as a launch does: the checks, the folder lock, the read and the write lock.
void BM_StoreOpen(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirue-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
    const std::filesystem::path dir = pattern;
    const std::string path = (dir / "save.db").string();
    {
        // This store must be closed before the loop, since opening takes the folder lock.
        engine::SqliteStore store(path);
        for (const std::string& key : Keys(64)) store.SetInt(key, 1);
    }
    for (auto _ : state) {
        // The store is destroyed at the end of each iteration, so closing is timed too and the
        // next open finds the lock free.
        engine::SqliteStore store(path);
        benchmark::DoNotOptimize(store.HowOpened());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreOpen)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
