#pragma once

#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/PrefValue.h"

namespace runner {

// Where the run's lines go. Timeline lines are dropped when quiet; failures and dump output never are.
class Output {
public:
    Output(std::ostream& out, bool quiet) : m_out(out), m_quiet(quiet) {}

    // "[  12.350] scene      loaded BlackEyeFortress (3)": the simulated time, the category, the text.
    void Event(double seconds, std::string_view category, std::string_view text);
    void Always(std::string_view line);

    static std::string FormatTime(double seconds);

private:
    std::mutex m_mutex;
    std::ostream& m_out;
    bool m_quiet;
};

// Listens to everything the timeline shows for the length of a run: the engine's scene, time-scale, pause and
// activation notices, timeline notes, writes to the settings store and the log. It also keeps what the
// script's expectations look back on (log lines, analytics events).
class EventLog final : public engine::EngineObserver {
public:
    EventLog(engine::Engine& engine, Output& output);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // A line stamped with the current simulated time.
    void Note(std::string_view category, std::string_view text);

    // Whether a log line since the previous call contains `text`; every line up to now is used up either way.
    // `seen` tells how many lines were looked at and the last of them.
    bool TakeLogContaining(std::string_view text, std::size_t& seen, std::string& last);
    // Whether an analytics event of that name was noted since the start.
    bool AnalyticsNoted(std::string_view name) const { return m_analytics.count(std::string(name)) > 0; }

    // Which objects the "panel" lines follow: names containing Panel, Popup or Canvas.
    static bool IsPanelName(std::string_view name);

    void SceneLoaded(const engine::Scene& scene) override;
    void TimeScaleChanged(float from, float to) override;
    void ObjectActiveChanged(const engine::GameObject& object, bool active) override;
    void ApplicationPaused(bool paused) override;

private:
    void OnLog(const engine::LogLine& line);
    void OnTimeline(std::string_view category, std::string_view text);

    engine::Engine& m_engine;
    Output& m_output;
    int m_logSink = -1;
    int m_timelineListener = -1;
    int m_prefsListener = -1;

    std::mutex m_logMutex;  // the log may be written from a service thread
    std::vector<std::string> m_logLines;
    std::set<std::string, std::less<>> m_analytics;
    std::set<int> m_builtScenes;  // handles of the scenes whose building has ended
};

// A stored key and value as the timeline and `dump keys` show them: texts in quotes, numbers locale-free, and
// in keys and texts a backslash and every control character escaped (\\, \n, \t, \r, \x1b), so that each
// shows on its own line and reads back to what is stored.
std::string DescribeKey(std::string_view key);
std::string DescribeValue(const engine::PrefValue& value);

}  // namespace runner
