#include <Rocket/Core/RenderInterface.h>

namespace Rocket::Core
{

CompiledGeometryHandle RenderInterface::CompileGeometry(Vertex*, int, int*, int, TextureHandle)
{
    return 0;
}

void RenderInterface::RenderCompiledGeometry(CompiledGeometryHandle, const Vector2f&) {}

void RenderInterface::ReleaseCompiledGeometry(CompiledGeometryHandle) {}

bool RenderInterface::LoadTexture(TextureHandle&, Vector2i&, const String&)
{
    return false;
}

bool RenderInterface::GenerateTexture(TextureHandle&, const byte*, const Vector2i&)
{
    return false;
}

void RenderInterface::ReleaseTexture(TextureHandle) {}

} // namespace Rocket::Core
