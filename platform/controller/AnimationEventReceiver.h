#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// The indexed animation-event receiver: a list of entries whose length the scene sets, each an event name with
// listeners that take the event's text argument. Behaviours bind entries by index at creation (enemies 0 to 12,
// bosses on from 13); the animator's states raise the events by name. Binding an index outside the list is a
// scene error: it is logged and binds nothing.
class AnimationEventReceiver : public Component, public AnimationEventSink {
public:
    struct Entry {
        std::string name;
        Event<const std::string&> listeners;
    };

    void SetEntryCount(int count);
    int entryCount() const { return int(m_entries.size()); }
    const Entry* entry(int index) const;

    // Names the entry and adds the listener (owned by `owner`: dropped with it). False when the index is outside
    // the list.
    template <class Owner>
    bool Bind(int index, std::string_view name, Owner* owner, std::function<void(const std::string&)> listener) {
        Entry* e = Slot(index, name);
        if (!e) return false;
        e->listeners.Add(owner, std::move(listener));
        return true;
    }
    template <class T>
    bool Bind(int index, std::string_view name, T* target, void (T::*method)(const std::string&)) {
        Entry* e = Slot(index, name);
        if (!e) return false;
        e->listeners.Add(target, method);
        return true;
    }

    // Raises every entry of that name (the animator does this for its states' receiver events).
    void OnAnimatorEvent(std::string_view name, std::string_view argument) override;

private:
    Entry* Slot(int index, std::string_view name);
    std::vector<Entry> m_entries;
};

}  // namespace engine
