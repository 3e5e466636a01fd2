"""A small anti-aliased painter that writes PNG files.

A colour is (red, green, blue, alpha), each from 0 to 1. A paint is a colour, or a function that
gives one for a point (x, y). Coordinates are pixels from the canvas's anchor, y downwards.
"""

import math
import struct
import zlib
from collections import defaultdict

SUBROWS = 8  # Samples per pixel row; along a row the coverage is exact.
CLEAR = (0.0, 0.0, 0.0, 0.0)


def rgb(code, alpha=1.0):
    """The colour 0xRRGGBB."""
    return ((code >> 16) / 255, (code >> 8 & 255) / 255, (code & 255) / 255, alpha)


def faded(colour, alpha):
    return (*colour[:3], colour[3] * alpha)


def mix(start, end, share):
    share = min(max(share, 0.0), 1.0)
    return tuple(a + (b - a) * share for a, b in zip(start, end))


def ramp(stops, position):
    """The colour at a position among ascending (position, colour) stops."""
    for (low, start), (high, end) in zip(stops, stops[1:]):
        if position <= high:
            return mix(start, end, (position - low) / (high - low))
    return stops[-1][1]


def vertical(*stops):
    return lambda x, y: ramp(stops, y)


def horizontal(*stops):
    return lambda x, y: ramp(stops, x)


def oval(x, y, radius_x, radius_y):
    """The outline of an ellipse, clockwise from its right end."""
    angles = (math.tau * i / 48 for i in range(48))
    return [(x + radius_x * math.cos(a), y + radius_y * math.sin(a)) for a in angles]


class Canvas:
    def __init__(self, width, height, anchor=(0, 0), background=CLEAR):
        self.width, self.height, self.anchor = width, height, anchor
        self.rows = [[background] * width for _ in range(height)]

    def polygon(self, points, paint):
        left, top = self.anchor
        points = [(x + left, y + top) for x, y in points]
        first = max(math.floor(min(y for _, y in points)), 0)
        last = min(math.ceil(max(y for _, y in points)), self.height)
        for row in range(first, last):
            pixels = self.rows[row]
            for column, cover in _coverage(points, row, self.width).items():
                colour = paint(column + 0.5 - left, row + 0.5 - top) if callable(paint) else paint
                pixels[column] = _over(faded(colour, cover), pixels[column])

    def ellipse(self, x, y, radius_x, radius_y, paint):
        self.polygon(oval(x, y, radius_x, radius_y), paint)

    def disc(self, x, y, radius, paint):
        self.ellipse(x, y, radius, radius, paint)

    def line(self, start, end, width, paint):
        """A stroke with round ends."""
        heading = math.atan2(end[1] - start[1], end[0] - start[0])
        outline = []
        for (x, y), turn in ((end, -0.5), (start, 0.5)):
            angles = (heading + math.pi * (turn + i / 8) for i in range(9))
            outline += [(x + width / 2 * math.cos(a), y + width / 2 * math.sin(a)) for a in angles]
        self.polygon(outline, paint)

    def path(self, points, width, paint):
        for start, end in zip(points, points[1:]):
            self.line(start, end, width, paint)

    def glow(self, x, y, radius_x, radius_y, colour):
        """An ellipse that fades from the colour at its centre to nothing at its rim."""
        def paint(px, py):
            distance = min(math.hypot((px - x) / radius_x, (py - y) / radius_y), 1.0)
            return faded(colour, (1 - distance * distance) ** 3)
        self.ellipse(x, y, radius_x, radius_y, paint)

    def shadow(self, radius):
        """A soft shadow on the ground around the anchor."""
        self.glow(0, 0, radius, radius / 2, rgb(0x0D0A24, 0.8))

    def to_png(self):
        lines = bytearray()
        above = bytes(4 * self.width)
        for row in self.rows:
            line = b"".join(map(_pack, row))
            lines.append(2)  # The "Up" filter: each byte less the one above it.
            lines += bytes((a - b) & 255 for a, b in zip(line, above))
            above = line
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
                + _chunk(b"IDAT", zlib.compress(lines, 9)) + _chunk(b"IEND", b""))


def sheet(*animations):
    """A sprite sheet with one row for each list of frames. All frames have the same size."""
    width, height = animations[0][0].width, animations[0][0].height
    result = Canvas(width * max(map(len, animations)), height * len(animations))
    for row, frames in enumerate(animations):
        for column, frame in enumerate(frames):
            for y, pixels in enumerate(frame.rows):
                result.rows[row * height + y][column * width:(column + 1) * width] = pixels
    return result


def cycle(draw, count):
    """The frames of a loop: draw(phase) for evenly spaced phases of one turn, in radians."""
    return [draw(math.tau * i / count) for i in range(count)]


def _coverage(points, row, width):
    """The covered share of each pixel of a row that the polygon touches, by column."""
    cover = defaultdict(float)
    edges = list(zip(points, points[1:] + points[:1]))
    for sample in range(SUBROWS):
        y = row + (sample + 0.5) / SUBROWS
        crossings = sorted(x0 + (x1 - x0) * (y - y0) / (y1 - y0)
                           for (x0, y0), (x1, y1) in edges if (y0 <= y) != (y1 <= y))
        for left, right in zip(crossings[::2], crossings[1::2]):
            for column in range(max(math.floor(left), 0), min(math.ceil(right), width)):
                cover[column] += (min(right, column + 1) - max(left, column)) / SUBROWS
    return cover


def _over(top, bottom):
    alpha = top[3] + bottom[3] * (1 - top[3])
    return (*mix(bottom, top, top[3] / alpha)[:3], alpha) if alpha > 0 else CLEAR


def _pack(colour):
    channels = bytes(round(255 * channel) for channel in colour)
    return channels if channels[3] else bytes(4)


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
