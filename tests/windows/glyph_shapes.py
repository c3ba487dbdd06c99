#!/usr/bin/env python3
"""Tells whether a line of dark text on a light background is drawn in real
glyphs or in the empty boxes that a font without the characters shows.

    convert shot.png -crop WxH+X+Y -colorspace gray -compress none pgm:- |
        python3 tests/windows/glyph_shapes.py

Reads a plain (P2) PGM picture of one line of text; prints
"shapes=N boxes=M": N the number of distinct ink shapes between blank
columns, M how many of them are hollow rectangles, the empty-box glyph.
"""
import sys


def read_pgm(text):
    words = [w for line in text.splitlines() for w in line.split("#")[0].split()]
    if not words or words[0] != "P2":
        raise SystemExit("glyph_shapes: not a plain PGM picture")
    width, height, top = int(words[1]), int(words[2]), int(words[3])
    values = [int(v) * 255 // top for v in words[4:4 + width * height]]
    return [values[y * width:(y + 1) * width] for y in range(height)]


def segments(ink):
    """Runs of columns with ink, each as its rows trimmed to the inked ones."""
    height, width = len(ink), len(ink[0]) if ink else 0
    inked = [any(ink[y][x] for y in range(height)) for x in range(width)]
    x = 0
    while x < width:
        if not inked[x]:
            x += 1
            continue
        start = x
        while x < width and inked[x]:
            x += 1
        rows = [tuple(ink[y][start:x]) for y in range(height)]
        while rows and not any(rows[0]):
            rows.pop(0)
        while rows and not any(rows[-1]):
            rows.pop()
        yield tuple(rows)


def is_box(shape):
    if len(shape) < 5 or len(shape[0]) < 4:
        return False
    rows = len(shape)
    cols = len(shape[0])
    if not (all(shape[0]) and all(shape[-1])):
        return False
    if not all(shape[y][0] and shape[y][-1] for y in range(rows)):
        return False
    return not any(shape[y][x] for y in range(1, rows - 1) for x in range(1, cols - 1))


def main():
    pixels = read_pgm(sys.stdin.read())
    # Anti-aliased strokes of a small font are grey: anything clearly darker
    # than the background is ink.
    ink = [[value < 200 for value in row] for row in pixels]
    shapes = set(segments(ink))
    print(f"shapes={len(shapes)} boxes={sum(1 for s in shapes if is_box(s))}")


if __name__ == "__main__":
    main()
