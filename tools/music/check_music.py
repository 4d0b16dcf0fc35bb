#!/usr/bin/env python3
"""Measure an encoded music file the way the players will see it.

    /usr/bin/python3 tools/music/check_music.py [bin/data/audio/music.mp3]

Reports the container duration (ffprobe), the number of samples ffmpeg decodes, the
decoded peak in dBFS, the encoder delay and padding recorded in the LAME info frame,
and, when sndfile-info is installed, the frame count libsndfile reads. Exits with status 1
if the file misses the expected length (100 s), is over the peak limit (-1 dBFS) or
has no info frame.
"""

import os
import re
import shutil
import struct
import subprocess
import sys

import numpy as np

EXPECTED_SECONDS = 100.0
SAMPLE_RATE = 44100
PEAK_LIMIT_DB = -1.0
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_MP3 = os.path.join(HERE, "..", "..", "bin", "data", "audio", "music.mp3")


def info_frame(path):
    """Fields of the Xing/Info + LAME frame at the start of an MPEG-1 Layer III file, or None."""
    with open(path, "rb") as file:
        data = file.read(16384)
    offset = 0
    if data[:3] == b"ID3":
        size = data[6] << 21 | data[7] << 14 | data[8] << 7 | data[9]
        offset = 10 + size
    while offset + 4 <= len(data) and not (data[offset] == 0xFF and data[offset + 1] & 0xE0 == 0xE0):
        offset += 1
    if offset + 4 > len(data):
        return None
    mono = (data[offset + 3] >> 6) == 3
    tag = offset + 4 + (17 if mono else 32)
    kind = data[tag:tag + 4]
    if kind not in (b"Xing", b"Info"):
        return None
    flags = struct.unpack(">I", data[tag + 4:tag + 8])[0]
    cursor = tag + 8
    frames = None
    if flags & 1:
        frames = struct.unpack(">I", data[cursor:cursor + 4])[0]
        cursor += 4
    cursor += 4 if flags & 2 else 0
    cursor += 100 if flags & 4 else 0
    cursor += 4 if flags & 8 else 0
    encoder = data[cursor:cursor + 9].decode("latin-1")
    packed = data[cursor + 21:cursor + 24]
    delay = packed[0] << 4 | packed[1] >> 4
    padding = (packed[1] & 0x0F) << 8 | packed[2]
    return {"kind": kind.decode(), "frames": frames, "encoder": encoder, "delay": delay, "padding": padding}


def ffprobe_duration(path):
    result = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                             str(path)], capture_output=True, text=True, check=True)
    return float(result.stdout.strip())


def decode(path):
    """All samples as ffmpeg decodes them, float32, shape (n, 2)."""
    result = subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), "-f", "f32le", "-ac", "2", "-ar",
                             str(SAMPLE_RATE), "-"], capture_output=True, check=True)
    return np.frombuffer(result.stdout, dtype="<f4").reshape(-1, 2)


def sndfile_frames(path):
    if shutil.which("sndfile-info") is None:
        return None
    result = subprocess.run(["sndfile-info", str(path)], capture_output=True, text=True)
    match = re.search(r"^Frames\s*:\s*(\d+)", result.stdout, re.MULTILINE)
    return int(match.group(1)) if match else None


def measure(path):
    decoded = decode(path)
    peak = float(np.max(np.abs(decoded)))
    return {
        "bytes": os.path.getsize(path),
        "ffprobe_seconds": ffprobe_duration(path),
        "decoded_samples": len(decoded),
        "decoded_peak_db": 20 * np.log10(max(peak, 1e-12)),
        "info_frame": info_frame(path),
        "sndfile_frames": sndfile_frames(path),
    }


def problems(figures):
    found = []
    if abs(figures["ffprobe_seconds"] - EXPECTED_SECONDS) > 0.05:
        found.append("ffprobe duration %.3f s is not %.1f s" % (figures["ffprobe_seconds"], EXPECTED_SECONDS))
    if figures["decoded_samples"] != round(EXPECTED_SECONDS * SAMPLE_RATE):
        found.append("ffmpeg decodes %d samples, not %d" % (figures["decoded_samples"], EXPECTED_SECONDS * SAMPLE_RATE))
    if figures["decoded_peak_db"] >= PEAK_LIMIT_DB:
        found.append("decoded peak %.2f dBFS is not below %.1f dBFS" % (figures["decoded_peak_db"], PEAK_LIMIT_DB))
    if figures["info_frame"] is None:
        found.append("no Xing/Info frame")
    return found


def report(figures):
    info = figures["info_frame"] or {}
    lines = [
        "file size:        %d bytes" % figures["bytes"],
        "ffprobe duration: %.4f s" % figures["ffprobe_seconds"],
        "ffmpeg decodes:   %d samples = %.4f s" % (figures["decoded_samples"], figures["decoded_samples"] / SAMPLE_RATE),
        "decoded peak:     %.2f dBFS" % figures["decoded_peak_db"],
        "info frame:       %s" % (("%s, %s frames, encoder %r, delay %s, padding %s" % (
            info["kind"], info["frames"], info["encoder"], info["delay"], info["padding"])) if info else "missing"),
    ]
    if info.get("frames") is not None:
        exact = info["frames"] * 1152 - info["delay"] - info["padding"]
        lines.append("gapless length:   %d samples (frames x 1152 - delay - padding)" % exact)
    frames = figures["sndfile_frames"]
    lines.append("libsndfile reads: %s" % ("%d frames = %.4f s" % (frames, frames / SAMPLE_RATE)
                                            if frames is not None else "sndfile-info not installed"))
    return "\n".join(lines)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_MP3
    figures = measure(path)
    print(report(figures))
    found = problems(figures)
    for problem in found:
        print("PROBLEM: " + problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
