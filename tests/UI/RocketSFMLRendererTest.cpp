#include "support/WindowTest.h"

#include <Rocket/Core.h>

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
        const std::array<Colourb, 4> texels{{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
        TextureHandle texture = 0;
        ASSERT_TRUE(renderer.GenerateTexture(texture, reinterpret_cast<const byte*>(texels.data()), {2, 2}));
        const Colourb yellow(255, 255, 0);
        std::array<Vertex, 4> corners{
            {{{0, 0}, yellow, {0, 0}}, {{8, 0}, yellow, {1, 0}}, {{8, 8}, yellow, {1, 1}}, {{0, 8}, yellow, {0, 1}}}};
        std::array indices{0, 1, 2, 0, 3, 2};

        renderer.RenderGeometry(corners.data(), 4, indices.data(), 6, texture, {10, 20});
        const CompiledGeometryHandle compiled = renderer.CompileGeometry(corners.data(), 4, indices.data(), 6, texture);
        corners = {};
        renderer.RenderCompiledGeometry(compiled, {30, 20});
        renderer.ReleaseCompiledGeometry(compiled);
        renderer.ReleaseTexture(texture);

        const sf::Image frame = Capture();
        for (const unsigned left : {10U, 30U})
        {
            EXPECT_EQ(frame.getPixel(left, 20), sf::Color::Red);
            EXPECT_EQ(frame.getPixel(left + 7, 20), sf::Color::Green);
            EXPECT_EQ(frame.getPixel(left + 7, 27), sf::Color::Yellow);
            EXPECT_EQ(frame.getPixel(left + 8, 27), sf::Color::Black);
        }
    })});
}

TEST_F(RocketSFMLRendererTest, ATextureThatCannotBeMadeGivesFalseAndStoresNothing)
{
    m_sandbox.Write("broken.png", "\x89PNG and no more");
    Play({Once([] {
        RenderInterface& renderer = *GetRenderInterface();
        TextureHandle texture = 0;
        Vector2i size;
        EXPECT_FALSE(renderer.LoadTexture(texture, size, "data/broken.png"));
        EXPECT_FALSE(renderer.LoadTexture(texture, size, "data/missing.png"));
        EXPECT_FALSE(renderer.GenerateTexture(texture, nullptr, {0, 0}));
        EXPECT_EQ(texture, 0U);
        EXPECT_EQ(size, Vector2i());
    })});
    ExpectReports({"Failed to load file " + m_sandbox.GetPath("missing.png").string()});
}

TEST_F(RocketSFMLRendererTest, AnImageThatWouldExhaustMemoryIsReportedAndNotDecoded)
{
    // A GIF of 23,000 by 23,000 pixels, which the decoder would clear in 2 GB before it read a pixel.
    m_sandbox.Write("large.gif",
                    std::string("GIF89a\xD8Y\xD8Y\x80\0\0\xFF\xFF\xFF\xFF\xFF\xFF,\0\0\0\0\x01\0\x01\0\0\x02\x02"
                                "D\x01\0;",
                                35));
    std::stringstream library;
    Play({Once([&] {
        std::streambuf* output = sf::err().rdbuf(library.rdbuf());
        TextureHandle texture = 0;
        Vector2i size;
        EXPECT_FALSE(GetRenderInterface()->LoadTexture(texture, size, "data/large.gif"));
        EXPECT_EQ(texture, 0U);
        sf::err().rdbuf(output);
    })});
    EXPECT_EQ(library.str(), "") << "SFML was given the image";
    ExpectReports({"Could not read the image data/large.gif: it is larger than any texture may be"});
}
