/*
 * Checks that reading a path returns the whole content, or an error text that tells why it can't.
 * Ordinary files, an empty file, a folder, a missing path and a fifo are all tried inside a
 * temporary directory made for each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/FileText.h"

namespace {

class FileTextTest : public testing::Test {
protected:
    FileTextTest() {
        // mkdtemp replaces the final X characters in place, so it needs a writable string, which
        // then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "kirue-filetext-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~FileTextTest() override {
        std::error_code ec;
        // The error code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::string File(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

TEST_F(FileTextTest, ReadsFilesAndStreamsWholeAndSaysWhyNot) {
    // The length is given because the text holds a null byte, where a plain literal would end. The
    // 13 bytes include the literal's closing null.
    std::ofstream(File("script"), std::ios::binary) << std::string("wait 1\n\0tail", 13);
    std::ofstream(File("empty"), std::ios::binary);
    std::filesystem::create_directory(File("folder"));

    engine::FileText script = engine::ReadFileText(File("script"));
    EXPECT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.text, std::string("wait 1\n\0tail", 13));

    engine::FileText empty = engine::ReadFileText(File("empty"));
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.text, "");

    // A folder opens like a file but holds no text: it must not read as an empty one.
    engine::FileText folder = engine::ReadFileText(File("folder"));
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.error, "it is a folder");

    engine::FileText missing = engine::ReadFileText(File("missing"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, "No such file or directory");
}

TEST_F(FileTextTest, AFifoIsReadToItsEnd) {
    const std::string fifo = File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sent(200000, 'k');  // more than a pipe holds at once
    // Opening a fifo for writing waits for a reader, so the writer needs its own thread.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sent; });
    engine::FileText read = engine::ReadFileText(fifo);
    writer.join();
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.text, sent);
}

}  // namespace
