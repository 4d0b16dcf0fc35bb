"""Brightness figures of PNG files for the capture tests.

Usage: brightness.py FILE...            one line per file
       brightness.py --sequence DIR     one line per frame of DIR/frame-000000.png, frame-000001.png, ...
Each line holds the file name, its brightest channel value (0..255) and the number of lit pixels (any channel
at least 60; the dark ground with its grain stays far below). ffmpeg decodes the pictures, so nothing outside
Debian's packages is needed.
"""
import os
import subprocess
import sys

LIT = 60


def size_of(path):
    probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=width,height", "-of", "csv=p=0", path], check=True, capture_output=True, text=True)
    width, height = map(int, probe.stdout.strip().split(",")[:2])
    return width, height


def decode(source, extra=()):
    return subprocess.run(["ffmpeg", "-v", "error", *extra, "-i", source, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          check=True, capture_output=True).stdout


def figures(raw):
    # The brightest channel of each pixel, three bytes at a time.
    brightest = bytes(map(max, raw[0::3], raw[1::3], raw[2::3]))
    return max(brightest), sum(1 for value in brightest if value >= LIT)


def main():
    if sys.argv[1:2] == ["--sequence"]:
        folder = sys.argv[2]
        names = sorted(n for n in os.listdir(folder) if n.startswith("frame-") and n.endswith(".png"))
        if not names:
            return
        width, height = size_of(os.path.join(folder, names[0]))
        raw = decode(os.path.join(folder, "frame-%06d.png"))
        frame = width * height * 3
        if len(raw) != frame * len(names):
            raise SystemExit(f"{folder}: decoded {len(raw) // frame} frames of {len(names)}")
        for i, name in enumerate(names):
            top, lit = figures(raw[i * frame:(i + 1) * frame])
            print(f"{name} {top} {lit}")
        return
    for path in sys.argv[1:]:
        width, height = size_of(path)
        raw = decode(path)
        if len(raw) != width * height * 3:
            raise SystemExit(f"{path}: decoded {len(raw)} bytes for {width}x{height}")
        top, lit = figures(raw)
        print(f"{path} {top} {lit}")


if __name__ == "__main__":
    main()
