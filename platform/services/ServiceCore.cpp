/*
 * Delivers delayed answers through the main-thread queue. Each answer is a shared record whose
 * step posts itself again until both its frame count and its clock time are met, then runs the job
 * once. A worker thread, when asked for, makes only the first post.
 */
#include "platform/services/ServiceCore.h"

#include <algorithm>

namespace engine {

namespace {

// One answer on its way: it re-posts itself until its frames and seconds have passed.
struct PendingAnswer {
    std::weak_ptr<const void> owner;
    std::function<void()> job;
    int framesLeft;
    double seconds;
    DateTime postedAt;
    MainThreadQueue* queue;
    const Clock* clock;
};

void Step(const std::shared_ptr<PendingAnswer>& pending) {
    // Tested at every step, so an expired owner also ends the re-posting.
    if (pending->owner.expired()) return;
    // With frames = 3, two deliveries count down to 1 and the third is due. The count then rests
    // at 1 while the seconds run out.
    const bool framesDue = pending->framesLeft <= 1;
    if (!framesDue) --pending->framesLeft;
    const bool timeDue =
        pending->seconds <= 0 || pending->clock->UtcNow().SecondsSince(pending->postedAt) >= pending->seconds;
    if (!framesDue || !timeDue) {
        pending->queue->Post([pending] { Step(pending); });
        return;
    }
    pending->job();
}

}  // namespace

ServiceContext::ServiceContext(MainThreadQueue& queue, const Clock& clock) : m_queue(queue), m_clock(clock) {}

ServiceContext::~ServiceContext() { JoinWorkers(); }

void ServiceContext::ApplicationPause(bool paused) const {
    RaiseCallback(m_pause, paused);
}

void ServiceContext::Answer(const AnswerTiming& timing, std::weak_ptr<const void> owner, std::function<void()> job) {
    // The start time is taken here, so the seconds count from the call and not from the worker's
    // post.
    auto pending = std::make_shared<PendingAnswer>(PendingAnswer{
        std::move(owner), std::move(job), std::max(1, timing.frames), timing.seconds, m_clock.UtcNow(), &m_queue,
        &m_clock});
    MainThreadQueue::Job first = [pending] { Step(pending); };
    if (!timing.fromWorkerThread) {
        m_queue.Post(std::move(first));
        return;
    }
    // The worker only posts: every service state change still happens on the main thread.
    std::lock_guard lock(m_workersMutex);
    m_workers.emplace_back([queue = &m_queue, first = std::move(first)]() mutable { queue->Post(std::move(first)); });
}

void ServiceContext::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_workersMutex);
        // Swapped out under the lock but joined outside it, so Answer is not blocked while this
        // waits.
        workers.swap(m_workers);
    }
    for (auto& worker : workers) worker.join();
}

}  // namespace engine
