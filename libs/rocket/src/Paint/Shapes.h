#pragma once

#include "Paint/DisplayList.h"

#include <array>

namespace Rocket::Core
{

/// The radii of a box's corners in pixels, clockwise from the top left.
using Radii = std::array<int, 4>;
/// The colours of a box's sides, clockwise from the top.
using SideColours = std::array<Colourb, 4>;

/// Rounded shapes have smooth edges.
void PaintBox(DisplayList& list, const Rect& box, const Radii& radii, Colourb colour);
/// The border lies inside `box`.
void PaintBorder(DisplayList& list, const Rect& box, const Radii& radii, const Edges& widths,
                 const SideColours& colours);
/// Stretches an image over `tile`, repeats that along the chosen axes, and shows what falls inside `area`.
void PaintImage(DisplayList& list, Texture& image, const Rect& area, const Rect& tile, bool repeatX, bool repeatY);

} // namespace Rocket::Core
