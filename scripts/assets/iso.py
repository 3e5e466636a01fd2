"""Solids in the level's projection: tiles of 64 x 32 pixels, lit from the upper left."""

from .canvas import horizontal, mix, rgb, vertical

NIGHT = rgb(0x191433)
MOONLIGHT = rgb(0xFFF1E0)
STONE = rgb(0x8984B0)
GOLD = rgb(0xF2BE62)

LEFT, RIGHT = -1, 1


def darker(colour, share):
    return mix(colour, NIGHT, share)


def lighter(colour, share):
    return mix(colour, MOONLIGHT, share)


def project(x, y, height=0):
    """The screen offset of a point given in tiles, at a height in pixels."""
    return (32 * (x - y), 16 * (x + y) - height)


def patch(x0, y0, x1, y1, height=0):
    """The outline of a level rectangle, clockwise from its far corner."""
    return [project(x, y, height) for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]


def on_face(side, half, points):
    """Projects (tiles towards the near corner, height) points on a block's LEFT or RIGHT face."""
    projected = (project(half, along, height) for along, height in points)
    return [(side * x, y) for x, y in projected]


def panel(side, half, start, end, bottom, top):
    """The outline of an upright rectangle on a block's face."""
    return on_face(side, half, ((start, bottom), (end, bottom), (end, top), (start, top)))


def shaded(colour, side):
    return darker(colour, 0.28 if side == LEFT else 0.52)


def block(canvas, half, bottom, top, colour):
    """A square block around the anchor that reaches `half` tiles to each side."""
    far, right, _, left = patch(-half, -half, half, half, top)
    _, low_right, low_near, low_left = patch(-half, -half, half, half, bottom)
    canvas.polygon([far, right, low_right, low_near, low_left, left], shaded(colour, RIGHT))
    canvas.polygon(panel(LEFT, half, -half, half, bottom, top), shaded(colour, LEFT))
    lid = patch(-half, -half, half, half, top)
    canvas.polygon(lid, vertical((far[1], darker(colour, 0.05)), (lid[2][1], colour)))
    inner = half - 0.03
    canvas.path(patch(-inner, -inner, inner, inner, top)[1:], 1, lighter(colour, 0.25))


def rounded(colour, radius):
    """The paint of an upright round body."""
    return horizontal((-radius, darker(colour, 0.2)), (-radius * 0.45, lighter(colour, 0.12)),
                      (radius, darker(colour, 0.6)))


def cylinder(canvas, radius, bottom, top, colour):
    paint = rounded(colour, radius)
    canvas.ellipse(0, -bottom, radius, radius / 2, paint)
    canvas.polygon([(-radius, -bottom), (radius, -bottom), (radius, -top), (-radius, -top)], paint)
    canvas.ellipse(0, -top, radius, radius / 2, lighter(colour, 0.1))
