#!/usr/bin/env python3
"""Draws Data/Icons/<package>/<NAME>.png from Art/Icons: a shape for each subject and a badge for each verb.

Shapes.txt and Badges.txt have lines "name: figure; figure; ...", on a grid of 16 by 16 and 8 by 8:
    box X0 Y0 X1 Y1 COLOUR     disc X Y RADIUS COLOUR     poly X Y X Y ... COLOUR     line X Y X Y ... COLOUR
or "use NAME" for the figures of an earlier line. Every other <package>.txt has lines "ICONNAME shape [badge]".
"""

import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ROOT / "Art" / "Icons"
SIZE = 16
SAMPLES = 4
LINE_WIDTH = 1.3
COLOURS = {
    "ink": (66, 76, 92), "grey": (150, 158, 170), "white": (255, 255, 255), "blue": (47, 116, 208),
    "green": (46, 155, 79), "red": (209, 58, 58), "amber": (235, 165, 38), "violet": (132, 86, 196),
    "teal": (24, 150, 160), "none": None,
}


def lines_of(path):
    return [line for line in map(str.strip, path.read_text().splitlines()) if line and not line.startswith("#")]


def read_drawings(path):
    drawings = {}
    for line in lines_of(path):
        name, figures = line.split(":")
        drawings[name] = []
        for kind, *numbers, last in map(str.split, figures.split(";")):
            drawings[name] += drawings[last] if kind == "use" else [(kind, list(map(float, numbers)), COLOURS[last])]
    return drawings


def distance_to_segment(x, y, start, end):
    dx, dy = end[0] - start[0], end[1] - start[1]
    along = max(0, min(1, ((x - start[0]) * dx + (y - start[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - start[0] - along * dx, y - start[1] - along * dy)


def covers(kind, numbers, x, y):
    if kind == "box":
        return numbers[0] <= x < numbers[2] and numbers[1] <= y < numbers[3]
    if kind == "disc":
        return math.hypot(x - numbers[0], y - numbers[1]) <= numbers[2]
    points = list(zip(numbers[::2], numbers[1::2]))
    if kind == "line":
        return any(distance_to_segment(x, y, *ends) <= LINE_WIDTH / 2 for ends in zip(points, points[1:]))
    edges = zip(points, points[1:] + points[:1])
    return sum((ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay) for (ax, ay), (bx, by) in edges) % 2


def colour_at(layers, x, y):
    for figures, offset in reversed(layers):
        for kind, numbers, colour in reversed(figures):
            if covers(kind, numbers, x - offset, y - offset):
                return colour
    return None


def pixel(layers, column, row):
    steps = [(step + 0.5) / SAMPLES for step in range(SAMPLES)]
    seen = [colour for dx in steps for dy in steps if (colour := colour_at(layers, column + dx, row + dy))]
    mean = [sum(channel) // len(seen) for channel in zip(*seen)] or [0, 0, 0]
    return bytes(mean + [255 * len(seen) // SAMPLES**2])


def png(layers):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + b"".join(pixel(layers, column, row) for column in range(SIZE)) for row in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    shapes, badges = read_drawings(SOURCES / "Shapes.txt"), read_drawings(SOURCES / "Badges.txt")
    halo = [("disc", [4, 4, 4.9], None)]
    for listing in sorted(SOURCES.glob("*.txt")):
        if listing.stem in ("Shapes", "Badges"):
            continue
        folder = ROOT / "Data" / "Icons" / listing.stem
        folder.mkdir(parents=True, exist_ok=True)
        for name, shape, *verbs in map(str.split, lines_of(listing)):
            layers = [(shapes[shape], 0)] + [(halo + badges[verb], SIZE / 2) for verb in verbs]
            (folder / f"{name.upper()}.png").write_bytes(png(layers))


if __name__ == "__main__":
    main()
