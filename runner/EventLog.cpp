#include "runner/EventLog.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/core/Timeline.h"
#include "platform/store/Prefs.h"

namespace runner {

using engine::Str;

namespace {

// Appends a control character as an escape a person can read; false (and nothing appended) for any other.
bool AppendEscape(std::string& out, char c) {
    switch (c) {
        case '\n': out += "\\n"; return true;
        case '\r': out += "\\r"; return true;
        case '\t': out += "\\t"; return true;
        default: break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) return false;
    static constexpr char kHex[] = "0123456789abcdef";
    out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    return true;
}

// One event, one line: a control character inside a text would break it or forge a line of its own.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!AppendEscape(out, c)) out += c;
    return out;
}

// A stored text exactly: a backslash is escaped too, so every escape reads back to one character.
std::string Exact(std::string_view text, bool quoted) {
    std::string out;
    out.reserve(text.size() + 2);
    if (quoted) out += '"';
    for (char c : text) {
        if (AppendEscape(out, c)) continue;
        if (c == '\\' || (quoted && c == '"')) out += '\\';
        out += c;
    }
    if (quoted) out += '"';
    return out;
}

}  // namespace

std::string DescribeKey(std::string_view key) { return Exact(key, false); }

std::string DescribeValue(const engine::PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return Str(Exact(*text, true), " (text)");
    return Str(engine::ToText(value), " (", engine::TypeName(value), ")");
}

// ---- Output ------------------------------------------------------------------------------------------------

std::string Output::FormatTime(double seconds) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << '[' << std::fixed << std::setprecision(3) << std::setw(8) << seconds << ']';
    return s.str();
}

void Output::Event(double seconds, std::string_view category, std::string_view text) {
    if (m_quiet) return;
    std::string line = FormatTime(seconds);
    line += ' ';
    line += category;
    if (category.size() < 10) line.append(10 - category.size(), ' ');
    line += ' ';
    line += OneLine(text);
    line += '\n';
    std::lock_guard lock(m_mutex);
    m_out << line << std::flush;
}

void Output::Always(std::string_view text) {
    std::string line(text);
    line += '\n';
    std::lock_guard lock(m_mutex);
    m_out << line << std::flush;
}

// ---- EventLog ----------------------------------------------------------------------------------------------

EventLog::EventLog(engine::Engine& engine, Output& output) : m_engine(engine), m_output(output) {
    m_engine.AddObserver(this);
    m_logSink = engine::Log::AddSink([this](const engine::LogLine& line) { OnLog(line); });
    m_timelineListener =
        engine::Timeline::AddListener([this](std::string_view category, std::string_view text) { OnTimeline(category, text); });
    m_prefsListener = engine::Prefs::OnWrite([this](const engine::PrefChange& change) {
        switch (change.kind) {
            case engine::PrefChange::Kind::Set:
                Note("key", Str(DescribeKey(change.key), " = ", change.value ? DescribeValue(*change.value) : "?"));
                break;
            case engine::PrefChange::Kind::Delete: Note("key", Str(DescribeKey(change.key), " deleted")); break;
            case engine::PrefChange::Kind::DeleteAll: Note("key", "every key deleted"); break;
        }
    });
}

EventLog::~EventLog() {
    engine::Prefs::RemoveListener(m_prefsListener);
    engine::Timeline::RemoveListener(m_timelineListener);
    engine::Log::RemoveSink(m_logSink);
    m_engine.RemoveObserver(this);
}

void EventLog::Note(std::string_view category, std::string_view text) {
    m_output.Event(m_engine.clocks().realtime, category, text);
}

void EventLog::OnLog(const engine::LogLine& line) {
    {
        std::lock_guard lock(m_logMutex);
        m_logLines.push_back(line.text);
    }
    if (line.level != engine::LogLevel::Info) Note(engine::LogLevelName(line.level), line.text);
}

void EventLog::OnTimeline(std::string_view category, std::string_view text) {
    if (category == "analytics") {
        std::string_view name = text.substr(0, text.find(' '));
        if (!name.empty()) m_analytics.emplace(name);
    }
    Note(category, text);
}

bool EventLog::TakeLogContaining(std::string_view text, std::size_t& seen, std::string& last) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_logMutex);
        lines.swap(m_logLines);
    }
    seen = lines.size();
    last = lines.empty() ? std::string() : lines.back();
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool EventLog::IsPanelName(std::string_view name) {
    for (std::string_view word : {"Panel", "Popup", "Canvas"})
        if (name.find(word) != std::string_view::npos) return true;
    return false;
}

void EventLog::SceneLoaded(const engine::Scene& scene) {
    m_builtScenes.insert(scene.handle());
    Note("scene", Str("loaded ", scene.name(), " (", scene.buildIndex(), ")"));
}

void EventLog::TimeScaleChanged(float from, float to) { Note("timescale", Str(from, " -> ", to)); }

void EventLog::ObjectActiveChanged(const engine::GameObject& object, bool active) {
    // A scene's builder sets its panels up before the scene counts as loaded; that is not a panel shown.
    const engine::Scene* scene = object.scene();
    if (scene && !scene->isPersistent() && !m_builtScenes.count(scene->handle())) return;
    if (IsPanelName(object.name())) Note("panel", Str(active ? "shown " : "hidden ", object.name()));
}

void EventLog::ApplicationPaused(bool paused) { Note("app", paused ? "paused (background)" : "resumed"); }

}  // namespace runner
