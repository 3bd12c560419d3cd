#!/usr/bin/env python3
"""Draws Quenvar's desktop icon as SVG: the logo's stretch of double helix
between a forward and a reverse primer arrow, on a square tile, in the logo's
colours. The output is kept in data/quenvar.svg; the install step installs it
for the program and for its sequence files.

    scripts/make-icon.py > data/quenvar.svg
"""
import math

SIZE = 256
NAVY, TEAL, RUNG = "#1f3a93", "#00a0a0", "#a0aabe"
FORWARD, REVERSE = "#2e9d4a", "#d9482b"
CY, AMP, PERIOD, X0, X1 = 128.0, 44.0, 120.0, 40.0, 216.0


def strand_points(phase):
    points = []
    steps = 88
    for i in range(steps + 1):
        x = X0 + (X1 - X0) * i / steps
        y = CY + AMP * math.sin(2 * math.pi * (x - X0) / PERIOD + phase)
        points.append(f"{x:.1f},{y:.1f}")
    return "M" + " L".join(points)


def rungs():
    lines = []
    k = 0
    while True:
        x = X0 + PERIOD / 8 + k * PERIOD / 4
        if x > X1 - 4:
            break
        a = CY + AMP * math.sin(2 * math.pi * (x - X0) / PERIOD)
        b = CY + AMP * math.sin(2 * math.pi * (x - X0) / PERIOD + math.pi)
        if abs(a - b) > 24:
            lines.append(f'<line x1="{x:.1f}" y1="{min(a, b):.1f}" x2="{x:.1f}" y2="{max(a, b):.1f}" '
                         f'stroke="{RUNG}" stroke-width="5"/>')
        k += 1
    return "\n  ".join(lines)


def arrow(left, right, y, pointing_right, colour):
    head = 24
    if pointing_right:
        bar = f"M{left},{y - 6} H{right - head} V{y - 16} L{right},{y} L{right - head},{y + 16} V{y + 6} H{left} Z"
    else:
        bar = f"M{right},{y - 6} H{left + head} V{y - 16} L{left},{y} L{left + head},{y + 16} V{y + 6} H{right} Z"
    return f'<path d="{bar}" fill="{colour}"/>'


def main():
    print(f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <rect x="8" y="8" width="240" height="240" rx="40" fill="#ffffff" stroke="{NAVY}" stroke-width="8"/>
  {rungs()}
  <path d="{strand_points(math.pi)}" fill="none" stroke="{TEAL}" stroke-width="10" stroke-linecap="round"/>
  <path d="{strand_points(0)}" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>
  {arrow(32, 120, 44, True, FORWARD)}
  {arrow(136, 224, 212, False, REVERSE)}
</svg>''')


if __name__ == "__main__":
    main()
