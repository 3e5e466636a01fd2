/*
 * Draws Rocket's geometry through SFML, clips it with OpenGL's scissor test and loads or generates
 * its textures. Geometry and textures cross to Rocket as integer handles: the methods that make
 * them give up ownership, and the matching release methods delete the objects. SetRenderTarget has
 * to run before the scissor methods, which use the window it stores.
 */
#include <Tarvel/UI/RocketSFMLRenderer.h>

#include <Tarvel/Game.h>

#include "Resources/ImageDecoding.h"
#include "Resources/ImageFiles.h"
#include "UI/Handles.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdio>
#include <optional>
#include <span>

using namespace Rocket::Core;

namespace
{
// Triangles ready to draw, made from copies of the vertices, so Rocket's arrays aren't needed once
// the constructor returns.
struct SGeometry
{
    SGeometry(const Vertex* vertices, std::span<const int> indices, TextureHandle textureHandle)
        : texture(FromHandle<sf::Texture>(textureHandle))
    {
        // SFML's texture coordinates are in texels.
        const sf::Vector2f size(texture ? texture->getSize() : sf::Vector2u());
        // Each index adds a vertex of its own, so a quad of 4 vertices and 6 indices becomes 6
        // vertices in two triangles. A texture coordinate of 0.5 on a texture 256 texels wide
        // becomes 128; without a texture the size is 0, and so are the coordinates.
        for (const int index : indices)
        {
            const auto& [position, colour, texCoord] = vertices[index];
            triangles.append({{position.x, position.y},
                              {colour.red, colour.green, colour.blue, colour.alpha},
                              {texCoord.x * size.x, texCoord.y * size.y}});
        }
    }

    void Draw(const Vector2f& translation) const
    {
        // The offset goes into the render states and leaves the triangles alone, so compiled
        // geometry can be drawn again at another place.
        sf::RenderStates states(texture);
        states.transform.translate(translation.x, translation.y);
        CGame::GetInstance()->Draw(triangles, states);
    }

    // Not owned: the texture must stay alive for as long as geometry using it is drawn.
    const sf::Texture* texture;
    sf::VertexArray triangles{sf::Triangles};
};

/// None when the file didn't open, which the file interface reports.
std::optional<std::string> ReadWholeFile(const String& path)
{
    FileInterface& files = *GetFileInterface();
    const FileHandle file = files.Open(path);
    if (!file)
    {
        return std::nullopt;
    }
    std::optional<std::string> content;
    // An open handle may still stand for a file that failed to load. Its seek fails, so the result
    // stays none, and the handle is closed all the same.
    if (files.Seek(file, 0, SEEK_END))
    {
        content.emplace(files.Tell(file), '\0');
        files.Seek(file, 0, SEEK_SET);
        // Trims the string to what was really read, should that be less than the size told.
        content->resize(files.Read(content->data(), content->size(), file));
    }
    files.Close(file);
    return content;
}
} // namespace

void RocketSFMLRenderer::SetRenderTarget(sf::RenderWindow* window)
{
    m_window = window;
    const sf::Vector2i size(window->getSize());
    CGame::GetInstance()->OnRendererResize(static_cast<float>(size.x), static_cast<float>(size.y));

    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so an earlier projection has to be reset first.
    glLoadIdentity();
    // With the bottom at size.y and the top at 0, y grows downwards: in a window of 800 by 600,
    // (0, 0) is the upper left corner.
    glOrtho(0.0, size.x, size.y, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, size.x, size.y);
}

void RocketSFMLRenderer::RenderGeometry(Vertex* vertices, int /*vertexCount*/, int* indices, int indexCount,
                                        TextureHandle texture, const Vector2f& translation)
{
    // Builds the triangles for this one draw and discards them; CompileGeometry keeps them for
    // repeated use.
    SGeometry(vertices, {indices, indices + indexCount}, texture).Draw(translation);
}

CompiledGeometryHandle RocketSFMLRenderer::CompileGeometry(Vertex* vertices, int /*vertexCount*/, int* indices,
                                                           int indexCount, TextureHandle texture)
{
    return ReleaseToHandle(std::make_unique<SGeometry>(vertices, std::span(indices, indices + indexCount), texture));
}

void RocketSFMLRenderer::RenderCompiledGeometry(CompiledGeometryHandle geometry, const Vector2f& translation)
{
    FromHandle<SGeometry>(geometry)->Draw(translation);
}

void RocketSFMLRenderer::ReleaseCompiledGeometry(CompiledGeometryHandle geometry)
{
    delete FromHandle<SGeometry>(geometry);
}

void RocketSFMLRenderer::EnableScissorRegion(bool enable)
{
    // A closed window has no OpenGL context.
    if (m_window->isOpen())
    {
        enable ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    }
}

void RocketSFMLRenderer::SetScissorRegion(int x, int y, int width, int height)
{
    if (!m_window->isOpen())
    {
        return;
    }
    // glScissor wants the lower left corner, hence y + height. Without scaling, y 100 and height
    // 50 in a window 600 high give 150 here and 600 - 150 = 450 below.
    sf::Vector2i corner(x, y + height);
    sf::Vector2i size(width, height);
    CGame::GetInstance()->ScaleToWindow(corner);
    CGame::GetInstance()->ScaleToWindow(size);
    // OpenGL counts rows from the bottom.
    glScissor(corner.x, static_cast<int>(m_window->getSize().y) - corner.y, size.x, size.y);
}

bool RocketSFMLRenderer::LoadTexture(TextureHandle& texture, Vector2i& dimensions, const String& source)
{
    const std::optional<std::string> file = ReadWholeFile(source);
    SDecodedImage image;
    auto loaded = std::make_unique<sf::Texture>();
    // The steps run left to right and stop at the first failure, which frees the texture and
    // leaves both outputs untouched.
    if (!file || !DecodeImage(*file, source.CString(), image) || !MakeTexture(*loaded, image, source.CString()))
    {
        return false;
    }
    const sf::Vector2i size(loaded->getSize());
    dimensions = {size.x, size.y};
    texture = ReleaseToHandle(std::move(loaded));
    return true;
}

bool RocketSFMLRenderer::GenerateTexture(TextureHandle& texture, const byte* pixels, const Vector2i& dimensions)
{
    auto generated = std::make_unique<sf::Texture>();
    if (!generated->create(static_cast<unsigned>(dimensions.x), static_cast<unsigned>(dimensions.y)))
    {
        return false;
    }
    // Reads 4 bytes for each texel of the whole texture, so 128 by 64 needs 32,768 bytes of
    // pixels.
    generated->update(pixels);
    texture = ReleaseToHandle(std::move(generated));
    return true;
}

void RocketSFMLRenderer::ReleaseTexture(TextureHandle texture)
{
    delete FromHandle<sf::Texture>(texture);
}
