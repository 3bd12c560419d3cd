#!/usr/bin/env python3
"""Draws the small Quenvar logo of the analysis window (77 x 61 pixels): a
stretch of double helix between a forward and a reverse primer arrow, and the
name below it. Writes a PNG; with --layout, prints the bytes as the hex block
of a layout's Picture.Data instead.

    scripts/make-logo.py logo.png
    scripts/make-logo.py --layout > block.txt
"""
import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 77, 61
SUB = 4  # subsamples per pixel side, for smooth edges

NAVY = (31, 58, 147)
NAVY_BACK = (150, 165, 210)
TEAL = (0, 150, 160)
TEAL_BACK = (150, 210, 214)
RUNG = (160, 170, 190)
FORWARD = (46, 157, 74)
REVERSE = (217, 72, 43)

# The helix: centre line, amplitude and period in pixels.
CY, AMP, PERIOD, X0, X1 = 22.5, 9.0, 30.0, 5.0, 72.0
STRAND = 1.3  # half the strand's thickness

GLYPHS = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
}
TEXT, TEXT_SCALE, TEXT_TOP, TEXT_GAP = "Quenvar", 1.5, 46.0, 1.5


def strand(x, phase):
    """Height of a strand at x and whether it lies in front of the other."""
    t = 2 * math.pi * (x - X0) / PERIOD + phase
    y = CY + AMP * math.sin(t)
    slope = AMP * 2 * math.pi / PERIOD * math.cos(t)
    return y, slope, math.cos(t) > 0


def on_strand(x, y, phase, front):
    if not X0 <= x <= X1:
        return False
    sy, slope, is_front = strand(x, phase)
    return is_front == front and abs(y - sy) / math.hypot(1, slope) <= STRAND


def on_rung(x, y):
    # A rung every quarter period, except where the strands cross.
    for k in range(int((X1 - X0) / (PERIOD / 4)) + 1):
        rx = X0 + PERIOD / 8 + k * PERIOD / 4
        if rx > X1 - 1 or abs(x - rx) > 0.6:
            continue
        a, _, _ = strand(rx, 0)
        b, _, _ = strand(rx, math.pi)
        if abs(a - b) > 6 and min(a, b) <= y <= max(a, b):
            return True
    return False


def on_arrow(x, y, left, right, cy, pointing_right):
    """A primer: a bar with a head at its 3' end."""
    head = 6.0
    if pointing_right:
        tip, base = right, right - head
        in_head = base <= x <= tip and abs(y - cy) <= 3.5 * (tip - x) / head
        in_bar = left <= x <= base and abs(y - cy) <= 1.4
    else:
        tip, base = left, left + head
        in_head = tip <= x <= base and abs(y - cy) <= 3.5 * (x - tip) / head
        in_bar = base <= x <= right and abs(y - cy) <= 1.4
    return in_head or in_bar


def text_left():
    width = len(TEXT) * 5 * TEXT_SCALE + (len(TEXT) - 1) * TEXT_GAP
    return (WIDTH - width) / 2


def on_text(x, y):
    row = int((y - TEXT_TOP) // TEXT_SCALE)
    if not 0 <= row < 7:
        return False
    cell = 5 * TEXT_SCALE + TEXT_GAP
    u = x - text_left()
    index = int(u // cell)
    if not 0 <= index < len(TEXT):
        return False
    column = int((u - index * cell) // TEXT_SCALE)
    return 0 <= column < 5 and GLYPHS[TEXT[index]][row][column] == "#"


# Painted back to front: each layer is a colour and a test of a point.
LAYERS = [
    (NAVY_BACK, lambda x, y: on_strand(x, y, 0, False)),
    (TEAL_BACK, lambda x, y: on_strand(x, y, math.pi, False)),
    (RUNG, on_rung),
    (NAVY, lambda x, y: on_strand(x, y, 0, True)),
    (TEAL, lambda x, y: on_strand(x, y, math.pi, True)),
    (FORWARD, lambda x, y: on_arrow(x, y, 6, 32, 5.5, True)),
    (REVERSE, lambda x, y: on_arrow(x, y, 45, 71, 39.5, False)),
    (NAVY, on_text),
]


def render():
    """RGB rows on the window's white: the picture is opaque, as the class
    library's bitmaps are."""
    rows = []
    for py in range(HEIGHT):
        row = bytearray()
        for px in range(WIDTH):
            r = g = b = 255.0
            for colour, inside in LAYERS:
                hits = sum(
                    inside(px + (i + 0.5) / SUB, py + (j + 0.5) / SUB) for i in range(SUB) for j in range(SUB)
                )
                cover = hits / (SUB * SUB)
                if cover == 0:
                    continue
                r = colour[0] * cover + r * (1 - cover)
                g = colour[1] * cover + g * (1 - cover)
                b = colour[2] * cover + b * (1 - cover)
            row += bytes((round(r), round(g), round(b)))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main(argv):
    data = png(render())
    if argv[1:] == ["--layout"]:
        text = data.hex().upper()
        print("    Picture.Data = {")
        for i in range(0, len(text), 64):
            print("      " + text[i:i + 64] + ("}" if i + 64 >= len(text) else ""))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], "wb") as out:
        out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
