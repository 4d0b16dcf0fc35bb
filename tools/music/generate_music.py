#!/usr/bin/env python3
"""Render the production's music and encode it to MP3.

    nice -n 10 /usr/bin/python3 tools/music/generate_music.py [--out PATH] [--keep-wav PATH] [--levels]

The default output is bin/data/audio/music.mp3 of this repository. The intermediate WAV
lives in a temporary folder and is deleted unless --keep-wav names a place for it.
--levels prints every stem's RMS per section (to check the balance of the mix).
The render is deterministic: the same script gives the same samples.
Needs numpy (Debian: python3-numpy) and ffmpeg with libmp3lame.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

import check_music  # noqa: E402
from encode import encode_mp3, write_wav  # noqa: E402
from render import render  # noqa: E402
from score import SECTIONS, SECONDS_PER_BAR, build_score  # noqa: E402

DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "bin", "data", "audio", "music.mp3"))
TARGET_PEAK_DB = -1.5       # the WAV's peak; the MP3's decoded peak must stay under -1 dBFS
MARGIN_DB = 0.25


def print_levels(levels):
    print("stem RMS (dBFS) per section: " + ", ".join(name for name, _, _ in SECTIONS))
    for name, row in sorted(levels.items()):
        print("  %-6s " % name + " ".join("%7.1f" % value for value in row))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--keep-wav")
    parser.add_argument("--levels", action="store_true")
    options = parser.parse_args()

    started = time.monotonic()
    mix, levels = render(build_score(), TARGET_PEAK_DB)
    rendered = time.monotonic()
    print("rendered %.1f s of music in %.1f s" % (mix.shape[1] / 44100, rendered - started))
    if options.levels:
        print_levels(levels)

    os.makedirs(os.path.dirname(os.path.abspath(options.out)), exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "music.wav")
        # MP3 coding can push peaks above the WAV's; if it does, turn the mix down and encode again.
        for _ in range(4):
            write_wav(wav, mix, np.random.default_rng(1))
            encode_mp3(wav, options.out)
            figures = check_music.measure(options.out)
            excess = figures["decoded_peak_db"] - (check_music.PEAK_LIMIT_DB - MARGIN_DB)
            if excess <= 0:
                break
            mix = mix * 10 ** (-excess / 20)
        if options.keep_wav:
            shutil.copyfile(wav, options.keep_wav)

    print("encoded in %.1f s" % (time.monotonic() - rendered))
    print("sections: " + ", ".join("%s %g-%g s" % (name, first * SECONDS_PER_BAR, end * SECONDS_PER_BAR)
                                    for name, first, end in SECTIONS) + ", final chord rings 94-100 s")
    print(check_music.report(figures))
    found = check_music.problems(figures)
    for problem in found:
        print("PROBLEM: " + problem)
    print("total %.1f s" % (time.monotonic() - started))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
