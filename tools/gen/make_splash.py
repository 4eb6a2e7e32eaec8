#!/usr/bin/env python3
"""Draws the splash picture shown while the program starts into
resources/images/mirevalstartup.png (480 x 270). Run from the repository root.
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 480, 270


def png(pixels, width, height):
    raw = b"".join(b"\x00" + bytes(sum((list(p) for p in row), [])) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def shade(x, y):
    # A dark ground that brightens towards the upper left, and a soft ring.
    g = int(28 + 40 * (1 - (x / WIDTH + y / HEIGHT) / 2))
    r = math.hypot(x - WIDTH * 0.3, y - HEIGHT * 0.45)
    if abs(r - 60) < 6:
        return (90, 150, 210, 255)
    return (g, g, g + 8, 255)


if __name__ == "__main__":
    os.makedirs(os.path.join("resources", "images"), exist_ok=True)
    pixels = [[shade(x + 0.5, y + 0.5) for x in range(WIDTH)] for y in range(HEIGHT)]
    with open(os.path.join("resources", "images", "mirevalstartup.png"), "wb") as f:
        f.write(png(pixels, WIDTH, HEIGHT))
