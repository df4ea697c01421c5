/*
 * Routes an animator's named events to listeners held in numbered entries: Bind reaches an entry
 * through Slot, which names it, and OnAnimatorEvent later matches on that name.
 */
#include "platform/controller/AnimationEventReceiver.h"

#include "platform/core/Log.h"

namespace engine {

void AnimationEventReceiver::SetEntryCount(int count) {
    if (count < 0) count = 0;
    // Shrinking drops the entries past the new end with their listeners.
    m_entries.resize(std::size_t(count));
}

const AnimationEventReceiver::Entry* AnimationEventReceiver::entry(int index) const {
    if (index < 0 || index >= entryCount()) return nullptr;
    return &m_entries[std::size_t(index)];
}

AnimationEventReceiver::Entry* AnimationEventReceiver::Slot(int index, std::string_view name) {
    if (index < 0 || index >= entryCount()) {
        Log::Error("Animation event ", name, " cannot bind entry ", index, " of ", gameObject().name(),
                   ": the receiver has ", entryCount(), " entries.");
        return nullptr;
    }
    Entry& e = m_entries[std::size_t(index)];
    // Binding an index again renames it; listeners already there stay and answer to the new name.
    e.name = std::string(name);
    return &e;
}

void AnimationEventReceiver::OnAnimatorEvent(std::string_view name, std::string_view argument) {
    std::string arg(argument);
    // By index: a listener may resize the list.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name) m_entries[i].listeners.Raise(arg);
}

}  // namespace engine
