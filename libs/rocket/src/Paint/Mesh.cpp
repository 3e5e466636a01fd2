/*
 * Collects quads as indexed triangles and draws them through the render interface. The first
 * Render that has something to draw offers them for compiling; if that is declined, the arrays are
 * passed again at each Render.
 */
#include "Paint/Mesh.h"

namespace Rocket::Core
{

Mesh::~Mesh()
{
    // Neither a mesh that was never compiled nor a declined one has anything to release.
    if (m_compiled.value_or(0) != 0)
    {
        m_renderer.ReleaseCompiledGeometry(*m_compiled);
    }
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    const int first = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), {a, b, c, d});
    // Two triangles share the diagonal from a to c. The second quad gets 4, 5, 6 and 4, 6, 7.
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddRect(const Rect& area, Colourb colour, const Rect& texels)
{
    // Texture coordinates are fractions: texel 128 of 512 becomes 0.25. Without a texture, 1
    // avoids a division by zero.
    const Vector2i size = m_texture ? m_texture->GetSize() : Vector2i(1, 1);
    const auto corner = [&](int Rect::*x, int Rect::*y) {
        return Vertex{{static_cast<float>(area.*x), static_cast<float>(area.*y)},
                      colour,
                      {static_cast<float>(texels.*x) / static_cast<float>(size.x),
                       static_cast<float>(texels.*y) / static_cast<float>(size.y)}};
    };
    AddQuad(corner(&Rect::left, &Rect::top), corner(&Rect::right, &Rect::top), corner(&Rect::right, &Rect::bottom),
            corner(&Rect::left, &Rect::bottom));
}

void Mesh::Render()
{
    const TextureHandle texture = m_texture ? m_texture->GetHandle() : 0;
    if (m_indices.empty() || (m_texture && texture == 0))
    {
        // A texture without a handle ends here before compiling, so a later Render can still
        // succeed.
        return;
    }
    const int vertexCount = static_cast<int>(m_vertices.size());
    const int indexCount = static_cast<int>(m_indices.size());
    if (!m_compiled)
    {
        m_compiled = m_renderer.CompileGeometry(m_vertices.data(), vertexCount, m_indices.data(), indexCount, texture);
    }
    if (*m_compiled != 0)
    {
        m_renderer.RenderCompiledGeometry(*m_compiled, {});
    }
    else
    {
        m_renderer.RenderGeometry(m_vertices.data(), vertexCount, m_indices.data(), indexCount, texture, {});
    }
}

} // namespace Rocket::Core
