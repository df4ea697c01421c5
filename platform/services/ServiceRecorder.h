#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every call the game made to an outside service, as timeline lines "<service>: <call>"
// ("ads: rewarded load", "consent: update request (underAge=0)"). The runner prints them through the listener;
// tests read them back.
class ServiceRecorder {
public:
    using Listener = std::function<void(const std::string& line)>;

    void Record(std::string_view service, std::string_view call);

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;  // any line holding the text
    void Clear();

    // One listener; it hears each line as it is recorded, on the calling (main) thread.
    void SetListener(Listener listener);

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    Listener m_listener;
};

}  // namespace engine
