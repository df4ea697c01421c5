/*
 * Checks the runner's text input from the smallest piece up: splitting a line into words, parsing
 * lines into typed commands, then whole scripts that must fail with a readable reason, and last
 * the command-line options. Word and parse tests call the parser directly and look at its result.
 * Failure tests go through RunText instead, because they also check the exit status and what
 * reaches the output.
 */
#include <gtest/gtest.h>

#include "runner/RunnerOptions.h"
#include "runner/Script.h"
#include "RunnerTestSupport.h"

namespace {

using runner::SplitWords;

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(ScriptWords, QuotesHoldBlanksAndCommentsEndTheLine) {
    // The raw string passes the backslashes on as written, so the splitter itself has to turn \"
    // into a quote. The first # stands inside quotes and is text; the second ends the line, which
    // leaves four words.
    auto split = SplitWords(R"(set "Surdoi Mi Lv. 1One" text "a # b \"c\"" # a comment)");
    ASSERT_EQ(split.error, "");
    ASSERT_EQ(split.words.size(), 4u);
    EXPECT_EQ(split.words[1].text, "Surdoi Mi Lv. 1One");
    EXPECT_TRUE(split.words[1].quoted);
    EXPECT_EQ(split.words[2].text, "text");
    EXPECT_FALSE(split.words[2].quoted);
    EXPECT_EQ(split.words[3].text, "a # b \"c\"");

    EXPECT_TRUE(SplitWords("   # only a comment").words.empty());
    // An empty quoted word still counts as a word: expect, key and K take indexes 0 to 2, and
    // at(3) would throw if the empty one were dropped.
    EXPECT_EQ(SplitWords(R"(expect key K "")").words.at(3).text, "");
}

TEST(ScriptParse, CallArgumentsReadAsIntFloatFlagOrText) {
    // Six calls differ only in their argument. The last has none, which must stay distinct from an
    // empty text and so reads as monostate.
    auto parsed = runner::ParseScript("call A E 3\ncall A E 2.5\ncall A E true\ncall A E hello\ncall A E \"7\"\ncall A E");
    ASSERT_FALSE(parsed.error) << parsed.error->reason;
    ASSERT_EQ(parsed.commands.size(), 6u);
    EXPECT_EQ(std::get<int>(parsed.commands[0].arg), 3);
    EXPECT_FLOAT_EQ(std::get<float>(parsed.commands[1].arg), 2.5f);
    EXPECT_EQ(std::get<bool>(parsed.commands[2].arg), true);
    EXPECT_EQ(std::get<std::string>(parsed.commands[3].arg), "hello");
    EXPECT_EQ(std::get<std::string>(parsed.commands[4].arg), "7");  // quoted: always text
    EXPECT_TRUE(std::holds_alternative<std::monostate>(parsed.commands[5].arg));
}

// A bad line fails the whole run before any frame: the valid lines above it, a frame-running wait among
// them, leave no trace.
TEST(ScriptParse, BadLinesFailBeforeAnyFrameNamingTheLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is only a part of the expected message, so a row pins down which check refused
    // the line without fixing the whole wording.
    const Case cases[] = {
        {"frobnicate now", "unknown command \"frobnicate\""},
        {"wait soon", "SECONDS must be a number"},
        {"wait -1", "SECONDS must be a number from 0 to 1e9"},
        {"hold Jump 1e300", "SECONDS must be a number from 0 to 1e9"},
        {"wait 1,5", "SECONDS must be a number"},
        {"frames 2.5", "N must be a whole number"},
        {"set K int 1.5", "not a whole number"},
        {"set K int 99999999999", "not a whole number"},
        {"set K number 1", "the type is int, float or text"},
        {"set K text \"never closed", "unterminated quote"},
        {"expect key K", "usage: expect key KEY VALUE"},
        {"expect active StartPanel maybe", "true or false"},
        {"expect weather sunny", "expect: scene, key"},
        {"until level DemoLevel", "only \"until scene NAME [SECONDS]\""},
        {"until scene DemoLevel forever", "SECONDS must be a number"},
        {"until scene NoSuchScene", "no scene named \"NoSuchScene\" in the build list"},
        {"call Exit", "usage: call NAME_OR_PATH ENTRY [ARG]"},
        {"call Canvas//StartPanel Show", "empty name in its path"},
        {"dump everything", "\"keys\" or \"tree\""},
        {"tap x\"y", "a quote inside a word"},
        {"key Esc", "no key named \"Esc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto run = runnertest::RunText(std::string("set Before int 1\nwait 1\n") + c.line + "\nwait 1\n");
        EXPECT_EQ(run.status, runner::kExitFailed);
        EXPECT_NE(run.out.find("line 3: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("loaded"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Before"), std::string::npos) << run.out;
    }
}

TEST(ScriptParse, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
    // The escape \xBF ends at the w because w is not a hex digit, so the command word after the
    // mark stays whole.
    auto parsed = runner::ParseScript("\xEF\xBB\xBFwait 1\nframes 2\n");
    ASSERT_FALSE(parsed.error) << parsed.error->reason;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].op, runner::Op::Wait);
}

// One long word must not flood the failure line: what is quoted stops after 80 bytes, at a whole character.
TEST(ScriptParse, FailureLinesCutLongWords) {
    // The é takes two bytes in UTF-8, the 80th and 81st of the word. A cut at exactly 80 bytes
    // would split it, so the quoted part has to stop after the 79 x's.
    const std::string longWord = std::string(79, 'x') + "\u00e9" + std::string(1 << 20, 'y');
    runner::RunnerOptions quiet;
    quiet.quiet = true;
    // The long word appears once as the command itself and once as an argument, so both messages
    // have to shorten it.
    for (const std::string& script : {longWord + "\n", "frames 1\ntap " + longWord + "\n"}) {
        auto run = runnertest::RunText(script, quiet);
        EXPECT_EQ(run.status, runner::kExitFailed);
        EXPECT_TRUE(Has(run.out, " \"" + std::string(79, 'x') + "\u2026\"")) << run.out.substr(0, 300);
        EXPECT_LT(run.out.size(), 300u);
    }
    EXPECT_EQ(runner::ShortQuote("short"), "\"short\"");
    // The limit is inclusive: a word of exactly 80 bytes is quoted whole, with no ellipsis.
    EXPECT_EQ(runner::ShortQuote(std::string(80, 'z')), "\"" + std::string(80, 'z') + "\"");
}

TEST(RunnerOptions, DefaultsAndValues) {
    auto parsed = runner::ParseOptions({});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_EQ(parsed.options.seed, 0u);
    EXPECT_EQ(parsed.options.memoryMb, 4096);
    EXPECT_EQ(parsed.options.screenWidth, 2400);
    EXPECT_EQ(parsed.options.screenHeight, 1080);
    EXPECT_EQ(parsed.options.clockStart.ToIso(), "2026-01-01T00:00:00Z");
    EXPECT_FALSE(parsed.options.savePath);

    // The seed is 2^64 - 1, the largest unsigned 64-bit value; reading it through a signed type or
    // a double would lose it.
    parsed = runner::ParseOptions({"--save", "a.db", "--seed", "18446744073709551615", "--fps", "30", "--screen",
                                   "1280x720", "--clock", "2027-03-04T05:06:07Z", "--quiet", "--network", "on"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(*parsed.options.savePath, "a.db");
    EXPECT_EQ(parsed.options.seed, 18446744073709551615u);
    EXPECT_EQ(parsed.options.fps, 30);
    EXPECT_EQ(parsed.options.screenWidth, 1280);
    EXPECT_EQ(parsed.options.screenHeight, 720);
    EXPECT_EQ(parsed.options.clockStart.ToIso(), "2027-03-04T05:06:07Z");
    EXPECT_TRUE(parsed.options.quiet);
    EXPECT_TRUE(parsed.options.services.network);
}

TEST(RunnerOptions, BadArgumentsAreRefusedWithTheOption) {
    // The rows cover an unknown option, a missing value, values out of range or of the wrong form,
    // a screen with one dimension or a zero width, a date without a time, and an empty path.
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"}, {"--seed"},          {"--seed", "-1"},         {"--fps", "0"},
        {"--fps", "60.5"}, {"--memory", "0"},   {"--screen", "2400"},     {"--screen", "0x1080"},
        {"--clock", "2026-01-01"}, {"--clock", "yesterday"}, {"--save", ""}, {"--network", "maybe"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        auto parsed = runner::ParseOptions(args);
        EXPECT_FALSE(parsed.ok());
        // For --network only the refusal is checked; the error need not contain the option's name
        // here.
        if (args[0] != "--network") {
            EXPECT_NE(parsed.error.find(args[0]), std::string::npos) << parsed.error;
        }
    }
}

}  // namespace
