/*
 * Checks that a process killed by SIGKILL while writing settings leaves a file that equals the
 * state after a whole number of commits. A seeded plan of steps is built before the fork, so
 * parent and child hold the same list. The child writes the plan through Prefs and sends its
 * commit count down a pipe after each step. The parent waits for the child's death, reopens the
 * file and replays the plan in a plain map until the map equals what the store loaded.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

using engine::PrefValue;

namespace {

struct Op {
    enum class Kind { Set, Delete, DeleteAll } kind;
    std::string key;
    PrefValue value;
};

// One commit: a single write, or a batch of them.
struct Step {
    bool batch = false;
    std::vector<Op> ops;
};

using State = std::map<std::string, PrefValue>;

// The plan depends on the generator's state alone, so a failing seed can be run again with the
// same steps. Twelve possible keys over many writes make overwrites and deletes of existing keys
// common.
std::vector<Step> MakePlan(std::mt19937& random, int steps) {
    std::vector<Step> plan;
    int serial = 0;
    auto randomOp = [&] {
        // The serial goes into each value set, so an older value left under a key differs from the
        // newer one.
        ++serial;
        std::string key = engine::Str("k", random() % 12);
        switch (random() % 10) {
            case 0:
            case 1: return Op{Op::Kind::Delete, key, 0};
            case 2:
            // Eighths are exact in binary for serials this small, so the float can be compared
            // with == after its trip through the file.
            case 3: return Op{Op::Kind::Set, key, static_cast<float>(serial) / 8.f};
            case 4:
            case 5: return Op{Op::Kind::Set, key, engine::Str("text ", serial, std::string(random() % 300, '.'))};
            default: return Op{Op::Kind::Set, key, serial};
        }
    };
    for (int s = 0; s < steps; ++s) {
        Step step;
        step.batch = random() % 3 == 0;
        if (step.batch) {
            // A new game: erase and carry values over, all or nothing.
            if (random() % 4 == 0) step.ops.push_back(Op{Op::Kind::DeleteAll, "", 0});
            // A batch has 2 to 9 of these operations, so its middle index is at least 1 and a kill
            // there comes after some work.
            for (int n = 2 + static_cast<int>(random() % 8); n > 0; --n) step.ops.push_back(randomOp());
        } else {
            step.ops.push_back(randomOp());
        }
        plan.push_back(std::move(step));
    }
    return plan;
}

void Apply(const Op& op, State& state) {
    switch (op.kind) {
        case Op::Kind::Set: state[op.key] = op.value; break;
        case Op::Kind::Delete: state.erase(op.key); break;
        case Op::Kind::DeleteAll: state.clear(); break;
    }
}

void ApplyToPrefs(const Op& op) {
    switch (op.kind) {
        case Op::Kind::Set: engine::Prefs::Set(op.key, op.value); break;
        case Op::Kind::Delete: engine::Prefs::DeleteKey(op.key); break;
        case Op::Kind::DeleteAll: engine::Prefs::DeleteAll(); break;
    }
}

// The child's whole life: write the plan, report each commit, die by SIGKILL (its own, inside a batch, or the
// parent's, wherever it lands).
[[noreturn]] void RunChild(const std::string& path, const std::vector<Step>& plan, int selfKillStep, int report) {
    engine::Prefs::Use(std::make_shared<engine::SqliteStore>(path));
    for (int s = 0; s < static_cast<int>(plan.size()); ++s) {
        const Step& step = plan[s];
        if (step.batch) {
            engine::Prefs::Batch batch;
            for (size_t i = 0; i < step.ops.size(); ++i) {
                // With 5 operations the kill comes at index 2, when two have been applied and the
                // batch is still open.
                if (s == selfKillStep && i == step.ops.size() / 2) raise(SIGKILL);
                ApplyToPrefs(step.ops[i]);
            }
        } else {
            ApplyToPrefs(step.ops[0]);
        }
        // A count, not an index, sent once the Batch object has gone out of scope: after step 0
        // the parent reads 1.
        int committed = s + 1;
        if (write(report, &committed, sizeof committed) != sizeof committed) _exit(3);
    }
    // Only the parent's kill ends the child.
    for (;;) pause();
}

TEST(SqliteCrash, AKilledWriterLeavesACommittedPrefix) {
    constexpr int kSteps = 150;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        storetest::TempDir dir;
        const std::string path = dir.File("save.db");

        std::mt19937 random(seed);
        const std::vector<Step> plan = MakePlan(random, kSteps);
        // Odd seeds: the child kills itself halfway through a batch. Even seeds: the parent kills it after a
        // seeded number of reported commits, at whatever point the child has reached by then.
        const bool selfKill = seed % 2 == 1;
        // Starts in 1..149. For a self-kill it moves on to the next batch step, wrapping to 0
        // after the last, since the child raises the signal inside batches alone.
        int killStep = 1 + static_cast<int>(random() % (kSteps - 1));
        if (selfKill)
            while (!plan[killStep].batch) killStep = (killStep + 1) % kSteps;

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunChild(path, plan, selfKill ? killStep : -1, pipeFds[1]);
        }
        // The parent must drop its own write end, or read would never report end of file after the
        // child dies.
        close(pipeFds[1]);
        int reported = 0;
        int value = 0;
        bool killed = false;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) {
            // Reading goes on after the kill, so commits reported before the signal took effect
            // are counted too.
            reported = value;
            if (!selfKill && !killed && reported >= killStep) killed = kill(child, SIGKILL) == 0;
        }
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        if (selfKill) {
            // Steps 0 to killStep - 1 were reported and step killStep was cut short, so the count
            // equals killStep.
            EXPECT_EQ(reported, killStep);
        } else {
            EXPECT_GE(reported, killStep);
        }

        engine::LogCapture log;
        engine::SqliteStore store(path);
        EXPECT_EQ(store.HowOpened(), engine::SqliteStore::Opened::Loaded);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
        const engine::PrefEntries found = store.Entries();

        // The file must equal the state after some whole number of commits, no fewer than were reported.
        State state;
        int matched = -1;
        for (int s = 0; s <= kSteps; ++s) {
            if (s > 0)
                for (const Op& op : plan[s - 1].ops) Apply(op, state);
            // A commit may have landed just before its report was sent, so the match may lie
            // beyond the reported count, but not before it.
            if (s >= reported && engine::PrefEntries(state.begin(), state.end()) == found) {
                matched = s;
                break;
            }
        }
        EXPECT_GE(matched, reported) << "the store holds no prefix of the writes covering the reported commits";
        if (selfKill) {
            EXPECT_EQ(matched, killStep) << "the batch killed midway left part of itself";
        }
    }
}

}  // namespace
