/*
 * Calls libRocket's render interface directly from a stage of a running game, where the window and
 * its renderer exist. One test draws a small textured square and reads back its pixels; the others
 * load or generate textures and check the result, the output arguments and the reports.
 */
#include "support/WindowTest.h"

#include <Rocket/Core.h>

#include <SFML/Graphics/Image.hpp>

#include <SFML/System/Err.hpp>

#include <array>
#include <sstream>

using namespace Rocket::Core;

namespace
{
class RocketSFMLRendererTest : public CWindowTest
{
protected:
    RocketSFMLRendererTest() { WriteLevel({{"main_LD", LayerXml("main_LD")}}); }
};
} // namespace

TEST_F(RocketSFMLRendererTest, DrawsGeometryAtItsTranslationWhetherCompiledOrNot)
{
    Play({Once([] {
        RenderInterface& renderer = *GetRenderInterface();
        // Row by row: red and green above, blue and white below. Multiplied by the yellow of the
        // corners, red and green stay as they are, blue turns black and white turns yellow.
        const std::array<Colourb, 4> texels{{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
        TextureHandle texture = 0;
        ASSERT_TRUE(renderer.GenerateTexture(texture, reinterpret_cast<const byte*>(texels.data()), {2, 2}));
        const Colourb yellow(255, 255, 0);
        std::array<Vertex, 4> corners{
            {{{0, 0}, yellow, {0, 0}}, {{8, 0}, yellow, {1, 0}}, {{8, 8}, yellow, {1, 1}}, {{0, 8}, yellow, {0, 1}}}};
        // The two triangles wind in opposite directions, so a renderer that culls back faces would
        // lose one.
        std::array indices{0, 1, 2, 0, 3, 2};

        renderer.RenderGeometry(corners.data(), 4, indices.data(), 6, texture, {10, 20});
        const CompiledGeometryHandle compiled = renderer.CompileGeometry(corners.data(), 4, indices.data(), 6, texture);
        // Wiped before the draw, so the compiled geometry must have its own copy of the corners.
        corners = {};
        renderer.RenderCompiledGeometry(compiled, {30, 20});
        renderer.ReleaseCompiledGeometry(compiled);
        renderer.ReleaseTexture(texture);

        const sf::Image frame = Capture();
        for (const unsigned left : {10U, 30U})
        {
            EXPECT_EQ(frame.getPixel(left, 20), sf::Color::Red);
            // The square is 8 pixels wide: from 10 it covers 10 to 17, and 18 is background.
            EXPECT_EQ(frame.getPixel(left + 7, 20), sf::Color::Green);
            EXPECT_EQ(frame.getPixel(left + 7, 27), sf::Color::Yellow);
            EXPECT_EQ(frame.getPixel(left + 8, 27), sf::Color::Black);
        }
    })});
}

TEST_F(RocketSFMLRendererTest, ATextureThatCannotBeMadeGivesFalseAndStoresNothing)
{
    // Begins like a PNG file but breaks off within the signature, so it counts as neither format.
    m_sandbox.Write("broken.png", "\x89PNG and no more");
    Play({Once([] {
        RenderInterface& renderer = *GetRenderInterface();
        TextureHandle texture = 0;
        Vector2i size;
        EXPECT_FALSE(renderer.LoadTexture(texture, size, "data/broken.png"));
        EXPECT_FALSE(renderer.LoadTexture(texture, size, "data/missing.png"));
        EXPECT_FALSE(renderer.GenerateTexture(texture, nullptr, {0, 0}));
        // All three failures must leave both outputs at their initial values.
        EXPECT_EQ(texture, 0U);
        EXPECT_EQ(size, Vector2i());
    })});
    ExpectReports({"Could not read the image data/broken.png: it is no PNG or JPEG image",
                   "Failed to load file " + m_sandbox.GetPath("missing.png").string()});
}

TEST_F(RocketSFMLRendererTest, AnImageIsReadByTheEngineAndOneOfAnotherFormIsReportedAndNotDecoded)
{
    sf::Image image;
    // Unequal sides, so a swap of width and height would show in the size.
    image.create(6, 2, sf::Color::Cyan);
    ASSERT_TRUE(image.saveToFile(m_sandbox.GetPath("good.png").string()));
    // Headers of 35 bytes at most that a decoder trusting them sizes at 1 to 2.7 GB.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"large.gif", std::string("GIF89a\xD8Y\xD8Y\x80\0\0\xFF\xFF\xFF\xFF\xFF\xFF,\0\0\0\0\x01\0\x01\0\0\x02\x02"
                                  "D\x01\0;",
                                  35)},
        {"large.ppm", "P6\n30000 30000\n255\n"},
        {"large.hdr", "#?RADIANCE\n\n-Y 16384 +X 16384\n"},
        {"large.pic", std::string("\x53\x80\xF6\x34", 4) + std::string(84, '\0') + "PICT\x75\x30\x75\x30"},
    };
    std::stringstream library;
    Play({Once([&] {
        // Diverted just for the loads and put back before the stage ends, as the string stream is
        // local to the test.
        std::streambuf* output = sf::err().rdbuf(library.rdbuf());
        TextureHandle texture = 0;
        Vector2i size;
        EXPECT_TRUE(GetRenderInterface()->LoadTexture(texture, size, "data/good.png"));
        EXPECT_EQ(size, Vector2i(6, 2));
        GetRenderInterface()->ReleaseTexture(texture);
        for (const auto& [name, content] : files)
        {
            m_sandbox.Write(name, content);
            // The handle of the released texture is still in the variable, and the check below
            // needs to start from zero.
            texture = 0;
            EXPECT_FALSE(GetRenderInterface()->LoadTexture(texture, size, ("data/" + name).c_str())) << name;
            EXPECT_EQ(texture, 0U);
        }
        sf::err().rdbuf(output);
    })});
    // SFML writes to this stream when it fails to decode an image, so an empty string means that
    // it wasn't handed one of these files.
    EXPECT_EQ(library.str(), "") << "SFML was given an image";
    ExpectReports({"Could not read the image data/large.gif: it is a GIF image; the engine reads PNG and JPEG",
                   "data/large.ppm: it is a PNM image", "data/large.hdr: it is a HDR image",
                   "data/large.pic: it is a PIC image"});
}
