/*
 * Hands each log line to the sinks in one process-wide list, which a mutex guards. Write copies
 * the list under the lock and calls the sinks after releasing it. LogCapture is one such sink: it
 * appends lines to a shared state with its own mutex, and its queries read that state under the
 * same lock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
};

// A function-local static is built on first use, so code that logs during static initialization
// finds it ready.
Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string text) {
    Sinks& s = TheSinks();
    std::vector<Sink> targets;
    {
        // Sinks are called outside this lock so that one may itself log, add or remove sinks
        // without deadlock. The price is that a sink removed meanwhile can still receive this
        // line.
        std::lock_guard lock(s.mutex);
        targets.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) targets.push_back(sink);
    }
    LogLine line{level, std::move(text)};
    if (targets.empty()) {
        if (level != LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
        return;
    }
    for (auto& sink : targets) sink(line);
}

int Log::AddSink(Sink sink) {
    Sinks& s = TheSinks();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    Sinks& s = TheSinks();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : m_state(std::make_shared<State>()) {
    // A Write that copied the sink before its removal may call it after the capture is gone. The
    // weak pointer then fails to lock and the line is dropped.
    std::weak_ptr<State> weak = m_state;
    m_sink = Log::AddSink([weak](const LogLine& line) {
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->lines.push_back(line);
        }
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_sink); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(m_state->mutex);
    for (const auto& line : m_state->lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_state->mutex);
    for (const auto& line : m_state->lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_state->mutex);
    int n = 0;
    for (const auto& line : m_state->lines)
        if (line.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->lines.clear();
}

}  // namespace engine
