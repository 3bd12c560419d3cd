#!/usr/bin/env python3
"""Writes the small test images of the picture tests (BMP, PNG, GIF) with the
standard library only. The JPEGs beside them were written once by Qt's JPEG
writer from the same 6 x 4 pattern (quality 100, one of them progressive)."""
import struct
import zlib

# 6 x 4: a green top row over red on the left, blue on the right, and a white
# bottom-left run (the key colour of a transparent bitmap).
G, R, B, W = (0, 160, 0), (200, 0, 0), (0, 0, 200), (255, 255, 255)
ROWS = [[G, G, G, B, B, B], [R, R, R, B, B, B], [R, R, R, B, B, B], [W, W, W, B, B, B]]
WIDTH, HEIGHT = 6, 4


def bmp_rows(top_down):
    rows = ROWS if top_down else list(reversed(ROWS))
    out = b""
    for row in rows:
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        out += line + b"\0" * (-len(line) % 4)
    return out


def bmp_info(top_down):
    pixels = bmp_rows(top_down)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, -HEIGHT if top_down else HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def bmp_core():
    pixels = bmp_rows(False)
    info = struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, 24)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in ROWS)
    ihdr = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def gif():
    palette = [G, R, B, W]
    index = [palette.index(p) for row in ROWS for p in row]
    # LZW with a 2-bit minimum code size, a clear code before every pixel so
    # that codes stay 3 bits wide.
    clear, end, width = 4, 5, 3
    codes = []
    for i in index:
        codes += [clear, i]
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += width
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    table = b"".join(bytes(p) for p in palette)
    # A graphic control extension with a delay of 44 hundredths: its ','
    # must not be taken for the image separator.
    gce = b"\x21\xf9\x04\x00" + struct.pack("<H", 44) + b"\x00\x00"
    head = b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0x81, 0, 0) + table
    desc = b"\x2c" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
    return head + gce + desc + b"\x02" + bytes([len(data)]) + bytes(data) + b"\x00\x3b"


for name, data in [("pattern.bmp", bmp_info(False)), ("pattern_top_down.bmp", bmp_info(True)),
                   ("pattern_core.bmp", bmp_core()), ("pattern.png", png()), ("pattern.gif", gif())]:
    with open(name, "wb") as f:
        f.write(data)
