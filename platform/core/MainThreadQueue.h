#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Jobs posted from any thread, delivered on the main thread at step 2 of a frame, in posting order.
// A delivery runs the jobs that were queued when it began; a job posted while it runs waits for the next frame.
class MainThreadQueue {
public:
    using Job = std::function<void()>;

    void Post(Job job) {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }

    // Returns how many jobs ran.
    std::size_t Deliver() {
        std::vector<Job> batch;
        {
            std::lock_guard lock(m_mutex);
            batch.swap(m_jobs);
        }
        for (auto& job : batch) job();
        return batch.size();
    }

    std::size_t Pending() const {
        std::lock_guard lock(m_mutex);
        return m_jobs.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Job> m_jobs;
};

}  // namespace engine
