#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/SettingsBackend.h"

namespace testing_support {

// A store that remembers, for every write, in which transaction it came: 0 outside any, else the number of the
// outermost batch it belongs to.
class RecordingStore final : public engine::SettingsBackend {
public:
    const engine::PrefValue* Find(std::string_view key) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : &it->second;
    }
    void Set(std::string_view key, engine::PrefValue value) override {
        m_values.insert_or_assign(std::string(key), std::move(value));
        writes.push_back(m_depth > 0 ? m_transactions : 0);
    }
    bool Delete(std::string_view key) override {
        writes.push_back(m_depth > 0 ? m_transactions : 0);
        return m_values.erase(std::string(key)) > 0;
    }
    void DeleteAll() override { m_values.clear(); }
    void BeginBatch() override {
        if (m_depth++ == 0) ++m_transactions;
    }
    void CommitBatch() override { --m_depth; }
    bool Flush() override { return m_depth == 0; }
    engine::PrefEntries Entries() const override { return EntriesOf(m_values); }

    // The transactions the writes since `from` came in (0 for a write outside any), runs folded.
    std::vector<int> Since(std::size_t from) const {
        std::vector<int> seen;
        for (std::size_t i = from; i < writes.size(); ++i)
            if (seen.empty() || seen.back() != writes[i]) seen.push_back(writes[i]);
        return seen;
    }

    std::vector<int> writes;

private:
    Map m_values;
    int m_depth = 0;
    int m_transactions = 0;
};

}  // namespace testing_support
