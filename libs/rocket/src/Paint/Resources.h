#pragma once

#include "Paint/Font.h"

#include <map>
#include <string>
#include <tuple>

namespace Rocket::Core
{

/// The fonts and images of one document. Each is made on first use, and lasts as long as this does.
class Resources
{
public:
    explicit Resources(RenderInterface& renderer) : m_renderer(renderer), m_atlas(renderer) {}

    /// See FontFaces::Find. `size` is in pixels, and is brought into the range that Font takes.
    Font& GetFont(const std::string& families, int size, bool bold, bool italic);
    /// The image that the file `referrer` names as `path`.
    Texture& GetImage(const std::string& referrer, const std::string& path);

private:
    RenderInterface& m_renderer;
    GlyphAtlas m_atlas;
    std::map<std::tuple<FT_FaceRec_*, int, bool>, Font> m_fonts;
    std::map<std::string, Texture> m_images;
    /// By the document whose <img> names none: empty canvases.
    std::map<std::string, Texture> m_unnamedImages;
};

} // namespace Rocket::Core
