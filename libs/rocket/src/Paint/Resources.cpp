/*
 * Keeps each font and image in a map under its key, so a repeated request returns the object that
 * the first one made. Map entries never move, so earlier references stay valid.
 */
#include "Paint/Resources.h"

#include "Core/Files.h"
#include "Core/Library.h"

namespace Rocket::Core
{

Font& Resources::GetFont(const std::string& families, int size, bool bold, bool italic)
{
    const FontFaces* faces = Library::Get().fonts.get();
    FT_FaceRec_* face = faces ? faces->Find(families, bold, italic) : nullptr;
    // A null face gets an entry too, so only the first request can log this.
    if (!face && m_fonts.empty())
    {
        Log::Message(Log::LT_WARNING, "No font face is loaded, so a document's text is not drawn");
    }
    // Clamped before it enters the key, so sizes 0 and 1 share one Font.
    size = std::clamp(size, 1, Font::kMaxSize);
    return m_fonts.try_emplace({face, size, bold}, face, size, bold, m_atlas).first->second;
}

Texture& Resources::GetImage(const std::string& referrer, const std::string& path)
{
    if (path.empty())
    {
        // Resolved, it would name the document's folder, which is no image.
        const auto [entry, isNew] = m_unnamedImages.try_emplace(referrer, m_renderer, Vector2i());
        if (isNew)
        {
            Log::Message(Log::LT_WARNING, "%s: an <img> names no image: its src is empty", referrer.c_str());
        }
        return entry->second;
    }
    const std::string resolved = ResolvePath(referrer, path);
    // A failed load keeps its entry and is not tried again.
    return m_images.try_emplace(resolved, m_renderer, resolved).first->second;
}

} // namespace Rocket::Core
