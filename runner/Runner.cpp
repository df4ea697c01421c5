/*
 * Plays a parsed script against the game, one command at a time, and turns the first failure into
 * a FAIL line and an exit status. RunMain handles options and files, then RunScript checks the
 * script, opens the save, builds the engine and services, and hands each command to a Session. The
 * Session loads the first scene when a command first needs the game and advances time only by
 * stepping frames of fixed length. Commands report back through an optional string: empty means
 * success, text is the reason for failure. Teardown order matters, because the services outlive
 * the engine, the store outlives both, and the temporary folder goes last.
 */
#include "runner/Runner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/FileText.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "runner/EventLog.h"
#include "runner/Layers.h"
#include "runner/Names.h"
#include "runner/Script.h"
#include "scenes/BuildList.h"

namespace runner {

using engine::Str;

namespace {

// How long a write waits for another run's lock on a shared save before it counts as failed.
constexpr int kBusyTimeoutMs = 1000;

// Adds the quotes only; quotes inside the text are not escaped, so the result is for messages, not
// for parsing.
std::string Quoted(std::string_view text) { return Str('"', text, '"'); }

// The settings file of a run: the one the options name, or a fresh one in a private temporary folder that
// goes away with the run (the store's -wal and -shm files with it).
class SaveFile {
public:
    // Does not throw when the folder cannot be made: the path stays empty and the problem text is
    // set, which RunScript tests before it opens the store.
    explicit SaveFile(const std::optional<std::string>& path) {
        if (path) {
            m_path = *path;
            return;
        }
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) {
            m_problem = ec.message();
            return;
        }
        // mkdtemp writes the unique name over the six X characters in place, so it needs a buffer
        // that can be changed, and it creates the folder with access for the owner only.
        std::string pattern = (temp / "kirue-save-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            m_folder = made;
            m_path = (m_folder / "save.db").string();
        } else {
            m_problem = Str(Quoted(temp.string()), ": ", std::strerror(errno));
        }
    }
    // Removes only a folder made here. For a save named by the options m_folder is empty, so the
    // user's file is left alone. The store must be closed by now, since its files are deleted with
    // the folder.
    ~SaveFile() {
        if (m_folder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Not copyable, because two copies would own the same folder and the first to go would delete
    // it under the other.
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool temporary() const { return !m_folder.empty(); }
    // Empty when no folder could be made; problem() says why.
    const std::string& path() const { return m_path; }
    const std::string& problem() const { return m_problem; }

private:
    std::filesystem::path m_folder;
    std::string m_path;
    std::string m_problem;
};

// Integers exactly, floats within 1e-6 relative.
bool NearlyEqual(double a, double b) {
    // Settles the case where both are zero and lets equal integers pass without tolerance. The
    // tolerance below shrinks with the values: 1000 and 1000.0005 are equal (0.0005 against about
    // 0.001), but 0 and 0.0000001 are not.
    if (a == b) return true;
    return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

// A class name as a person reads it in the tree: without the anonymous-namespace prefix.
std::string ShownType(const engine::Component& component) {
    std::string name = component.typeName();
    const std::string_view anonymous = "(anonymous namespace)::";
    // Erases every occurrence, not just a leading one, so "game::(anonymous namespace)::Door"
    // becomes "game::Door". Each pass shortens the name, so the loop ends.
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) name.erase(at, anonymous.size());
    return name;
}

// Tells whether an entry point of this kind can take the argument by trying the engine's own
// conversion into a throwaway variable; the converted value is dropped. An entry point without a
// parameter accepts only an absent argument.
bool ArgFits(engine::ArgKind kind, const engine::Arg& arg) {
    switch (kind) {
        case engine::ArgKind::None: return std::holds_alternative<std::monostate>(arg);
        case engine::ArgKind::Int: { int v; return engine::detail::ConvertArg(arg, v); }
        case engine::ArgKind::Float: { float v; return engine::detail::ConvertArg(arg, v); }
        case engine::ArgKind::Bool: { bool v; return engine::detail::ConvertArg(arg, v); }
        case engine::ArgKind::Text: { std::string v; return engine::detail::ConvertArg(arg, v); }
        case engine::ArgKind::Object: { engine::Ref<engine::GameObject> v; return engine::detail::ConvertArg(arg, v); }
    }
    return false;
}

// Names the argument's type for the error text in Call. The numbers are positions in the engine's
// Arg variant, so reordering its alternatives means changing this switch as well.
const char* ArgKindOf(const engine::Arg& arg) {
    switch (arg.index()) {
        case 0: return "nothing";
        case 1: return "int";
        case 2: return "float";
        case 3: return "bool";
        case 4: return "text";
        default: return "object";
    }
}

// Checks made against this build before any frame runs: the scenes and keys the script names exist.
std::optional<ScriptError> CheckAgainstBuild(const std::vector<Command>& commands, const engine::BuildList& list) {
    // Goes through the script in order and returns the first problem with its line, so a misspelt
    // scene on the last line is reported before the save is opened or a frame runs.
    for (const Command& c : commands) {
        std::optional<std::string> missing;
        switch (c.op) {
            case Op::ExpectScene:
            case Op::UntilScene:
                if (list.IndexOf(c.name) < 0) {
                    std::string names;
                    for (const auto& e : list.entries()) names += Str(names.empty() ? "" : ", ", e.name);
                    return ScriptError{c.line, Str("no scene named ", ShortQuote(c.name), " in the build list (", names, ")")};
                }
                break;
            case Op::Key: missing = CheckKeyName(c.name); break;
            default: break;
        }
        if (missing) return ScriptError{c.line, *missing};
    }
    return std::nullopt;
}

// The state of one run between commands. It keeps references to the options, build list, engine
// and output, so all four must outlive it. RunScript asks quit() before each command and stops at
// the first one that fails.
class Session {
public:
    Session(const RunnerOptions& options, const engine::BuildList& buildList, engine::Engine& engine, Output& output)
        : m_options(options), m_buildList(buildList), m_engine(engine), m_output(output), m_log(engine, output),
          m_dt(1.0 / options.fps) {}

    EventLog& log() { return m_log; }
    bool quit() const { return m_quit; }

    // Set after construction because the services are built with a callback that already writes to
    // this session's log. Until then m_services is null, and its users check for that.
    void UseServices(engine::Services* services) { m_services = services; }

    // RunScript calls this only after every command has succeeded, so a failed run ends with its
    // FAIL line and not with the schedule.
    void Finish() {
        if (m_services) DescribeServices(*m_services, [this](const std::string& line) { m_log.Note("schedule", line); });
    }

    // Runs one command; the reason when it failed.
    std::optional<std::string> Run(const Command& c) {
        // The game starts at the first command that needs it. Commands that do not need it run
        // before the first scene loads, so what they do is already in place when the game starts.
        if (NeedsGame(c.op) && !m_booted)
            if (auto failed = Boot()) return failed;
        switch (c.op) {
            case Op::Wait: Frames(FramesIn(c.seconds)); return {};
            case Op::Frames: Frames(c.frames); return {};
            case Op::Tap:
            case Op::TryTap: return Tap(c);
            case Op::Drag: return Drag(c);
            case Op::Press: PressButton(c.name); return {};
            case Op::Release: ReleaseButton(c.name); return {};
            case Op::Hold:
                PressButton(c.name);
                Frames(FramesIn(c.seconds));
                ReleaseButton(c.name);
                return {};
            case Op::Stick: SetStick(c.x, c.y); return {};
            case Op::Key: PressKey(c.name); return {};
            case Op::Pause: m_engine.PauseApplication(c.seconds); return {};
            case Op::Call:
            case Op::TryCall: return Call(c);
            case Op::Set: engine::Prefs::Set(c.name, c.value); return {};
            case Op::Delete: engine::Prefs::DeleteKey(c.name); return {};
            case Op::ExpectScene: {
                const std::string& active = m_engine.activeScene().name();
                if (active == c.name) return {};
                return Str("expected the active scene ", ShortQuote(c.name), ", found ", ShortQuote(active));
            }
            case Op::ExpectKey: return ExpectKey(c);
            case Op::ExpectText: {
                Resolution r = Resolve(m_engine, c.name, false);
                if (!r.object) return r.error;
                std::optional<std::string> text = TextOf(*r.object);
                // An object without a text component is a failure of its own, distinct from one
                // whose text is empty, which can match an empty expectation.
                if (!text) return Str(PathOf(*r.object), " has no text component");
                if (*text == c.detail) return {};
                return Str("expected the text of ", PathOf(*r.object), " to be ", ShortQuote(c.detail), ", found ",
                           ShortQuote(*text));
            }
            case Op::ExpectActive: {
                Resolution r = Resolve(m_engine, c.name, false);
                if (!r.object) return r.error;
                bool active = r.object->activeInHierarchy();
                if (active == c.flag) return {};
                // "(itself)" is added when the object's own flag is off. "Found it inactive"
                // without it means the object is switched on but something above it in the tree is
                // not.
                return Str("expected ", PathOf(*r.object), " to be ", c.flag ? "active" : "inactive", ", found it ",
                           active ? "active" : "inactive", active || r.object->activeSelf() ? "" : " (itself)");
            }
            case Op::ExpectTimescale: {
                float scale = m_engine.clocks().timeScale;
                if (NearlyEqual(scale, c.x)) return {};
                return Str("expected time scale ", c.x, ", found ", scale);
            }
            case Op::ExpectLog: {
                std::size_t seen = 0;
                std::string last;
                bool found = m_log.TakeLogContaining(c.name, seen, last);
                // Built before m_lastExpectLogLine is overwritten on the next line; the other way
                // round, the message would name the current command as the start of its own
                // search.
                std::string since = m_lastExpectLogLine ? Str("since line ", m_lastExpectLogLine) : std::string("since launch");
                m_lastExpectLogLine = c.line;
                if (found) return {};
                if (seen == 0) return Str("expected a log line containing ", ShortQuote(c.name), " ", since, ", found none");
                return Str("expected a log line containing ", ShortQuote(c.name), " ", since, "; ", seen,
                           seen == 1 ? " line" : " lines", " logged, the last: ", ShortQuote(last));
            }
            case Op::ExpectAnalytics:
                // An event counts if any of three places has it: the log, the engine or the
                // services. Unlike the log expectation, this one has no moving start, so the same
                // event can satisfy several commands.
                if (m_log.AnalyticsNoted(c.name) || EngineAnalyticsSent(m_engine, c.name) ||
                    (m_services && ServiceAnalyticsSent(*m_services, c.name)))
                    return {};
                return Str("expected an analytics event ", ShortQuote(c.name), " since launch, found none");
            case Op::UntilScene: return UntilScene(c);
            case Op::DumpKeys:
                for (const auto& [key, value] : engine::Prefs::Entries())
                    m_output.Always(Str(DescribeKey(key), " = ", DescribeValue(value)));
                return {};
            case Op::DumpTree: DumpTree(); return {};
        }
        return {};
    }

private:
    // The device is set up before the first scene loads, so the scene's objects see the chosen
    // device from the start. An empty build list is refused first, because there would be no scene
    // 0 to load.
    std::optional<std::string> Boot() {
        m_booted = true;
        ApplyDevice(m_options);
        m_engine.SetBuildList(m_buildList);
        if (m_engine.buildList().size() == 0) return std::string("the build list is empty");
        m_engine.LoadSceneNow(0);
        return {};
    }

    // Rounds to the nearest whole frame: at 60 fps, 0.25 s is 15 frames, 0.01 s (0.6) is 1 and
    // 0.005 s (0.3) is none.
    long long FramesIn(double seconds) const { return std::llround(seconds * m_options.fps); }

    void Frames(long long n) {
        for (long long i = 0; i < n && !m_quit; ++i) Frame();
    }

    // Once the game has asked to close, no frame runs any more.
    void Frame() {
        if (m_quit) return;
        // Taken before the step, so when the step switches scenes this still holds the old handle.
        // UntilScene relies on the difference.
        m_frameStartScene = m_engine.activeScene().handle();
        m_engine.Step(m_dt);
        NoticeQuit();
    }

    // Turns the game's request to close into m_quit and notes it once. It is called after each
    // step and after each call sent to an object, since either can run game code that asks to
    // quit.
    void NoticeQuit() {
        if (m_quit || !QuitRequested()) return;
        m_quit = true;
        m_log.Note("app", "quit requested");
    }

    std::optional<std::string> Tap(const Command& c) {
        Resolution r = Resolve(m_engine, c.name, true);
        if (!r.object) return r.error;
        // Kept as text before the frame runs, since the tap may destroy or rename the object and
        // the refusal message still needs its path.
        std::string path = PathOf(*r.object);
        // Only queues the tap; the frame below routes it, and the poll then tells what became of
        // it. Polling before the frame would find nothing done.
        TapPoll poll = QueueTap(*r.object);
        m_log.Note("tap", path);
        Frame();
        TapResult result = poll();
        if (!result.done) result.reason = "the tap was not routed in the frame that followed it";
        if (result.done && result.clicked) return {};
        // The tolerant form notes the refusal and goes on. It does not cover an object that could
        // not be resolved, which has already failed above.
        if (c.op == Op::TryTap) {
            m_log.Note("tap", Str("refused: ", result.reason));
            return {};
        }
        return Str("the tap on ", path, " was refused: ", result.reason);
    }

    // One finger: down at the object's centre, even steps of the whole move over the frames of SECONDS, up.
    std::optional<std::string> Drag(const Command& c) {
        Resolution r = Resolve(m_engine, c.name, true);
        if (!r.object) return r.error;
        const std::string path = PathOf(*r.object);
        engine::Vector2 start;
        // AimPress fills in the start point or gives a reason. On refusal no finger has gone down,
        // so there is nothing to lift.
        if (auto refused = AimPress(*r.object, start)) return Str("the drag on ", path, " was refused: ", *refused);
        m_log.Note("drag", Str(path, " by (", c.x, ", ", c.y, ")"));
        const int finger = TouchDown(start);
        Frame();
        // At least one step, so a drag of 0 seconds still makes its whole move, in one frame. At
        // 60 fps, 0.5 s gives 30 steps: a move of 300 across advances 10 each, and with the frames
        // for down and up the drag takes 32.
        const long long steps = std::max(1LL, FramesIn(c.seconds));
        for (long long i = 1; i <= steps && !m_quit; ++i) {
            const float share = float(i) / float(steps);
            // Each position is worked out from the start, not added to the previous one, so
            // rounding does not build up and the last step (share 1) lands on the full offset.
            TouchMove(finger, {start.x + c.x * share, start.y + c.y * share});
            Frame();
        }
        TouchUp(finger);
        Frame();
        return {};
    }

    std::optional<std::string> Call(const Command& c) {
        Resolution r = Resolve(m_engine, c.name, true);
        // Only a missing object is forgiven here. An unknown entry point or an argument of the
        // wrong kind fails the tolerant form too, as a mistake in the script.
        if (!r.object && c.op == Op::TryCall) {
            m_log.Note("call", Str("skipped: ", r.error));
            return {};
        }
        if (!r.object) return r.error;
        std::string components;
        bool any = false;
        for (const auto& component : r.object->components()) {
            components += Str(components.empty() ? "" : ", ", ShownType(*component));
            const engine::EntryPoint* entry = component->entryTable().Find(c.detail);
            if (!entry) continue;
            any = true;
            // Every component is checked before the message is sent, so a mismatch on the second
            // component fails the command before the first one has acted on it.
            if (!ArgFits(entry->kind, c.arg))
                return Str(ShownType(*component), ".", c.detail, " takes ", engine::ArgKindName(entry->kind), ", given ",
                           ArgKindOf(c.arg), " ", ShortQuote(engine::ArgToText(c.arg)));
        }
        if (!any)
            return Str("no component of ", PathOf(*r.object), " has an entry point ", ShortQuote(c.detail), " (components: ",
                       components.empty() ? "none" : components, ")");
        r.object->SendMessage(c.detail, c.arg);
        NoticeQuit();
        return {};
    }

    std::optional<std::string> ExpectKey(const Command& c) {
        // The stored value's type decides how the expected word is read: as an integer, as a
        // number with tolerance, or as exact text. A word that cannot be read as the stored type
        // counts as different.
        std::optional<engine::PrefValue> stored = engine::Prefs::Get(c.name);
        if (c.missing) {
            if (!stored) return {};
            return Str("expected key ", ShortQuote(c.name), " to be missing, found ", DescribeValue(*stored));
        }
        if (!stored) return Str("expected key ", ShortQuote(c.name), " = ", ShortText(c.detail), ", found it missing");
        bool same = false;
        if (const int* i = std::get_if<int>(&*stored)) {
            auto want = ParseIntWord(c.detail);
            same = want && *want == *i;
        } else if (const float* f = std::get_if<float>(&*stored)) {
            auto want = ParseNumberWord(c.detail);
            // The expected number is narrowed to float first because the store holds a float: 0.1
            // then equals a stored 0.1 exactly, without leaning on the tolerance.
            same = want && NearlyEqual(*f, float(*want));
        } else {
            same = std::get<std::string>(*stored) == c.detail;
        }
        if (same) return {};
        return Str("expected key ", ShortQuote(c.name), " = ", ShortText(c.detail), ", found ", DescribeValue(*stored));
    }

    // Holds once a whole frame has begun with that scene active and it still is.
    std::optional<std::string> UntilScene(const Command& c) {
        auto holds = [&] {
            engine::Scene& active = m_engine.activeScene();
            // The name alone would hold as soon as the scene is switched, in the middle of a
            // frame. Comparing handles also asks for a frame that began in it, and tells a
            // reloaded scene from the earlier one of the same name.
            return active.name() == c.name && active.handle() == m_frameStartScene;
        };
        const long long limit = FramesIn(c.seconds);
        // The condition is tested before the quit and the limit, so a scene reached on the very
        // last allowed frame still counts, and so does one reached in the frame that quit. With a
        // limit of 60, at most 60 frames run.
        for (long long i = 0; !holds(); ++i) {
            if (m_quit) return Str("the game quit before scene ", ShortQuote(c.name), " was reached");
            if (i >= limit)
                return Str("scene ", ShortQuote(c.name), " not reached within ", c.seconds, " s; the active scene is ",
                           ShortQuote(m_engine.activeScene().name()));
            Frame();
        }
        return {};
    }

    void DumpTree() {
        auto dump = [&](const engine::Scene& scene, const std::string& title) {
            m_output.Always(title);
            // A std::function because the lambda calls itself for the children. Roots start at
            // depth 1, so they are indented two spaces under the title and their children four.
            std::function<void(const engine::GameObject&, int)> walk = [&](const engine::GameObject& o, int depth) {
                std::string line(std::size_t(depth) * 2, ' ');
                line += o.name();
                if (!o.components().empty()) {
                    line += " [";
                    bool first = true;
                    for (const auto& component : o.components()) {
                        line += Str(first ? "" : ", ", ShownType(*component), component->enabled() ? "" : " (disabled)");
                        first = false;
                    }
                    line += "]";
                }
                // Shows the object's own flag only: children of an inactive object are not marked
                // unless they are switched off themselves.
                if (!o.activeSelf()) line += " (inactive)";
                m_output.Always(line);
                for (const auto& child : o.children()) walk(*child, depth + 1);
            };
            for (const auto& root : scene.roots()) walk(*root, 1);
        };
        engine::Scene& active = m_engine.activeScene();
        dump(active, Str("scene ", active.name(), " (", active.buildIndex(), ")"));
        dump(m_engine.persistentScene(), "persistent");
    }

    const RunnerOptions& m_options;
    const engine::BuildList& m_buildList;
    engine::Engine& m_engine;
    Output& m_output;
    EventLog m_log;
    engine::Services* m_services = nullptr;
    // Seconds of game time per frame, the same for every frame whatever the machine's speed; 60
    // fps gives about 0.0167.
    double m_dt;
    bool m_booted = false;
    // Never goes back to false; from then on Frame does nothing and the loops over frames stop.
    bool m_quit = false;
    int m_frameStartScene = 0;  // the active scene's handle when the last frame began; 0 before any frame
    // Script line of the latest log expectation, used in its failure text; 0 means there was none,
    // shown as "since launch".
    int m_lastExpectLogLine = 0;
};

}  // namespace

// The session keeps a reference to the build list, which is valid here because the argument lives
// until this call returns.
int RunScript(const RunnerOptions& options, std::string_view scriptText, std::ostream& out, std::ostream& err) {
    return RunScript(options, scriptText, out, err, GameBuildList());
}

int RunScript(const RunnerOptions& options, std::string_view scriptText, std::ostream& out, std::ostream& err,
              const engine::BuildList& buildList) {
    Output output(out, options.quiet);
    // Prints through Always, so a failure shows even in a quiet run. Problems found before the
    // engine exists are stamped with time 0.
    auto fail = [&](double seconds, int line, std::string_view reason) {
        output.Always(Str(Output::FormatTime(seconds), " FAIL       line ", line, ": ", reason));
        return kExitFailed;
    };

    ParsedScript script = ParseScript(scriptText);
    if (script.error) return fail(0, script.error->line, script.error->reason);
    if (auto error = CheckAgainstBuild(script.commands, buildList)) return fail(0, error->line, error->reason);

    // Declared before the store and the engine so that it is destroyed after them, on early exits
    // as well.
    SaveFile save(options.savePath);
    if (save.path().empty()) {
        err << "kirue: could not make a temporary folder for the save (" << save.problem()
            << "); set TMPDIR to a folder that can be written, or give --save FILE\n";
        return kExitFailed;
    }

    // The default generator is not owned by the run, so it is set anew each time; otherwise a
    // second run in the same process could start from what the first one left.
    engine::Random::Default().Script({});
    engine::Random::Default().Seed(options.seed);
    engine::EngineSettings settings;
    settings.clockStartUtc = options.clockStart;
    // Local time equals UTC, so results do not depend on the time zone of the machine.
    settings.localOffsetMinutes = 0;

    int status = kExitOk;
    std::shared_ptr<engine::SqliteStore> store;
    // The hub outlives the engine: game objects torn down with it may still call a service.
    std::unique_ptr<engine::Services> services;
    {
        engine::Engine engine(settings);
        if (options.systemClock) engine.SetClock(std::make_unique<engine::SystemClock>());
        Session session(options, buildList, engine, output);
        // Whatever the timeline hides, what goes wrong with the save is said on standard error.
        store = std::make_shared<engine::SqliteStore>(save.path(), kBusyTimeoutMs,
                                                      [&err](engine::LogLevel, const std::string& text) {
                                                          err << "kirue: " << text << "\n" << std::flush;
                                                      });
        engine::Prefs::Use(store);
        session.log().Note("save", save.temporary() ? Str("temporary (", engine::OpenedName(store->HowOpened()), ")")
                                                     : Str(save.path(), " (", engine::OpenedName(store->HowOpened()), ")"));
        // The callback holds a reference to the session, which dies at the end of this block while
        // the services live on. The listener is therefore cleared before the block ends; otherwise
        // a service used during engine teardown would write to a destroyed log.
        services = MakeServices(options.services, engine,
                                [&session](const std::string& line) { session.log().Note("service", line); });
        InstallServices(*services);
        session.UseServices(services.get());
        for (std::size_t i = 0; i < script.commands.size(); ++i) {
            const Command& command = script.commands[i];
            std::optional<std::string> failed;
            // Quitting is a failure only if commands remain. If the second of five commands quits
            // the game, the third reports "this command and 2 more do not run"; a quit in the last
            // command ends the run normally.
            if (session.quit()) {
                const std::size_t left = script.commands.size() - i;
                failed = Str("the game has quit; ", left == 1 ? "this command does" : Str("this command and ", left - 1, " more do"),
                             " not run");
            } else {
                try {
                    failed = session.Run(command);
                } catch (const std::exception& e) {
                    // An exception from a command becomes an ordinary failure at that script line,
                    // so the teardown below still runs and the save is written.
                    failed = Str("uncaught exception: ", e.what());
                }
            }
            if (failed) {
                status = fail(engine.clocks().realtime, command.line, *failed);
                break;
            }
        }
        if (status == kExitOk) session.Finish();
        // The timeline ends with the script.
        services->Recorder().SetListener({});
    }
    // From here the order counts: the services go while the store is still in place, then the
    // settings are saved, then Prefs lets go of the store, and last this function drops its own
    // reference, before the SaveFile removes a temporary folder.
    services.reset();
    engine::Prefs::Save();
    engine::Prefs::Use(nullptr);
    store.reset();
    return status;
}

int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Errors in the arguments win over --help: with a bad option present, the usage error is
    // printed and the help is not.
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.ok()) {
        err << "kirue: " << parsed.error << "\nkirue --help lists the options.\n";
        return kExitUsage;
    }
    if (parsed.options.help) {
        out << HelpText();
        return kExitOk;
    }
    // Checked before the script is read and before anything is opened, so a save path that names a
    // folder, for instance, ends as a usage error and not as a failed run.
    if (const auto& save = parsed.options.savePath) {
        if (const char* kind = engine::NonRegularFileKind(*save)) {
            err << "kirue: the save " << Quoted(*save) << " is " << kind << ", not a regular file\n";
            return kExitUsage;
        }
    }
    std::string text;
    if (parsed.options.scriptPath) {
        engine::FileText file = engine::ReadFileText(*parsed.options.scriptPath);
        // A script that cannot be read gives kExitUsage, while one that reads but does not parse
        // is reported by RunScript as a FAIL line with kExitFailed.
        if (!file.ok()) {
            err << "kirue: cannot read the script " << Quoted(*parsed.options.scriptPath) << " (" << file.error << ")\n";
            return kExitUsage;
        }
        text = std::move(file.text);
    } else {
        text = DefaultScript();
    }
    return RunScript(parsed.options, text, out, err);
}

}  // namespace runner
