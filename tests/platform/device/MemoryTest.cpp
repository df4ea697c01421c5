/*
 * The test counts requests for a full memory release, checks that each is noted on the timeline,
 * and replaces the engine to show that the count belongs to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Timeline.h"
#include "platform/device/Memory.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, AFullMemoryReleaseIsCountedPerEngineAndNoted) {
    std::vector<std::string> notes;
    const int listener = engine::Timeline::AddListener([&](std::string_view category, std::string_view text) {
        if (category == "memory") notes.emplace_back(text);
    });
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), 0);
    engine::Memory::RequestFullRelease();
    engine::Memory::RequestFullRelease();
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), 2);
    EXPECT_EQ(notes.size(), 2u);
    engine::Timeline::RemoveListener(listener);

    // A new engine starts from none.
    engine.reset();
    // The fixture member and the namespace share a name; before "::" the compiler looks only for
    // namespaces and types, so both uses work.
    engine = std::make_unique<engine::Engine>();
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), 0);
}

}  // namespace
