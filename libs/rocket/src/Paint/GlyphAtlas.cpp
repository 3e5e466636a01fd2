/*
 * Fills pages from left to right in rows, and the rows from top to bottom. MakeRoom puts the
 * cursor where the padded glyph fits, then Add stamps it and moves on; only the newest page is
 * filled.
 */
#include "Paint/GlyphAtlas.h"

#include <Rocket/Core/Log.h>

namespace Rocket::Core
{
namespace
{

constexpr int kPageSize = 512;
constexpr std::size_t kMaxPages = 32;
/// Keeps a filtered texture from bleeding one glyph into the next.
constexpr int kGap = 1;

} // namespace

GlyphAtlas::Slot GlyphAtlas::Add(Vector2i size, const byte* coverage, int pitch)
{
    const Vector2i padded(size.x + 2 * kGap, size.y + 2 * kGap);
    if (size.x <= 0 || size.y <= 0 || padded.x > kPageSize || padded.y > kPageSize || !MakeRoom(padded))
    {
        return {};
    }
    // A deque doesn't move its elements when it grows at the end, so page pointers stay valid.
    const Slot slot{&m_pages.back(), Rect::FromSize(m_cursor.x + kGap, m_cursor.y + kGap, size.x, size.y)};
    slot.page->Stamp(slot.texels, coverage, pitch);
    m_cursor.x += padded.x;
    m_rowBottom = std::max(m_rowBottom, m_cursor.y + padded.y);
    return slot;
}

bool GlyphAtlas::MakeRoom(Vector2i size)
{
    if (m_cursor.x + size.x > kPageSize)
    {
        // The new row starts below the tallest glyph of the last one.
        m_cursor = {0, m_rowBottom};
    }
    if (!m_pages.empty() && m_cursor.y + size.y <= kPageSize)
    {
        return true;
    }
    if (m_pages.size() == kMaxPages)
    {
        Log::Message(Log::LT_WARNING, "A document uses too many glyphs; the rest are left out");
        // This is never reset, and Font stops rasterising once it is set.
        m_full = true;
        return false;
    }
    m_pages.emplace_back(m_renderer, Vector2i(kPageSize, kPageSize));
    m_cursor = {};
    m_rowBottom = 0;
    return true;
}

} // namespace Rocket::Core
