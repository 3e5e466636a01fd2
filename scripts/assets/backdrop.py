"""The parallax sky and the fade screen.

A parallax slab shows 1000 x 1000 units stretched over the 16:9 window, so whatever should look
round is drawn STRETCH times as high as it is wide.
"""

from random import Random

from .canvas import Canvas, faded, mix, ramp, rgb, vertical

STRETCH = 16 / 9
BANK_WIDTH, BANK_HEIGHT = 640, 512
DUSK = ((-500, rgb(0x0E0D2B)), (-220, rgb(0x231C52)), (20, rgb(0x55307A)), (170, rgb(0xB0528A)),
        (290, rgb(0xF59A7E)))


def sky():
    random = Random(12)
    canvas = Canvas(1024, 1024, (512, 512))
    canvas.rows = [[ramp(DUSK, row - 512)] * 1024 for row in range(1024)]
    for _ in range(260):
        x, y = random.uniform(-500, 500), random.uniform(-500, 80)
        radius = 0.55 + 0.9 * random.random() ** 4
        colour = rgb(0xFFF4E6, random.uniform(0.4, 1) * min((100 - y) / 350, 1))
        canvas.ellipse(x, y, radius, radius * STRETCH, colour)
    moon(canvas, -350, -330)
    return canvas


def moon(canvas, x, y):
    canvas.glow(x, y, 85, 85 * STRETCH, rgb(0xC9B8FF, 0.3))
    canvas.glow(x, y, 44, 44 * STRETCH, rgb(0xFBF0DC))
    canvas.ellipse(x, y, 32, 32 * STRETCH, rgb(0xFBF0DC))
    craters = ((-11, -9, 7), (10, 7, 9), (-8, 16, 4), (12, -15, 3.5), (-21, 6, 3))
    for across, down, radius in craters:
        canvas.ellipse(x + across, y + down * STRETCH, radius, radius * STRETCH, rgb(0xE6D8D2))


def cloud_bank(seed, radius, crest, body):
    """Rows of billows above a solid body. It repeats sideways without a seam."""
    random = Random(seed)
    canvas = Canvas(BANK_WIDTH, BANK_HEIGHT)
    count = round(BANK_WIDTH / radius)
    for row in range(3):
        level = radius * (2.6 + 1.7 * row)
        rim, fill = mix(crest, body, 0.25 * row), mix(crest, body, 0.3 + 0.2 * row)
        billows = [(BANK_WIDTH * (i + random.uniform(-0.3, 0.3)) / count,
                    level + radius * random.uniform(-0.5, 0.5),
                    radius * random.uniform(0.65, 1.35)) for i in range(count)]
        shading = vertical((level - radius * 1.5, fill), (level + radius * 1.5, body))
        for drop, paint in ((0, rim), (radius * 0.16, shading)):
            for x, y, size in billows:
                for shift in (-BANK_WIDTH, 0, BANK_WIDTH):
                    canvas.ellipse(x + shift, y + drop, size, size * 1.3, paint)
        canvas.polygon([(0, level), (BANK_WIDTH, level), (BANK_WIDTH, BANK_HEIGHT),
                        (0, BANK_HEIGHT)], shading)
    return canvas


def far_clouds():
    return cloud_bank(2, 24, rgb(0xFFC2A0), rgb(0xB0629A))


def near_clouds():
    return cloud_bank(7, 42, rgb(0xD98AB4), rgb(0x4E3582))


def wisp():
    """A lone cloud high in the sky."""
    canvas = Canvas(256, 96, (128, 48))
    colour = rgb(0xB48AD0)
    for x, y, width, height in ((0, 8, 128, 24), (-25, -10, 70, 32), (40, 20, 80, 16)):
        canvas.glow(x, y, width, height, faded(colour, 0.24))
    return canvas


def fadescreen():
    return Canvas(1920, 1080, background=rgb(0x000000))


TEXTURES = {draw.__name__: draw for draw in (sky, far_clouds, near_clouds, wisp, fadescreen)}
