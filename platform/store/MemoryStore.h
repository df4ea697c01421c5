#pragma once

#include "platform/store/SettingsBackend.h"

namespace engine {

// Keeps everything in memory: tests, and the fallback when no store was installed.
class MemoryStore final : public SettingsBackend {
public:
    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Delete(std::string_view key) override;
    void DeleteAll() override { m_values.clear(); }
    void BeginBatch() override { ++m_batchDepth; }
    void CommitBatch() override;
    bool Flush() override { return m_batchDepth == 0; }
    PrefEntries Entries() const override { return EntriesOf(m_values); }

private:
    Map m_values;
    int m_batchDepth = 0;
};

}  // namespace engine
