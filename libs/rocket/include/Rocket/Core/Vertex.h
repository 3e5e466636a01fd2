#pragma once

#include <Rocket/Core/Types.h>

namespace Rocket::Core
{

struct Vertex
{
    Vector2f position;  ///< In the context's pixels, y downwards.
    Colourb colour;     ///< Multiplies the texture.
    Vector2f tex_coord; ///< From 0 to 1.
};

} // namespace Rocket::Core
