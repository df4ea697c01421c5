#include <charconv>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "runner/RunnerOptions.h"

namespace runner {

using engine::Str;

namespace {

template <class T>
bool WholeNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::optional<std::string> ParseScreen(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !WholeNumber(text.substr(0, x), w) || !WholeNumber(text.substr(x + 1), h) ||
        w <= 0 || h <= 0)
        return Str("--screen takes WIDTHxHEIGHT in pixels, such as 2400x1080, not \"", text, "\"");
    width = w;
    height = h;
    return std::nullopt;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    RunnerOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        auto fail = [&](std::string error) {
            result.error = std::move(error);
            return result;
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--quiet") {
            o.quiet = true;
        } else if (name == "--debug-build") {
            o.debugBuild = true;
        } else if (name == "--save" || name == "--script" || name == "--seed" || name == "--fps" ||
                   name == "--memory" || name == "--screen" || name == "--clock" || IsServiceOption(name)) {
            const std::string* v = value();
            if (!v) return fail(Str(name, " needs a value"));
            if (name == "--save") {
                if (v->empty()) return fail("--save needs a file name");
                o.savePath = *v;
            } else if (name == "--script") {
                if (v->empty()) return fail("--script needs a file name");
                o.scriptPath = *v;
            } else if (name == "--seed") {
                if (!WholeNumber(*v, o.seed)) return fail(Str("--seed takes a whole number of at least 0, not \"", *v, "\""));
            } else if (name == "--fps") {
                int fps = 0;
                if (!WholeNumber(*v, fps) || fps < 1 || fps > 1000)
                    return fail(Str("--fps takes frames per second from 1 to 1000, not \"", *v, "\""));
                o.fps = fps;
            } else if (name == "--memory") {
                int mb = 0;
                if (!WholeNumber(*v, mb) || mb < 1) return fail(Str("--memory takes megabytes, at least 1, not \"", *v, "\""));
                o.memoryMb = mb;
            } else if (name == "--screen") {
                if (auto error = ParseScreen(*v, o.screenWidth, o.screenHeight)) return fail(*error);
            } else if (name == "--clock") {
                if (*v == "system") {
                    o.systemClock = true;
                } else if (auto start = engine::DateTime::ParseIso(*v)) {
                    o.systemClock = false;
                    o.clockStart = *start;
                } else {
                    return fail(Str("--clock takes a UTC time such as 2026-01-01T00:00:00Z, or system; not \"", *v, "\""));
                }
            } else if (auto error = runner::ApplyServiceOption(o.services, name, *v)) {
                return fail(*error);
            }
        } else {
            return fail(Str("unknown option \"", name, "\""));
        }
    }
    return result;
}

std::string HelpText() {
    std::string text = R"(kirue: the headless player. It boots the game's build list from its first scene on a save file, runs
frames in simulated time and plays a script of timed inputs and expectations, printing a timeline.

Usage: kirue [options]

Options:
  --save FILE        the settings store (SQLite); the same file on a second run continues the save
                     (default: a fresh temporary file, removed at exit; see "Save file" below)
  --script FILE      the script to play (default: the built-in first-launch script); a FIFO such as
                     <(...) is read to its end
  --seed N           seed of the random source (default 0)
  --fps N            simulated frames per second, 1..1000 (default 60); the built-in script holds at
                     every rate. Below 3 a frame's game time is capped at 1/3 s, so the game then runs
                     slower than the simulated clock
  --memory MB        the device's system memory (default 4096)
  --screen WxH       the device's screen in pixels (default 2400x1080)
  --debug-build      the app is a debug build: the scenes carry the developer aids (the grant-all
                     and immortality buttons, the frame-rate overlay, the screenshot recorder)
  --clock ISO_TIME   start of the simulated clock, as 2026-01-01T00:00:00Z (the default; local offset 0)
  --clock system     the wall clock instead; frames still run in simulated time
  --quiet            print only failures and dump output (problems with the save still go to
                     standard error)
  --help             this text
)";
    text += "\n";
    text += ServiceOptionsHelp();
    text += R"(
Exit status: 0 when every command ran and every expectation held (log warnings and errors never change
it); 1 with the line and the reason otherwise (or when no temporary folder can be made for the save); 2
for bad options, a script or --remote file that cannot be read, or a save that is not a regular file.

Save file: an SQLite file in write-ahead-log mode; every change is committed at once, so a killed run
never loses a committed write. A missing file is made. What happens to a save that cannot be used as it
is, each said on standard error (also with --quiet) and on the timeline:
  damaged, or not a store  moved aside byte for byte, with its -wal and -shm files, to FILE.damaged-N;
                           the run starts on empty settings
  locked                   another process keeps it locked for over a second: its values are read if
                           it lets them be, and nothing of this run is written
  read-only                the file or its folder cannot be written: its values are loaded and the game
                           plays them, but the changes of this run are not kept
  not a regular file       a folder, a FIFO or a device: refused with exit status 2, and nothing is
                           made beside it
Two runs on one save, also two that start together on a file that does not exist yet, are safe: one
makes the store, and each commits its own changes, so their writes interleave and the last write of a
key wins. FILE always names a file: "file:x.db" and ":memory:" are files of those names.

Timeline: one line per event, stamped with the simulated seconds since launch:
  [  12.350] scene      loaded BlackEyeFortress (3)
Categories: scene (loaded, with its build index), timescale (old -> new), panel (shown or hidden: an
object whose name contains "Panel", "Popup" or "Canvas" was set active or inactive itself), key (a
stored value written, with its type, or deleted), warning and error (log lines), app (paused and
resumed), tap (taps and refused tries), drag (drags), service (what an outside service was asked),
schedule (the notifications scheduled, at the end), save (the save file and how it opened), and every
note the game sends (toast, analytics, audio, ...).

Script: UTF-8 text (a byte-order mark at its start is skipped), one command a line; '#' starts a
comment; an argument with spaces is written in double quotes ("Surdoi Mi Lv. 1One"; \" and \\ inside
quotes); a quoted word is always text. The whole script is read first: an unknown command or a
malformed argument fails the run before any frame.
The first scene is built when the first command other than set, delete, expect key and dump keys
runs; a script of only those runs no frame at all. A command waits for nothing unless it says so.

  wait SECONDS             run round(SECONDS x fps) frames, whatever the time scale
  frames N                 run N frames
  tap NAME_OR_PATH         tap the button at the centre of its rectangle; the tap is routed in the
                           next frame, which runs; fails with the reason when the tap does not reach
                           the button (swallowed by what lies on top, not interactable)
  tap? NAME_OR_PATH        the same, but a refused tap is printed and the script goes on
  drag NAME_OR_PATH DX DY [SECONDS]
                           one finger touches down at the centre of the object's rectangle, moves in
                           even steps by DX, DY screen pixels over the frames of SECONDS (default 0.5;
                           one step each frame) and lifts in the frame after; a touch in each frame,
                           routed as a finger's (press, drag, release); fails like tap when the press
                           would be swallowed
  press BUTTON             hold an on-screen virtual button down
  release BUTTON           let it go
  hold BUTTON SECONDS      press, wait SECONDS, release
  stick X Y                set the touch stick's axes
  key KEY                  KEY is down for the next frame only (Escape, Space, LeftShift, A, Alpha1,
                           Mouse0, ...); press, release and stick also take effect in the next frame
  pause SECONDS            the application goes to the background (pause notice), the clocks advance
                           SECONDS without frames, and it comes back (resume notice)
  call NAME_OR_PATH ENTRY [ARG]
                           call a named entry point on the components of that object at once, between
                           frames; fails when no component has it. ARG reads as an int, else a float,
                           else true/false, else text
  call? NAME_OR_PATH ENTRY [ARG]
                           the same, but when no active object has that name it is printed and the
                           script goes on (one line for whichever hunter the seed brought)
  set KEY int|float|text VALUE
                           write a stored value
  delete KEY               delete a stored value
  expect scene NAME        the active scene
  expect key KEY VALUE     a stored value, compared by its stored type: ints exactly, floats within
                           1e-6 relative, texts character for character; a bare missing matches only an
                           absent key ("missing" in quotes is the text)
  expect text NAME_OR_PATH TEXT
                           the string of the object's text component
  expect active NAME_OR_PATH true|false
                           active in hierarchy
  expect timescale VALUE   the time scale, within 1e-6 relative
  expect log TEXT          a log line (any level) containing TEXT was written since the previous
                           expect log (or since launch)
  expect analytics NAME    an analytics event of that name was sent since launch
  until scene NAME [SECONDS]
                           run frames until a whole frame has begun with that scene active (at once
                           when that already holds); fails after SECONDS of simulated time (default 30)
  dump keys                print every stored value (in keys and texts \\, \n, \t, \r and other
                           control characters are escaped, as on the timeline)
  dump tree                print the objects of the active and the persistent scenes

Names: a path is object names joined by '/' from a root object ("Canvas/PrivacyPanel/AcceptButton");
a bare name is the one object of that name in any loaded scene. tap, drag and call look at active objects
only, expect at active and inactive ones. A missing or ambiguous name fails. A failure line quotes at
most 80 bytes of a word, then "\u2026". Numbers are read and
printed the same in every locale.
)";
    return text;
}

}  // namespace runner
