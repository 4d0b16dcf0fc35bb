#!/usr/bin/env python3
"""Check the stroke-font file as the production reads it, and draw previews.

    python3 tools/font/check_font.py [--font PATH] [--preview OUT.png] [--sheet OUT.png]

Loads the font with the loader's own rules (fontfile.py), lists every key
found, checks that all printable ASCII characters 33..126 are present,
that the file's raw text keeps to the writer's conventions and that it
holds what glyphs.py describes. --preview draws the character set and
sample lines at sizes from 8 to 80 px; --sheet draws every glyph large on
its cell with guide lines and marked points, for design work. Exits 1 if
a check fails.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fontfile  # noqa: E402
from raster import Canvas  # noqa: E402

DEFAULT_FONT = os.path.normpath(os.path.join(HERE, "..", "..", "bin", "data", "fonts", "font.vec"))
PRINTABLE = [chr(c) for c in range(33, 127)]
BLANK_ALLOWED = {"~"}  # blank on purpose: see make_font.py
LINE_COLOUR = (110, 235, 255)
GUIDE_COLOUR = (40, 52, 78)
POINT_COLOUR = (255, 140, 60)
TOLERANCE = 0.0006  # three decimals, rounded


def raw_text_problems(data):
    """Problems in the file's bytes that the loader would forgive silently."""
    problems = []
    if b"\r" in data:
        problems.append("file contains CR; lines must end with LF only")
    if not data.endswith(b"\n"):
        problems.append("file does not end with LF")
    lines = fontfile.split_lines(data)
    if lines and not lines[-1].startswith(b"##"):
        problems.append("last line is not a comment, and the last line is never read")
    for number, line in enumerate(lines, start=1):
        if line.startswith(b"##"):
            continue
        for digits in re.findall(rb"\.(\d+)", line):
            if len(digits) > 3:
                problems.append(f"line {number}: a value with more than three decimals")
                break
    return problems


def font_problems(font):
    problems = list(font.warnings)
    if font.stopped_at is not None:
        problems.append(f"loading stopped at line {font.stopped_at} (short size/spacing line)")
    missing = [c for c in PRINTABLE if ord(c) not in font.glyphs]
    if missing:
        problems.append("missing glyphs: " + " ".join(missing))
    for key, strokes in sorted(font.glyphs.items()):
        char = chr(key)
        if char == " " or char in BLANK_ALLOWED:
            continue
        drawn = [s for s in strokes if len(s) >= 2]
        if not drawn:
            problems.append(f"glyph {char!r} draws nothing")
        if len(drawn) != len(strokes):
            problems.append(f"glyph {char!r} has a stroke of fewer than two points")
    return problems


def source_problems(font):
    """Differences between the loaded file and the table in glyphs.py."""
    from glyphs import CELL_HEIGHT, CELL_WIDTH, GLYPHS, SPACING_X, SPACING_Y

    problems = []
    if font.size != (CELL_WIDTH, CELL_HEIGHT) or font.spacing != (SPACING_X, SPACING_Y):
        problems.append("size or spacing differs from glyphs.py")
    for char, strokes in GLYPHS.items():
        loaded = font.glyphs.get(ord(char), [])
        if char in BLANK_ALLOWED and all(not s for s in loaded):
            continue
        expected = [[(x, font.size[1] - y) for x, y in stroke] for stroke in strokes]
        same = len(loaded) == len(expected) and all(
            len(a) == len(b)
            and all(abs(p[0] - q[0]) <= TOLERANCE and abs(p[1] - q[1]) <= TOLERANCE for p, q in zip(a, b))
            for a, b in zip(loaded, expected)
        )
        if not same:
            problems.append(f"glyph {char!r} differs from glyphs.py (regenerate with make_font.py)")
    return problems


def draw_strokes(canvas, strokes, origin_x, origin_y, scale, width, colour=LINE_COLOUR):
    for stroke in strokes:
        points = [(origin_x + x * scale, origin_y + y * scale) for x, y in stroke]
        if len(points) >= 2:
            canvas.polyline(points, colour, width)


def stroke_width(pixel_height):
    return max(1.0, pixel_height * 0.035)


def preview(font, out_path, show_tilde_design=False):
    """The character set at 56 px and sample lines at sizes 8..80 px."""
    margin = 24
    set_px = 56
    set_scale = set_px / font.size[1]
    per_row = 16
    rows = (len(PRINTABLE) + per_row - 1) // per_row
    samples = [
        (80, ["Lumaret 2024!", "agog @ 9:30pm"]),
        (48, ["The Quick Brown Fox", "jumps over a lazy dog."]),
        (32, ["SPHINX OF BLACK QUARTZ, JUDGE MY VOW", "sphinx of black quartz, judge my vow"]),
        (24, ["0123456789 #$%&@ ()[]{}<> +-*/=\\^_`'\"", "Pack my box with five dozen liquor jugs?"]),
        (16, ["THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG; 0123456789", "the quick brown fox jumps over the lazy dog: a/e/g/s"]),
        (12, ["Greetings to all sceners! Lumaret invites you -- see you there.", "{code} [music] (graphics) <party> a=b+c; x*y; 50% & 100$"]),
        (10, ["Vector type, glowing lines: ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"]),
        (8, ["8 px: The quick brown fox jumps over the lazy dog. 0123456789 !?#$%&@*+-=/\\<>[](){}"]),
    ]
    height = margin + rows * font.line_pitch * set_scale + margin
    width = per_row * font.advance * set_scale
    for px, lines in samples:
        scale = px / font.size[1]
        height += len(lines) * font.line_pitch * scale + margin
        width = max(width, font.measure("\n".join(lines))[0] * scale)
    canvas = Canvas(int(width) + 2 * margin, int(height) + margin)

    y = margin
    for index, char in enumerate(PRINTABLE):
        col, row = index % per_row, index // per_row
        strokes = font.glyphs.get(ord(char), [])
        if char in BLANK_ALLOWED and show_tilde_design:
            strokes = design_strokes(char, font)
        draw_strokes(
            canvas,
            strokes,
            margin + col * font.advance * set_scale,
            y + row * font.line_pitch * set_scale,
            set_scale,
            stroke_width(set_px),
        )
    y += rows * font.line_pitch * set_scale + margin
    for px, lines in samples:
        scale = px / font.size[1]
        text = "\n".join(lines)
        draw_strokes(canvas, font.layout(text), margin, y, scale, stroke_width(px))
        y += len(lines) * font.line_pitch * scale + margin
    canvas.save_png(out_path)


def design_strokes(char, font):
    from glyphs import GLYPHS

    return [[(x, font.size[1] - y) for x, y in stroke] for stroke in GLYPHS[char]]


def sheet(font, out_path):
    """Every glyph at 10 px per unit on its cell, with guides and points."""
    from glyphs import BRACKET_TOP, DESC, XH

    unit = 10.0
    per_row = 12
    slot_w = (font.size[0] + 6) * unit
    slot_h = (font.size[1] + 10) * unit
    rows = (len(PRINTABLE) + per_row - 1) // per_row
    canvas = Canvas(int(per_row * slot_w), int(rows * slot_h))
    for index, char in enumerate(PRINTABLE):
        ox = (index % per_row) * slot_w + 3 * unit
        oy = (index // per_row) * slot_h + 3 * unit + (BRACKET_TOP - font.size[1]) * unit
        w, h = font.size[0] * unit, font.size[1] * unit
        for gy in (0, h, (font.size[1] - XH) * unit, (font.size[1] - DESC) * unit):
            canvas.line(ox - 2 * unit, oy + gy, ox + w + 2 * unit, oy + gy, GUIDE_COLOUR, 1)
        for gx in (0, w):
            canvas.line(ox + gx, oy - 2 * unit, ox + gx, oy + h + 5 * unit, GUIDE_COLOUR, 1)
        strokes = font.glyphs.get(ord(char), [])
        if char in BLANK_ALLOWED:
            strokes = design_strokes(char, font)
        draw_strokes(canvas, strokes, ox, oy, unit, 2.0)
        for stroke in strokes:
            for x, y in stroke:
                px, py = ox + x * unit, oy + y * unit
                canvas.line(px, py, px, py, POINT_COLOUR, 2.5)
    canvas.save_png(out_path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--preview", help="write the preview PNG here")
    parser.add_argument("--sheet", help="write the design sheet PNG here")
    parser.add_argument("--show-tilde", action="store_true", help="draw the tilde's design in the preview")
    args = parser.parse_args(argv)

    with open(args.font, "rb") as handle:
        data = handle.read()
    font = fontfile.FontFile(data, args.font)

    keys = sorted(k for k in font.glyphs if k != ord(" "))
    strokes = sum(len(font.glyphs[k]) for k in keys)
    points = sum(len(s) for k in keys for s in font.glyphs[k])
    print(f"font: {args.font}")
    print(f"lines: {len(font.lines)}, interpreted up to line {font.read_count}")
    print(f"size: {font.size}, spacing: {font.spacing}, advance {font.advance}, line pitch {font.line_pitch}")
    print(f"keys ({len(keys)}): " + "".join(chr(k) for k in keys))
    print(f"strokes: {strokes}, points: {points}")
    for char in PRINTABLE:
        glyph = font.glyphs.get(ord(char), [])
        xs = [x for s in glyph for x, _ in s]
        ys = [font.size[1] - y for s in glyph for _, y in s]
        box = f"x {min(xs):g}..{max(xs):g}  y {min(ys):g}..{max(ys):g} (up)" if xs else "blank"
        print(f"  {char!r:5} {len(glyph):2} strokes {sum(len(s) for s in glyph):4} points  {box}")

    problems = raw_text_problems(data) + font_problems(font) + source_problems(font)
    for problem in problems:
        print("PROBLEM:", problem)
    if args.preview:
        preview(font, args.preview, args.show_tilde)
        print(f"preview: {args.preview}")
    if args.sheet:
        sheet(font, args.sheet)
        print(f"sheet: {args.sheet}")
    print("OK" if not problems else f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
