#!/usr/bin/env python3
"""Draws the widget library's theme icons into resources/icons/silk/.

The collapsible sections' arrows (16 x 16, grey, or orange when the section
holds changed settings) and the progress window's wait, continue and stop
icons (32 x 32). Run from the repository root.
"""
import math
import os

import make_cursors  # the same PNG writer


def write(path, size, shade):
    make_cursors.SIZE = size
    pixels = [[shade(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)]
    with open(path, "wb") as f:
        f.write(make_cursors.png(pixels))


def arrow(up, colour):
    def shade(x, y):
        t = (y - 4) / 8.0 if up else (12 - y) / 8.0
        inside = 0 <= t <= 1 and abs(x - 8) <= 6 * t
        return colour + (255,) if inside else (0, 0, 0, 0)
    return shade


def wait(x, y):
    r = math.hypot(x - 16, y - 16)
    if 9 <= r <= 13:
        a = (math.atan2(y - 16, x - 16) + math.pi) / (2 * math.pi)
        g = int(90 + 150 * a)
        return (g, g, g, 255)
    return (0, 0, 0, 0)


def play(x, y):
    t = (x - 9) / 16.0
    return (110, 200, 110, 255) if 0 <= t <= 1 and abs(y - 16) <= 9 * (1 - t) else (0, 0, 0, 0)


def stop(x, y):
    return (210, 90, 90, 255) if 8 <= x <= 24 and 8 <= y <= 24 else (0, 0, 0, 0)


def question(x, y):
    r = math.hypot(x - 16, y - 16)
    return (90, 140, 210, 255) if r <= 13 and not (7 <= r <= 9 and y < 17) else (0, 0, 0, 0)


def about(x, y):
    r = math.hypot(x - 16, y - 16)
    inside_i = (15 <= x <= 17 and (12 <= y <= 24 or 8 <= y <= 10))
    if r <= 13 and not inside_i:
        return (90, 140, 210, 255)
    return (255, 255, 255, 255) if r <= 13 else (0, 0, 0, 0)


def gradient(index):
    """Preset i: a linear ramp at one of eight angles between two of seven colour pairs."""
    pairs = [((0, 0, 0), (255, 255, 255)), ((20, 40, 120), (250, 200, 80)), ((120, 20, 40), (240, 240, 120)),
             ((10, 90, 40), (200, 240, 200)), ((60, 20, 100), (250, 150, 200)), ((0, 80, 120), (255, 120, 40)),
             ((90, 60, 30), (220, 220, 250))]
    low, high = pairs[index // 8]
    angle = (index % 8) * math.pi / 4

    def shade(x, y):
        t = ((x - 16) * math.cos(angle) + (y - 16) * math.sin(angle)) / 32.0 + 0.5
        t = min(1.0, max(0.0, t))
        return tuple(int(a + (b - a) * t) for a, b in zip(low, high)) + (255,)
    return shade


if __name__ == "__main__":
    base = os.path.join("resources", "icons", "silk")
    for size in ("16x16", "32x32"):
        os.makedirs(os.path.join(base, size), exist_ok=True)
    grey, orange = (200, 200, 200), (240, 160, 60)
    for name, up, colour in (("CollapsableArrowUp", True, grey), ("CollapsableArrowDown", False, grey),
                             ("CollapsableArrowUp_Changed", True, orange),
                             ("CollapsableArrowDown_Changed", False, orange)):
        write(os.path.join(base, "16x16", name + ".png"), 16, arrow(up, colour))
    for name, shade in (("ProgressWait", wait), ("ProgressContinue", play), ("ProgressStop", stop),
                        ("help", question)):
        write(os.path.join(base, "32x32", name + ".png"), 32, shade)
    write(os.path.join(base, "32x32", "About.png"), 32, about)
    for i in range(56):
        write(os.path.join(base, "32x32", "Gradient%02d.png" % (i + 1)), 32, gradient(i))
