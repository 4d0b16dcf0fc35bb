"""Signal building blocks: band-limited oscillators, zero-phase spectral filters, envelopes.

Units: time in seconds, frequency in Hz, pitch in MIDI note numbers (69 = A4 = 440 Hz),
signals are float64 numpy arrays at SAMPLE_RATE, nominally within -1..1.
Nothing here fails on odd input except by numpy's own exceptions; lengths below one
sample give empty arrays.
"""

import numpy as np

SAMPLE_RATE = 44100


def hz(pitch):
    """MIDI pitch (may be fractional or an array) to frequency."""
    return 440.0 * 2.0 ** ((np.asarray(pitch, dtype=float) - 69.0) / 12.0)


def samples(seconds):
    return int(round(seconds * SAMPLE_RATE))


def time_axis(n):
    return np.arange(n) / SAMPLE_RATE


# --- oscillators -----------------------------------------------------------------------
# Saw and pulse use polyBLEP: the naive waveform's jumps are rounded over one sample on
# each side, which removes most of the aliasing a naive saw has at high notes.

def _phase(freq, n, start_phase):
    increment = np.broadcast_to(np.asarray(freq, dtype=float) / SAMPLE_RATE, (n,))
    phase = (start_phase + np.cumsum(increment) - increment[0]) % 1.0
    return phase, np.array(increment)


def _poly_blep(phase, increment):
    correction = np.zeros_like(phase)
    rising = phase < increment
    x = phase[rising] / increment[rising]
    correction[rising] = x + x - x * x - 1.0
    falling = phase > 1.0 - increment
    x = (phase[falling] - 1.0) / increment[falling]
    correction[falling] = x * x + x + x + 1.0
    return correction


def _saw_from_phase(phase, increment):
    return 2.0 * phase - 1.0 - _poly_blep(phase, increment)


def saw(freq, n, start_phase=0.0):
    phase, increment = _phase(freq, n, start_phase)
    return _saw_from_phase(phase, increment)


def pulse(freq, n, width=0.5, start_phase=0.0):
    """Pulse wave with duty cycle `width` (0..1); the difference of two saws has no DC."""
    phase, increment = _phase(freq, n, start_phase)
    shifted = (phase + width) % 1.0
    return _saw_from_phase(phase, increment) - _saw_from_phase(shifted, increment)


def sine(freq, n, start_phase=0.0):
    phase, _ = _phase(freq, n, start_phase)
    return np.sin(2.0 * np.pi * phase)


def sine_sweep(freq_curve, start_phase=0.0):
    """Sine following a per-sample frequency curve (for pitch-dropping drums and risers)."""
    phase = start_phase + np.cumsum(freq_curve) / SAMPLE_RATE
    return np.sin(2.0 * np.pi * phase)


# --- filters ---------------------------------------------------------------------------
# Filtering multiplies the spectrum by a real magnitude response (zero phase). The signal
# is zero-padded so the filter's short ringing does not wrap around onto the sound.

def _next_power_of_two(n):
    return 1 << max(1, int(n - 1).bit_length())


def lowpass(cutoff, order=2, resonance=0.0):
    """Butterworth-shaped low-pass magnitude; `resonance` adds a bump at the cutoff."""
    def response(freqs):
        gain = 1.0 / np.sqrt(1.0 + (freqs / cutoff) ** (2 * order))
        if resonance:
            octaves = np.log2(np.maximum(freqs, 1.0) / cutoff)
            gain = gain * (1.0 + resonance * np.exp(-0.5 * (octaves / 0.2) ** 2))
        return gain
    return response


def highpass(cutoff, order=2):
    def response(freqs):
        ratio = np.where(freqs > 0, cutoff / np.maximum(freqs, 1e-9), np.inf)
        return 1.0 / np.sqrt(1.0 + ratio ** (2 * order))
    return response


def chain(*responses):
    def response(freqs):
        gain = np.ones_like(freqs)
        for each in responses:
            gain = gain * each(freqs)
        return gain
    return response


def spectral_filter(signal, response, padding_seconds=0.05):
    """Filter along the last axis (mono or channels x samples)."""
    n = signal.shape[-1]
    size = _next_power_of_two(n + samples(padding_seconds))
    spectrum = np.fft.rfft(signal, size, axis=-1)
    spectrum *= response(np.fft.rfftfreq(size, 1.0 / SAMPLE_RATE))
    return np.fft.irfft(spectrum, size, axis=-1)[..., :n]


def convolve(signal, impulse):
    """Linear convolution via FFT, truncated to the signal's length."""
    n = signal.shape[-1]
    size = _next_power_of_two(n + impulse.shape[-1])
    product = np.fft.rfft(signal, size, axis=-1) * np.fft.rfft(impulse, size, axis=-1)
    return np.fft.irfft(product, size, axis=-1)[..., :n]


def crossfade(dark, bright, amount):
    """Blend two filtered versions of one signal; `amount` 0..1 per sample.

    Both versions share the phase of their source (zero-phase filters), so blending
    them behaves like a filter whose cutoff moves with `amount`.
    """
    return dark + (bright - dark) * amount


# --- envelopes -------------------------------------------------------------------------

def raised_cosine(n):
    """0 -> 1 over n samples with zero slope at both ends (click-free fades)."""
    if n <= 0:
        return np.zeros(0)
    return 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)


def fade_edges(signal, fade_in=0.002, fade_out=0.01):
    """Force a signal to start and end at zero, in place; returns it."""
    n = signal.shape[-1]
    a = min(samples(fade_in), n)
    b = min(samples(fade_out), n)
    if a:
        signal[..., :a] *= raised_cosine(a)
    if b:
        signal[..., n - b:] *= raised_cosine(b)[::-1]
    return signal


def gate_envelope(hold, attack, release, release_tau=None):
    """Attack (raised cosine), sustain at 1 until `hold` seconds, then an exponential-ish
    release that reaches exactly zero after `release` seconds."""
    n_hold = max(samples(hold), 1)
    n_attack = min(samples(attack), n_hold)
    n_release = max(samples(release), 1)
    env = np.ones(n_hold + n_release)
    env[:n_attack] = raised_cosine(n_attack)
    tail_t = time_axis(n_release)
    tau = release_tau if release_tau else release / 4.0
    tail = np.exp(-tail_t / tau)
    tail = (tail - tail[-1]) / (1.0 - tail[-1])
    start_level = env[n_hold - 1]
    env[n_hold:] = start_level * tail
    return env


def decay_envelope(length, tau, attack=0.002, fade_out=0.02):
    """Percussive shape: short attack, exponential decay, forced to zero at the end."""
    n = samples(length)
    env = np.exp(-time_axis(n) / tau)
    return fade_edges(env, attack, fade_out)


def moving_average(signal, width_seconds):
    """Box smoothing (used for glides and to soften step automation)."""
    width = max(samples(width_seconds), 1)
    if width == 1:
        return signal.copy()
    padded = np.concatenate([np.full(width, signal[0]), signal, np.full(width, signal[-1])])
    sums = np.cumsum(padded)
    smoothed = (sums[width:] - sums[:-width]) / width
    offset = width // 2
    return smoothed[offset:offset + len(signal)]


def automation(points, n):
    """Piecewise-linear curve through (seconds, value) points, held flat outside them."""
    times = np.array([p[0] for p in points]) * SAMPLE_RATE
    values = np.array([p[1] for p in points], dtype=float)
    return np.interp(np.arange(n), times, values)


def pan_gains(pan):
    """Equal-power pan: -1 left, 0 centre, 1 right."""
    angle = (pan + 1.0) * np.pi / 4.0
    return np.cos(angle), np.sin(angle)
