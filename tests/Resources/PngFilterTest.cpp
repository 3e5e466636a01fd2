#include "Resources/ImageFixtures.h"
#include "support/EngineTest.h"

#include <Tarvel/ImageFile.h>

#include <SFML/Graphics/Image.hpp>

#include <png.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

using namespace ImageFixtures;

namespace
{
using Bytes = std::string;
using Pixels = std::vector<std::uint8_t>;

/// libpng's own reading of a file, through its simplified interface: the reference that the engine's reader must
/// match to the byte.
std::optional<Pixels> ReadWithLibpng(const Bytes& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0)
    {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

Pixels ReadWithEngine(const Bytes& file)
{
    sf::Image image;
    LoadImageFromMemory(image, file, "sheet.png");
    const std::uint8_t* pixels = image.getPixelsPtr();
    return pixels ? Pixels(pixels, pixels + std::size_t{image.getSize().x} * image.getSize().y * 4) : Pixels();
}

constexpr int kFilters = 5;

unsigned Draw(std::mt19937& random, std::size_t below)
{
    return static_cast<unsigned>(random() % below);
}

/// Rows of RGBA behind random filters. Their bytes are drawn from a few values half of the time, so that the
/// neighbours that the filters compare are often equal and every tie of the Paeth predictor is met.
Bytes RandomRows(std::mt19937& random, unsigned width, unsigned height)
{
    constexpr std::uint8_t kFewValues[] = {0, 1, 127, 128, 255};
    Bytes rows;
    for (unsigned y = 0; y < height; ++y)
    {
        rows += static_cast<char>(Draw(random, kFilters));
        const bool few = Draw(random, 2) == 0;
        for (unsigned x = 0; x < width * 4; ++x)
        {
            rows += static_cast<char>(few ? kFewValues[Draw(random, std::size(kFewValues))] : random());
        }
    }
    return rows;
}

using PngFilterTest = CEngineTest;
} // namespace

TEST_F(PngFilterTest, RowsOfEveryFilterDecodeAsLibpngDecodesThem)
{
    constexpr int kImages = 400;
    constexpr unsigned kMaxWidth = 40;
    constexpr unsigned kMaxHeight = 12;
    // One chunk; many; and so many that their frames take more room than the reader joins, which leaves them to libpng.
    constexpr std::size_t kChunkSizes[] = {1 << 20, 64, 7, 1};
    std::mt19937 random(20261230);
    for (int image = 0; image < kImages; ++image)
    {
        const unsigned width = 1 + Draw(random, kMaxWidth);
        const unsigned height = 1 + Draw(random, kMaxHeight);
        const std::size_t chunkSize = kChunkSizes[Draw(random, std::size(kChunkSizes))];
        const Bytes file = WriteFilteredPng(width, height, RandomRows(random, width, height), chunkSize);
        const std::optional<Pixels> expected = ReadWithLibpng(file);
        ASSERT_TRUE(expected) << "image " << image;
        ASSERT_EQ(ReadWithEngine(file), *expected)
            << "image " << image << ", " << width << " x " << height << " in chunks of " << chunkSize;
    }
}

TEST_F(PngFilterTest, ARowBehindAFilterThatPngHasNotIsRefused)
{
    constexpr unsigned kWidth = 3;
    constexpr unsigned kHeight = 4;
    std::mt19937 random(7);
    Bytes rows = RandomRows(random, kWidth, kHeight);
    rows[(kHeight - 1) * (kWidth * 4 + 1)] = kFilters;
    EXPECT_TRUE(ReadWithEngine(WriteFilteredPng(kWidth, kHeight, rows, 1 << 20)).empty());
    ExpectReports({"Could not read the image sheet.png: it is a broken PNG image (bad adaptive filter value)"});
}
