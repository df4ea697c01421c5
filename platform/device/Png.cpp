/*
 * Holds RGBA pixels in memory, compresses them to PNG with libpng and writes the result to disk.
 * CaptureScreenshot runs the whole path: Capture makes a buffer of one flat colour, WritePng makes
 * the folder, and EncodePng supplies the bytes. A failure is logged where it happens and travels
 * up as an empty vector or false.
 */
#include "platform/device/Png.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include <png.h>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/effects/Camera.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {

// Clamping comes first, so 1.7 gives 255 instead of wrapping round; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(Mathf::Clamp01(v) * 255.f)); }

}  // namespace

// Negative sides become 0, which keeps rgba at exactly width * height * 4 bytes: 2 x 3 pixels take
// 24.
PixelBuffer::PixelBuffer(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) rgba[i + std::size_t(k)] = px[k];
}

void PixelBuffer::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Widened before multiplying, so a large image does not overflow int. In a buffer 4 wide,
    // pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    rgba[i] = ToByte(c.r);
    rgba[i + 1] = ToByte(c.g);
    rgba[i + 2] = ToByte(c.b);
    rgba[i + 3] = ToByte(c.a);
}

Color PixelBuffer::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

std::vector<std::uint8_t> EncodePng(const PixelBuffer& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        Log::Error("PNG: an image of ", pixels.width, " x ", pixels.height, " has no pixels to write");
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width);
    image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    // Sized for the worst case once, so the pixels are compressed a single time; the tail is cut afterwards.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Goes in as the room available and comes back as the bytes written, which the resize below
    // relies on.
    png_alloc_size_t size = bytes.size();
    // The zero row stride tells libpng that the rows are packed without gaps, as PixelBuffer
    // stores them.
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.rgba.data(), 0, nullptr)) {
        Log::Error("PNG: cannot encode an image of ", pixels.width, " x ", pixels.height, ": ", image.message);
        png_image_free(&image);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool WritePng(const std::filesystem::path& path, const PixelBuffer& pixels) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Log::Error("Screen capture: cannot make the folder of ", path.string(), ": ", error.message());
        return false;
    }
    std::vector<std::uint8_t> bytes = EncodePng(pixels);
    // Encoding comes before the file is opened, so a failed encode does not truncate a file
    // already there; EncodePng has logged the reason.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closed before the check, because the last buffered bytes may fail to reach the disk only
    // now.
    file.close();
    if (!file) {
        Log::Error("Screen capture: cannot write ", path.string());
        return false;
    }
    return true;
}

PixelBuffer ScreenCapture::Capture(int width, int height, std::optional<Color> clear) {
    // Each side falls back by itself: Capture(100) is 100 wide and as high as the screen.
    if (width <= 0) width = Screen::width();
    if (height <= 0) height = Screen::height();
    Color fill = Color::Black();
    if (clear) fill = *clear;
    else if (const Camera* camera = Camera::main()) fill = camera->backgroundColor;
    return PixelBuffer(width, height, fill);
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) { return WritePng(path, Capture()); }

}  // namespace engine
