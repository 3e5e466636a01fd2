find_package(SFML 2.5 REQUIRED COMPONENTS graphics audio)
find_package(OpenAL REQUIRED)
find_package(box2d 2.4 REQUIRED)
find_package(glm REQUIRED)
find_package(tinyxml2 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(X11 REQUIRED)

# The engine decodes images and sounds itself, with the formats' own libraries, and hands SFML only pixels and
# samples.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Deflate REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(VorbisFile REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(Ogg REQUIRED IMPORTED_TARGET ogg)

set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)

find_library(ANGELSCRIPT_LIBRARY angelscript REQUIRED)

find_file(TARVEL_FONT Cantarell-Regular.otf
    PATHS /usr/share/fonts/opentype/cantarell
    DOC "The OpenType font that the sample's user interface is set in"
    REQUIRED
)
