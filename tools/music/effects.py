"""Mix-bus effects: convolution reverb, ping-pong delay, kick side-chain, master stage.

Signals are stereo float arrays of shape (2, n) at SAMPLE_RATE; times in seconds; gains
are linear factors. The master stage guarantees its output peak, nothing else limits levels.
"""

import numpy as np

from synth import (chain, convolve, fade_edges, highpass, lowpass, raised_cosine, samples, spectral_filter,
                   time_axis)


def reverb_impulse(rng, length=3.0, predelay=0.022):
    """A synthetic hall: decorrelated noise tails per channel whose highs die faster than
    the lows, behind a few early reflections. Normalised to unit energy per channel."""
    n = samples(length)
    t = time_axis(n)
    bright = spectral_filter(rng.standard_normal((2, n)), lowpass(8000, 1)) * np.exp(-t / 0.18)
    dark = spectral_filter(rng.standard_normal((2, n)), lowpass(2200, 1)) * np.exp(-t / 0.42)
    tail = fade_edges(0.6 * bright + dark, 0.01, 0.2)
    impulse = np.zeros((2, n + samples(predelay)))
    impulse[:, samples(predelay):] = tail
    for delay, left, right in ((0.007, 0.5, 0.2), (0.013, 0.2, 0.45), (0.019, 0.35, 0.1), (0.029, 0.1, 0.3)):
        impulse[0, samples(delay)] += left * 3
        impulse[1, samples(delay)] += right * 3
    impulse = spectral_filter(impulse, highpass(180, 1))
    return impulse / np.sqrt(np.sum(impulse ** 2, axis=1, keepdims=True))


def reverb(send, impulse):
    """Each output channel hears mostly its own side of the send."""
    left = 0.75 * send[0] + 0.25 * send[1]
    right = 0.25 * send[0] + 0.75 * send[1]
    return np.vstack([convolve(left, impulse[0]), convolve(right, impulse[1])])


def ping_pong_delay(stereo, delay, feedback, repeats=8):
    """Echoes of the (band-limited) mono sum that alternate left and right."""
    mono = spectral_filter(0.5 * (stereo[0] + stereo[1]), chain(highpass(300, 1), lowpass(4500, 2)))
    n = len(mono)
    step = samples(delay)
    wet = np.zeros((2, n))
    for k in range(1, repeats + 1):
        shift = k * step
        if shift >= n:
            break
        wet[(k + 1) % 2, shift:] += feedback ** (k - 1) * mono[:n - shift]
    return wet


def duck_shape(hit_seconds, n, release=0.14):
    """0..1 per sample: how hard the kick is pushing right now (peak 1 just after a hit).
    Each dip starts with a 5 ms raised-cosine slope so the ducked sound never clicks."""
    shape = np.zeros(n)
    attack = samples(0.005)
    length = samples(release * 5)
    one = np.concatenate([raised_cosine(attack), np.exp(-time_axis(length) / release)])
    for seconds, velocity in hit_seconds:
        start = samples(seconds) - attack
        stop = min(start + len(one), n)
        if start < 0 or start >= n:
            continue
        shape[start:stop] = np.maximum(shape[start:stop], min(velocity, 1.0) * one[:stop - start])
    return shape


def master(mix, target_peak_db, fade_start, fade_end):
    """Clean the sub-sonic range, round off the loudest peaks with a soft saturator, fade
    to exact silence between `fade_start` and `fade_end` seconds, and normalise the peak."""
    mix = spectral_filter(mix, highpass(28, 2))
    mix = mix / np.max(np.abs(mix))
    drive = 1.2
    mix = np.tanh(drive * mix) / np.tanh(drive)
    n = mix.shape[1]
    a, b = samples(fade_start), min(samples(fade_end), n)
    mix[:, a:b] *= raised_cosine(b - a)[::-1]
    mix[:, b:] = 0.0
    return mix * (10 ** (target_peak_db / 20) / np.max(np.abs(mix)))
