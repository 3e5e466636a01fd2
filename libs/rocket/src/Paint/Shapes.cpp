/*
 * Turns boxes, borders and images into quads in the meshes of a DisplayList. Rounded shapes and
 * borders start as outlines that have the same number of points in the same order, so any two can
 * be joined point by point into a ring. A soft edge is such a ring, one pixel wide, whose alpha
 * runs to zero. When the list gives no mesh, the shape adds nothing.
 */
#include "Paint/Shapes.h"

#include <cmath>
#include <numbers>

namespace Rocket::Core
{
namespace
{

/// Odd, so that the middle point of an arc is where two sides meet.
constexpr std::size_t kArcPoints = 7;
/// A smooth edge fades out from this far inside the true edge to as far outside it, in pixels.
constexpr float kFeather = 0.5f;

/// The points of a box's four arcs, clockwise from the top left. Those of a square corner coincide.
using Outline = std::array<Vector2f, 4 * kArcPoints>;

/// The outline of `box` moved inwards by `widths`, and by `inset` on all sides.
Outline MakeOutline(const Rect& box, const Radii& radii, const Edges& widths, float inset)
{
    // Half the shorter side, so that neighbouring arcs can't overlap. The outer max keeps the
    // range valid for std::clamp when a box has a negative size.
    const int maxRadius = std::max(std::min(box.Width(), box.Height()) / 2, 0);
    Outline outline;
    for (std::size_t corner = 0; corner < radii.size(); ++corner)
    {
        const bool left = corner == 0 || corner == 3;
        const bool top = corner < 2;
        const auto radius = static_cast<float>(std::clamp(radii[corner], 0, maxRadius));
        const Vector2f margin(static_cast<float>(left ? widths.left : widths.right) + inset,
                              static_cast<float>(top ? widths.top : widths.bottom) + inset);
        // An edge that moves inwards shrinks the arc by as much: a radius of 10 behind borders of
        // 4 leaves 6. A margin beyond the radius leaves zero, which makes the corner square.
        const Vector2f arc(std::max(radius - margin.x, 0.0f), std::max(radius - margin.y, 0.0f));
        const Vector2f centre(
            left ? static_cast<float>(box.left) + margin.x + arc.x : static_cast<float>(box.right) - margin.x - arc.x,
            top ? static_cast<float>(box.top) + margin.y + arc.y : static_cast<float>(box.bottom) - margin.y - arc.y);
        for (std::size_t i = 0; i < kArcPoints; ++i)
        {
            // Counted in quarter turns: the top left corner runs from 0, its leftmost point, to 1,
            // its topmost, and the top right one goes on from 1 to 2.
            const float quarters = static_cast<float>(corner) + static_cast<float>(i) / (kArcPoints - 1);
            const float angle = quarters * std::numbers::pi_v<float> / 2;
            outline[corner * kArcPoints + i] = {centre.x - arc.x * std::cos(angle), centre.y - arc.y * std::sin(angle)};
        }
    }
    return outline;
}

Colourb Faded(Colourb colour)
{
    return {colour.red, colour.green, colour.blue, 0};
}

/// Fills the ring between two outlines. With `fade`, the colour runs out towards `to`.
void AddRing(Mesh& mesh, const Outline& from, const Outline& to, const SideColours& colours, bool fade)
{
    for (std::size_t i = 0; i < from.size(); ++i)
    {
        const std::size_t next = (i + 1) % from.size();
        // Shifted by half an arc, so that the colour changes in the middle of a corner: points 0
        // to 2 take the left side's colour (25 / 7 = 3), and 3 to 9 the top's (28 / 7 % 4 = 0).
        const Colourb colour = colours[(i + from.size() - kArcPoints / 2) / kArcPoints % colours.size()];
        const Colourb end = fade ? Faded(colour) : colour;
        // The coinciding points of a square corner would give quads without area.
        if (colour.alpha != 0 && (from[i] != from[next] || to[i] != to[next]))
        {
            mesh.AddQuad({from[i], colour, {}}, {from[next], colour, {}}, {to[next], end, {}}, {to[i], end, {}});
        }
    }
}

/// The start of the first tile that reaches `edge`.
int FirstTile(int tileStart, int tileLength, int edge)
{
    // In C++ the remainder takes the sign of the dividend. For a tile of length 30 at 10 and an
    // edge at 5 it is -5, which becomes 25, so the tile starts at -20.
    const int overhang = (edge - tileStart) % tileLength;
    return edge - (overhang < 0 ? overhang + tileLength : overhang);
}

} // namespace

void PaintBox(DisplayList& list, const Rect& box, const Radii& radii, Colourb colour)
{
    Mesh* mesh = colour.alpha != 0 ? list.MeshFor(box) : nullptr;
    if (!mesh)
    {
        return;
    }
    if (radii == Radii{})
    {
        mesh->AddRect(box, colour);
        return;
    }
    // Horizontal bands: a fan's long slivers are slow to rasterise in software.
    const Outline inner = MakeOutline(box, radii, {}, kFeather);
    // Walks up the index order while the right side walks down it: i = 0 gives point 6, i = 6
    // gives 0 and i = 7 wraps round to 27. Each i thus pairs a left point with its mirror image on
    // the right.
    const auto leftSide = [&](std::size_t i) { return inner[(inner.size() + kArcPoints - 1 - i) % inner.size()]; };
    for (std::size_t i = 0; i + 1 < 2 * kArcPoints; ++i)
    {
        mesh->AddQuad({leftSide(i), colour, {}}, {inner[kArcPoints + i], colour, {}},
                      {inner[kArcPoints + i + 1], colour, {}}, {leftSide(i + 1), colour, {}});
    }
    // Begins on the edge of the filled bands, so there is no gap, and ends half a pixel outside
    // the box.
    AddRing(*mesh, inner, MakeOutline(box, radii, {}, -kFeather), {colour, colour, colour, colour}, true);
}

void PaintBorder(DisplayList& list, const Rect& box, const Radii& radii, const Edges& widths,
                 const SideColours& colours)
{
    const std::array sideWidths = {widths.top, widths.right, widths.bottom, widths.left};
    SideColours shown = colours;
    for (std::size_t side = 0; side < shown.size(); ++side)
    {
        // Without this, a side of no width would still get the soft edges of a rounded border.
        shown[side] = sideWidths[side] > 0 ? shown[side] : Faded(shown[side]);
    }
    Mesh* mesh = std::ranges::any_of(shown, &Colourb::alpha) ? list.MeshFor(box) : nullptr;
    if (!mesh)
    {
        return;
    }
    const float feather = radii == Radii{} ? 0 : kFeather;
    // The solid ring gives up half a pixel at both edges to the fades below. A width of 4 is solid
    // from 0.5 to 3.5 and fades out at -0.5 and 4.5.
    const Outline outer = MakeOutline(box, radii, {}, feather);
    const Outline inner = MakeOutline(box, radii, widths, -feather);
    AddRing(*mesh, outer, inner, shown, false);
    if (feather > 0)
    {
        AddRing(*mesh, outer, MakeOutline(box, radii, {}, -feather), shown, true);
        AddRing(*mesh, inner, MakeOutline(box, radii, widths, feather), shown, true);
    }
}

void PaintImage(DisplayList& list, Texture& image, const Rect& area, const Rect& tile, bool repeatX, bool repeatY)
{
    const Rect visible = list.Clipped(area);
    // An empty tile would lead to a division by zero below, and an image that failed to load has
    // an empty area.
    if (visible.IsEmpty() || tile.IsEmpty() || image.GetArea().IsEmpty())
    {
        return;
    }
    const int left = repeatX ? FirstTile(tile.left, tile.Width(), visible.left) : tile.left;
    const int top = repeatY ? FirstTile(tile.top, tile.Height(), visible.top) : tile.top;
    // Rounds up, so that a partly visible last tile counts: from -20 to 100 with a width of 30,
    // 119 / 30 + 1 = 4 columns.
    const int columns = repeatX ? (visible.right - left - 1) / tile.Width() + 1 : 1;
    const int rows = repeatY ? (visible.bottom - top - 1) / tile.Height() + 1 : 1;

    list.PushClip(area);
    if (Mesh* mesh = list.MeshFor(
            Rect::FromSize(left, top, std::int64_t{columns} * tile.Width(), std::int64_t{rows} * tile.Height()),
            &image))
    {
        // Multiplied in 64 bits, as small tiles over a large area could overflow an int.
        const int count = list.TakeTiles(std::int64_t{columns} * rows);
        for (int i = 0; i < count; ++i)
        {
            const Vector2i corner(left + i % columns * tile.Width(), top + i / columns * tile.Height());
            mesh->AddRect(Rect::FromSize(corner.x, corner.y, tile.Width(), tile.Height()), {}, image.GetArea());
        }
    }
    list.PopClip();
}

} // namespace Rocket::Core
