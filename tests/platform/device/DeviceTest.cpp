/*
 * These tests check PNG encoding, screen capture, screen and device settings, quitting and
 * analytics events. Images are judged by decoding them again with libpng and comparing the result
 * with the source pixels, so the encoder is never checked against itself. The device tests run on
 * an engine fixture, while the pure PNG tests need none.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <png.h>

#include "platform/core/Timeline.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/device/Png.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct DeviceTest : testing_support::EngineTest {};

// Reads a PNG back through libpng, as any viewer would, into 8-bit RGBA rows.
struct ReadBack {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Rows are stored top to bottom without padding, four bytes per pixel. In a 200 x 100 image,
    // pixel (199, 99) starts at (99 * 200 + 199) * 4 = 79,996, so its alpha is byte 79,999, the
    // last of 80,000. There is no range check.
    std::uint8_t At(int x, int y, int channel) const {
        return rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(channel)];
    }
};

// Decodes in libpng's two steps: the first reads the header, the second the pixels. If the header
// is unreadable the result comes back with ok still false, so callers check ok before they use the
// size or the pixels.
ReadBack ReadPng(const std::vector<std::uint8_t>& bytes) {
    ReadBack out;
    png_image image{};
    // libpng requires the structure to be zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
    // Set between the two steps: it asks libpng to convert to RGBA, and the buffer size computed
    // below depends on it.
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    EXPECT_TRUE(out.ok) << image.message;
    return out;
}

}  // namespace

TEST(Png, AnImageReadsBackPixelForPixelAndIsCompressed) {
    PixelBuffer pixels(200, 100, Color::Clear());
    // Different colours in opposite corners would expose a flipped or shifted image, and the
    // gradient in row 50 gives neighbouring pixels different values.
    pixels.Set(0, 0, Color::Red());
    pixels.Set(199, 99, {0, 0, 1, 0.5f});
    for (int x = 0; x < 200; ++x) pixels.Set(x, 50, {x / 199.f, 1, 0, 1});
    const std::vector<std::uint8_t> bytes = EncodePng(pixels);
    EXPECT_LT(bytes.size(), pixels.rgba.size() / 10);  // 80,000 bytes of mostly one colour

    const ReadBack back = ReadPng(bytes);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 100);
    EXPECT_EQ(back.rgba, pixels.rgba);
    EXPECT_EQ(back.At(199, 99, 2), 255);
    // 0.5 * 255 is 127.5, which is stored as 128.
    EXPECT_EQ(back.At(199, 99, 3), 128);  // a half-transparent pixel keeps its colour: no premultiplied alpha
}

TEST(Png, AnImageWithoutPixelsIsRefusedWithAnError) {
    LogCapture log;
    // Zero width is tried here and zero height below; either one leaves no pixels.
    EXPECT_TRUE(EncodePng(PixelBuffer(0, 10)).empty());
    EXPECT_FALSE(WritePng(std::filesystem::temp_directory_path() / "kirue-empty.png", PixelBuffer(10, 0)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no pixels"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "kirue-empty.png"));
}

TEST_F(DeviceTest, ScreenCaptureWritesTheScreenSizedFileIntoANewFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirue-capture-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and afterwards
    // the string holds the real folder name.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    // The "Screenshots" folder does not exist yet, so the capture has to create it.
    std::filesystem::path file = std::filesystem::path(pattern) / "Screenshots" / "capture.png";
    Screen::SetResolution(64, 32, true);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ReadBack back = ReadPng(bytes);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 32);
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
    // A second request changes nothing: the quit hook is still heard once.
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
    // The listener refers to the local list of notes, so it is removed before that list goes out
    // of scope.
    Timeline::RemoveListener(id);
    ASSERT_EQ(Analytics::Events().size(), 2u);
    EXPECT_EQ(Analytics::Events()[1].name, "LevelReached");
    EXPECT_EQ(std::get<int>(Analytics::Events()[1].data.at("level")), 15);
    // An event without data is noted by its bare name; otherwise its values follow in brackets,
    // with strings quoted and numbers plain.
    EXPECT_EQ(notes, (std::vector<std::string>{"BlackEyeFortress", "LevelReached (level: 15, mode: \"Hard\", ratio: 0.5)"}));
}
