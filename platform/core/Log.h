#pragma once

#include <charconv>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

// The pieces a text stream in the classic locale writes as plain characters (texts, characters, integers, and
// floating-point numbers at the default six significant digits), so that Str can append them itself.
template <class T>
constexpr bool kAppendable =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> || std::is_same_v<T, const char*> ||
    std::is_same_v<T, char*> ||
    (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) ||
    std::is_same_v<T, char> || std::is_same_v<T, bool> || std::is_same_v<T, short> ||
    std::is_same_v<T, unsigned short> || std::is_same_v<T, int> || std::is_same_v<T, unsigned> ||
    std::is_same_v<T, long> || std::is_same_v<T, unsigned long> || std::is_same_v<T, long long> ||
    std::is_same_v<T, unsigned long long> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// False where only the stream can say what it writes (a null character pointer stops a stream).
template <class T>
bool Append(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (!value) return false;
        out += value;
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? '1' : '0';
    } else if constexpr (std::is_arithmetic_v<T>) {
        char digits[32];
        std::to_chars_result written;
        if constexpr (std::is_floating_point_v<T>)
            written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
        else
            written = std::to_chars(digits, digits + sizeof digits, value);
        if (written.ec != std::errc()) return false;
        out.append(digits, written.ptr);
    } else {
        out += std::string_view(value);
    }
    return true;
}

}  // namespace detail

// Joins its arguments into one text, locale-independent ("1.5", never "1,5"), as a text stream in the classic
// locale writes them.
template <class... Args>
std::string Str(const Args&... args) {
    if constexpr ((detail::kAppendable<Args> && ...)) {
        std::string out;
        if ((detail::Append(out, args) && ...)) return out;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    (out << ... << args);
    return out.str();
}

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one log of the process. Lines go to every attached sink; with none attached, warnings and errors
// go to standard error. Thread-safe: a service thread may log.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    template <class... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, Str(args...)); }
    template <class... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, Str(args...)); }
    template <class... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, Str(args...)); }

    static void Write(LogLevel level, std::string text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_sink = -1;
};

}  // namespace engine
