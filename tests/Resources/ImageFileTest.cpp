#include "support/Display.h"
#include "support/EngineTest.h"
#include "support/Process.h"

#include <Tarvel/ResourceManager.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace
{
using Bytes = std::string;

Bytes Number(std::uint64_t value, std::size_t width, bool bigEndian)
{
    Bytes bytes(width, '\0');
    for (std::size_t i = 0; i < width; ++i)
    {
        bytes[bigEndian ? width - 1 - i : i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

Bytes Le(std::uint64_t value, std::size_t width)
{
    return Number(value, width, false);
}

Bytes Be(std::uint64_t value, std::size_t width)
{
    return Number(value, width, true);
}

/// Headers that claim a size, followed by a little that is not their pixels.
Bytes Png(std::uint64_t width, std::uint64_t height)
{
    return "\x89PNG\r\n\x1A\n" + Be(13, 4) + "IHDR" + Be(width, 4) + Be(height, 4) + Bytes("\x08\x06\0\0\0", 5) +
           Bytes(64, '\0');
}

Bytes Gif(std::uint64_t width, std::uint64_t height)
{
    // A colour table of two, and one frame of one pixel.
    return "GIF89a" + Le(width, 2) + Le(height, 2) + Bytes("\x80\0\0", 3) + Bytes(6, '\xFF') + "," + Le(0, 4) +
           Le(1, 2) + Le(1, 2) + Bytes("\0\x02\x02\x44\x01\0;", 7);
}

Bytes Bmp(std::uint64_t width, std::uint64_t height)
{
    return "BM" + Bytes(12, '\0') + Le(40, 4) + Le(width, 4) + Le(height, 4) + Le(1, 2) + Le(32, 2) + Bytes(64, '\0');
}

Bytes Psd(std::uint64_t width, std::uint64_t height)
{
    return "8BPS" + Be(1, 2) + Bytes(6, '\0') + Be(3, 2) + Be(height, 4) + Be(width, 4) + Be(8, 2) + Be(3, 2) +
           Bytes(64, '\0');
}

Bytes Tga(std::uint64_t width, std::uint64_t height)
{
    return Bytes("\0\0\x02", 3) + Bytes(9, '\0') + Le(width, 2) + Le(height, 2) + "\x20" + Bytes(65, '\0');
}

Bytes Jpeg(std::uint64_t width, std::uint64_t height)
{
    const Bytes comment = "\xFF\xFE" + Be(6, 2) + "test";
    return "\xFF\xD8" + comment + "\xFF\xC0" + Be(11, 2) + "\x08" + Be(height, 2) + Be(width, 2) + "\x01\x01\x11\0" +
           Bytes(64, '\0');
}

class ImageFileTest : public CEngineTest
{
protected:
    ImageFileTest() { StartDisplay(); }

    std::string Report(const std::string& name, const char* problem) const
    {
        return "Could not read the image " + m_sandbox.GetPath(name).string() + ": " + problem;
    }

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

TEST_F(ImageFileTest, ImagesOfEachFormThatSfmlWritesLoad)
{
    sf::Image image;
    image.create(5, 3, sf::Color::Green);
    for (const char* name : {"a.png", "a.bmp", "a.tga", "a.jpg"})
    {
        ASSERT_TRUE(image.saveToFile(m_sandbox.GetPath(name).string()));
        EXPECT_EQ(Load(name)->getSize(), sf::Vector2u(5, 3)) << name;
    }
    m_sandbox.Write("a.gif", Gif(1, 1));
    EXPECT_EQ(Load("a.gif")->getSize(), sf::Vector2u(1, 1));
}

TEST_F(ImageFileTest, WhatSfmlMustNotDecodeIsAnEmptyTextureAndAReport)
{
    constexpr const char* kTooLarge = "it is larger than any texture may be";
    const std::vector<std::tuple<std::string, Bytes, const char*>> files = {
        {"empty.png", "", "it is empty"},
        {"text.png", "no image", "it is no PNG, JPEG, BMP, GIF, PSD or TGA image"},
        {"radiance.hdr", "#?RADIANCE\n", "it is no PNG, JPEG, BMP, GIF, PSD or TGA image"},
        {"zero.png", Png(0, 4), "its width or height is 0"},
        {"wide.png", Png(20000, 1), kTooLarge},
        {"large.png", Png(16384, 16384), kTooLarge},
        {"large.gif", Gif(23000, 23000), kTooLarge},
        {"large.bmp", Bmp(12000, 0xFFFFD000), kTooLarge},
        {"large.psd", Psd(16384, 8192), kTooLarge},
        {"large.tga", Tga(65535, 65535), kTooLarge},
        {"large.jpg", Jpeg(65535, 65535), kTooLarge},
    };
    for (const auto& [name, content, problem] : files)
    {
        m_sandbox.Write(name, content);
        EXPECT_EQ(Load(name)->getSize(), sf::Vector2u(0, 0)) << name;
        ExpectReports({Report(name, problem)});
    }
}

TEST_F(ImageFileTest, AFolderOrAPipeIsReportedWithoutBeingOpened)
{
    std::filesystem::create_directories(m_sandbox.GetPath("folder"));
    ASSERT_EQ(mkfifo(m_sandbox.GetPath("pipe").c_str(), 0600), 0);
    EXPECT_EQ(Load("folder")->getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(Load("pipe")->getSize(), sf::Vector2u(0, 0));
    EXPECT_FALSE(m_pipeOpened);
    ExpectReports({Report("folder", "it is a folder"), Report("pipe", "it is no regular file")});
}
