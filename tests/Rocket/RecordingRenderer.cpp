/*
 * Stands in for the library's renderer in tests: it stores the triangles that it is given instead
 * of drawing them, and answers questions about them afterwards. Immediate and compiled geometry
 * both go through Gather, which resolves the indices, and then Record, which moves the vertices
 * and notes the scissor region in force. Geometry and textures take their handles from one
 * counter, and two tables hold those not yet released. Rendering and releasing look in these
 * tables, and the destructor expects both to be empty.
 */
#include "RecordingRenderer.h"

#include <gmock/gmock.h>

#include <span>

namespace Rocket::Core
{
namespace
{

// Flattens indexed geometry so that every three entries of `triangles` are one triangle, with
// shared vertices repeated. Position and scissor are left for Record, since compiled geometry may
// be drawn many times.
RecordingRenderer::Draw Gather(std::span<const Vertex> vertices, std::span<const int> indices, TextureHandle texture)
{
    const std::vector known(vertices.begin(), vertices.end());
    RecordingRenderer::Draw draw{{}, texture, {}};
    for (const int index : indices)
    {
        // at() throws for an index past the vertices, and for a negative one too, as the cast
        // makes it huge.
        draw.triangles.push_back(known.at(static_cast<std::size_t>(index)));
    }
    return draw;
}

// The point is inside when it lies on the same side of all three edges, whichever way the triangle
// winds. For (0,0), (2,0), (0,2) the point (0.5,0.5) gives 1, 2 and 1, so it is covered; (1.5,1.5)
// gives -2 at the second edge and 3 at the others, so it isn't. A triangle without area covers
// nothing.
bool Covers(const Vertex* triangle, Vector2f point)
{
    bool leftOfAnEdge = false;
    bool rightOfAnEdge = false;
    for (int i = 0; i < 3; ++i)
    {
        const Vector2f from = triangle[i].position;
        const Vector2f to = triangle[(i + 1) % 3].position;
        const float side = (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
        leftOfAnEdge = leftOfAnEdge || side < 0;
        rightOfAnEdge = rightOfAnEdge || side > 0;
    }
    return leftOfAnEdge != rightOfAnEdge;
}

} // namespace

RecordingRenderer::~RecordingRenderer()
{
    EXPECT_EQ(m_geometry.size(), 0U);
    EXPECT_EQ(m_textures.size(), 0U);
}

Colourb RecordingRenderer::ColourAt(int x, int y) const
{
    Colourb colour = kNothing;
    for (const auto& [triangles, texture, clip] : draws)
    {
        // The clip's far edges are outside it: x = 10 with width 5 takes the pixels 10 to 14.
        if (texture ||
            (clip && (x < clip->x || y < clip->y || x >= clip->x + clip->width || y >= clip->y + clip->height)))
        {
            continue;
        }
        for (std::size_t i = 0; i < triangles.size(); i += 3)
        {
            if (Covers(&triangles[i], {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}))
            {
                // No break here, as a later triangle hides an earlier one. The first vertex's
                // colour stands for the whole triangle; nothing is blended.
                colour = triangles[i].colour;
            }
        }
    }
    return colour;
}

std::vector<RecordingRenderer::Area> RecordingRenderer::GetTexturedQuads() const
{
    std::vector<Area> quads;
    for (const Draw& draw : draws)
    {
        // Counts on six indices for each quad, with the first and third at opposite corners. The
        // texture test in the condition skips untextured draws altogether.
        for (std::size_t i = 0; draw.texture && i < draw.triangles.size(); i += 6)
        {
            const Vector2f first = draw.triangles[i].position;
            const Vector2f opposite = draw.triangles[i + 2].position;
            quads.push_back({static_cast<int>(first.x), static_cast<int>(first.y),
                             static_cast<int>(opposite.x - first.x), static_cast<int>(opposite.y - first.y)});
        }
    }
    return quads;
}

void RecordingRenderer::RenderGeometry(Vertex* vertices, int vertexCount, int* indices, int indexCount,
                                       TextureHandle texture, const Vector2f& translation)
{
    Record(Gather({vertices, vertices + vertexCount}, {indices, indices + indexCount}, texture), translation);
}

CompiledGeometryHandle RecordingRenderer::CompileGeometry(Vertex* vertices, int vertexCount, int* indices,
                                                          int indexCount, TextureHandle texture)
{
    if (!compiles)
    {
        return 0;
    }
    // Counting before use makes the first handle 1, so 0 stays free to mean "not compiled" or "no
    // texture".
    m_geometry[++handlesMade] = Gather({vertices, vertices + vertexCount}, {indices, indices + indexCount}, texture);
    return handlesMade;
}

void RecordingRenderer::RenderCompiledGeometry(CompiledGeometryHandle geometry, const Vector2f& translation)
{
    // Record takes its draw by value, so the stored geometry keeps its own positions for the next
    // translation. An unknown or released handle makes at() throw.
    Record(m_geometry.at(geometry), translation);
}

void RecordingRenderer::ReleaseCompiledGeometry(CompiledGeometryHandle geometry)
{
    EXPECT_EQ(m_geometry.erase(geometry), 1U);
}

bool RecordingRenderer::LoadTexture(TextureHandle& texture, Vector2i& dimensions, const String& source)
{
    if (!images.contains(source))
    {
        return false;
    }
    dimensions = images.at(source);
    return GenerateTexture(texture, nullptr, dimensions);
}

bool RecordingRenderer::GenerateTexture(TextureHandle& texture, const byte*, const Vector2i&)
{
    texture = ++handlesMade;
    m_textures.insert(texture);
    return true;
}

void RecordingRenderer::ReleaseTexture(TextureHandle texture)
{
    EXPECT_EQ(m_textures.erase(texture), 1U);
}

void RecordingRenderer::Record(Draw draw, const Vector2f& translation)
{
    // Checked at each draw, not at compilation, so compiled geometry that outlives its texture is
    // caught when it is rendered.
    EXPECT_TRUE(draw.texture == 0 || m_textures.contains(draw.texture)) << "the texture has been released";
    for (Vertex& vertex : draw.triangles)
    {
        vertex.position = {vertex.position.x + translation.x, vertex.position.y + translation.y};
    }
    // A copy of the region as it is now; later scissor calls don't change draws already recorded.
    draw.scissor = GetScissor();
    draws.push_back(std::move(draw));
}

void PrintTo(const RecordingRenderer::Area& area, std::ostream* stream)
{
    *stream << area.width << " x " << area.height << " at (" << area.x << ", " << area.y << ')';
}

void PrintTo(const Colourb& colour, std::ostream* stream)
{
    *stream << "rgba(" << +colour.red << ", " << +colour.green << ", " << +colour.blue << ", " << +colour.alpha << ')';
}

} // namespace Rocket::Core
