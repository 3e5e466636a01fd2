#pragma once

#include "Paint/Texture.h"

#include <deque>

namespace Rocket::Core
{

/// Packs the glyphs of all of a document's fonts into shared textures, row by row. A glyph never moves.
class GlyphAtlas
{
public:
    struct Slot
    {
        Texture* page = nullptr; ///< Null when there is nothing to draw.
        Rect texels;
    };

    explicit GlyphAtlas(RenderInterface& renderer) : m_renderer(renderer) {}

    /// Copies rows of coverage bytes that lie `pitch` apart. The slot has no page if the glyph is empty or can't fit.
    Slot Add(Vector2i size, const byte* coverage, int pitch);
    bool IsFull() const { return m_full; }

private:
    /// Moves the cursor to a free area of that size. Returns false if there is none.
    bool MakeRoom(Vector2i size);

    RenderInterface& m_renderer;
    std::deque<Texture> m_pages;
    Vector2i m_cursor;
    int m_rowBottom = 0;
    bool m_full = false;
};

} // namespace Rocket::Core
