#pragma once

#include "Paint/Texture.h"

#include <Rocket/Core/Vertex.h>

#include <optional>
#include <vector>

namespace Rocket::Core
{

/// The triangles of one draw call. They are compiled at the first Render, and must not be added to after that.
class Mesh
{
public:
    /// `texture` is null for plain colour; otherwise it must outlive the mesh.
    Mesh(RenderInterface& renderer, Texture* texture) : m_renderer(renderer), m_texture(texture) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    const Texture* GetTexture() const { return m_texture; }

    /// The corners go round the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// `texels` is the area of the texture to show, if there is one.
    void AddRect(const Rect& area, Colourb colour, const Rect& texels = {});

    void Render();

private:
    RenderInterface& m_renderer;
    Texture* m_texture;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::optional<CompiledGeometryHandle> m_compiled; ///< Zero when the render interface has declined.
};

} // namespace Rocket::Core
