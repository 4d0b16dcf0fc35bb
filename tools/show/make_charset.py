"""Writes docs/charset/data/config.xml: a one-scene script that shows the stroke font's whole character set.

    python3 tools/show/make_charset.py
    cd docs/charset && ../../bin/lumaret-capture --still 1 ../charset.png

The folder's fonts/, shaders/ and audio/ are links to bin/data, so the picture is drawn by the production's
own font, shaders and settings. The characters 33 to 126 are shown in rows of twelve, a blank cell between
neighbours. "|" is the one character that a text object can never show: the text object turns it into a line
break; "~" is a blank cell by design (a pause in typed texts).
"""

from __future__ import annotations

from pathlib import Path

from make_config import SETTINGS
from showscript import ADVANCE, Scene, document

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "docs" / "charset" / "data" / "config.xml"

PER_ROW = 12
SIZE = 2.6
ROW_PITCH = 58
FIRST_ROW_Y = 160
COLOURS = ["white", "cyan", "yellow", "green", "magenta", "white", "cyan", "yellow"]


def build() -> str:
    scene = Scene("character set", 0, 2)
    scene.text(0, 2, "Lumaret stroke font", 480, 50, 3, "yellow", align="topMiddle")
    scene.text(0, 2, "the 94 characters from 33 to 126", 480, 100, 2, "cyan", align="topMiddle")
    characters = [chr(code) for code in range(33, 127)]
    cell = ADVANCE * SIZE
    for row_start in range(0, len(characters), PER_ROW):
        row = characters[row_start:row_start + PER_ROW]
        row_index = row_start // PER_ROW
        width = (2 * PER_ROW - 1) * cell - 3 * SIZE
        # A whole-pixel left edge: the software renderer of the headless capture drops some vertical lines
        # that fall at certain fractional positions.
        left = round(480 - width / 2)
        y = FIRST_ROW_Y + row_index * ROW_PITCH
        # "|" would break the line: the row is written in runs around it, each run at its own cell.
        run_start = 0
        for i in range(len(row) + 1):
            if i == len(row) or row[i] == "|":
                if i > run_start:
                    scene.text(0, 2, " ".join(row[run_start:i]), left + 2 * run_start * cell, y, SIZE,
                               COLOURS[row_index], align="topLeft")
                run_start = i + 1
    # The caption cannot quote the bar itself: it would break the caption's line.
    scene.text(0, 2, "the bar after { breaks lines,", 480, 632, 2, "white", align="topMiddle")
    scene.text(0, 2, "the tilde after } is blank", 480, 672, 2, "white", align="topMiddle")
    return document([], "", [scene], SETTINGS, generator="tools/show/make_charset.py")


def main() -> None:
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(build())
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
