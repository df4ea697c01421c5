#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

enum class TaskOutcome { Completed, Faulted, Cancelled };
enum class FetchStatus { Pending, Success, Failure };
enum class FetchFailure { None, Throttled, Error, Other };

struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FetchFailure failure = FetchFailure::None;
    DateTime throttledEndTime;  // set with FetchFailure::Throttled
    DateTime fetchTime;         // of the last successful fetch
};

using RemoteDefault = std::variant<bool, double, std::string>;

// The remote-configuration service with its crash reporter. Values are held as texts, as the service sends
// them; the getters read the activated values, else the defaults, else the zero value (false, 0, "").
// A bool reads true from "true", "1", "yes", "on" (any case); a number that does not parse reads 0.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    // Installed in the next frame, then `onDone`.
    virtual void SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                             std::function<void()> onDone) = 0;
    virtual void Fetch(double cacheAgeSeconds, std::function<void(TaskOutcome)> onDone) = 0;
    virtual FetchInfo LastFetch() const = 0;
    // Makes the fetched values current; the callback tells whether anything was activated.
    virtual void Activate(std::function<void(bool activated)> onDone) = 0;

    virtual bool GetBool(const std::string& key) const = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual std::string GetText(const std::string& key) const = 0;
    // Every key that has a value (activated or default), sorted.
    virtual std::vector<std::string> Keys() const = 0;

    virtual void SetUncaughtExceptionsFatal(bool fatal) = 0;
    virtual bool UncaughtExceptionsFatal() const = 0;
};

// Ok: completed, success, the remote values arrive. Fail: the task and status of the script's failure fields.
// Hang: the fetch never answers and the status stays pending.
enum class RemoteFetch { Ok, Fail, Hang };

struct RemoteConfigScript {
    RemoteFetch fetch = RemoteFetch::Fail;
    TaskOutcome failedTask = TaskOutcome::Faulted;
    FetchFailure failure = FetchFailure::Error;
    double throttleSeconds = 3600;  // with FetchFailure::Throttled
    std::vector<std::pair<std::string, std::string>> remoteValues;
    AnswerTiming timing;
};

class ScriptedRemoteConfigService : public RemoteConfigService {
public:
    explicit ScriptedRemoteConfigService(ServiceContext& context, RemoteConfigScript script = {});

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) override;
    void SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                     std::function<void()> onDone) override;
    void Fetch(double cacheAgeSeconds, std::function<void(TaskOutcome)> onDone) override;
    FetchInfo LastFetch() const override;
    void Activate(std::function<void(bool activated)> onDone) override;
    bool GetBool(const std::string& key) const override;
    double GetDouble(const std::string& key) const override;
    std::string GetText(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    void SetUncaughtExceptionsFatal(bool fatal) override;
    bool UncaughtExceptionsFatal() const override { return m_uncaughtFatal; }

    RemoteConfigScript& Script() { return m_script; }

private:
    const std::string* Find(const std::string& key) const;

    ServiceCore m_core;
    RemoteConfigScript m_script;
    std::map<std::string, std::string> m_defaults;
    std::map<std::string, std::string> m_fetched;
    bool m_hasFetched = false;
    std::map<std::string, std::string> m_active;
    FetchInfo m_lastFetch;
    bool m_uncaughtFatal = false;
};

// A phone without network: the dependencies are available, the defaults install, the fetch faults with the
// reason "error", and the defaults hold.
class OfflineRemoteConfigService final : public ScriptedRemoteConfigService {
public:
    explicit OfflineRemoteConfigService(ServiceContext& context)
        : ScriptedRemoteConfigService(context, RemoteConfigScript{}) {}
};

}  // namespace engine
