#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/ServiceRecorder.h"

namespace engine {

struct ServiceError {
    int code = 0;
    std::string message;
};

// When, and from which thread, a scripted service answers a call. Whatever the timing, the answer reaches the
// game as a job of the main-thread queue, in the frame after the call at the earliest.
struct AnswerTiming {
    int frames = 1;       // the answer waits this many deliveries (values below 1 count as 1)
    double seconds = 0;   // and, on top, until this much clock time has passed since the call
    // Post the answer from a second thread, as a real SDK would (tests); otherwise it is posted from the
    // calling (main) thread, so that a run stays deterministic (the runner).
    bool fromWorkerThread = false;
};

// What the services of one hub share: the queue their answers go through, the clock, the recorder of calls,
// the application-pause hook raised around full-screen ads, and the worker threads of answers posted from
// "another thread".
class ServiceContext {
public:
    ServiceContext(MainThreadQueue& queue, const Clock& clock);
    ~ServiceContext();  // joins the worker threads
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;

    DateTime UtcNow() const { return m_clock.UtcNow(); }
    ServiceRecorder& Recorder() { return m_recorder; }

    // The engine wires this to its pause handling; without it, full-screen ads pause nothing.
    void SetApplicationPause(std::function<void(bool paused)> hook) { m_pause = std::move(hook); }
    void ApplicationPause(bool paused) const;

    // Queues `job` per `timing`. The job is dropped unheard when `owner` has expired by then, so a service
    // destroyed with answers still queued leaves nothing dangling.
    void Answer(const AnswerTiming& timing, std::weak_ptr<const void> owner, std::function<void()> job);

    // Waits for every worker thread started so far: after this, their answers are in the queue.
    void JoinWorkers();

private:
    MainThreadQueue& m_queue;
    const Clock& m_clock;
    ServiceRecorder m_recorder;
    std::function<void(bool)> m_pause;
    std::mutex m_workersMutex;
    std::vector<std::thread> m_workers;
};

// The part every scripted service has: its name in the recorder, its life token, and its answers.
class ServiceCore {
public:
    ServiceCore(ServiceContext& context, std::string name)
        : m_context(context), m_name(std::move(name)), m_alive(std::make_shared<int>(0)) {}

    ServiceContext& Context() const { return m_context; }
    void Record(std::string_view call) const { m_context.Recorder().Record(m_name, call); }
    void Answer(const AnswerTiming& timing, std::function<void()> job) const {
        m_context.Answer(timing, m_alive, std::move(job));
    }
    // A follow-up step of an answer already on the main thread (the close of a shown ad): posted from here.
    void Then(int frames, std::function<void()> job) const {
        m_context.Answer(AnswerTiming{frames, 0, false}, m_alive, std::move(job));
    }
    std::weak_ptr<const void> Token() const { return m_alive; }

private:
    ServiceContext& m_context;
    std::string m_name;
    std::shared_ptr<int> m_alive;
};

// Calls a game callback through a copy: the callback may replace or clear the member it was read from.
template <class F, class... Args>
void RaiseCallback(const F& callback, Args&&... args) {
    if (!callback) return;
    F copy = callback;
    copy(std::forward<Args>(args)...);
}

}  // namespace engine
