/*
 * Turns each call into one text line, stores it in order of arrival and then hands it to the
 * listener. One mutex guards both the lines and the listener, and Lines returns a copy, so a
 * caller can walk the result while recording goes on.
 */
#include "platform/services/ServiceRecorder.h"

namespace engine {

void ServiceRecorder::Record(std::string_view service, std::string_view call) {
    std::string line;
    line.reserve(service.size() + call.size() + 2);
    line.append(service).append(": ").append(call);
    Listener listener;
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
        // The listener is copied under the lock, so a SetListener that runs meanwhile cannot
        // destroy the function being called.
        listener = m_listener;
    }
    // Called outside the lock: a listener may read the lines back.
    if (listener) listener(line);
}

std::vector<std::string> ServiceRecorder::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool ServiceRecorder::Contains(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    for (const auto& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void ServiceRecorder::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void ServiceRecorder::SetListener(Listener listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

}  // namespace engine
