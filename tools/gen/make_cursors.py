#!/usr/bin/env python3
"""Draws the program's 32 x 32 tool cursors into resources/cursor/ as PNGs.

Each picture is a black shape with a white outline on a transparent ground;
the hot spots are fixed in GUI/Cursors.cpp. Run from the repository root.
"""
import math
import os
import struct
import zlib

SIZE = 32


def png(pixels):
    raw = b"".join(b"\x00" + bytes(sum((list(p) for p in row), [])) for row in pixels)
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def render(inside):
    """inside(x, y) -> True for shape pixels; adds a one-pixel white outline."""
    shape = [[inside(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if shape[y][x]:
                row.append((0, 0, 0, 255))
            elif any(0 <= y + dy < SIZE and 0 <= x + dx < SIZE and shape[y + dy][x + dx]
                     for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                row.append((255, 255, 255, 255))
            else:
                row.append((0, 0, 0, 0))
        out.append(row)
    return out


def seg(x, y, x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w


def ring(x, y, cx, cy, r, w):
    return abs(math.hypot(x - cx, y - cy) - r) <= w


def disc(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) <= r


def arrow(x, y):
    return (x >= 1 and y >= 1 and x <= y * 0.62 + 1 and y <= 18) or seg(x, y, 5, 14, 9, 22, 1.2)


def pipette(x, y):
    return seg(x, y, 1, 30, 16, 15, 1.4) or seg(x, y, 16, 15, 24, 7, 3.0)


def hand(closed):
    def f(x, y):
        palm = disc(x, y, 8, 10, 5.5)
        if closed:
            return palm or seg(x, y, 4, 5, 12, 5, 1.6)
        return palm or any(seg(x, y, 3 + 3 * i, 8, 3 + 3 * i, 1, 1.0) for i in range(4))
    return f


def cross(x, y):
    return (seg(x, y, 16, 4, 16, 28, 0.8) or seg(x, y, 4, 16, 28, 16, 0.8)) and not disc(x, y, 16, 16, 2)


def brush(stamp):
    def f(x, y):
        tip = seg(x, y, 1, 1, 10, 10, 1.5)
        return tip or (stamp and ring(x, y, 18, 18, 8, 0.8))
    return f


def smooth(stamp):
    def f(x, y):
        tip = seg(x, y, 1, 1, 4, 8, 1.2) or seg(x, y, 4, 8, 8, 4, 1.2) or seg(x, y, 8, 4, 11, 11, 1.2)
        return tip or (stamp and ring(x, y, 19, 19, 8, 0.8))
    return f


def deghost(x, y):
    return seg(x, y, 1, 1, 8, 8, 1.2) or (ring(x, y, 17, 16, 7, 1.0) and y < 22) or seg(x, y, 10, 16, 10, 26, 1) \
        or seg(x, y, 24, 16, 24, 26, 1)


def clear(stamp):
    def f(x, y):
        tip = seg(x, y, 1, 1, 9, 9, 1.2) or (abs((x - 12) - (y - 12)) < 6 and 8 < x + y - 16 < 18 and x > 6)
        return tip or (stamp and ring(x, y, 20, 20, 8, 0.8))
    return f


def drag_direction(x, y):
    return seg(x, y, 1, 8, 15, 8, 1) or seg(x, y, 8, 1, 8, 15, 1) or seg(x, y, 1, 8, 4, 5, 1) \
        or seg(x, y, 1, 8, 4, 11, 1) or seg(x, y, 15, 8, 12, 5, 1) or seg(x, y, 15, 8, 12, 11, 1)


def fill(x, y):
    bucket = abs(x - 14) + abs(y - 14) <= 8 and not abs(x - 14) + abs(y - 14) <= 6
    return bucket or seg(x, y, 10, 21, 10, 27, 1.2)


CURSORS = {
    "Arrow": arrow, "Pipette": pipette, "ClosedHand": hand(True), "OpenHand": hand(False),
    "Cross": cross, "Paint": brush(False), "PaintStamp": brush(True), "Smooth": smooth(False),
    "SmoothStamp": smooth(True), "DeGhost": deghost, "Clear": clear(False),
    "ClearStamp": clear(True), "DragDirection": drag_direction, "Fill": fill,
}

if __name__ == "__main__":
    folder = os.path.join("resources", "cursor")
    os.makedirs(folder, exist_ok=True)
    for name, shape in CURSORS.items():
        with open(os.path.join(folder, "Cursor_%s.png" % name), "wb") as f:
            f.write(png(render(shape)))
