#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EntryPoints.h"
#include "platform/store/PrefValue.h"

namespace runner {

enum class Op {
    Wait,
    Frames,
    Tap,
    TryTap,
    Drag,
    Press,
    Release,
    Hold,
    Stick,
    Key,
    Pause,
    Call,
    TryCall,
    Set,
    Delete,
    ExpectScene,
    ExpectKey,
    ExpectText,
    ExpectActive,
    ExpectTimescale,
    ExpectLog,
    ExpectAnalytics,
    UntilScene,
    DumpKeys,
    DumpTree,
};

// One script line, checked and converted: what each field holds depends on the command.
struct Command {
    int line = 0;
    Op op = Op::Wait;
    std::string name;    // object name or path, key, button, scene, log text, event name
    std::string detail;  // entry point (call), expected text or value (expect text, expect key)
    double seconds = 0;  // wait, hold, pause, drag, until (timeout)
    int frames = 0;      // frames
    float x = 0, y = 0;  // stick, drag (pixels); expect timescale uses x
    bool flag = false;   // expect active
    bool missing = false;  // expect key KEY missing
    engine::Arg arg;       // call
    engine::PrefValue value;  // set
};

// Commands that run without the game: a script of only these builds no scene and runs no frame.
bool NeedsGame(Op op);

struct ScriptError {
    int line = 0;
    std::string reason;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::optional<ScriptError> error;  // the first bad line; no commands are given then
};

// The whole script at once, so a bad line fails the run before any frame.
ParsedScript ParseScript(std::string_view text);

// Splits one line into words: blanks separate them, "double quotes" hold blanks (\" and \\ inside them),
// '#' outside quotes ends the line. A word records whether it was quoted.
struct Word {
    std::string text;
    bool quoted = false;
};
struct SplitLine {
    std::vector<Word> words;
    std::string error;
};
SplitLine SplitWords(std::string_view line);

// A word of the script, or a text of the game, as a failure line shows it: cut after 80 bytes with an
// ellipsis, so that one long word cannot flood the line; ShortQuote puts it in double quotes.
std::string ShortText(std::string_view text);
std::string ShortQuote(std::string_view text);

// Locale-free number reading of a whole word.
std::optional<int> ParseIntWord(std::string_view text);
std::optional<double> ParseNumberWord(std::string_view text);

}  // namespace runner
