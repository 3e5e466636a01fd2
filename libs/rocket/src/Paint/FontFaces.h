#pragma once

#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Rocket::Core
{

/// The font files that have been loaded.
class FontFaces
{
public:
    /// Logs and returns null if FreeType can't start.
    static std::unique_ptr<FontFaces> Create();

    /// Logs a missing or broken file and returns false.
    bool Load(const std::string& path);
    /// The best face of the first known family in a comma-separated list, or else of the first face's family.
    /// Null when no face is loaded.
    FT_FaceRec_* Find(const std::string& families, bool bold, bool italic) const;

private:
    struct Closer
    {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    struct Face
    {
        std::vector<unsigned char> file; ///< FreeType reads it for as long as the face lives.
        std::unique_ptr<FT_FaceRec_, Closer> handle;
        std::string family; ///< In lower case.
    };

    FT_FaceRec_* FindInFamily(const std::string& family, bool bold, bool italic) const;

    std::unique_ptr<FT_LibraryRec_, Closer> m_library;
    std::vector<Face> m_faces;
};

} // namespace Rocket::Core
