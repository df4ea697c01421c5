#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Joins its arguments into one text, locale-independent ("1.5", never "1,5").
template <class... Args>
std::string Str(const Args&... args) {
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
