/*
 * Plays a remote-configuration backend from a script: requests are recorded at once, while their
 * results arrive later as main-thread jobs queued through the service core. Defaults are merged
 * into one map, a successful fetch fills a staging map, and activation copies the staging map over
 * the active one, which is the step that lets readers see fetched values. Getters look in the
 * active map, then in the defaults, and convert the stored text on each read. An activation whose
 * answer runs before any fetch has succeeded reports false.
 */
#include "platform/services/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Defaults take the same text form as remote values, so one set of getters reads both: true
// becomes "true", 0.5 becomes "0.5" and 3.0 becomes "3".
std::string ToText(const RemoteDefault& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const double* number = std::get_if<double>(&value)) {
        // Shortest text that reads back as the same number.
        char buffer[32];
        // The shortest form of any double fits in 32 characters, so the error code is not checked.
        // No terminator is written; the length comes from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

ScriptedRemoteConfigService::ScriptedRemoteConfigService(ServiceContext& context, RemoteConfigScript script)
    : m_core(context, "remote"), m_script(std::move(script)) {}

// The dependency check and the defaults are local work: they answer in the next frame whatever the script
// says about the network, only from the script's thread.
void ScriptedRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    m_core.Record("check dependencies");
    m_core.Answer(AnswerTiming{1, 0, m_script.timing.fromWorkerThread},
                  [onChecked = std::move(onChecked)] { RaiseCallback(onChecked, DependencyStatus::Available); });
}

void ScriptedRemoteConfigService::SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                                              std::function<void()> onDone) {
    m_core.Record(Str("set defaults (", defaults.size(), " values)"));
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(defaults.size());
    // Converted now, so the queued job owns its texts and does not depend on the caller's vector.
    for (const auto& [key, value] : defaults) texts.emplace_back(key, ToText(value));
    m_core.Answer(AnswerTiming{1, 0, m_script.timing.fromWorkerThread},
                  [this, texts = std::move(texts), onDone = std::move(onDone)] {
                      // Merged, not replaced: keys from an earlier call stay, and a repeated key
                      // takes the later value.
                      for (const auto& [key, value] : texts) m_defaults[key] = value;
                      RaiseCallback(onDone);
                  });
}

void ScriptedRemoteConfigService::Fetch(double cacheAgeSeconds, std::function<void(TaskOutcome)> onDone) {
    m_core.Record(Str("fetch (cacheAge=", cacheAgeSeconds, ")"));
    // Set before the answer is queued, so LastFetch reads Pending meanwhile. The two times keep
    // what earlier fetches left.
    m_lastFetch.status = FetchStatus::Pending;
    m_lastFetch.failure = FetchFailure::None;
    // Nothing is queued, so onDone is never called.
    if (m_script.fetch == RemoteFetch::Hang) return;
    // A copy, so changes made through Script() do not reach a fetch already on its way.
    const RemoteConfigScript script = m_script;
    m_core.Answer(script.timing, [this, script, onDone = std::move(onDone)] {
        const DateTime now = m_core.Context().UtcNow();
        if (script.fetch == RemoteFetch::Ok) {
            // The staging map is rebuilt whole: a key missing from the new values falls back to
            // its default once activated. Readers still see the old active values until then.
            m_fetched.clear();
            for (const auto& [key, value] : script.remoteValues) m_fetched[key] = value;
            m_hasFetched = true;
            m_lastFetch.status = FetchStatus::Success;
            m_lastFetch.fetchTime = now;
            RaiseCallback(onDone, TaskOutcome::Completed);
            return;
        }
        // The staged values and m_hasFetched are left alone, so an earlier fetch that was not
        // activated yet still can be.
        m_lastFetch.status = FetchStatus::Failure;
        m_lastFetch.failure = script.failure;
        // The wait counts from the answer, not from the call: with 3600 seconds it ends one hour
        // after this job runs. A sum that gives no date becomes the latest one.
        if (script.failure == FetchFailure::Throttled)
            m_lastFetch.throttledEndTime = now.AddSeconds(script.throttleSeconds).value_or(DateTime::MaxValue());
        RaiseCallback(onDone, script.failedTask);
    });
}

FetchInfo ScriptedRemoteConfigService::LastFetch() const {
    m_core.Record("last fetch status");
    return m_lastFetch;
}

void ScriptedRemoteConfigService::Activate(std::function<void(bool activated)> onDone) {
    m_core.Record("activate");
    m_core.Answer(m_script.timing, [this, onDone = std::move(onDone)] {
        // Decided when the answer runs. Clearing the flag makes a second activation without a new
        // fetch report false and keep the active values.
        const bool activated = m_hasFetched;
        if (activated) {
            m_active = m_fetched;
            m_hasFetched = false;
        }
        RaiseCallback(onDone, activated);
    });
}

// An activated value wins even when it is an empty text. The pointer leads into a map, so use it
// before another activation or default changes the entry.
const std::string* ScriptedRemoteConfigService::Find(const std::string& key) const {
    if (auto it = m_active.find(key); it != m_active.end()) return &it->second;
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return &it->second;
    return nullptr;
}

bool ScriptedRemoteConfigService::GetBool(const std::string& key) const {
    m_core.Record(Str("get bool ", key));
    const std::string* text = Find(key);
    if (!text) return false;
    const std::string value = Lower(*text);
    // Other texts, such as "2" or " true" with its space, read false. A numeric default of 1 is
    // stored as "1" and reads true.
    return value == "true" || value == "1" || value == "yes" || value == "on";
}

double ScriptedRemoteConfigService::GetDouble(const std::string& key) const {
    m_core.Record(Str("get double ", key));
    const std::string* text = Find(key);
    if (!text) return 0;
    double value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be a number: "12abc" parses as 12 but stops early, so it reads 0 with a
    // warning.
    if (ec != std::errc() || ptr != end) {
        Log::Warning("Remote value '", key, "' is not a number: '", *text, "'; reads 0.");
        return 0;
    }
    return value;
}

std::string ScriptedRemoteConfigService::GetText(const std::string& key) const {
    m_core.Record(Str("get text ", key));
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

std::vector<std::string> ScriptedRemoteConfigService::Keys() const {
    // The set sorts the keys and merges those in both maps. Fetched keys not activated yet are
    // left out.
    std::set<std::string> keys;
    for (const auto& entry : m_defaults) keys.insert(entry.first);
    for (const auto& entry : m_active) keys.insert(entry.first);
    return {keys.begin(), keys.end()};
}

void ScriptedRemoteConfigService::SetUncaughtExceptionsFatal(bool fatal) {
    m_core.Record(Str("crash reporter: uncaught exceptions fatal (", fatal ? 1 : 0, ")"));
    m_uncaughtFatal = fatal;
}

}  // namespace engine
