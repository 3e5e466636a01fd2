/*
 * Measures text and paints it as textured rectangles, one for each visible glyph. Advances and
 * rasterised glyphs come from FreeType once and are then kept in maps, failures included. The pen
 * adds up 64ths of a pixel, so that fractions aren't lost from glyph to glyph. A face has a single
 * glyph slot, so whatever LoadOutline puts there must be used before the next load.
 */
#include "Paint/Font.h"

#include "Core/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace Rocket::Core
{
namespace
{

/// FreeType's units in a pixel.
constexpr int kUnits = 64;
/// Glyphs start on quarters of a pixel.
constexpr int kShiftStep = kUnits / 4;
/// From FreeType's 16.16 fixed point to its units.
constexpr int kFixedPerUnit = 1024;

int ToPixels(std::int64_t units)
{
    // Half a pixel is added so that the division rounds: 95 units give 1 and 96 give 2.
    return LimitPixels((units + kUnits / 2) / kUnits);
}

} // namespace

Font::Font(FT_Face face, int size, bool bold, GlyphAtlas& atlas) : m_face(face), m_size(size), m_atlas(atlas)
{
    if (m_face && FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(m_size)) == 0)
    {
        m_ascent = ToPixels(m_face->size->metrics.ascender);
        // FreeType counts upwards from the baseline, so a descender below it is negative.
        m_descent = ToPixels(-m_face->size->metrics.descender);
        // A 24th of the size: 12 pixels give 32 units, half a pixel.
        m_thickening = bold && (m_face->style_flags & FT_STYLE_FLAG_BOLD) == 0 ? m_size * kUnits / 24 : 0;
    }
}

int Font::Measure(std::string_view text)
{
    std::int64_t width = 0;
    for (const char32_t codePoint : DecodeUtf8(text))
    {
        width += GetAdvance(codePoint);
    }
    // Rounding comes last: three advances of 410 units give 19 pixels, but 18 if each were
    // rounded.
    return ToPixels(width);
}

void Font::Paint(DisplayList& list, std::string_view text, const Rect& box, Colourb colour)
{
    // Glyphs may overhang their box.
    if (list.Clipped(box.Grown({m_size, m_size, m_size, m_size})).IsEmpty())
    {
        return;
    }
    // Half a step ahead, so that cutting down to quarters rounds to the nearest. After an advance
    // of 410 the pen is at 418: pixel 6, and a remainder of 34 that becomes a shift of 32.
    std::int64_t pen = kShiftStep / 2;
    for (const char32_t codePoint : DecodeUtf8(text))
    {
        const auto& [slot, offset] = GetGlyph(codePoint, static_cast<int>(pen % kUnits) / kShiftStep * kShiftStep);
        const Rect area = Rect::FromSize(box.left + pen / kUnits + offset.x, box.top + m_ascent + offset.y,
                                         slot.texels.Width(), slot.texels.Height());
        // A glyph without a page has an empty area and gets no mesh, so a space only moves the
        // pen.
        if (Mesh* mesh = list.MeshFor(area, slot.page))
        {
            mesh->AddRect(area, colour, slot.texels);
        }
        pen += GetAdvance(codePoint);
    }
}

bool Font::LoadOutline(char32_t codePoint)
{
    // The face is shared with the fonts of other sizes. Light hinting is vertical only, so it suits shifted glyphs.
    return m_face && codePoint >= U' ' && FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(m_size)) == 0 &&
           FT_Load_Char(m_face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
           m_face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

std::int64_t Font::GetAdvance(char32_t codePoint)
{
    // The zero is stored before loading, so a character that fails isn't tried again.
    const auto [entry, isNew] = m_advances.try_emplace(codePoint, 0);
    if (isNew && LoadOutline(codePoint))
    {
        // The linear advance is unhinted: 65536 becomes 64 units. Thickening widens the outline,
        // so the pen must move further too.
        entry->second = m_face->glyph->linearHoriAdvance / kFixedPerUnit + m_thickening;
    }
    return entry->second;
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int shift)
{
    const auto [entry, isNew] = m_glyphs.try_emplace({codePoint, shift});
    if (isNew && !m_atlas.IsFull() && LoadOutline(codePoint))
    {
        FT_GlyphSlot glyph = m_face->glyph;
        // Both changes work on the outline, so they must precede rendering, which turns it into a
        // bitmap.
        FT_Outline_EmboldenXY(&glyph->outline, m_thickening, 0);
        FT_Outline_Translate(&glyph->outline, shift, 0);
        if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) == 0)
        {
            const FT_Bitmap& bitmap = glyph->bitmap;
            const Vector2i size(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
            entry->second = {m_atlas.Add(size, bitmap.buffer, bitmap.pitch), {glyph->bitmap_left, -glyph->bitmap_top}};
        }
    }
    return entry->second;
}

} // namespace Rocket::Core
