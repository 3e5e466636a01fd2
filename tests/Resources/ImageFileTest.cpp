#include "Resources/ImageFixtures.h"
#include "support/ByteWriting.h"
#include "support/Display.h"
#include "support/EngineTest.h"
#include "support/Process.h"

#include <Tarvel/ImageFile.h>
#include <Tarvel/ResourceManager.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

using namespace ImageFixtures;

namespace
{
constexpr long kMiB = 1 << 20;
/// More than a decoder's tables and buffers take beside an image of the tests' sizes, and far less than what the
/// files below claim.
constexpr long kMemorySlackMiB = 64;

/// Headers that claim a size, followed by a little that is not their pixels.
Bytes PngHeader(std::uint64_t width, std::uint64_t height, char depth = 8)
{
    const Bytes header = "IHDR" + Be(width, 4) + Be(height, 4) + depth + Bytes("\x06\0\0\0", 4);
    const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(header.data()), static_cast<uInt>(header.size()));
    return "\x89PNG\r\n\x1A\n" + Be(13, 4) + header + Be(checksum, 4) + Bytes(64, '\0');
}

/// A frame and a scan of one component.
Bytes JpegHeader(std::uint64_t width, std::uint64_t height, int components = 1, bool progressive = false)
{
    Bytes frame(1, '\x08');
    frame += Be(height, 2) + Be(width, 2);
    frame += static_cast<char>(components);
    for (int component = 1; component <= components; ++component)
    {
        frame += Bytes{static_cast<char>(component), 0x11, 0};
    }
    Bytes file = "\xFF\xD8\xFF";
    file += progressive ? '\xC2' : '\xC0';
    file += Be(frame.size() + 2, 2);
    file += frame;
    file += Bytes("\xFF\xDA\0\x08\x01\x01\0\0", 8);
    file += progressive ? '\0' : '\x3F';
    return file + Bytes(65, '\0');
}

/// The high-water mark of the process's resident memory, and what it holds now.
long PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

long ResidentMiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / kMiB;
}

std::vector<std::uint8_t> PixelsOf(const sf::Image& image)
{
    const std::uint8_t* pixels = image.getPixelsPtr();
    return pixels ? std::vector<std::uint8_t>(pixels, pixels + std::size_t{image.getSize().x} * image.getSize().y * 4)
                  : std::vector<std::uint8_t>();
}

class ImageFileTest : public CEngineTest
{
protected:
    std::string Write(const std::string& name, const Bytes& content) const
    {
        m_sandbox.Write(name, content);
        return m_sandbox.GetPath(name).string();
    }

    /// The decoding alone, which needs no display.
    sf::Image Read(const std::string& name, const Bytes& content) const
    {
        sf::Image image;
        image.create(1, 1);
        const bool loaded = LoadImageFile(image, Write(name, content));
        EXPECT_EQ(loaded, image.getSize() != sf::Vector2u(0, 0)) << name;
        return image;
    }

    std::string Report(const std::string& name, const std::string& problem) const
    {
        return "Could not read the image " + m_sandbox.GetPath(name).string() + ": " + problem;
    }
};

/// Textures need a display.
class TextureFileTest : public ImageFileTest
{
protected:
    TextureFileTest() { StartDisplay(); }

    /// Loads the texture while a watcher stands by to release it from a pipe that it opened.
    std::shared_ptr<sf::Texture> Load(const std::string& name)
    {
        std::atomic<bool> loaded = false;
        std::thread watcher([&] {
            while (!loaded)
            {
                if (IsPipeOpenForReading(m_sandbox.GetPath("pipe")))
                {
                    m_pipeOpened = true;
                }
                std::this_thread::yield();
            }
        });
        std::shared_ptr<sf::Texture> texture = CResourceManager::GetInstance()->GetTexture(geString(name));
        loaded = true;
        watcher.join();
        return texture;
    }

    std::atomic<bool> m_pipeOpened = false;
};
} // namespace

TEST_F(ImageFileTest, PngFilesOfEveryFormDecodeToTheirPixels)
{
    constexpr SPngForm kForms[] = {
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"palette of 2 bits", PNG_COLOR_TYPE_PALETTE, 2, false},
        {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1, false},
        {"grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false},
        {"RGBA", PNG_COLOR_TYPE_RGBA, 8, false},
        {"RGB of 16 bits", PNG_COLOR_TYPE_RGB, 16, false},
        {"RGBA of 16 bits", PNG_COLOR_TYPE_RGBA, 16, false},
        {"interlaced RGB", PNG_COLOR_TYPE_RGB, 8, true},
        {"interlaced palette of 4 bits", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"interlaced grey and alpha of 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
    };
    // Interlacing leaves passes empty in the smallest images.
    constexpr std::pair<unsigned, unsigned> kSizes[] = {{1, 1}, {2, 3}, {37, 21}};
    for (const SPngForm& form : kForms)
    {
        for (const auto& [width, height] : kSizes)
        {
            SPixels expected;
            const sf::Image image = Read("a.png", WritePng(form, width, height, expected));
            EXPECT_EQ(image.getSize(), sf::Vector2u(width, height)) << form.name;
            EXPECT_EQ(PixelsOf(image), expected.rgba) << form.name << ", " << width << " x " << height;
        }
    }
}

TEST_F(ImageFileTest, JpegFilesDecodeToThePixelsTheyWereMadeFrom)
{
    constexpr unsigned kSide = 32;
    constexpr int kTolerance = 4;
    // Chroma is smoothed across the quadrants' edges.
    constexpr unsigned kEdgeMargin = 2;
    for (const bool colour : {false, true})
    {
        for (const bool progressive : {false, true})
        {
            SPixels made;
            const sf::Image image = Read("a.jpg", WriteJpeg(colour, progressive, kSide, kSide, made));
            ASSERT_EQ(image.getSize(), sf::Vector2u(kSide, kSide)) << colour << progressive;
            const std::vector<std::uint8_t> decoded = PixelsOf(image);
            auto nearEdge = [](unsigned at) { return at + kEdgeMargin >= kSide / 2 && at < kSide / 2 + kEdgeMargin; };
            int worst = 0;
            for (std::size_t at = 0; at < decoded.size(); ++at)
            {
                const auto pixel = static_cast<unsigned>(at / 4);
                if (!nearEdge(pixel % kSide) && !nearEdge(pixel / kSide))
                {
                    worst = std::max(worst, std::abs(decoded[at] - made.rgba[at]));
                }
            }
            EXPECT_LE(worst, kTolerance) << "colour " << colour << ", progressive " << progressive;
        }
    }
}

TEST_F(TextureFileTest, ATextureHoldsTheDecodedPixels)
{
    SPixels expected;
    m_sandbox.Write("sheet.png", WritePng({"RGBA", PNG_COLOR_TYPE_RGBA, 8, false}, 9, 4, expected));
    const std::shared_ptr<sf::Texture> texture = Load("sheet.png");
    EXPECT_EQ(PixelsOf(texture->copyToImage()), expected.rgba);
}

TEST_F(TextureFileTest, FormsThatTheEngineDoesNotDecodeAreAnEmptyTextureAndAReportThatNamesThem)
{
    sf::Image image;
    image.create(5, 3, sf::Color::Green);
    for (const char* name : {"a.bmp", "a.tga"})
    {
        ASSERT_TRUE(image.saveToFile(m_sandbox.GetPath(name).string()));
    }
    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"a.bmp", m_sandbox.Read("a.bmp"), "it is a BMP image; the engine reads PNG and JPEG"},
        {"a.tga", m_sandbox.Read("a.tga"), "it is a TGA image; the engine reads PNG and JPEG"},
        {"a.gif", Bytes("GIF89a\x01\0\x01\0\x80\0\0", 13) + Bytes(6, '\xFF') + ",", "it is a GIF image"},
        {"a.psd", "8BPS" + Be(1, 2) + Bytes(6, '\0') + Be(3, 2) + Be(4, 4) + Be(4, 4), "it is a PSD image"},
        {"a.hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 4\n", "it is a HDR image"},
        {"a.pic", Bytes("\x53\x80\xF6\x34", 4) + Bytes(84, '\0') + "PICT", "it is a PIC image"},
        {"a.ppm", "P6\n4 4\n255\n", "it is a PNM image"},
        {"text.png", "no image", "it is no PNG or JPEG image"},
        {"empty.png", "", "it is empty"},
    };
    for (const auto& [name, content, problem] : files)
    {
        m_sandbox.Write(name, content);
        EXPECT_EQ(Load(name)->getSize(), sf::Vector2u(0, 0)) << name;
        ExpectReports({Report(name, problem)});
    }
}

TEST_F(ImageFileTest, AHeaderOutsideTheBoundsOrBrokenIsRefusedBeforeAnythingIsAllocated)
{
    constexpr const char* kTooLarge = "it is larger than any texture may be";
    // Each bound is passed by one: 16384 pixels a side, 2^26 in all. A file at the bounds passes them and fails later.
    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"zero.png", PngHeader(0, 4), "its width or height is 0"},
        {"flat.png", PngHeader(4, 0), "its width or height is 0"},
        {"wide.png", PngHeader(16385, 1), kTooLarge},
        {"tall.png", PngHeader(1, 16385), kTooLarge},
        {"over.png", PngHeader(16384, 4097), kTooLarge},
        {"large.png", PngHeader(16384, 16384), kTooLarge},
        {"huge.png", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), kTooLarge},
        {"wide.jpg", JpegHeader(16385, 1), kTooLarge},
        {"tall.jpg", JpegHeader(1, 16385), kTooLarge},
        {"over.jpg", JpegHeader(4097, 16384), kTooLarge},
        {"large.jpg", JpegHeader(40000, 40000), kTooLarge},
        {"depth.png", PngHeader(16384, 4096, 7), "it is a broken PNG image (Invalid IHDR data)"},
    };
    for (const auto& [name, content, problem] : files)
    {
        const long peak = PeakMiB();
        EXPECT_EQ(Read(name, content).getSize(), sf::Vector2u(0, 0)) << name;
        EXPECT_LT(PeakMiB() - peak, kMemorySlackMiB) << name;
        ExpectReports({Report(name, problem)});
    }
}

TEST_F(ImageFileTest, ABrokenFileIsRefusedWithOneReportAndKeepsNoMemory)
{
    SPixels pixels;
    const Bytes png = WritePng({"RGBA", PNG_COLOR_TYPE_RGBA, 8, false}, 64, 64, pixels);
    Bytes badChecksum = png;
    badChecksum[png.find("IEND") - 5] ^= 1;
    Bytes corrupt = WriteJpeg(true, false, 26, 12, pixels);
    // The coded data after the header: runs of one bits, which no code of the tables has.
    const std::size_t data = corrupt.find("\xFF\xDA") + 14;
    for (std::size_t i = data; i + 4 <= corrupt.size(); i += 2)
    {
        corrupt[i] = '\xFF';
        corrupt[i + 1] = '\0';
    }
    const Bytes jpeg = WriteJpeg(true, false, 64, 64, pixels);

    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"cut.png", png.substr(0, png.size() / 2), "it is a broken PNG image (it ends early)"},
        {"checksum.png", badChecksum, "it is a broken PNG image (IDAT: CRC error)"},
        {"headless.png", "\x89PNG\r\n\x1A\n and no more", "it is a broken PNG image (it has no header)"},
        {"large.png", WriteShortPng(16384, 4096, 16), "it is a broken PNG image (its image data ends early)"},
        // The form that the plain decoder reads: 48 of its 64 rows would be left as the heap had them.
        {"short.png", WriteShortPng(64, 64, 16, true), "it is a broken PNG image (its image data ends early)"},
        {"corrupt.jpg", corrupt, "it is a broken JPEG image (Corrupt JPEG data"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "it is a broken JPEG image (Premature end of JPEG file)"},
        {"scans.jpg", WriteManyScanJpeg(8, 41), "it is a JPEG image of more than 40 scans"},
        // At the pixel bound, where each scan passes over a million blocks.
        {"bound.jpg", WriteManyScanJpeg(8192, 113), "it is a JPEG image of more than 40 scans"},
        // Its coefficients would take 384 MiB.
        {"progressive.jpg", JpegHeader(16384, 4096, 3, true),
         "it would take more memory to decode than any texture may have"},
    };
    for (const auto& [name, content, problem] : files)
    {
        const long resident = ResidentMiB();
        EXPECT_EQ(Read(name, content).getSize(), sf::Vector2u(0, 0)) << name;
        EXPECT_LT(ResidentMiB() - resident, kMemorySlackMiB) << name;
        ExpectReports({Report(name, problem)});
    }
}

TEST_F(ImageFileTest, APngIsShownOnlyOnceTheChecksumsOfAllItsImageDataHold)
{
    // Two pixels of RGB, stored without compression: the second byte of the first pixel is the one changed.
    const Bytes rows = Bytes(1, '\0') + Bytes{10, 20, 30, 40, 50, 60};
    const Bytes png = WriteFilteredPng(2, 1, rows, 1 << 20, {.colour = PNG_COLOR_TYPE_RGB, .level = 0});
    const std::size_t data = png.find("IDAT") + 4;
    const std::size_t dataEnd = data + std::size_t{2 + 5 + rows.size() + 4};
    const std::size_t green = png.find(Bytes{10, 20, 30}, data) + 1;
    Bytes changed = png.substr(0, dataEnd);
    changed[green] ^= '\x80';
    Bytes claimsMore = png.substr(0, dataEnd);
    Put(claimsMore, data - 8, 0x7FFFFFFF, 4, true);

    // The image data's Adler-32 is wrong where each chunk's CRC holds; 8-bit RGBA is read by another decoder than RGB,
    // and each says why in words of its own, which shows that the file was refused by the first decoder that read it.
    const Bytes rgba = Bytes(1, '\0') + Bytes{10, 20, 30, 40, 50, 60, 70, 80};
    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"cut-changed.png", changed, "it is a broken PNG image (it ends early)"},
        {"cut.png", png.substr(0, dataEnd), "it is a broken PNG image (it ends early)"},
        {"claims-more.png", claimsMore, "it is a broken PNG image (it ends early)"},
        {"adler.png", WriteFilteredPng(2, 1, rows, 1 << 20, {.colour = PNG_COLOR_TYPE_RGB, .wrongAdler = true}),
         "it is a broken PNG image (its image data is damaged)"},
        {"adler-rgba.png", WriteFilteredPng(2, 1, rgba, 1 << 20, {.wrongAdler = true}),
         "it is a broken PNG image (its image data's checksum is wrong)"},
    };
    EXPECT_EQ(Read("whole.png", png).getPixel(0, 0), sf::Color(10, 20, 30));
    for (const auto& [name, content, problem] : files)
    {
        EXPECT_EQ(Read(name, content).getSize(), sf::Vector2u(0, 0)) << name;
        ExpectReports({Report(name, problem)});
    }
}

TEST_F(ImageFileTest, ImageDataInChunksThatWouldTakeMoreThanAQuarterOfTheImageToJoinIsLeftToLibpng)
{
    // With a wrong Adler-32, whose report names the decoder that read it: libpng inflates as it reads, and the plain
    // decoder joins the chunks first, which must not take more than a quarter of the memory that the image takes.
    constexpr unsigned kSide = 64;
    constexpr std::size_t kChunks = 64;
    std::mt19937 random(23);
    Bytes noise;
    Bytes zeros;
    for (unsigned y = 0; y < kSide; ++y)
    {
        noise += '\0';
        zeros += Bytes(kSide * 4 + 1, '\0');
        for (unsigned x = 0; x < kSide * 4; ++x)
        {
            noise += static_cast<char>(random());
        }
    }
    const Bytes scattered =
        WriteFilteredPng(kSide, kSide, noise, noise.size() / kChunks, {.level = 0, .wrongAdler = true});
    const Bytes joined = WriteFilteredPng(kSide, kSide, zeros, 1, {.wrongAdler = true});
    for (const Bytes* file : {&scattered, &joined})
    {
        std::size_t chunks = 0;
        for (std::size_t at = file->find("IDAT"); at != Bytes::npos; at = file->find("IDAT", at + 1))
        {
            ++chunks;
        }
        ASSERT_GT(chunks, 1U);
    }
    EXPECT_EQ(Read("scattered.png", scattered).getSize(), sf::Vector2u(0, 0));
    ExpectReports({Report("scattered.png", "it is a broken PNG image (its image data is damaged)")});
    EXPECT_EQ(Read("joined.png", joined).getSize(), sf::Vector2u(0, 0));
    ExpectReports({Report("joined.png", "it is a broken PNG image (its image data's checksum is wrong)")});
}

TEST_F(ImageFileTest, AFileLargerThanAnImageAtThePixelBoundWithRoomForItsHeadersIsRefusedUnread)
{
    // 256 MiB of pixels and 16 MiB for the rest. All of it a hole, which takes no room on the disk: a file of the
    // bound is read, and refused for what it holds.
    constexpr std::uintmax_t kBound = (std::uintmax_t{1} << 28) + (std::uintmax_t{16} << 20);
    for (const auto& [size, problem] : {std::pair{kBound + 1, "it is larger than the engine reads"},
                                        std::pair{kBound, "it is a broken PNG image (it has no header)"}})
    {
        const std::string path = Write("large.png", "\x89PNG\r\n\x1A\n");
        std::filesystem::resize_file(path, size);
        const long peak = PeakMiB();
        sf::Image image;
        EXPECT_FALSE(LoadImageFile(image, path));
        ExpectReports({Report("large.png", problem)});
        if (size > kBound)
        {
            EXPECT_LT(PeakMiB() - peak, kMemorySlackMiB);
        }
    }
}

TEST_F(ImageFileTest, JpegFormsThatTheEngineDoesNotDecodeAreRefusedWithAReportThatNamesThem)
{
    SPixels pixels;
    // Past the bound on a progressive image's size, whose scans may take their data bit by bit; a baseline image of
    // the same size is read.
    const Bytes padding(std::size_t{24} << 20, '\0');
    const Bytes progressive = WriteJpeg(true, true, 16, 16, pixels) + padding;
    // Headers of 12-bit samples, and of lossless coding.
    Bytes deep = JpegHeader(16, 16);
    deep[6] = 12;
    Bytes lossless = JpegHeader(16, 16);
    lossless[3] = '\xC3';
    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"arithmetic.jpg", WriteJpeg(EJpegForm::Arithmetic),
         "it is an arithmetic-coded JPEG image; the engine reads Huffman-coded JPEG"},
        {"cmyk.jpg", WriteJpeg(EJpegForm::Cmyk),
         "it is a JPEG image of CMYK colour; the engine reads grey and colour JPEG"},
        {"ycck.jpg", WriteJpeg(EJpegForm::Ycck),
         "it is a JPEG image of YCCK colour; the engine reads grey and colour JPEG"},
        {"progressive.jpg", progressive,
         "it is a progressive JPEG image of more than 24 MiB, which would take too long to decode"},
        {"deep.jpg", deep, "it is a JPEG image of samples deeper than 8 bits; the engine reads 8-bit JPEG"},
        {"lossless.jpg", lossless, "it is a lossless or hierarchical JPEG image"},
    };
    for (const auto& [name, content, problem] : files)
    {
        EXPECT_EQ(Read(name, content).getSize(), sf::Vector2u(0, 0)) << name;
        ExpectReports({Report(name, problem)});
    }
    EXPECT_EQ(Read("baseline.jpg", WriteJpeg(true, false, 16, 16, pixels) + padding).getSize(), sf::Vector2u(16, 16));
}

TEST_F(ImageFileTest, AProgressiveJpegOfAsManyScansAsAllowedDecodes)
{
    // 40 scans of nothing, on a grey of 128.
    const sf::Image image = Read("scans.jpg", WriteManyScanJpeg(8, 40));
    EXPECT_EQ(image.getSize(), sf::Vector2u(8, 8));
    EXPECT_EQ(image.getPixel(7, 7), sf::Color(128, 128, 128));
}

TEST_F(ImageFileTest, APngWhoseDataInflatesFarPastItsImageIsReadInBoundedMemory)
{
    // A decoder that inflates it all takes 1.3 GB for the first; for the second its buffer's size wraps to 0.
    for (const unsigned inflatedMiB : {1200U, 1500U})
    {
        const long peak = PeakMiB();
        const sf::Image image = Read("bomb.png", WriteInflatingPng(inflatedMiB));
        EXPECT_EQ(image.getSize(), sf::Vector2u(1, 1));
        EXPECT_EQ(image.getPixel(0, 0), sf::Color(0, 0, 0, 0));
        EXPECT_LT(PeakMiB() - peak, kMemorySlackMiB) << inflatedMiB;
    }
}

TEST_F(ImageFileTest, AnImageThatCantHaveItsMemoryIsRefusedAndTheGameGoesOn)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer takes far more address space than the limit leaves";
#endif
    constexpr rlim_t kRoomMiB = 160;
    const std::string tooLarge = Write("large.png", "\x89PNG\r\n\x1A\n");
    // A hole, which the read must take memory for.
    std::filesystem::resize_file(tooLarge, (kRoomMiB + 32) * kMiB);
    // Each claims more than the room left: the RGBA one takes the plain decoder, and the grey one libpng.
    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"rgba.png", WriteShortPng(16384, 4096, 16, true), "there is not enough free memory to decode it"},
        {"grey.png", WriteShortPng(16384, 4096, 16), "there is not enough free memory to decode it"},
        {"colour.jpg", JpegHeader(8000, 8000, 3), "there is not enough free memory to decode it"},
    };
    SPixels expected;
    const Bytes small = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, false}, 5, 3, expected);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
    {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE)) + kRoomMiB * kMiB;
        const rlimit limit{room, room};
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
        for (const auto& [name, content, problem] : files)
        {
            EXPECT_EQ(Read(name, content).getSize(), sf::Vector2u(0, 0)) << name;
            ExpectReports({Report(name, problem)});
        }
        sf::Image image;
        EXPECT_FALSE(LoadImageFile(image, tooLarge));
        ExpectReports({Report("large.png", "Cannot allocate memory")});
        EXPECT_EQ(PixelsOf(Read("small.png", small)), expected.rgba);
        std::fflush(stdout);
        _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS);
}

TEST_F(TextureFileTest, AFolderOrAPipeIsReportedWithoutBeingOpened)
{
    std::filesystem::create_directories(m_sandbox.GetPath("folder"));
    ASSERT_EQ(mkfifo(m_sandbox.GetPath("pipe").c_str(), 0600), 0);
    EXPECT_EQ(Load("folder")->getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(Load("pipe")->getSize(), sf::Vector2u(0, 0));
    EXPECT_FALSE(m_pipeOpened);
    ExpectReports({Report("folder", "it is a folder"), Report("pipe", "it is no regular file")});
}
