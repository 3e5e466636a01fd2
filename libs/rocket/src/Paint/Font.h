#pragma once

#include "Paint/DisplayList.h"
#include "Paint/GlyphAtlas.h"

#include <map>
#include <string_view>

struct FT_FaceRec_;

namespace Rocket::Core
{

/// A face at one size. Glyphs are placed to a fraction of a pixel, and rasterised when they are first seen.
class Font
{
public:
    static constexpr int kMaxSize = 256;

    /// `size` is in pixels, from 1 to kMaxSize. With `bold`, a face that isn't is thickened. Without a face, text takes
    /// no room and is not drawn.
    Font(FT_FaceRec_* face, int size, bool bold, GlyphAtlas& atlas);

    /// Pixels above and below the baseline.
    int GetAscent() const { return m_ascent; }
    int GetDescent() const { return m_descent; }

    /// The width of UTF-8 text, in pixels.
    int Measure(std::string_view text);
    /// `box` is as wide as the text and as high as the font.
    void Paint(DisplayList& list, std::string_view text, const Rect& box, Colourb colour);

private:
    struct Glyph
    {
        GlyphAtlas::Slot slot;
        Vector2i offset; ///< From the pen on the baseline to the top-left corner.
    };

    /// Puts the outline into the face's glyph slot. Returns false if there is none.
    bool LoadOutline(char32_t codePoint);
    /// In 64ths of a pixel.
    std::int64_t GetAdvance(char32_t codePoint);
    /// The glyph moved to the right by `shift` 64ths of a pixel.
    const Glyph& GetGlyph(char32_t codePoint, int shift);

    FT_FaceRec_* m_face;
    int m_size;
    int m_thickening = 0; ///< In 64ths of a pixel.
    int m_ascent = 0;
    int m_descent = 0;
    GlyphAtlas& m_atlas;
    std::map<char32_t, std::int64_t> m_advances;
    std::map<std::pair<char32_t, int>, Glyph> m_glyphs;
};

} // namespace Rocket::Core
