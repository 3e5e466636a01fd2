/*
 * Keeps font files in memory with the FreeType faces opened on them, and picks faces by family and
 * style. Load admits a face only after checking that it is scalable and maps enough characters, so
 * the search can rely on each handle. Pointers from Find stay owned here and are valid for as long
 * as this object lives.
 */
#include "Paint/FontFaces.h"

#include "Core/Files.h"
#include "Core/Text.h"

#include <Rocket/Core/Log.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Rocket::Core
{
namespace
{

constexpr char32_t kFirstPrintable = U'!';
constexpr char32_t kLastPrintable = U'~';
// 94 characters, without the space, which has no visible shape. Load turns down a font that maps
// fewer than 47.
constexpr int kPrintableAscii = kLastPrintable - kFirstPrintable + 1;

int CountPrintableAscii(FT_Face face)
{
    int mapped = 0;
    for (char32_t codePoint = kFirstPrintable; codePoint <= kLastPrintable; ++codePoint)
    {
        // Index 0 is the glyph for missing characters.
        mapped += FT_Get_Char_Index(face, codePoint) != 0 ? 1 : 0;
    }
    return mapped;
}

} // namespace

void FontFaces::Closer::operator()(FT_Library library) const
{
    // Faces must be closed before this, as it frees those still open. m_library is declared before
    // m_faces and is therefore destroyed after them.
    FT_Done_FreeType(library);
}

void FontFaces::Closer::operator()(FT_Face face) const
{
    FT_Done_Face(face);
}

std::unique_ptr<FontFaces> FontFaces::Create()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        Log::Message(Log::LT_ERROR, "FreeType can't be initialised");
        return nullptr;
    }
    auto faces = std::make_unique<FontFaces>();
    faces->m_library.reset(library);
    return faces;
}

bool FontFaces::Load(const std::string& path)
{
    const std::optional<std::string> content = ReadFile(path);
    if (!content)
    {
        return false;
    }
    Face face;
    face.file.assign(content->begin(), content->end());
    FT_Face handle = nullptr;
    if (FT_New_Memory_Face(m_library.get(), face.file.data(), static_cast<FT_Long>(face.file.size()), 0, &handle) == 0)
    {
        face.handle.reset(handle);
    }
    if (!face.handle || !FT_IS_SCALABLE(handle))
    {
        Log::Message(Log::LT_ERROR, "%s: the file is no scalable font", path.c_str());
        // Leaving here closes an opened face before its bytes are freed, since members are
        // destroyed in reverse order.
        return false;
    }
    // Each character it lacks is drawn as the face's box for a missing glyph: a broken character map makes all text
    // a row of boxes.
    if (const int mapped = CountPrintableAscii(handle); mapped < kPrintableAscii / 2)
    {
        Log::Message(Log::LT_ERROR, "%s: the font has glyphs for only %d of the %d printable ASCII characters",
                     path.c_str(), mapped, kPrintableAscii);
        return false;
    }
    face.family = ToLower(handle->family_name ? handle->family_name : "");
    // Moving the vector keeps its buffer in place, so the handle still points at valid bytes.
    m_faces.push_back(std::move(face));
    return true;
}

FT_Face FontFaces::Find(const std::string& families, bool bold, bool italic) const
{
    for (const std::string_view family : Split(families, ','))
    {
        // Any face of a listed family wins over later families, even in the wrong style.
        if (FT_Face face = FindInFamily(ToLower(Trim(family, "\"'")), bold, italic))
        {
            return face;
        }
    }
    return m_faces.empty() ? nullptr : FindInFamily(m_faces.front().family, bold, italic);
}

FT_Face FontFaces::FindInFamily(const std::string& family, bool bold, bool italic) const
{
    FT_Face best = nullptr;
    int bestScore = -1;
    for (const Face& face : m_faces)
    {
        const FT_Long style = face.handle->style_flags;
        // Slant counts 2 and weight 1. If bold italic is wanted, a regular italic scores 2 and
        // beats an upright bold with 1: Font can thicken a face but doesn't slant it.
        const int score =
            (((style & FT_STYLE_FLAG_BOLD) != 0) == bold) + 2 * (((style & FT_STYLE_FLAG_ITALIC) != 0) == italic);
        // Starting from -1 lets a face that matches in neither count, and on a tie the one loaded
        // first stays.
        if (face.family == family && score > bestScore)
        {
            best = face.handle.get();
            bestScore = score;
        }
    }
    return best;
}

} // namespace Rocket::Core
