#!/usr/bin/env python3
"""Draws the benchmark window's pictures into the given folder.

Benchmark1.png: the 2560 x 512 test image, five 512 x 512 tiles, one per timed
phase: a noisy gradient, horizontal banding, colour blotches, hot pixels and
all of them mixed. Tacho.png: the 63 x 63 speedometer dial. Star000.png to
Star100.png: 16 x 16 rating stars filled to 0, 25, 50, 75 and 100 percent.
The noise is drawn from a fixed seed, so every build makes the same bytes.
Usage: make_benchmark_images.py OUTPUT_FOLDER
"""
import math
import os
import random
import struct
import sys
import zlib

TILE = 512


def png(width, height, rows, channels):
    """rows: one bytes object of width * channels per row."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    colour_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def noise_table(rng, count, spread):
    # Sums of three uniform values: a cheap bell-shaped noise.
    return [int((rng.random() + rng.random() + rng.random() - 1.5) * spread) for _ in range(count)]


def blotch_field(rng, cells):
    # A coarse random grid, bilinearly enlarged: soft colour clouds.
    grid = [[(rng.uniform(-40, 40), rng.uniform(-40, 40)) for _ in range(cells + 1)] for _ in range(cells + 1)]

    def at(x, y):
        gx, gy = x * cells / TILE, y * cells / TILE
        ix, iy = int(gx), int(gy)
        fx, fy = gx - ix, gy - iy
        a, b = grid[iy][ix], grid[iy][ix + 1]
        c, d = grid[iy + 1][ix], grid[iy + 1][ix + 1]
        return tuple((a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy
                     for k in range(2))
    return at


def tile_pixel(kind, x, y, n, blotch, hot):
    base = 40 + 170 * (x + y) / (2 * TILE)
    r, g, b = base * 1.05, base, base * 0.9
    if kind in (0, 4):
        r, g, b = r + n[0], g + n[1], b + n[2]
    if kind in (1, 4):
        band = 14 * math.sin(y * 0.35) + (9 if (y // 3) % 2 else -9)
        r, g, b = r + band + n[0] // 2, g + band + n[0] // 2, b + band + n[0] // 2
    if kind in (2, 4):
        cr, cb = blotch(x, y)
        r, g, b = r + cr, g - (cr + cb) / 2, b + cb
    if kind in (3, 4) and hot:
        r, g, b = 255, 255 - hot * 40, 255 - hot * 80
    return clamp(r), clamp(g), clamp(b)


def benchmark_image(rng):
    noise = noise_table(rng, 65536, 70)
    blotches = [blotch_field(rng, 8) for _ in range(5)]
    hot = {}
    for kind in (3, 4):
        for _ in range(4000 if kind == 3 else 1500):
            hot[(kind, rng.randrange(TILE), rng.randrange(TILE))] = rng.randrange(1, 4)
    rows = []
    for y in range(TILE):
        row = bytearray()
        for kind in range(5):
            for x in range(TILE):
                k = rng.randrange(65536 - 3)
                px = tile_pixel(kind, x, y, noise[k:k + 3], blotches[kind], hot.get((kind, x, y), 0))
                row.extend(px)
        rows.append(row)
    return png(5 * TILE, TILE, rows, 3)


def dial():
    size, c = 63, 31.5
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dx, -dy))  # 0 up, clockwise positive
            if r > 31:
                row.extend((0, 0, 0, 0))
            elif r > 29:
                row.extend((200, 200, 200, 255))
            elif r > 22 and abs(angle) <= 120 and (round(angle) % 30) in (0, 1, 29):
                row.extend((230, 230, 230, 255))
            else:
                shade = int(40 + 20 * (1 - r / 31))
                row.extend((shade, shade, shade, 220))
        rows.append(row)
    return png(size, size, rows, 4)


def star_inside(x, y):
    # A five-pointed star of radius 7.5 about the centre of a 16 x 16 cell.
    dx, dy = x - 8, y - 8.5
    r = math.hypot(dx, dy)
    a = math.atan2(dx, -dy) % (2 * math.pi / 5)
    a = abs(a - math.pi / 5)
    edge = 3.2 + 4.3 * (a / (math.pi / 5)) ** 1.5
    return r <= edge


def star(fill):
    rows = []
    for y in range(16):
        row = bytearray()
        for x in range(16):
            if not star_inside(x + 0.5, y + 0.5):
                row.extend((0, 0, 0, 0))
            elif x + 0.5 <= 16 * fill:
                row.extend((255, 200, 40, 255))
            else:
                row.extend((90, 90, 90, 255))
        rows.append(row)
    return png(16, 16, rows, 4)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {"Benchmark1.png": benchmark_image(random.Random(20261213)), "Tacho.png": dial()}
    for percent in (0, 25, 50, 75, 100):
        files["Star%03d.png" % percent] = star(percent / 100.0)
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
