#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>
#include <Rocket/Core/Types.h>
#include <Rocket/Core/Vertex.h>

namespace Rocket::Core
{

/// The host's drawing. Geometry is alpha-blended triangles of either winding, three indices each.
class ROCKET_API RenderInterface
{
public:
    virtual ~RenderInterface() = default;

    /// Draws geometry that CompileGeometry has declined. `texture` is zero for plain colour.
    virtual void RenderGeometry(Vertex* vertices, int vertexCount, int* indices, int indexCount, TextureHandle texture,
                                const Vector2f& translation) = 0;

    /// Keeps a copy of geometry that will be drawn many times. Unless overridden, declines by returning zero.
    virtual CompiledGeometryHandle CompileGeometry(Vertex* vertices, int vertexCount, int* indices, int indexCount,
                                                   TextureHandle texture);
    virtual void RenderCompiledGeometry(CompiledGeometryHandle geometry, const Vector2f& translation);
    virtual void ReleaseCompiledGeometry(CompiledGeometryHandle geometry);

    virtual void EnableScissorRegion(bool enable) = 0;
    /// In the context's pixels, from its top-left corner.
    virtual void SetScissorRegion(int x, int y, int width, int height) = 0;

    /// Loads an image file. Unless overridden, fails by returning false.
    virtual bool LoadTexture(TextureHandle& texture, Vector2i& dimensions, const String& source);
    /// Makes a texture of RGBA bytes, rows from top to bottom. Unless overridden, fails by returning false.
    virtual bool GenerateTexture(TextureHandle& texture, const byte* pixels, const Vector2i& dimensions);
    virtual void ReleaseTexture(TextureHandle texture);
};

} // namespace Rocket::Core
