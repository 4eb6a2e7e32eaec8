#!/usr/bin/env python3
"""Writes a small linear DNG for the loader tests: an 8-bit RGB preview in the
main directory and a 16-bit LinearRaw image in a sub-directory, with Make,
Model and ISO tags.

usage: make_test_dng.py OUTPUT [WIDTH HEIGHT]
"""
import struct
import sys

SHORT, LONG, RATIONAL, SRATIONAL, ASCII, BYTE = 3, 4, 5, 10, 2, 1
SIZES = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8, SRATIONAL: 8}


def pack(kind, values):
    if kind == ASCII:
        return values.encode() + b"\0"
    if kind == BYTE:
        return bytes(values)
    if kind == SHORT:
        return struct.pack("<%dH" % len(values), *values)
    if kind == LONG:
        return struct.pack("<%dI" % len(values), *values)
    if kind == RATIONAL:
        return b"".join(struct.pack("<II", n, d) for n, d in values)
    if kind == SRATIONAL:
        return b"".join(struct.pack("<ii", n, d) for n, d in values)
    raise ValueError(kind)


class Directory:
    """A TIFF directory whose entries may point at data placed after it."""

    def __init__(self):
        self.entries = {}

    def add(self, tag, kind, values):
        data = pack(kind, values)
        self.entries[tag] = (kind, len(data) // SIZES[kind], data)

    def size(self):
        extra = sum((len(d) + 1) & ~1 for _, _, d in self.entries.values() if len(d) > 4)
        return 2 + 12 * len(self.entries) + 4 + extra

    def write(self, offset):
        head = struct.pack("<H", len(self.entries))
        data = b""
        data_offset = offset + 2 + 12 * len(self.entries) + 4
        for tag in sorted(self.entries):
            kind, count, raw = self.entries[tag]
            if len(raw) > 4:
                head += struct.pack("<HHII", tag, kind, count, data_offset + len(data))
                data += raw + (b"\0" if len(raw) & 1 else b"")
            else:
                head += struct.pack("<HHI", tag, kind, count) + raw.ljust(4, b"\0")
        return head + struct.pack("<I", 0) + data


def add_image_tags(directory, subfile, width, height, bits, photometric, byte_count):
    """The tags of one uncompressed, chunky, single-strip image; the strip
    offset is filled in once the layout is known."""
    directory.add(0x00FE, LONG, [subfile])
    directory.add(0x0100, LONG, [width])
    directory.add(0x0101, LONG, [height])
    directory.add(0x0102, SHORT, [bits] * 3)
    directory.add(0x0103, SHORT, [1])
    directory.add(0x0106, SHORT, [photometric])
    directory.add(0x0111, LONG, [0])
    directory.add(0x0115, SHORT, [3])
    directory.add(0x0116, LONG, [height])
    directory.add(0x0117, LONG, [byte_count])
    directory.add(0x011C, SHORT, [1])


def main():
    out = sys.argv[1]
    width, height = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (64, 48)
    pw, ph = width // 2, height // 2
    preview = bytes(v for _ in range(pw * ph) for v in (180, 170, 160))
    # Ramps across the image; beyond 64 x 48 they are stretched so that every
    # sample stays within 16 bits (the default size keeps its exact values).
    sx, sy = max(63, width - 1), max(47, height - 1)
    raw = b"".join(struct.pack("<HHH", 4000 + 900 * x * 63 // sx, 3000 + 1200 * y * 47 // sy, 20000)
                   for y in range(height) for x in range(width))

    main_dir, raw_dir, exif_dir = Directory(), Directory(), Directory()
    exif_dir.add(0x8827, SHORT, [400])

    add_image_tags(main_dir, 1, pw, ph, 8, 2, len(preview))
    main_dir.add(0x010F, ASCII, "Mireval")
    main_dir.add(0x0110, ASCII, "Testkamera")
    main_dir.add(0x0112, SHORT, [1])
    main_dir.add(0x014A, LONG, [0])
    main_dir.add(0x8769, LONG, [0])
    main_dir.add(0x8827, SHORT, [400])
    main_dir.add(0xC612, BYTE, [1, 4, 0, 0])
    main_dir.add(0xC613, BYTE, [1, 1, 0, 0])
    main_dir.add(0xC614, ASCII, "Mireval Testkamera")
    main_dir.add(0xC621, SRATIONAL, [(10000, 10000), (0, 10000), (0, 10000),
                                     (0, 10000), (10000, 10000), (0, 10000),
                                     (0, 10000), (0, 10000), (10000, 10000)])
    main_dir.add(0xC628, RATIONAL, [(1, 1), (1, 1), (1, 1)])
    main_dir.add(0xC65A, SHORT, [21])

    add_image_tags(raw_dir, 0, width, height, 16, 34892, len(raw))
    raw_dir.add(0xC61D, LONG, [65535])

    main_at = 8
    raw_at = main_at + main_dir.size()
    exif_at = raw_at + raw_dir.size()
    preview_at = exif_at + exif_dir.size()
    raw_data_at = preview_at + len(preview)
    main_dir.add(0x0111, LONG, [preview_at])
    main_dir.add(0x014A, LONG, [raw_at])
    main_dir.add(0x8769, LONG, [exif_at])
    raw_dir.add(0x0111, LONG, [raw_data_at])

    blob = b"II*\0" + struct.pack("<I", main_at)
    blob += main_dir.write(main_at) + raw_dir.write(raw_at) + exif_dir.write(exif_at)
    assert len(blob) == preview_at, (len(blob), preview_at)
    blob += preview + raw
    with open(out, "wb") as f:
        f.write(blob)


if __name__ == "__main__":
    main()
