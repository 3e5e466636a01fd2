"""The player, the weapons and the projectile."""

import math

from .canvas import Canvas, cycle, faded, oval, rgb, sheet
from .iso import GOLD, LEFT, NIGHT, RIGHT, darker

SUIT = rgb(0xF4EEE6)
TRIM = rgb(0xFF7A45)
STEEL = rgb(0xB4BFD9)
VISOR = rgb(0x1F2450)
EYES = rgb(0x7DF9FF)


class Figure:
    """Draws outlined parts on a frame, tipped over about the feet by `fall`, from 0 to 1."""

    def __init__(self, canvas, fall=0.0):
        self.canvas, self.fall = canvas, fall

    def place(self, point):
        x, y = point
        sine, cosine = math.sin(-1.5 * self.fall), math.cos(-1.5 * self.fall)
        return (x * cosine - y * sine + 22 * self.fall, x * sine + y * cosine - 6 * self.fall)

    def mark(self, start, end, width, colour):
        self.canvas.line(self.place(start), self.place(end), width, colour)

    def limb(self, start, end, width, colour):
        self.mark(start, end, width + 2, NIGHT)
        self.mark(start, end, width, colour)

    def spot(self, x, y, radius_x, radius_y, colour):
        self.canvas.polygon([self.place(p) for p in oval(x, y, radius_x, radius_y)], colour)

    def ball(self, x, y, radius_x, radius_y, colour):
        self.spot(x, y, radius_x + 1, radius_y + 1, NIGHT)
        self.spot(x, y, radius_x, radius_y, darker(colour, 0.25))
        self.spot(x - 0.9, y - 1, radius_x - 1.2, radius_y - 1.2, colour)


def draw_head(figure, x, y, eyes):
    figure.limb((x - 6, y - 8), (x - 8, y - 14), 1, STEEL)
    figure.ball(x - 8, y - 15, 2, 2, TRIM)
    figure.ball(x, y, 11.5, 10.5, SUIT)
    figure.mark((x - 1.5, y + 1), (x + 3.5, y + 1), 12, VISOR)
    figure.mark((x - 4, y - 1.8), (x - 2.5, y - 3), 1.2, faded(SUIT, 0.45))
    for across in (-1, 5):
        figure.spot(x + across, y + 1.2, 1.5, 0.4 + 2.1 * eyes, EYES)
    figure.ball(x - 11, y + 1, 2, 3.5, TRIM)


def draw_pistol(figure, x, y):
    figure.limb((x, y + 2), (x + 1, y - 2), 3, darker(TRIM, 0.4))
    figure.limb((x, y - 3), (x + 8, y - 3), 3.6, STEEL)
    figure.mark((x + 3, y - 3), (x + 6, y - 3), 1.3, VISOR)


def guy_frame(bob=0.0, stride=0.0, recoil=0.0, punch=0.0, fall=0.0, eyes=1.0):
    """One pose. `bob` lifts the body in pixels, `stride` is -1 to 1 and the rest are 0 to 1."""
    canvas = Canvas(64, 72, (32, 60))
    canvas.shadow(19 + 5 * fall)
    figure = Figure(canvas, fall)
    x, y = 3 * punch - 2 * recoil, -17 - bob
    figure.limb((x - 7, y - 4), (x - 7, y + 2), 7, darker(TRIM, 0.25))
    for side in (RIGHT, LEFT):
        foot = (side * (4 + 1.5 * stride), -2.5 - 4.5 * max(side * stride, 0))
        figure.limb((side * 3.5, y + 6), foot, 4.5, darker(SUIT, 0.25))
        figure.limb(foot, (foot[0] + 2, foot[1]), 4.5, TRIM)
    hand = (x + 11 - 2 * recoil - 8 * punch, y + 1 - 3 * recoil + stride)
    figure.limb((x + 5, y - 3), hand, 4, darker(SUIT, 0.2))
    figure.ball(x, y, 7.5, 8.5, SUIT)
    figure.mark((x - 6, y + 4), (x + 6, y + 4), 2.2, TRIM)
    figure.spot(x + 1, y - 0.5, 1.7, 1.7, darker(EYES, 0.3))
    draw_pistol(figure, *hand)
    figure.ball(*hand, 2.3, 2.3, TRIM)
    draw_head(figure, x, y - 15, eyes)
    fist = (x - 8 + 29 * punch + 2 * stride, y + 4 - 6 * punch - 2 * stride)
    figure.limb((x - 6 + 8 * punch, y - 2), fist, 4, SUIT)
    figure.ball(*fist, 2.6 + 1.4 * punch, 2.6 + 1.4 * punch, TRIM)
    if recoil > 0.5:
        canvas.glow(hand[0] + 13, hand[1] - 3, 11 * recoil, 11 * recoil, GOLD)
        canvas.disc(hand[0] + 13, hand[1] - 3, 3 * recoil, rgb(0xFFFFFF))
    return canvas


def guy():
    """Rows: stand, walk, shoot, push, death."""
    return sheet(
        cycle(lambda phase: guy_frame(bob=0.8 * math.sin(phase)), 8),
        cycle(lambda phase: guy_frame(bob=2 * abs(math.sin(phase)), stride=math.sin(phase)), 8),
        [guy_frame(recoil=recoil, eyes=0.5) for recoil in (1, 0.7, 0.25)],
        [guy_frame(punch=punch, eyes=0.5) for punch in (0.35, 1, 0.8, 0.3)],
        [guy_frame(fall=fall, eyes=1 - fall) for fall in (0, 0.1, 0.3, 0.6, 1, 0.9, 1, 1)])


def pickup_frame(phase, draw_weapon):
    """A weapon that hovers over a pool of light."""
    canvas = Canvas(64, 56, (32, 40))
    height = 20 + 2.5 * math.sin(phase)
    canvas.glow(0, 0, 30, 15, faded(GOLD, 0.8))
    canvas.path(oval(0, 0, 18, 9) + [(18, 0)], 1.3, rgb(0xFFE9B0))
    canvas.glow(0, -height, 30, 17, faded(GOLD, 0.5))
    draw_weapon(Figure(canvas), -4, -height)
    return canvas


def draw_shotgun(figure, x, y):
    wood = rgb(0xC9683A)
    figure.limb((x - 2, y + 1), (x - 1, y + 6), 2.5, darker(wood, 0.3))
    figure.limb((x - 14, y + 3), (x - 3, y), 6, wood)
    figure.limb((x, y + 0.5), (x + 22, y - 2.5), 2.6, darker(STEEL, 0.2))
    figure.limb((x, y - 2.5), (x + 23, y - 5.5), 2.8, STEEL)
    figure.limb((x + 8, y + 1.5), (x + 15, y + 0.5), 3.4, wood)
    figure.limb((x - 3, y - 0.5), (x + 2, y - 1.2), 6, GOLD)


def handgun():
    return sheet(cycle(lambda phase: pickup_frame(phase, draw_pistol), 8))


def shotgun():
    return sheet(cycle(lambda phase: pickup_frame(phase, draw_shotgun), 8))


def bullet():
    """Pure white, because the engine tints it with the shooter's colour."""
    canvas = Canvas(24, 24, (12, 12))
    canvas.glow(0, 0, 12, 12, rgb(0xFFFFFF, 0.8))
    canvas.disc(0, 0, 4, rgb(0xFFFFFF))
    return canvas


TEXTURES = {draw.__name__: draw for draw in (guy, handgun, shotgun, bullet)}
