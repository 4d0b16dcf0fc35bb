"""Compares what SDL's file-writing sound driver wrote with the music it was given, for the end-to-end tests.

    audio_match.py <written.raw> <music file> <rate>

The written file is raw 32-bit float stereo at <rate> frames per second (the format the program opens its device
in); the music is decoded with ffmpeg to the same. The lag is found by cross-correlation over the first seconds,
then every whole second of the written sound is matched with the music at that lag: each must correlate (both
channels) and sit at the same lag, so a gap, a repeat or a drift in what was played shows. Prints
"lag_ms=... lag_frames=... seconds=... worst_correlation=... worst_shift_frames=..." and exits with status 1 (and a
reason) when the sound is not the music.
"""
import subprocess
import sys

import numpy as np


def decode(path, rate):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", f"file:{path}", "-f", "f32le", "-ac", "2", "-ar", str(rate), "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").reshape(-1, 2).astype(np.float64)


def best_lag(written, music, max_lag):
    """The k in -max_lag..max_lag for which written[n + k] best matches music[n]."""
    n = 1 << int(np.ceil(np.log2(len(written) + len(music))))
    c = np.fft.irfft(np.fft.rfft(written, n) * np.conj(np.fft.rfft(music, n)), n)
    lags = np.concatenate([np.arange(0, max_lag + 1), np.arange(-max_lag, 0)])
    values = np.concatenate([c[:max_lag + 1], c[n - max_lag:]])
    return int(lags[np.argmax(values)])


def correlation(a, b):
    a = a - a.mean()
    b = b - b.mean()
    denominator = np.sqrt((a * a).sum() * (b * b).sum())
    return float((a * b).sum() / denominator) if denominator > 0 else 0.0


def main():
    written_path, music_path, rate = sys.argv[1], sys.argv[2], int(sys.argv[3])
    written = np.fromfile(written_path, dtype="<f4")
    written = written[:len(written) // 2 * 2].reshape(-1, 2).astype(np.float64)
    music = decode(music_path, rate)
    if len(written) < 2 * rate:
        print(f"FAIL: only {len(written) / rate:.2f} s were written")
        return 1
    probe = 4 * rate
    lag = best_lag(written[:probe].mean(axis=1), music[:probe].mean(axis=1), rate)
    worst_correlation, worst_shift = 1.0, 0
    for start in range(0, len(music) - rate + 1, rate):
        if start + lag < 0:
            continue
        played = written[start + lag:start + lag + rate]
        expected = music[start:start + rate]
        if len(played) < rate:
            break
        if np.abs(expected).max() < 1e-3:
            continue  # a silent second matches anything
        shift = best_lag(played.mean(axis=1), expected.mean(axis=1), 200)
        worst_shift = max(worst_shift, abs(shift), key=abs)
        for channel in (0, 1):
            worst_correlation = min(worst_correlation, correlation(played[:, channel], expected[:, channel]))
    print(f"lag_ms={1000.0 * lag / rate:.1f} lag_frames={lag} seconds={len(written) / rate:.3f} "
          f"worst_correlation={worst_correlation:.4f} worst_shift_frames={worst_shift}")
    if worst_correlation < 0.98 or worst_shift != 0:
        print("FAIL: the written sound is not the music played through at one lag")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
