#pragma once

#include <Tarvel/Export.h>

#include <Rocket/Core.h>

namespace sf
{
class RenderWindow;
}

/// Draws the user interface into the game's window, under the window's current view.
class TARVEL_API RocketSFMLRenderer : public Rocket::Core::RenderInterface
{
public:
    /// Must be called, with the game's window, before anything is drawn.
    void SetRenderTarget(sf::RenderWindow* window);

    void RenderGeometry(Rocket::Core::Vertex* vertices, int vertexCount, int* indices, int indexCount,
                        Rocket::Core::TextureHandle texture, const Rocket::Core::Vector2f& translation) override;

    Rocket::Core::CompiledGeometryHandle CompileGeometry(Rocket::Core::Vertex* vertices, int vertexCount, int* indices,
                                                         int indexCount, Rocket::Core::TextureHandle texture) override;
    void RenderCompiledGeometry(Rocket::Core::CompiledGeometryHandle geometry,
                                const Rocket::Core::Vector2f& translation) override;
    void ReleaseCompiledGeometry(Rocket::Core::CompiledGeometryHandle geometry) override;

    void EnableScissorRegion(bool enable) override;

    /// In the game's configured size.
    void SetScissorRegion(int x, int y, int width, int height) override;

    /// Both return false, and store nothing, when no texture can be made.
    bool LoadTexture(Rocket::Core::TextureHandle& texture, Rocket::Core::Vector2i& dimensions,
                     const Rocket::Core::String& source) override;
    bool GenerateTexture(Rocket::Core::TextureHandle& texture, const Rocket::Core::byte* pixels,
                         const Rocket::Core::Vector2i& dimensions) override;
    void ReleaseTexture(Rocket::Core::TextureHandle texture) override;

private:
    sf::RenderWindow* m_window = nullptr;
};
