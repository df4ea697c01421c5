#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Timeline.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/device/Png.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct DeviceTest : testing_support::EngineTest {};

std::uint32_t BigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Reads the file back the way a PNG reader would: signature, then chunks whose CRCs must hold.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png) {
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(png.size() >= 8 && std::equal(signature, signature + 8, png.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = BigEndian(png, at);
        EXPECT_LE(at + 12 + length, png.size());
        Chunk c{std::string(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8)),
                std::vector<std::uint8_t>(png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + length))};
        EXPECT_EQ(BigEndian(png, at + 8 + length), Crc32(png.data() + at + 4, length + 4)) << c.type;
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Undoes the stored deflate blocks, checking each block's length pair and the stream's Adler sum.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& z) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // the zlib header check
    std::size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= z.size()) {
        last = z[at] & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0);  // stored
        std::uint16_t len = std::uint16_t(z[at + 1] | z[at + 2] << 8);
        std::uint16_t nlen = std::uint16_t(z[at + 3] | z[at + 4] << 8);
        EXPECT_EQ(std::uint16_t(~len), nlen);
        out.insert(out.end(), z.begin() + std::ptrdiff_t(at + 5), z.begin() + std::ptrdiff_t(at + 5 + len));
        at += 5 + len;
    }
    EXPECT_TRUE(last);
    EXPECT_EQ(BigEndian(z, at), Adler32(out.data(), out.size()));
    EXPECT_EQ(at + 4, z.size());
    return out;
}

}  // namespace

TEST(Png, ChecksumsMatchTheirKnownValues) {
    const std::string text = "123456789";
    auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(Crc32(bytes, text.size()), 0xCBF43926u);
    EXPECT_EQ(Adler32(bytes, text.size()), 0x091E01DEu);
}

TEST(Png, AnImageLargerThanOneStoredBlockReadsBackPixelForPixel) {
    // 200 x 100 RGBA rows of 801 bytes: 80100 bytes, two stored blocks.
    PixelBuffer pixels(200, 100, Color::Clear());
    pixels.Set(0, 0, Color::Red());
    pixels.Set(199, 99, {0, 0, 1, 0.5f});
    auto chunks = ReadChunks(EncodePng(pixels));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(BigEndian(chunks[0].data, 0), 200u);
    EXPECT_EQ(BigEndian(chunks[0].data, 4), 100u);
    EXPECT_EQ(std::vector<std::uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
              (std::vector<std::uint8_t>{8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    auto raw = Inflate(chunks[1].data);
    ASSERT_EQ(raw.size(), 100u * 801u);
    for (int y = 0; y < 100; ++y) EXPECT_EQ(raw[std::size_t(y) * 801], 0) << "filter of row " << y;
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 1, raw.begin() + 5), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<std::uint8_t>(raw.end() - 4, raw.end()), (std::vector<std::uint8_t>{0, 0, 255, 128}));
}

TEST_F(DeviceTest, ScreenCaptureWritesTheScreenSizedFileIntoANewFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirue-capture-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::filesystem::path file = std::filesystem::path(pattern) / "Screenshots" / "capture.png";
    Screen::SetResolution(64, 32, true);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto chunks = ReadChunks(bytes);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(BigEndian(chunks[0].data, 0), 64u);
    EXPECT_EQ(BigEndian(chunks[0].data, 4), 32u);
    std::filesystem::remove_all(pattern);
}

TEST_F(DeviceTest, DefaultsResolutionAndRequests) {
    EXPECT_EQ(Device::systemMemorySize(), 4096);
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetResolution(1920, 864, true);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 864, 60}));
    Screen::SetResolution(0, 864, true);  // refused, kept
    EXPECT_EQ(Screen::width(), 1920);

    struct Quitter : Component {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto* quitter = Object("App").AddComponent<Quitter>();
    Device::OpenURL("https://example.org/terms");
    Device::Quit();
    Device::Quit();
    EXPECT_EQ(Device::openedUrls(), (std::vector<std::string>{"https://example.org/terms"}));
    EXPECT_TRUE(Device::quitRequested());
    EXPECT_EQ(quitter->quits, 1);
}

TEST_F(DeviceTest, CustomAnalyticsEventsAreKeptInOrderAndNoted) {
    std::vector<std::string> notes;
    int id = Timeline::AddListener([&](std::string_view category, std::string_view text) {
        if (category == "analytics") notes.emplace_back(text);
    });
    Analytics::CustomEvent("BlackEyeFortress");
    Analytics::CustomEvent("LevelReached", AnalyticsCustomData{{"level", 15}, {"mode", "Hard"}, {"ratio", 0.5}});
    Timeline::RemoveListener(id);
    ASSERT_EQ(Analytics::Events().size(), 2u);
    EXPECT_EQ(Analytics::Events()[1].name, "LevelReached");
    EXPECT_EQ(std::get<int>(Analytics::Events()[1].data.at("level")), 15);
    EXPECT_EQ(notes, (std::vector<std::string>{"BlackEyeFortress", "LevelReached (level: 15, mode: \"Hard\", ratio: 0.5)"}));
}
