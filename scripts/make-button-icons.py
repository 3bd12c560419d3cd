#!/usr/bin/env python3
"""Draws the small pictures of the windows' toggle buttons, one per kind of
action, as 16 x 16 BMP files, and writes their bytes into the stored layouts;
likewise the pictures of a few clickable images (the main window's print-selection
cancel), drawn at the image's size on the colour of the panel they lie on.

The buttons draw their pictures opaque, so each picture is a small white tile
with a soft frame; the "down" picture of a kind is the same drawing with an
orange accent, to match the orange glow of a pressed button.
A button of the table gets `Picture.Data` (and `PictureDown.Data` unless it is
a search button) in its layout block; existing picture lines are replaced, so
running the script again leaves the layouts as they are.

    scripts/make-button-icons.py            rewrites src/forms/*.layout
    scripts/make-button-icons.py --out DIR  also writes the BMP files to DIR
"""
import os
import re
import struct
import sys

SIZE = 16
TILE = (255, 255, 255)
FRAME = (196, 206, 222)
INK = (31, 58, 147)        # the logo's navy
TEAL = (0, 160, 160)
PAPER = (226, 236, 250)
GREEN = (46, 157, 74)
RED = (217, 72, 43)
YELLOW = (240, 200, 60)
ORANGE = (255, 128, 0)     # $0080FF, the glow of a pressed button

FORMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "forms")

# Control name -> kind, per layout. The search buttons have no down picture.
BUTTONS = {
    "TForm23.layout": {"BtnPRIMERS": "search", "BtnReset": "reset", "ButtonPRINT": "print",
                       "ButtonCERRAR": "close", "ButtonABRIR": "open", "ButtonSALVAR": "save"},
    "TForm26.layout": {"BtnAnalysis": "analysis", "BtnReset": "reset", "BtnPRINT": "print",
                       "ButtonCERRAR": "close"},
    "TForm28.layout": {"BtnPRINT": "print", "ButtonCERRAR": "close"},
    "TForm33.layout": {"BtnPRIMERS": "search", "BtnFindLP": "search", "BtnReset": "reset",
                       "BtnPRINT": "print", "ButtonCERRAR": "close", "ButtonABRIR": "open"},
}
NO_DOWN = {"search"}

# Clickable images, per layout: control name -> (kind, size, colour behind it).
IMAGES = {
    "TForm33.layout": {"Image2": ("cancel", 20, (240, 248, 255))},  # Panel2's $00FFF8F0
}


class Canvas:
    def __init__(self, size=SIZE, background=TILE, framed=True):
        self.size = size
        self.px = [[background] * size for _ in range(size)]
        if framed:
            self.frame(0, 0, size - 1, size - 1, FRAME)

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Filled, both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(round(abs(x1 - x0)), round(abs(y1 - y0)), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for dx in range(width):
                for dy in range(width):
                    self.put(x + dx, y + dy, c)

    def polygon(self, points, c):
        """Fills the pixels whose centres lie inside the polygon (even-odd)."""
        for y in range(self.size):
            for x in range(self.size):
                px, py, inside = x + 0.5, y + 0.5, False
                for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                    if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                        inside = not inside
                if inside:
                    self.put(x, y, c)

    def outline(self, points, c):
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            self.line(x0, y0, x1, y1, c)

    def disc(self, cx, cy, r, c, inner=None):
        """A disc of radius r around (cx, cy) in pixel centres; a ring when inner is given."""
        for y in range(self.size):
            for x in range(self.size):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if d <= r and (inner is None or d > inner):
                    self.put(x, y, c)


def draw_search(c, accent):
    c.disc(6.5, 6.5, 5.5, INK, inner=3.5)
    c.disc(6.5, 6.5, 3.5, PAPER)
    c.line(10, 10, 14, 14, accent, width=2)


def draw_reset(c, accent):
    # An eraser lying across a line: its rubber end in the accent colour.
    body = [(1.4, 10.4), (5.6, 14.6), (14.6, 5.6), (10.4, 1.4)]
    c.polygon(body, PAPER)
    c.polygon([(1.4, 10.4), (5.6, 14.6), (8.6, 11.6), (4.4, 7.4)], accent)
    c.outline(body, INK)
    c.line(4, 7, 8, 11, INK)
    c.line(0, 15, 15, 15, INK)


def draw_print(c, accent):
    c.rect(4, 1, 11, 5, PAPER)
    c.frame(4, 1, 11, 5, INK)
    c.rect(1, 6, 14, 11, INK)
    c.put(12, 8, accent)
    c.put(13, 8, accent)
    c.rect(4, 9, 11, 14, PAPER)
    c.frame(4, 9, 11, 14, INK)
    c.line(6, 11, 9, 11, TEAL)
    c.line(6, 13, 9, 13, TEAL)


def draw_close(c, accent):
    c.disc(8, 8, 7.5, accent)
    c.line(4, 4, 11, 11, TILE, width=2)
    c.line(11, 4, 4, 11, TILE, width=2)


def draw_open(c, accent):
    c.rect(1, 3, 5, 4, YELLOW)
    c.outline([(1, 3), (5, 3), (6, 5), (12, 5), (12, 13), (1, 13)], INK)
    c.rect(2, 5, 11, 12, YELLOW)
    flap = [(4, 8), (15, 8), (12.5, 13.5), (1, 13.5)]
    c.polygon(flap, (250, 225, 120))
    c.outline([(4, 8), (15, 8), (12, 13), (1, 13)], INK)
    c.line(9, 0, 9, 5, accent, width=2)
    c.line(7, 2, 8, 1, accent)
    c.line(12, 2, 11, 1, accent)


def draw_save(c, accent):
    c.rect(1, 1, 14, 14, INK)
    c.rect(4, 1, 11, 6, PAPER)
    c.rect(9, 2, 10, 5, INK)
    c.rect(3, 9, 12, 14, accent)


def draw_analysis(c, accent):
    # Bars of a small chart under a double-strand tick.
    c.line(1, 14, 14, 14, INK)
    c.line(1, 1, 1, 14, INK)
    c.rect(3, 9, 4, 13, TEAL)
    c.rect(6, 6, 7, 13, accent)
    c.rect(9, 3, 10, 13, TEAL)
    c.rect(12, 7, 13, 13, accent)


def draw_cancel(c):
    # The close mark of the buttons, scaled to the image: a red disc with a white cross.
    mid = c.size / 2
    c.disc(mid, mid, mid - 0.5, RED)
    lo, hi = round(c.size * 0.28), round(c.size * 0.72) - 2
    c.line(lo, lo, hi, hi, TILE, width=2)
    c.line(hi, lo, lo, hi, TILE, width=2)


DRAW = {"search": draw_search, "reset": draw_reset, "print": draw_print, "close": draw_close,
        "open": draw_open, "save": draw_save, "analysis": draw_analysis}
ACCENT = {"search": RED, "reset": RED, "print": GREEN, "close": RED, "open": GREEN, "save": TEAL,
          "analysis": GREEN}


def bmp(canvas):
    """A 24-bit bottom-up BMP file with rows padded to 4 bytes."""
    size = canvas.size
    row = size * 3
    pad = (4 - row % 4) % 4
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for r, g, b in canvas.px[y]:
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def picture(kind, down):
    c = Canvas()
    DRAW[kind](c, ORANGE if down else ACCENT[kind])
    return bmp(c)


def image_picture(kind, size, background):
    c = Canvas(size, background, framed=False)
    {"cancel": draw_cancel}[kind](c)
    return bmp(c)


def data_lines(prop, data, indent):
    hexed = data.hex().upper()
    rows = [hexed[i:i + 64] for i in range(0, len(hexed), 64)]
    out = [f"{indent}{prop}.Data = {{"]
    out += [f"{indent}  {r}" for r in rows[:-1]]
    out.append(f"{indent}  {rows[-1]}}}")
    return out


def rewrite(path, buttons, images):
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    i = 0
    current = None
    image = None
    while i < len(lines):
        line = lines[i]
        m = re.match(r"(\s*)object (\w+): TSmoothToggleButton\s*$", line)
        if m and m.group(2) in buttons:
            current = (m.group(2), m.group(1) + "  ")
        m = re.match(r"(\s*)object (\w+): TImage\s*$", line)
        if m and m.group(2) in images:
            image = (m.group(2), m.group(1))
        if (current or image) and re.match(r"\s*Picture(Down)?\.Data = \{", line):
            while "}" not in lines[i]:
                i += 1
            i += 1
            continue
        if image and line == image[1] + "end":
            out += data_lines("Picture", image_picture(*images[image[0]]), image[1] + "  ")
            image = None
        if current and line.strip().startswith("OnClick ="):
            name, indent = current
            kind = buttons[name]
            out += data_lines("Picture", picture(kind, False), indent)
            if kind not in NO_DOWN:
                out += data_lines("PictureDown", picture(kind, True), indent)
            current = None
        out.append(line)
        i += 1
    open(path, "w", encoding="utf-8").write("\n".join(out))


def main():
    args = sys.argv[1:]
    if args[:1] == ["--out"]:
        os.makedirs(args[1], exist_ok=True)
        for kind in DRAW:
            for down in (False, True):
                with open(os.path.join(args[1], f"{kind}{'-down' if down else ''}.bmp"), "wb") as f:
                    f.write(picture(kind, down))
        for layout, images in IMAGES.items():
            for name, drawing in images.items():
                with open(os.path.join(args[1], f"{layout.split('.')[0]}-{name}.bmp"), "wb") as f:
                    f.write(image_picture(*drawing))
    for layout, buttons in BUTTONS.items():
        rewrite(os.path.join(FORMS, layout), buttons, IMAGES.get(layout, {}))


if __name__ == "__main__":
    main()
