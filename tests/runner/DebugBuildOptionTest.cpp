/*
 * Checks that --debug-build is off unless given and takes no value of its own: the --seed 3 after
 * it is still read.
 */
#include <gtest/gtest.h>

#include "runner/RunnerOptions.h"

TEST(RunnerOptions, DebugBuildIsAFlagOffByDefault) {
    EXPECT_FALSE(runner::ParseOptions({}).options.debugBuild);
    const runner::ParsedOptions parsed = runner::ParseOptions({"--quiet", "--debug-build", "--seed", "3"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.debugBuild);
    EXPECT_EQ(parsed.options.seed, 3u);
    EXPECT_NE(runner::HelpText().find("--debug-build"), std::string::npos);
}
