"""Floors, walls and the rock that carries them."""

import math
from random import Random

from .canvas import Canvas, faded, mix, oval, rgb
from .iso import (GOLD, LEFT, NIGHT, RIGHT, STONE, block, darker, lighter, on_face, panel, patch,
                  project, shaded)

GRASS = rgb(0x37706A)
COURSE = 10  # The height of a row of bricks.
ISLAND_HALF = 8.5  # Tiles from the arena's centre to the outside of its walls.


def tile(colour):
    """A plain tile, a little oversized so that no seam shows between neighbours."""
    canvas = Canvas(64, 32, (32, 16))
    canvas.polygon(patch(-0.52, -0.52, 0.52, 0.52), colour)
    return canvas


def paving(colour, slabs, seed):
    random = Random(seed)
    canvas = tile(darker(colour, 0.3))
    for x0, y0, x1, y1 in slabs:
        far, right, near, left = patch(x0 + 0.025, y0 + 0.025, x1 - 0.025, y1 - 0.025)
        tone = darker(colour, random.uniform(0, 0.13))
        canvas.polygon([far, right, near, left], tone)
        canvas.path([left, far, right], 0.7, lighter(tone, 0.13))
    for _ in range(9):
        x, y = project(random.uniform(-0.4, 0.4), random.uniform(-0.4, 0.4))
        canvas.ellipse(x, y, random.uniform(0.8, 2), 0.7, faded(NIGHT, 0.13))
    return canvas


def stone_floor():
    slabs = ((-0.5, -0.5, 0.1, 0), (0.1, -0.5, 0.5, 0), (-0.5, 0, -0.1, 0.5), (-0.1, 0, 0.5, 0.5))
    return paving(rgb(0x5C5A88), slabs, seed=3)


def path_floor():
    return paving(rgb(0x9A8496), [(-0.5, -0.5, 0.5, 0.5)], seed=8)


def grass_floor():
    random = Random(5)
    canvas = tile(GRASS)
    for _ in range(34):
        x, y = project(random.uniform(-0.4, 0.46), random.uniform(-0.4, 0.46))
        tone = mix(darker(GRASS, 0.25), rgb(0x58A07E), random.random())
        for lean in (-1.6, 0.3, 1.8):
            canvas.polygon([(x - 0.9, y), (x + 0.9, y), (x + lean, y - random.uniform(2, 4))], tone)
    canvas.disc(-11, 1, 1, rgb(0xD9A8CF))
    return canvas


def emblem():
    """The compass inlaid where players join."""
    canvas = Canvas(144, 72, (72, 36))
    for radius, colour in ((68, rgb(0x39345E)), (66, rgb(0xA892A0)), (57, darker(GOLD, 0.15)),
                           (55, rgb(0x474475))):
        canvas.ellipse(0, 0, radius, radius / 2, colour)
    for x, y in oval(0, 0, 61.5, 30.75)[::3]:
        canvas.ellipse(x, y, 1.8, 1, rgb(0x62567E))
    for point in (1, 3, 5, 7, 0, 2, 4, 6):
        angle = point * math.tau / 8
        reach, colour = (0.8, STONE) if point % 2 else (1.15, darker(GOLD, 0.2))
        tip = project(reach * math.cos(angle), reach * math.sin(angle))
        for turn, shade in ((-0.78, 0), (0.78, 0.3)):
            flank = project(0.27 * math.cos(angle + turn), 0.27 * math.sin(angle + turn))
            canvas.polygon([(0, 0), flank, tip], darker(colour, shade))
    return canvas


def masonry(canvas, courses):
    """A brick block that fills a tile, under a cap 4 pixels thick."""
    random = Random(courses)
    height = courses * COURSE
    block(canvas, 0.51, 0, height, darker(STONE, 0.35))
    for side in (LEFT, RIGHT):
        for course in range(courses):
            joints = (-0.5, -0.25, 0.25, 0.5) if course % 2 else (-0.5, 0, 0.5)
            for start, end in zip(joints, joints[1:]):
                tone = darker(STONE, random.uniform(0, 0.14) + 0.2 / (course + 1))
                outline = panel(side, 0.5, start + 0.015, end - 0.015,
                                course * COURSE + 0.6, (course + 1) * COURSE - 0.6)
                canvas.polygon(outline, shaded(tone, side))
    block(canvas, 0.51, height, height + 4, STONE)


def wall():
    canvas = Canvas(64, 80, (32, 62))
    masonry(canvas, 4)
    block(canvas, 0.3, 44, 50, lighter(STONE, 0.08))
    return canvas


def banner_wall():
    """A banner hangs on both faces; in a row of walls the neighbour hides one of them."""
    canvas = wall()
    cloth = ((-0.27, 38), (0.27, 38), (0.27, 7), (0, 13), (-0.27, 7))
    badge = ((0, 33), (0.13, 26), (0, 19), (-0.13, 26))
    for side in (LEFT, RIGHT):
        canvas.polygon(on_face(side, 0.5, cloth), shaded(rgb(0xF2506A), side))
        canvas.polygon(on_face(side, 0.5, badge), darker(GOLD, 0.15))
        canvas.path(on_face(side, 0.5, ((-0.33, 38), (0.33, 38))), 1.8, darker(GOLD, 0.2))
    return canvas


def low_wall():
    canvas = Canvas(64, 48, (32, 31))
    masonry(canvas, 1)
    return canvas


def tower():
    canvas = Canvas(64, 112, (32, 95))
    masonry(canvas, 5)
    roof = rgb(0xE8607A)
    _, right, near, left = patch(-0.47, -0.47, 0.47, 0.47, 55)
    canvas.polygon([left, near, right, (0, -90)], shaded(roof, RIGHT))
    canvas.polygon([left, near, (0, -90)], darker(roof, 0.15))
    canvas.disc(0, -91, 2.6, GOLD)
    window = ((-0.1, 27), (0.1, 27), (0.1, 39), (0, 43), (-0.1, 39))
    for side in (LEFT, RIGHT):
        canvas.glow(side * 16, -26, 14, 18, rgb(0xFFB45A, 0.45))
        canvas.polygon(on_face(side, 0.5, window), rgb(0xFFD98A))
    return canvas


def crag(canvas, random, top, radius, length, colour):
    """A faceted spike of rock that hangs from the point `top`."""
    x, y = top
    tip = (x * 0.94 + random.uniform(-6, 6), y + length)
    waist = y + length * random.uniform(0.4, 0.6)
    ridge = (x + random.uniform(-0.3, 0.3) * radius, waist + 10)
    left = [(x - radius, y - 18), (x - radius * 0.8, waist - random.uniform(0, 14))]
    right = [(x + radius * 0.8, waist - random.uniform(0, 14)), (x + radius, y - 18)]
    canvas.polygon([*left, tip, *right], darker(colour, 0.4))
    canvas.polygon([*left, tip, ridge, (x, y - 18)], darker(colour, 0.17))
    canvas.polygon([*left, ridge, (x, y - 18)], colour)


def island():
    """The arena's underside: rows of crags along the two near edges, the deepest row first."""
    random = Random(21)
    canvas = Canvas(1104, 520, (552, 24))
    for reach, length, shade in ((11, 215, 0.6), (14, 145, 0.4), (16, 80, 0.12)):
        for step in range(reach, -1, -1):
            for side in (LEFT, RIGHT):
                x, y = project(ISLAND_HALF, ISLAND_HALF - step)
                colour = darker(rgb(0x80587A), shade + (side + 1) * 0.09 + random.uniform(0, 0.1))
                depth = length * random.uniform(0.6, 1) * (1 - step / 50)
                crag(canvas, random, (side * x, y - 4), random.uniform(22, 31), depth, colour)
    for side in (LEFT, RIGHT):
        turf(canvas, random, side)
    return canvas


def turf(canvas, random, side):
    """The fringe of grass and creepers at the foot of a near wall."""
    spots = [ISLAND_HALF * (i / 50 - 1) for i in range(101)]
    fringe = [(along, -random.uniform(3, 11)) for along in spots]
    colour = shaded(rgb(0x4FA086), side)
    outline = [*fringe, (ISLAND_HALF, 2), (-ISLAND_HALF, 2)]
    canvas.polygon(on_face(side, ISLAND_HALF, outline), colour)
    for x, y in on_face(side, ISLAND_HALF, fringe[3::7]):
        for leaf in range(random.randrange(2, 11)):
            canvas.ellipse(x + (1.5 if leaf % 2 else -1.5), y + 3.5 * leaf, 2.6, 2, colour)


TEXTURES = {draw.__name__: draw for draw in (stone_floor, path_floor, grass_floor, emblem, wall,
                                             banner_wall, low_wall, tower, island)}
