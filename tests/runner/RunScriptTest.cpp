/*
 * Runs script texts through the runner and checks the exit status, the printed timeline and
 * standard error. Most tests go through RunText, while those that need their own streams or
 * another build list call RunScript themselves. The RunMain tests cover the command line, where a
 * wrong option or path must end the run with the usage status. The Names tests at the end call the
 * resolver that turns a name or path into one object, without a script. Tests that need a save to
 * outlast a run, or to be prepared beforehand, put it in their own temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>

#include "support/EngineFixture.h"
#include "RunnerTestSupport.h"
#include "runner/Names.h"
#include "runner/Runner.h"
#include "platform/store/SqliteStore.h"

namespace {

using runnertest::RunText;

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(RunScript, TheBuiltInScriptPassesOnTheGameBuildList) {
    std::ostringstream out, err;
    // No build list is passed, so the runner's default one is used. Standard error must stay empty
    // on a run that passes.
    EXPECT_EQ(runner::RunScript({}, runner::DefaultScript(), out, err), runner::kExitOk) << out.str();
    EXPECT_EQ(err.str(), "");
}

// Down to one frame a second, where a frame's game time is capped at a third of a second.
TEST(RunScript, TheBuiltInScriptPassesAtEveryFrameRate) {
    // Rates of 1 and 2 fall under the cap, as a frame of 1 s or 1/2 s counts as 1/3 s of game
    // time. At 3 the frame just meets it, and from 4 up a frame counts in full.
    for (int fps : {1, 2, 3, 4, 5, 6, 7, 8, 1000}) {
        SCOPED_TRACE(fps);
        runner::RunnerOptions options;
        options.fps = fps;
        options.quiet = true;
        std::ostringstream out, err;
        EXPECT_EQ(runner::RunScript(options, runner::DefaultScript(), out, err), runner::kExitOk) << out.str();
    }
}

TEST(RunScript, TheDemoScriptShowsEveryKindOfEvent) {
    auto run = RunText(DemoScript());
    EXPECT_EQ(run.status, runner::kExitOk) << run.out;
    // The timeline shows each kind of event with its simulated time.
    EXPECT_TRUE(Has(run.out, "[   0.000] scene      loaded DemoStart (0)")) << run.out;
    EXPECT_TRUE(Has(run.out, "key        DemoStartVisits = 1 (int)")) << run.out;
    EXPECT_TRUE(Has(run.out, "panel      shown StartPanel")) << run.out;
    // The times step by a sixtieth of a second: 1/60 prints as 0.017 and 2/60 as 0.033. Matching
    // both lines as one text also checks that nothing is printed between the tap and its refusal.
    EXPECT_TRUE(Has(run.out, "[   0.017] tap        Canvas/StartButton\n"
                             "[   0.033] tap        refused: button StartButton is not interactable\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "tap        Canvas/StartButton\n[   1.050] panel      hidden StartPanel")) << run.out;
    EXPECT_TRUE(Has(run.out, "toast      Welcome to the demo")) << run.out;
    EXPECT_TRUE(Has(run.out, "analytics  demo_begin (visits: 1)")) << run.out;
    EXPECT_TRUE(Has(run.out, "timescale  1 -> 0.5")) << run.out;
    EXPECT_TRUE(Has(run.out, "service    analytics: event demo_level_started (spawns=3)")) << run.out;
    EXPECT_TRUE(Has(run.out, "warning    demo: spawn limit reached")) << run.out;
    // The builder sets the panel up hidden before the scene is loaded: that is no event.
    EXPECT_LT(run.out.find("panel      shown StartPanel"), run.out.find("panel      hidden StartPanel")) << run.out;
}

TEST(RunScript, StoreCommandsAloneRunNoFrame) {
    // 0.1000000001 and 0.1 become the same number once rounded to a float, so that expectation
    // holds. The word missing is a plain text when it is set; after expect key it means no such
    // key when bare, and the text itself when quoted.
    auto run = RunText(R"(set "Surdoi Mi Lv. 1One" int 3
expect key "Surdoi Mi Lv. 1One" 3
set Volume float 0.1
expect key Volume 0.1000000001
set Name text "two words"
expect key Name "two words"
set Odd text missing
expect key Odd "missing"
delete Name
expect key Name missing
dump keys
)");
    EXPECT_EQ(run.status, runner::kExitOk) << run.out;
    EXPECT_FALSE(Has(run.out, "loaded")) << run.out;
    EXPECT_TRUE(Has(run.out, "\nSurdoi Mi Lv. 1One = 3 (int)\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "\nVolume = 0.1 (float)\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "key        Name deleted")) << run.out;
}

// A failed expectation or command ends the run at its line, with what was expected and what was found.
TEST(RunScript, FailuresNameTheLineAndWhatWasFound) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    // Some cases fix less obvious rules. An int 3 does not match 3.0, because the type counts.
    // 1.00001 is far enough from 1 to fail. An object that does not exist fails even when it is
    // expected to be inactive. A hidden object cannot be called, and an entry point that takes
    // nothing refuses an argument.
    const Case cases[] = {
        {"until scene DemoStart\nexpect scene DemoLevel", 2, "expected the active scene \"DemoLevel\", found \"DemoStart\""},
        {"set I int 3\nexpect key I 3.0", 2, "expected key \"I\" = 3.0, found 3 (int)"},
        {"set F float 1\nexpect key F 1.00001", 2, "found 1 (float)"},
        {"set T text abc\nexpect key T missing", 2, "to be missing, found \"abc\" (text)"},
        {"expect key Nothing 0", 1, "found it missing"},
        {"frames 1\nexpect active StartPanel true", 2, "expected Canvas/StartPanel to be active, found it inactive"},
        {"frames 1\nexpect active Nobody false", 2, "no object named \"Nobody\""},
        {"frames 1\ncall StartPanel ShowPanel", 2, "no active object named \"StartPanel\""},
        {"frames 1\ncall Director Jump", 2, "no component of Director has an entry point \"Jump\""},
        {"until scene DemoLevel 6\ncall Exit LoadScene 5", 2, "LoadScene takes nothing, given int \"5\""},
        {"frames 1\nexpect timescale 0.5", 2, "expected time scale 0.5, found 1"},
        {"frames 1\nexpect analytics demo_begin", 2, "expected an analytics event \"demo_begin\""},
        {"frames 1\ntap StartButton", 2, "the tap on Canvas/StartButton was refused: button StartButton is not interactable"},
        {"frames 1\ntap Title", 2, "the tap on Canvas/Title was refused"},
        {"frames 1\nexpect text Title \"Visit 2\"", 2, "expected the text of Canvas/Title to be \"Visit 2\", found \"Visit 1\""},
        {"frames 1\nexpect text StartButton \"Go\"", 2, "Canvas/StartButton has no text component"},
        {"frames 1\nexpect log \"spawn limit\"", 2, "found none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto run = RunText(c.script);
        EXPECT_EQ(run.status, runner::kExitFailed);
        EXPECT_TRUE(Has(run.out, "FAIL       line " + std::to_string(c.line) + ": ")) << run.out;
        EXPECT_TRUE(Has(run.out, c.reason)) << run.out;
    }
}

// call? goes on past an object that is not there (printing so), and fails like call on one that is there.
TEST(RunScript, TryCallGoesOnOnlyWhereNoObjectAnswers) {
    // StartPanel is still hidden after the first frame, so the call finds no active object. The
    // expectation after it shows that the script went on.
    auto skipped = RunText("frames 1\ncall? StartPanel ShowPanel\nexpect timescale 1\n");
    EXPECT_EQ(skipped.status, runner::kExitOk) << skipped.out;
    EXPECT_TRUE(Has(skipped.out, "call       skipped: no active object named \"StartPanel\"")) << skipped.out;
    // Director is there and active, so a wrong entry point is an error even with the question
    // mark.
    auto wrong = RunText("frames 1\ncall? Director Jump\n");
    EXPECT_EQ(wrong.status, runner::kExitFailed);
    EXPECT_TRUE(Has(wrong.out, "FAIL       line 2: no component of Director has an entry point \"Jump\"")) << wrong.out;
}

// Buttons stay as the script leaves them; a key is down for one frame; hold runs its frames and lets go.
TEST(RunScript, InputCommandsReachTheGameInTheNextFrame) {
    auto run = RunText(R"(until scene DemoLevel 6
press Jump
key Escape
stick 0.5 -1
frames 1
release Jump
frames 1
stick 0 0
hold Jump 0.5
frames 1
)");
    ASSERT_EQ(run.status, runner::kExitOk) << run.out;
    // The three inputs set before the first frame arrive together at 5.067. The release follows
    // one frame later at 5.083. The centred stick and the start of the hold share the frame at
    // 5.100, and the hold of 0.5 s ends at 5.600.
    const std::string start = "[   5.067] demo       ";
    EXPECT_TRUE(Has(run.out, start + "jump pressed\n" + start + "escape pressed\n" + start + "stick (0.5, -1)\n"
                                 "[   5.083] demo       jump released\n"
                                 "[   5.100] demo       jump pressed\n[   5.100] demo       stick (0, 0)\n"
                                 "[   5.600] demo       jump released\n")) << run.out;
    // The search starts one character after the first match, so it finds a second press if there
    // is one. The key was never released by the script, so it must have gone up by itself.
    EXPECT_EQ(run.out.find("escape pressed", run.out.find("escape pressed") + 1), std::string::npos) << run.out;
}

// A host whose locale writes "0,5" must not change what scripts read or what the timeline prints.
TEST(RunScript, NumbersIgnoreTheLocale) {
    // With this facet a stream would write 1234.5 as "1.234,5", so both the decimal point and the
    // grouping would show up in the timeline or break the reading of the script.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it with the last locale that uses it. The call returns
    // the previous global locale, which is kept for restoring. The streams are made after the
    // switch, so they start with the comma locale too.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::ostringstream out, err;
    out.imbue(std::locale());
    int status = runner::RunScript({}, "set Volume float 1234.5\nuntil scene DemoLevel 5.5\nwait 0.5\nexpect timescale 0.5\n"
                                       "expect key Volume 1234.5\n", out, err, DemoBuildList());
    // The old locale is put back before the checks, so neither their messages nor later tests are
    // affected by it.
    std::locale::global(before);
    EXPECT_EQ(status, runner::kExitOk) << out.str();
    EXPECT_TRUE(Has(out.str(), "key        Volume = 1234.5 (float)")) << out.str();
    EXPECT_TRUE(Has(out.str(), "timescale  1 -> 0.5")) << out.str();
    EXPECT_TRUE(Has(out.str(), "[   5.050] timescale")) << out.str();
}

TEST(RunScript, ExpectLogLooksOnlySinceThePreviousOne) {
    auto run = RunText("until scene DemoLevel 6\nwait 4\nexpect log \"spawn limit\"\nexpect log \"spawn limit\"\n");
    EXPECT_EQ(run.status, runner::kExitFailed) << run.out;
    EXPECT_TRUE(Has(run.out, "line 4: expected a log line containing \"spawn limit\" since line 3")) << run.out;
}

TEST(RunScript, UntilSceneStopsAtItsTimeout) {
    // Untouched, the demo leaves for its level 5 s after its first frame.
    auto late = RunText("until scene DemoLevel 5");
    EXPECT_EQ(late.status, runner::kExitFailed) << late.out;
    EXPECT_TRUE(Has(late.out, "[   5.000] FAIL       line 1: scene \"DemoLevel\" not reached within 5 s; "
                              "the active scene is \"DemoStart\"")) << late.out;

    // The first frame comes before the 5 s begin to count, so a limit of 5 falls just short and
    // 5.1 is enough. A limit of 0 passes when the scene is already the active one.
    auto inTime = RunText("until scene DemoLevel 5.1\nexpect scene DemoLevel\nuntil scene DemoLevel 0\n");
    EXPECT_EQ(inTime.status, runner::kExitOk) << inTime.out;
}

TEST(RunScript, QuietPrintsOnlyFailuresAndDumps) {
    runner::RunnerOptions quiet;
    quiet.quiet = true;
    auto run = RunText("set A int 1\ndump keys\nuntil scene DemoLevel 6\nexpect scene DemoStart\n", quiet);
    EXPECT_EQ(run.status, runner::kExitFailed);
    // Timeline lines begin with "[", so the text before the first one is what was printed without
    // a time. It must be the dump and nothing else; the set command and the loaded scenes leave no
    // trace.
    EXPECT_EQ(run.out.substr(0, run.out.find('[')), "A = 1 (int)\n") << run.out;
    EXPECT_TRUE(Has(run.out, "FAIL       line 4")) << run.out;
    EXPECT_FALSE(Has(run.out, "loaded")) << run.out;
}

TEST(RunScript, TheSameSaveFileContinuesOnTheNextRun) {
    runnertest::TempDir dir;
    runner::RunnerOptions options;
    options.savePath = (dir.path / "save.db").string();

    // The visit counter is raised when DemoStart loads, so it stands at 1 when this run ends.
    auto first = RunText("until scene DemoStart\nexpect key DemoStartVisits 1\nset Carried text \"from run 1\"\n", options);
    EXPECT_EQ(first.status, runner::kExitOk) << first.out;
    EXPECT_TRUE(Has(first.out, "save.db (fresh)")) << first.out;

    // The first two expectations come before any frame and so see what the first run left. Only
    // after the scene has loaded does the counter go from 1 to 2; moving them below the until line
    // would make the check for 1 fail.
    auto second = RunText("expect key Carried \"from run 1\"\nexpect key DemoStartVisits 1\nuntil scene DemoStart\n"
                      "expect key DemoStartVisits 2\n", options);
    EXPECT_EQ(second.status, runner::kExitOk) << second.out;
    EXPECT_TRUE(Has(second.out, "save.db (loaded)")) << second.out;

    // Without --save every run starts on a fresh save.
    auto fresh = RunText("expect key Carried missing\n");
    EXPECT_EQ(fresh.status, runner::kExitOk) << fresh.out;
}

TEST(RunMain, HelpUnknownOptionsAndUnreadableScripts) {
    std::ostringstream out, err;
    EXPECT_EQ(runner::RunMain({"--help"}, out, err), runner::kExitOk);
    EXPECT_TRUE(Has(out.str(), "until scene NAME [SECONDS]"));
    EXPECT_TRUE(Has(out.str(), "--network"));

    EXPECT_EQ(runner::RunMain({"--fast"}, out, err), runner::kExitUsage);
    EXPECT_TRUE(Has(err.str(), "unknown option \"--fast\""));
}

// A script, a remote file or a save that is not a file the run can use stops it before anything is played
// or made: a folder read as a file reads as nothing, and SQLite waits for ever on a FIFO.
TEST(RunMain, PathsThatAreNotUsableFilesAreUsageErrors) {
    runnertest::TempDir dir;
    const std::string folder = (dir.path / "folder").string();
    const std::string fifo = (dir.path / "fifo").string();
    std::filesystem::create_directory(folder);
    // The FIFO has no writer, so a run that opened it before looking at its type would hang here
    // instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // SQLite names its journal by adding "-journal" to the path of the database, so /dev/null used
    // as a save could leave this file. Its presence is noted first, so that one already there is
    // not blamed on the run.
    const bool devNullJournal = std::filesystem::exists("/dev/null-journal");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--script", "/nonexistent/kirue/script.txt"}, "cannot read the script \"/nonexistent/kirue/script.txt\" (No such file"},
        {{"--script", folder}, "cannot read the script \"" + folder + "\" (it is a folder)"},
        {{"--remote", folder}, "--remote: cannot read '" + folder + "' (it is a folder)"},
        {{"--save", folder}, "the save \"" + folder + "\" is a folder, not a regular file"},
        {{"--save", fifo}, "the save \"" + fifo + "\" is a FIFO, not a regular file"},
        {{"--save", "/dev/null"}, "the save \"/dev/null\" is a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::ostringstream out, err;
        EXPECT_EQ(runner::RunMain(c.args, out, err), runner::kExitUsage);
        EXPECT_TRUE(Has(err.str(), c.error)) << err.str();
        // An empty output shows that the run was refused before the timeline began.
        EXPECT_EQ(out.str(), "");
    }
    // A refused path must also leave nothing behind: no file inside the folder, and nothing beside
    // the two entries made above.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo", "folder"}));
    EXPECT_EQ(std::filesystem::exists("/dev/null-journal"), devNullJournal);
}

TEST(RunScript, AMissingTemporaryFolderEndsTheRunWithALine) {
    const char* before = getenv("TMPDIR");
    // The value is copied because setenv may make the pointer from getenv invalid. After that, the
    // pointer is used just to tell whether the variable was set at all.
    const std::string kept = before ? before : "";
    // The first folder does not exist, and /dev/null is not a folder, so a temporary folder can be
    // made in neither.
    for (const char* tmp : {"/nonexistent/kirue-tmp", "/dev/null"}) {
        SCOPED_TRACE(tmp);
        setenv("TMPDIR", tmp, 1);
        auto run = RunText("expect key A missing\n");
        // The variable is restored straight after the run and before the checks, so later tests
        // find their temporary folder whatever the result.
        if (before) setenv("TMPDIR", kept.c_str(), 1);
        else unsetenv("TMPDIR");
        EXPECT_EQ(run.status, runner::kExitFailed);
        EXPECT_TRUE(Has(run.err, "kirue: could not make a temporary folder for the save (")) << run.err;
        EXPECT_TRUE(Has(run.err, "set TMPDIR to a folder that can be written, or give --save FILE")) << run.err;
    }
}

// What goes wrong with the save is said on standard error whatever the verbosity, and on the timeline when
// it is shown.
TEST(RunScript, SaveProblemsReachStandardErrorAlsoWhenQuiet) {
    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "timeline");
        // Each pass gets its own folder, so the damaged file is moved to the name ending in 1 both
        // times.
        runnertest::TempDir dir;
        const std::string save = (dir.path / "save.db").string();
        // A fixed seed gives the same junk on each pass, as the standard fixes the sequence of
        // this generator.
        std::mt19937 random(3);
        std::string junk(3000, '\0');
        for (char& byte : junk) byte = static_cast<char>(random());
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the run opens it.
        std::ofstream(save, std::ios::binary) << junk;
        runner::RunnerOptions options;
        options.quiet = quiet;
        options.savePath = save;
        auto run = RunText("set A int 1\n", options);
        EXPECT_EQ(run.status, runner::kExitOk) << run.out;
        const std::string line = "settings file \"" + save + "\": not a settings store (not a database); moved it to \"" +
                                 save + ".damaged-1\" and started with empty settings";
        // The comparison is exact: one line and nothing more, the same with and without the
        // timeline.
        EXPECT_EQ(run.err, "kirue: " + line + "\n");
        // The warning is on the timeline exactly when the run is not quiet, and the same holds for
        // the note in the heading below.
        EXPECT_EQ(Has(run.out, "warning    " + line), !quiet) << run.out;
        EXPECT_TRUE(Has(run.out, "save.db (moved aside)") != quiet) << run.out;
    }
}

// A stored text cannot split a line or print one that reads as the runner's own.
TEST(RunScript, DumpKeysEscapesWhatWouldBreakALine) {
    runnertest::TempDir dir;
    runner::RunnerOptions options;
    options.savePath = (dir.path / "save.db").string();
    {
        // The store lives in its own block, so it is closed before the run opens the same file.
        engine::SqliteStore store(*options.savePath);
        // Printed as it is, the text after the line break would look like a failure reported by
        // the runner.
        store.SetString("note", "x\n[   0.000] FAIL       line 1: forged");
        store.SetString("tab\tkey", "a\tb\\c\"d\r\x1b");
    }
    auto run = RunText("dump keys\n", options);
    EXPECT_EQ(run.status, runner::kExitOk) << run.out;
    EXPECT_TRUE(Has(run.out, "\nnote = \"x\\n[   0.000] FAIL       line 1: forged\" (text)\n")) << run.out;
    // Keys are escaped like values. A tab becomes \t, a backslash and a quote get a backslash in
    // front, and a control character without a short form is printed as its hex code.
    EXPECT_TRUE(Has(run.out, "\ntab\\tkey = \"a\\tb\\\\c\\\"d\\r\\x1b\" (text)\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "\n[   0.000] FAIL")) << run.out;
}

// The fixture supplies the engine and the Object helper; the subclass just gives the tests a suite
// name of their own.
class Names : public testing_support::EngineTest {};

TEST_F(Names, PathsBareNamesActivityAndAmbiguity) {
    auto& menu = Object("Menu");
    auto& hud = Object("Hud");
    auto& menuButton = Object("Button", &menu.transform());
    auto& hudButton = Object("Button", &hud.transform());
    auto& deep = Object("Icon", &Object("Row", &hud.transform()).transform());
    // Hiding the root makes its children inactive too, so Hud/Button and the icon count as hidden
    // although they were not switched off themselves.
    hud.SetActive(false);

    EXPECT_EQ(runner::Resolve(*engine, "Menu/Button", true).object, &menuButton);
    EXPECT_EQ(runner::Resolve(*engine, "Hud/Button", false).object, &hudButton);
    EXPECT_EQ(runner::Resolve(*engine, "Hud/Row/Icon", false).object, &deep);
    // Active only: the hidden one does not compete; active or not: it does.
    EXPECT_EQ(runner::Resolve(*engine, "Button", true).object, &menuButton);
    // With hidden objects included, both buttons match. No object is returned then, and the error
    // lists the full paths to choose from.
    auto both = runner::Resolve(*engine, "Button", false);
    EXPECT_EQ(both.object, nullptr);
    EXPECT_EQ(both.error, "2 objects named \"Button\" (Menu/Button, Hud/Button); give a path from the root");

    EXPECT_EQ(runner::Resolve(*engine, "Hud/Button", true).error, "no active object named \"Hud/Button\"");
    EXPECT_EQ(runner::Resolve(*engine, "Row/Icon", false).error, "no object named \"Row/Icon\"");  // not a root

    // Two roots of one name: a path through them is ambiguous only when both lead to a match.
    auto& otherMenu = Object("Menu");
    // This second Menu has no Button yet, so the path still leads to one object. Once the button
    // is added below, both roots lead to a match and nothing is returned.
    Object("Title", &otherMenu.transform());
    EXPECT_EQ(runner::Resolve(*engine, "Menu/Button", true).object, &menuButton);
    Object("Button", &otherMenu.transform());
    EXPECT_FALSE(runner::Resolve(*engine, "Menu/Button", true).object);
}

}  // namespace
