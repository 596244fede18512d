#!/usr/bin/env python3
"""Draws the program's icon and writes it as an .ico file with 16, 32, 48
and 256 pixel images (32-bit, with alpha; the largest as PNG): a blue rounded square with a
white pointer arrow and a red click mark. Usage: make_icon.py <out.ico>"""

import struct
import sys
import zlib

SIZES = (16, 32, 48, 256)
BLUE = (0x2B, 0x6C, 0xD6)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xE5, 0x3B, 0x2E)
OUTLINE = (0x12, 0x2E, 0x5C)


def inside_rounded_square(x, y, size):
    radius = size * 0.22
    edge = size - 1
    cx = min(max(x, radius), edge - radius)
    cy = min(max(y, radius), edge - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


# The pointer arrow, in a unit square, corner by corner.
ARROW = [(0.27, 0.16), (0.27, 0.78), (0.41, 0.65), (0.51, 0.87), (0.60, 0.83),
         (0.50, 0.62), (0.68, 0.62)]


def inside_arrow(u, v):
    inside = False
    for (x1, y1), (x2, y2) in zip(ARROW, ARROW[1:] + ARROW[:1]):
        if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def pixel(x, y, size):
    if not inside_rounded_square(x + 0.5, y + 0.5, size):
        return None
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    border = max(1, size // 24)
    inner = inside_rounded_square(x + 0.5 - border, y + 0.5 - border, size - 2 * border)
    if not inner or x < border or y < border:
        return OUTLINE
    if inside_arrow(u, v):
        return WHITE
    if (u - 0.74) ** 2 + (v - 0.30) ** 2 <= 0.12 ** 2:
        return RED
    return BLUE


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up
        row = bytearray()
        for x in range(size):
            colour = pixel(x, y, size)
            row += bytes((0, 0, 0, 0)) if colour is None else bytes(
                (colour[2], colour[1], colour[0], 0xFF))
        rows.append(bytes(row))
    mask_stride = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + bytes(mask_stride * size)


def png(size):
    """The 256-pixel image as PNG, which icons take at that size: a tenth
    of the bytes of a bitmap."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            colour = pixel(x, y, size)
            raw += bytes((0, 0, 0, 0)) if colour is None else bytes(colour + (0xFF,))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    images = [png(size) if size == 256 else image(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        side = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as file:
        file.write(out + b"".join(images))


if __name__ == "__main__":
    main()
