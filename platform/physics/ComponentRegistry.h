#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The live components of one kind that a system steps, kept in creation order so that every pass visits them
// in the same order on every run. Components add themselves when enabled and remove themselves when disabled,
// which the engine guarantees before a component is freed, so the raw pointers never dangle.
//
// A pass may enable or disable components (a contact handler switches a hit box off, an animation event
// activates an object): removals during a pass leave a hole that the pass skips, additions wait until the
// outermost pass ends, so no component is visited twice or skipped.
template <class T>
class ComponentRegistry {
public:
    void Add(T* item) {
        if (Contains(item)) return;
        if (m_passes > 0) {
            m_waiting.push_back(item);
            return;
        }
        Insert(item);
    }

    void Remove(T* item) {
        std::erase(m_waiting, item);
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) return;
        if (m_passes > 0) {
            *it = nullptr;
            m_holes = true;
        } else {
            m_items.erase(it);
        }
    }

    bool Contains(const T* item) const {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end() ||
               std::find(m_waiting.begin(), m_waiting.end(), item) != m_waiting.end();
    }

    // Visits every member present when the pass starts and still present when its turn comes.
    template <class F>
    void ForEach(F&& visit) {
        ++m_passes;
        const std::size_t n = m_items.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* item = m_items[i]) visit(*item);
        if (--m_passes == 0) Settle();
    }

    // The members in creation order; holes (nullptr) only appear while a pass runs.
    const std::vector<T*>& items() const { return m_items; }
    std::size_t size() const { return m_items.size() + m_waiting.size(); }
    bool passing() const { return m_passes > 0; }

private:
    void Insert(T* item) {
        auto at = std::upper_bound(m_items.begin(), m_items.end(), item, [](const T* a, const T* b) {
            return a->creationIndex() < b->creationIndex();
        });
        m_items.insert(at, item);
    }

    void Settle() {
        if (m_holes) {
            std::erase(m_items, nullptr);
            m_holes = false;
        }
        std::vector<T*> waiting;
        waiting.swap(m_waiting);
        for (T* item : waiting) Insert(item);
    }

    std::vector<T*> m_items;
    std::vector<T*> m_waiting;
    int m_passes = 0;
    bool m_holes = false;
};

}  // namespace engine
