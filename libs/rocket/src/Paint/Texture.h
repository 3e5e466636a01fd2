#pragma once

#include "Paint/Rect.h"

#include <Rocket/Core/RenderInterface.h>

#include <string>
#include <vector>

namespace Rocket::Core
{

/// One texture of the render interface: an image file, or a canvas that is uploaded whenever it has changed.
class Texture
{
public:
    /// Loads an image. One that fails is logged, and has no size.
    Texture(RenderInterface& renderer, const std::string& path);
    /// A transparent, white canvas.
    Texture(RenderInterface& renderer, Vector2i size);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() { Release(); }

    Vector2i GetSize() const { return m_size; }
    Rect GetArea() const { return {0, 0, m_size.x, m_size.y}; }
    /// Zero if the render interface has refused. Valid until it is called again after a Stamp.
    TextureHandle GetHandle();

    /// Sets the alpha of an area inside a canvas from rows of bytes that lie `pitch` apart.
    void Stamp(const Rect& area, const byte* coverage, int pitch);

private:
    void Release();

    RenderInterface& m_renderer;
    TextureHandle m_handle = 0;
    Vector2i m_size;
    std::vector<Colourb> m_pixels;
    bool m_changed = false;
};

} // namespace Rocket::Core
