#pragma once

#include <Rocket/Core.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace Rocket::Core
{

/// Keeps what it is asked to draw. A handle that is used after its release, or never released, fails the test.
class RecordingRenderer final : public RenderInterface
{
public:
    struct Area
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool operator==(const Area&) const = default;
    };

    struct Draw
    {
        std::vector<Vertex> triangles;
        TextureHandle texture = 0;
        std::optional<Area> scissor;
    };

    /// What ColourAt gives where nothing is drawn.
    static constexpr Colourb kNothing{0, 0, 0, 0};

    ~RecordingRenderer() override;

    /// The colour of the last untextured triangle over the middle of that pixel.
    Colourb ColourAt(int x, int y) const;
    /// The rectangles of the glyphs and images, in the order drawn.
    std::vector<Area> GetTexturedQuads() const;
    std::optional<Area> GetScissor() const { return m_scissored ? std::optional(m_scissor) : std::nullopt; }

    void RenderGeometry(Vertex* vertices, int vertexCount, int* indices, int indexCount, TextureHandle texture,
                        const Vector2f& translation) override;
    CompiledGeometryHandle CompileGeometry(Vertex* vertices, int vertexCount, int* indices, int indexCount,
                                           TextureHandle texture) override;
    void RenderCompiledGeometry(CompiledGeometryHandle geometry, const Vector2f& translation) override;
    void ReleaseCompiledGeometry(CompiledGeometryHandle geometry) override;
    void EnableScissorRegion(bool enable) override { m_scissored = enable; }
    void SetScissorRegion(int x, int y, int width, int height) override { m_scissor = {x, y, width, height}; }
    bool LoadTexture(TextureHandle& texture, Vector2i& dimensions, const String& source) override;
    bool GenerateTexture(TextureHandle& texture, const byte* pixels, const Vector2i& dimensions) override;
    void ReleaseTexture(TextureHandle texture) override;

    std::map<String, Vector2i> images; ///< The sizes of the image files that there are.
    bool compiles = true;
    std::vector<Draw> draws;
    std::uintptr_t handlesMade = 0;

private:
    void Record(Draw draw, const Vector2f& translation);

    std::map<CompiledGeometryHandle, Draw> m_geometry;
    std::set<TextureHandle> m_textures;
    Area m_scissor;
    bool m_scissored = false;
};

// For GoogleTest's messages.
void PrintTo(const RecordingRenderer::Area& area, std::ostream* stream);
void PrintTo(const Colourb& colour, std::ostream* stream);

} // namespace Rocket::Core
