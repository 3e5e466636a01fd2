"""The things that stand in the arena. Each is anchored at the middle of its foot."""

import math
from random import Random

from .canvas import Canvas, cycle, faded, mix, rgb, sheet, vertical
from .iso import (GOLD, LEFT, RIGHT, STONE, block, cylinder, darker, lighter, on_face, panel, patch,
                  project, rounded, shaded)

WOOD = rgb(0xD09558)
IRON = rgb(0x565073)
FIRE = rgb(0xFF9A3C)
AQUA = rgb(0x62F2F0)


def crate():
    canvas = Canvas(64, 64, (32, 46))
    half, height = 0.38, 27
    canvas.polygon(patch(-0.42, -0.42, 0.5, 0.46), rgb(0x0D0A24, 0.3))
    block(canvas, half, 0, height, WOOD)
    boards = darker(WOOD, 0.25)
    for start in (-0.29, -0.09, 0.11):
        canvas.polygon(patch(start, -0.29, start + 0.18, 0.29, height), boards)
    for side in (LEFT, RIGHT):
        canvas.polygon(panel(side, half, -0.28, 0.28, 4, 23), shaded(darker(WOOD, 0.55), side))
        for start in (-0.27, -0.08, 0.11):
            canvas.polygon(panel(side, half, start, start + 0.16, 4, 22), shaded(boards, side))
        canvas.path(on_face(side, half, ((-0.28, 4), (0.28, 23))), 3.5, shaded(WOOD, side))
    return canvas


def pillar():
    canvas = Canvas(64, 104, (32, 86))
    marble = rgb(0xBDB4D4)
    canvas.shadow(32)
    block(canvas, 0.32, 0, 7, marble)
    cylinder(canvas, 13, 7, 11, marble)
    cylinder(canvas, 10.5, 11, 62, marble)
    for x in (-7, -2.5, 2.5, 7):
        sag = math.sqrt(10.5 ** 2 - x * x) / 2
        canvas.line((x, sag - 15), (x, sag - 58), 1.2, rgb(0x191433, 0.2))
    cylinder(canvas, 13, 62, 66, darker(GOLD, 0.1))
    block(canvas, 0.27, 68, 74, marble)
    return canvas


def tree():
    random = Random(4)
    canvas = Canvas(96, 112, (48, 92))
    bark = rounded(rgb(0x7A5260), 8)
    canvas.shadow(40)
    canvas.polygon([(-11, 2), (-5, -6), (-4, -26), (-15, -44), (-11, -46), (0, -33), (11, -48),
                    (15, -45), (4, -25), (5, -6), (11, 2), (3, 1), (0, 5), (-4, 1)], bark)
    boughs = ((0, -72, 17), (-19, -64, 15), (19, -65, 15), (-28, -50, 12), (28, -51, 12),
              (11, -50, 15), (-10, -52, 15))
    for x, y, radius in boughs:
        for shrink, code in ((0, 0x7E3C7C), (0.2, 0xBC5A94), (0.5, 0xEC8CB0)):
            reach = radius * (1 - shrink)
            centre_x, centre_y = x - radius * shrink * 0.5, y - radius * shrink * 0.8
            canvas.disc(centre_x, centre_y, reach * 0.8, rgb(code))
            for tuft in range(11):
                angle = math.tau * tuft / 11 + random.uniform(-0.2, 0.2)
                canvas.disc(centre_x + 0.78 * reach * math.cos(angle),
                            centre_y + 0.7 * reach * math.sin(angle),
                            reach * random.uniform(0.22, 0.34), rgb(code))
    for _ in range(12):
        x, y = project(random.uniform(-0.5, 0.5), random.uniform(-0.1, 0.6))
        canvas.ellipse(x, y + 3, 1.5, 0.9, rgb(0xEC8CB0, 0.8))
    return canvas


def shard(canvas, foot, lean, height, radius, colour):
    """A pointed prism whose tip lies `lean` pixels to the right of its foot."""
    x, y = foot
    tip = (x + lean, y - height)
    left, ridge, right = ((x + lean * 0.75 + radius * across, y - height * 0.75 + drop)
                          for across, drop in ((-1, 0), (0.1, 3), (1, 0)))
    base_left, base, base_right = (x - radius * 0.6, y - 1), (x, y + 2), (x + radius * 0.6, y - 1)
    canvas.polygon([base_left, left, tip, right, base_right, base],
                   vertical((tip[1], darker(colour, 0.15)), (y, darker(colour, 0.65))))
    canvas.polygon([base_left, left, ridge, base],
                   vertical((tip[1], lighter(colour, 0.2)), (y, darker(colour, 0.35))))
    canvas.polygon([left, tip, ridge], lighter(colour, 0.6))


def crystal():
    canvas = Canvas(80, 80, (40, 58))
    violet = rgb(0xB08CFF)
    canvas.glow(0, 0, 40, 20, faded(violet, 0.55))
    canvas.glow(0, -24, 32, 34, faded(violet, 0.3))
    for foot, lean, height, radius in (((-8, -1), -11, 30, 6), ((8, -1), 10, 35, 6),
                                       ((0, 1), -1, 51, 8), ((-6, 6), -6, 16, 4),
                                       ((7, 6), 6, 19, 4.5)):
        shard(canvas, foot, lean, height, radius, violet)
    return canvas


def sign():
    """An arrow that points right, or left when mirrored."""
    canvas = Canvas(64, 64, (32, 52))
    canvas.shadow(18)
    canvas.line((0, -1), (0, -45), 5, rounded(darker(WOOD, 0.3), 2.5))
    board = [(-14, -42), (18, -42), (30, -32), (18, -22), (-14, -22)]
    canvas.polygon([(x, y + 2.5) for x, y in board], darker(WOOD, 0.55))
    canvas.polygon(board, vertical((-42, lighter(WOOD, 0.2)), (-22, darker(WOOD, 0.1))))
    ink = rgb(0x5C2E34)
    canvas.line((-8, -32), (19, -32), 3, ink)
    canvas.path([(13, -37), (20, -32), (13, -27)], 3, ink)
    return canvas


def flame(canvas, x, radius, height, phase, colour):
    """A tongue of fire rooted in the brazier's bowl."""
    height *= 1 + 0.14 * math.sin(2 * phase)
    left, right = [], []
    for step in range(17):
        rise = step / 16
        middle = x + 3.5 * rise * math.sin(5 * rise - phase)
        width = radius * math.sin(math.pi * (0.2 + 0.8 * rise) ** 0.7) ** 2 if step < 16 else 0
        left.append((middle - width, -24 - height * rise))
        right.append((middle + width, -24 - height * rise))
    canvas.polygon(left + right[::-1], colour)


def brazier_frame(phase):
    canvas = Canvas(96, 96, (48, 72))
    canvas.glow(0, 0, 48, 24, faded(FIRE, 0.7 + 0.06 * math.sin(2 * phase)))
    canvas.shadow(19)
    cylinder(canvas, 11, 0, 3, IRON)
    cylinder(canvas, 4, 3, 16, IRON)
    canvas.ellipse(0, -24, 15, 13, rounded(IRON, 15))
    canvas.ellipse(0, -28, 16.5, 9.5, darker(GOLD, 0.2))
    canvas.ellipse(0, -28.5, 14, 7.5, rgb(0x8C2A22))
    canvas.glow(0, -40, 32, 32, faded(FIRE, 0.45))
    for x, radius, height, lag, code in ((-6, 6, 24, 2, 0xF2572E), (6, 6, 27, 4, 0xF2572E),
                                         (0, 9, 38, 0, 0xFF8C32), (0, 6.5, 27, 0.6, 0xFFC94D),
                                         (0, 3.5, 15, 1.2, 0xFFF6CE)):
        flame(canvas, x, radius, height, phase + lag, rgb(code))
    for spark, x in enumerate((-8, 3, 9)):
        age = (phase / math.tau + spark / 3) % 1
        canvas.disc(x + 2 * math.sin(6 * age), -46 - 24 * age, 1.1, rgb(0xFFD98A, 1 - age))
    return canvas


def beacon_frame(phase, lit):
    canvas = Canvas(96, 112, (48, 88))
    gem = AQUA if lit else rgb(0x48588A)
    middle = -56 + (2 * math.sin(phase) if lit else 4)
    if lit:
        canvas.glow(0, 0, 48, 24, faded(AQUA, 0.85))
    canvas.shadow(28)
    stone = mix(STONE, AQUA, 0.25 if lit else 0)
    block(canvas, 0.36, 0, 6, stone)
    block(canvas, 0.21, 6, 27, stone)
    block(canvas, 0.27, 27, 31, GOLD)
    for side in (LEFT, RIGHT):
        canvas.polygon(on_face(side, 0.21, ((0, 10), (0.1, 16), (0, 22), (-0.1, 16))), gem)
    if lit:
        canvas.glow(0, -56, 42 + 5 * math.sin(phase), 32, faded(AQUA, 0.85))
    top, bottom = (0, middle - 19), (0, middle + 19)
    left, ridge, right = (-12, middle), (-2, middle + 4), (12, middle)
    canvas.polygon([top, right, bottom, left], darker(gem, 0.35))
    canvas.polygon([top, right, ridge, bottom, left], gem)
    canvas.polygon([top, ridge, left], lighter(gem, 0.85 if lit else 0.2))
    if lit:
        canvas.glow(0, middle, 14, 16, rgb(0xFFFFFF, 0.9))
        for mote in range(3):
            angle = (phase + math.tau * mote) / 3
            canvas.glow(24 * math.cos(angle), -52 + 10 * math.sin(angle), 4, 4, rgb(0xFFFFFF))
    return canvas


def brazier():
    return sheet(cycle(brazier_frame, 8))


def beacon():
    return sheet([beacon_frame(0, lit=False)], cycle(lambda phase: beacon_frame(phase, True), 8))


TEXTURES = {draw.__name__: draw for draw in (crate, pillar, tree, crystal, sign, brazier, beacon)}
