#!/usr/bin/env python3
"""Draws the background picture of the start page into
resources/images/mirevalback.png (400 x 300, transparent around a soft
emblem, so that the view's background colour shows). Run from the
repository root.
"""
import math
import os

from make_splash import png

WIDTH, HEIGHT = 400, 300


def shade(x, y):
    # Two rings: a clear one and a grainy one, as before and after denoising.
    r1 = math.hypot(x - WIDTH * 0.4, y - HEIGHT * 0.5)
    r2 = math.hypot(x - WIDTH * 0.6, y - HEIGHT * 0.5)
    if abs(r1 - 70) < 5:
        return (120, 170, 220, 230)
    if abs(r2 - 70) < 5:
        grain = (int(x * 7 + y * 13) % 5) * 12
        return (90 + grain, 140 + grain, 190, 200)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    os.makedirs(os.path.join("resources", "images"), exist_ok=True)
    pixels = [[shade(x + 0.5, y + 0.5) for x in range(WIDTH)] for y in range(HEIGHT)]
    with open(os.path.join("resources", "images", "mirevalback.png"), "wb") as f:
        f.write(png(pixels, WIDTH, HEIGHT))
