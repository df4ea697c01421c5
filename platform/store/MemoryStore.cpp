/*
 * Keeps settings in a sorted map where writes take effect at once. Batches are merely counted,
 * since there is nothing to commit or undo.
 */
#include "platform/store/MemoryStore.h"

#include "platform/core/Log.h"

namespace engine {

const PrefValue* MemoryStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void MemoryStore::Set(std::string_view key, PrefValue value) {
    // Searching by view first means a std::string key is built only for a new entry.
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool MemoryStore::Delete(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

void MemoryStore::CommitBatch() {
    if (m_batchDepth == 0) {
        Log::Error("settings store: a batch was committed that had not begun");
        return;
    }
    // After two begins, one commit leaves the depth at 1 and Flush still returns false.
    --m_batchDepth;
}

}  // namespace engine
