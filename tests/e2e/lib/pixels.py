"""Pixel figures of a rectangle of a screenshot, for the end-to-end tests.

Usage: pixels.py <image> <x> <y> <w> <h>
Prints key=value lines: pixels, mean_r/g/b, max_r/g/b, red (pixels whose red is at least 60 and more than
twice green and twice blue), green and blue (the same for those channels), grey_<level> for the commonest grey
level and its share (grey_share, 0..1).
The image is converted to raw RGB by ImageMagick's convert.
"""
import subprocess
import sys
from collections import Counter


def main():
    path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    raw = subprocess.run(
        ["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
        check=True, capture_output=True).stdout
    count = len(raw) // 3
    if count == 0:
        print("pixels=0")
        return
    sums = [0, 0, 0]
    maxima = [0, 0, 0]
    red = green = blue = 0
    greys = Counter()
    for i in range(0, count * 3, 3):
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        sums[0] += r
        sums[1] += g
        sums[2] += b
        maxima = [max(maxima[0], r), max(maxima[1], g), max(maxima[2], b)]
        if r >= 60 and r > 2 * g and r > 2 * b:
            red += 1
        if g >= 60 and g > 2 * r and g > 2 * b:
            green += 1
        if b >= 60 and b > 2 * r and b > 2 * g:
            blue += 1
        if r == g == b:
            greys[r] += 1
    print(f"pixels={count}")
    for name, total, top in zip("rgb", sums, maxima):
        print(f"mean_{name}={total / count:.1f}")
        print(f"max_{name}={top}")
    print(f"red={red}")
    print(f"green={green}")
    print(f"blue={blue}")
    level, n = greys.most_common(1)[0] if greys else (-1, 0)
    print(f"grey_level={level}")
    print(f"grey_share={n / count:.3f}")


if __name__ == "__main__":
    main()
