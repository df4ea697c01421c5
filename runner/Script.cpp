/*
 * Turns script text into a list of checked commands, or into the number and reason of the first
 * bad line. ParseScript cuts the text at newlines, SplitWords breaks a line into words, and a new
 * LineParser matches the first word to a command, checks the argument count and converts the
 * arguments. Inside LineParser an error travels as a thrown Bad, which ParseScript catches, so its
 * caller sees only a ParsedScript.
 */
#include "runner/Script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace runner {

using engine::Str;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kQuotedBytes = 80;
// A drag's finger moves for this long unless the line says otherwise.
constexpr double kDragSeconds = 0.5;

}  // namespace

// The limit counts bytes, not characters: 80 bytes come back whole, 81 are cut. The ellipsis is
// added after the cut, so a shortened text can end up slightly longer than the limit.
std::string ShortText(std::string_view text) {
    if (text.size() <= kQuotedBytes) return std::string(text);
    // text[cut] is the first byte to be dropped, and it exists because the text is longer than the
    // limit. If a two-byte character sits at bytes 79 and 80, the loop steps back to 79 and the
    // character is dropped whole.
    std::size_t cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
    return Str(text.substr(0, cut), "\u2026");
}

// Quotes inside the text are not escaped, so the result is for reading and not for splitting
// again.
std::string ShortQuote(std::string_view text) { return Str('"', ShortText(text), '"'); }

// An op that is not listed counts as needing the game, so a new command gets the game unless it is
// added here.
bool NeedsGame(Op op) {
    switch (op) {
        case Op::Set:
        case Op::Delete:
        case Op::ExpectKey:
        case Op::DumpKeys: return false;
        default: return true;
    }
}

// Stops at the first error and leaves the words found so far in the result, so a caller must look
// at error before using words. For example, tap "Start Button" # go gives two words, the second
// one marked as quoted.
SplitLine SplitWords(std::string_view line) {
    SplitLine out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        // Skipping blanks may have reached the end of the line, so the index is tested before the
        // character is read.
        if (i >= n || line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only an escaped quote or backslash loses its backslash; before another character
                // the backslash stays in the text. The test for the closing quote is already past,
                // so an escaped quote cannot end the word.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word.text += c;
            }
            // The loop also ends when the line runs out, so the flag is what tells a closed word
            // at the end of the line from an open one.
            if (!closed) {
                out.error = "unterminated quote";
                return out;
            }
            if (i < n && !blank(line[i]) && line[i] != '#') {
                out.error = Str("a closing quote must end its word (found '", line[i], "' after it)");
                return out;
            }
        } else {
            // A '#' ends a bare word even in its middle: a#b gives the word a, and the outer loop
            // drops the rest. A name with '#' in it has to be quoted.
            while (i < n && !blank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    out.error = "a quote inside a word; quote the whole word";
                    return out;
                }
                word.text += line[i++];
            }
        }
        // A pair of quotes with nothing between them still makes a word, so later checks have to
        // expect empty text.
        out.words.push_back(std::move(word));
    }
    return out;
}

// The whole word must be used up, so 12x fails, and so does a leading plus or blank. A number
// outside the int range comes back as an error code and gives nullopt, not a wrapped value.
std::optional<int> ParseIntWord(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseNumberWord(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars also reads inf and nan as numbers; the isfinite test turns them away.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

// A failed line: thrown inside the parser only, caught per line.
struct Bad {
    std::string reason;
};

// Serves one line: it needs at least one word, and Parse moves the finished command out, so it is
// called once per object.
class LineParser {
public:
    LineParser(std::vector<Word> words, int line) : m_words(std::move(words)) { m_command.line = line; }

    Command Parse() {
        const std::string& head = m_words[0].text;
        if (m_words[0].quoted) throw Bad{Str("a command is a bare word, not ", ShortQuote(head))};
        // The branches check the argument count before they read an argument, because At does not
        // check its index. Usage also stores the text that later error messages begin with.
        if (head == "wait") {
            Usage("wait SECONDS", 1, 1);
            Set(Op::Wait).seconds = Seconds(1, "SECONDS");
        } else if (head == "frames") {
            Usage("frames N", 1, 1);
            auto n = ParseIntWord(At(1));
            if (!n || *n < 0) throw Bad{Str("frames: N must be a whole number of at least 0, not ", ShortQuote(At(1)))};
            Set(Op::Frames).frames = *n;
        } else if (head == "tap" || head == "tap?") {
            Usage(head + " NAME_OR_PATH", 1, 1);
            Set(head == "tap" ? Op::Tap : Op::TryTap).name = Path(1);
        } else if (head == "drag") {
            Usage("drag NAME_OR_PATH DX DY [SECONDS]", 3, 4);
            Set(Op::Drag).name = Path(1);
            m_command.x = Float(2, "DX");
            m_command.y = Float(3, "DY");
            // The size includes the command word: drag Knob 10 0 has four words and takes the
            // default, and a fifth word is the duration.
            m_command.seconds = m_words.size() > 4 ? Seconds(4, "SECONDS") : kDragSeconds;
        } else if (head == "press" || head == "release") {
            Usage(head + " BUTTON", 1, 1);
            // Only an empty name is refused here; a misspelt button still parses.
            Set(head == "press" ? Op::Press : Op::Release).name = Name(1, "BUTTON");
        } else if (head == "hold") {
            Usage("hold BUTTON SECONDS", 2, 2);
            Set(Op::Hold).name = Name(1, "BUTTON");
            m_command.seconds = Seconds(2, "SECONDS");
        } else if (head == "stick") {
            Usage("stick X Y", 2, 2);
            Set(Op::Stick).x = Float(1, "X");
            m_command.y = Float(2, "Y");
        } else if (head == "key") {
            Usage("key KEY", 1, 1);
            Set(Op::Key).name = Name(1, "KEY");
        } else if (head == "pause") {
            Usage("pause SECONDS", 1, 1);
            Set(Op::Pause).seconds = Seconds(1, "SECONDS");
        } else if (head == "call" || head == "call?") {
            Usage(head + " NAME_OR_PATH ENTRY [ARG]", 2, 3);
            Set(head == "call" ? Op::Call : Op::TryCall).name = Path(1);
            m_command.detail = Name(2, "ENTRY");
            if (m_words.size() > 3) m_command.arg = CallArg(m_words[3]);
        } else if (head == "set") {
            ParseSet();
        } else if (head == "delete") {
            Usage("delete KEY", 1, 1);
            Set(Op::Delete).name = Name(1, "KEY");
        } else if (head == "expect") {
            ParseExpect();
        } else if (head == "until") {
            Usage("until scene NAME [SECONDS]", 2, 3);
            if (At(1) != "scene") throw Bad{Str("until: only \"until scene NAME [SECONDS]\" exists, not ", ShortQuote("until " + At(1)))};
            Set(Op::UntilScene).name = Name(2, "NAME");
            // Without a timeout the line has three words, and the limit is 30 seconds.
            m_command.seconds = m_words.size() > 3 ? Seconds(3, "SECONDS") : 30.0;
        } else if (head == "dump") {
            Usage("dump keys|tree", 1, 1);
            if (At(1) == "keys") Set(Op::DumpKeys);
            else if (At(1) == "tree") Set(Op::DumpTree);
            else throw Bad{Str("dump: \"keys\" or \"tree\", not ", ShortQuote(At(1)))};
        } else {
            throw Bad{Str("unknown command ", ShortQuote(head))};
        }
        return std::move(m_command);
    }

private:
    // Returns the command so that a branch can set the op and its first field in one statement.
    Command& Set(Op op) {
        m_command.op = op;
        return m_command;
    }

    // The counts leave out the command word but include a subcommand: expect scene NAME has two
    // arguments.
    void Usage(const std::string& usage, std::size_t least, std::size_t most) {
        m_usage = usage;
        const std::size_t given = m_words.size() - 1;
        if (given < least || given > most)
            throw Bad{Str("usage: ", usage, " (", given, given == 1 ? " argument" : " arguments", " given)")};
    }

    const std::string& At(std::size_t i) const { return m_words[i].text; }

    std::string Name(std::size_t i, std::string_view what) const {
        if (At(i).empty()) throw Bad{Str(m_usage, ": ", what, " is empty")};
        return At(i);
    }

    // Checks the path part by part but returns it unsplit. Canvas/Title passes; /Title, Canvas/
    // and Canvas//Title each have an empty part and fail.
    std::string Path(std::size_t i) const {
        std::string path = Name(i, "NAME_OR_PATH");
        std::string_view rest = path;
        while (true) {
            auto slash = rest.find('/');
            // With no slash left, substr takes all of the rest, so the last part is tested too
            // before the loop ends.
            if (rest.substr(0, slash).empty())
                throw Bad{Str(m_usage, ": ", ShortQuote(path), " has an empty name in its path")};
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        return path;
    }

    double Seconds(std::size_t i, std::string_view what) const {
        // The bound keeps a frame count in range; a billion seconds is past any run anyone waits for.
        auto v = ParseNumberWord(At(i));
        if (!v || *v < 0 || *v > 1e9)
            throw Bad{Str(m_usage, ": ", what, " must be a number from 0 to 1e9, not ", ShortQuote(At(i)))};
        return *v;
    }

    float Float(std::size_t i, std::string_view what) const {
        auto v = ParseNumberWord(At(i));
        // The range is tested on the double, since converting one that is too large for a float is
        // undefined: 1e39 is refused here.
        if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
            throw Bad{Str(m_usage, ": ", what, " must be a number, not ", ShortQuote(At(i)))};
        return float(*v);
    }

    // int, then float, then true/false, else text; a quoted word is always text.
    static engine::Arg CallArg(const Word& w) {
        if (w.quoted) return w.text;
        // A whole number would also pass as a float, so int has to be tried first. 5 becomes an
        // int, 5.0 a float, 3000000000 is too large for an int and becomes a float, and 1e39 fits
        // neither and stays text.
        if (auto i = ParseIntWord(w.text)) return *i;
        if (auto d = ParseNumberWord(w.text); d && std::fabs(*d) <= std::numeric_limits<float>::max())
            return float(*d);
        if (w.text == "true") return true;
        if (w.text == "false") return false;
        return w.text;
    }

    void ParseSet() {
        Usage("set KEY int|float|text VALUE", 3, 3);
        Set(Op::Set).name = Name(1, "KEY");
        const std::string& type = At(2);
        const std::string& value = At(3);
        if (type == "int") {
            auto v = ParseIntWord(value);
            if (!v) throw Bad{Str("set: ", ShortQuote(value), " is not a whole number of the int range")};
            m_command.value = *v;
        } else if (type == "float") {
            auto v = ParseNumberWord(value);
            if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
                throw Bad{Str("set: ", ShortQuote(value), " is not a float number")};
            m_command.value = float(*v);
        } else if (type == "text") {
            // Text may be empty, unlike the key.
            m_command.value = value;
        } else {
            throw Bad{Str("set: the type is int, float or text, not ", ShortQuote(type))};
        }
    }

    void ParseExpect() {
        // Must come before At(1) is read; the exact count depends on the subcommand and is checked
        // in its branch.
        if (m_words.size() < 2) throw Bad{"usage: expect scene|key|text|active|timescale|log|analytics ..."};
        const std::string& what = At(1);
        if (what == "scene") {
            Usage("expect scene NAME", 2, 2);
            Set(Op::ExpectScene).name = Name(2, "NAME");
        } else if (what == "key") {
            Usage("expect key KEY VALUE", 3, 3);
            Set(Op::ExpectKey).name = Name(2, "KEY");
            m_command.detail = At(3);
            // A bare `missing` asks for an absent key; "missing" in quotes is the text.
            m_command.missing = !m_words[3].quoted && At(3) == "missing";
        } else if (what == "text") {
            Usage("expect text NAME_OR_PATH TEXT", 3, 3);
            Set(Op::ExpectText).name = Path(2);
            // Read with At and not Name, so an empty expected text is allowed.
            m_command.detail = At(3);
        } else if (what == "active") {
            Usage("expect active NAME_OR_PATH true|false", 3, 3);
            Set(Op::ExpectActive).name = Path(2);
            if (At(3) != "true" && At(3) != "false")
                throw Bad{Str("expect active: true or false, not ", ShortQuote(At(3)))};
            m_command.flag = At(3) == "true";
        } else if (what == "timescale") {
            Usage("expect timescale VALUE", 2, 2);
            Set(Op::ExpectTimescale);
            auto v = ParseNumberWord(At(2));
            if (!v || *v < 0 || *v > std::numeric_limits<float>::max())
                throw Bad{Str("expect timescale: VALUE must be a number of at least 0, not ", ShortQuote(At(2)))};
            m_command.x = float(*v);
        } else if (what == "log") {
            Usage("expect log TEXT", 2, 2);
            Set(Op::ExpectLog).name = Name(2, "TEXT");
        } else if (what == "analytics") {
            Usage("expect analytics NAME", 2, 2);
            Set(Op::ExpectAnalytics).name = Name(2, "NAME");
        } else {
            throw Bad{Str("expect: scene, key, text, active, timescale, log or analytics, not ", ShortQuote(what))};
        }
    }

    std::vector<Word> m_words;
    Command m_command;
    std::string m_usage;
};

}  // namespace

// All or nothing: either every line parsed, or error is set and commands is empty.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript out;
    // Editors that save UTF-8 with a byte-order mark put it before the first command.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int line = 0;
    // Lines are counted before empty ones are skipped, so a command on the third line reports 3
    // even when the second is blank. A newline at the end of the text adds no further line.
    while (!text.empty() || line == 0) {
        ++line;
        const auto end = text.find('\n');
        std::string_view content = text.substr(0, end);
        // A carriage return before the newline stays in content, where SplitWords treats it as a
        // blank.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        SplitLine split = SplitWords(content);
        if (!split.error.empty()) {
            out.error = ScriptError{line, split.error};
            out.commands.clear();
            return out;
        }
        // LineParser reads the first word unchecked, so blank and comment lines must stop here.
        if (split.words.empty()) continue;
        try {
            out.commands.push_back(LineParser(std::move(split.words), line).Parse());
        } catch (const Bad& bad) {
            out.error = ScriptError{line, bad.reason};
            out.commands.clear();
            return out;
        }
    }
    return out;
}

}  // namespace runner
