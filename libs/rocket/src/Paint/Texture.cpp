/*
 * Wraps a texture handle whose upload waits until somebody asks for it. Stamp changes pixels in
 * memory and sets a flag, and the next GetHandle replaces the old texture, so many stamps cost one
 * upload.
 */
#include "Paint/Texture.h"

#include <Rocket/Core/Log.h>

#include <utility>

namespace Rocket::Core
{

Texture::Texture(RenderInterface& renderer, const std::string& path) : m_renderer(renderer)
{
    if (!m_renderer.LoadTexture(m_handle, m_size, path.c_str()))
    {
        Log::Message(Log::LT_WARNING, "%s: the image can't be loaded", path.c_str());
        // Leaves a failed image with an empty area, which PaintImage skips.
        m_handle = 0;
        m_size = {};
    }
}

Texture::Texture(RenderInterface& renderer, Vector2i size)
    : m_renderer(renderer), m_size(size), m_pixels(static_cast<std::size_t>(size.x * size.y), {255, 255, 255, 0})
{
}

TextureHandle Texture::GetHandle()
{
    // Cleared before the attempt, so a refused upload is not repeated until the next Stamp.
    if (std::exchange(m_changed, false))
    {
        Release();
        static_assert(sizeof(Colourb) == 4);
        if (!m_renderer.GenerateTexture(m_handle, reinterpret_cast<const byte*>(m_pixels.data()), m_size))
        {
            Log::Message(Log::LT_WARNING, "A texture of %d x %d pixels can't be made", m_size.x, m_size.y);
            m_handle = 0;
        }
    }
    return m_handle;
}

void Texture::Stamp(const Rect& area, const byte* coverage, int pitch)
{
    for (int y = 0; y < area.Height(); ++y)
    {
        // `area` must lie inside the canvas, since the rows are addressed without a check.
        Colourb* row = m_pixels.data() + std::ptrdiff_t{area.top + y} * m_size.x + area.left;
        for (int x = 0; x < area.Width(); ++x)
        {
            row[x].alpha = coverage[y * pitch + x];
        }
    }
    m_changed = true;
}

void Texture::Release()
{
    if (m_handle != 0)
    {
        m_renderer.ReleaseTexture(std::exchange(m_handle, 0));
    }
}

} // namespace Rocket::Core
