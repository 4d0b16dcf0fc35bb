"""The instruments: each turns one note or hit into a finished sound.

Units: pitch as MIDI note numbers, lengths in seconds, velocities 0..1 (slightly above for
accents). Mono sounds are 1-D float arrays, stereo sounds have shape (2, n); all start and
end at zero (short attack and release ramps, so nothing clicks). Levels are left for the
mix to set; a sound's own peak is roughly within -1..1. Random sources take an explicit
numpy Generator so the piece renders identically every time.
"""

from functools import lru_cache

import numpy as np

from synth import (SAMPLE_RATE, chain, crossfade, decay_envelope, fade_edges, gate_envelope, highpass,
                   hz, lowpass, moving_average, pan_gains, pulse, samples, saw, sine, sine_sweep, spectral_filter,
                   time_axis)

# --- tonal -----------------------------------------------------------------------------------

PAD_DETUNE = (-0.11, -0.04, 0.04, 0.11)     # semitones, four voices per note
PAD_SPREAD = (-0.8, -0.3, 0.3, 0.8)


def pad_chord(pitches, hold, rng, attack=0.5, release=1.4):
    """Unfiltered detuned-saw ensemble for one chord, stereo; the mix filters the whole pad
    stem at once so its brightness can follow the arrangement."""
    envelope = gate_envelope(hold, attack, release, release_tau=0.4)
    n = len(envelope)
    out = np.zeros((2, n))
    for index, pitch in enumerate(pitches):
        for voice, detune in enumerate(PAD_DETUNE):
            left, right = pan_gains(PAD_SPREAD[(voice + index) % len(PAD_SPREAD)])
            tone = saw(hz(pitch + detune), n, rng.random())
            out[0] += left * tone
            out[1] += right * tone
        body = 0.5 * sine(hz(pitch), n, rng.random())
        out += body
    return out * envelope * (0.25 / np.sqrt(len(pitches)))


@lru_cache(maxsize=None)
def _pluck_pair(pitch):
    n = samples(0.6)
    freq = hz(pitch)
    source = 0.6 * pulse(freq, n, 0.3) + 0.4 * saw(freq * 1.004, n, 0.25)
    dark = spectral_filter(source, lowpass(900, 2))
    bright = spectral_filter(source, lowpass(5200, 2, resonance=0.4))
    return dark, bright


def pluck(pitch, velocity):
    """Short arpeggio note: the filter snaps open on the attack and closes within ~60 ms."""
    dark, bright = _pluck_pair(pitch)
    t = time_axis(len(dark))
    tone = crossfade(dark, bright, np.exp(-t / 0.06) * min(velocity * 1.4, 1.0))
    return tone * decay_envelope(0.6, 0.16, attack=0.002, fade_out=0.05) * velocity


@lru_cache(maxsize=None)
def _bass_pair(pitch, gate_samples):
    gate = gate_samples / SAMPLE_RATE
    envelope = gate_envelope(gate, 0.003, 0.04, release_tau=0.012)
    n = len(envelope)
    freq = hz(pitch)
    source = saw(freq, n) + 0.7 * sine(freq, n, 0.25)
    dark = spectral_filter(source, lowpass(200, 2))
    bright = spectral_filter(source, lowpass(1500, 2, resonance=0.6))
    return dark, bright, envelope


def bass(pitch, gate, velocity):
    """Plucky saw bass with a sine underneath for weight, slightly driven."""
    dark, bright, envelope = _bass_pair(pitch, samples(gate))
    t = time_axis(len(dark))
    tone = crossfade(dark, bright, 0.15 + 0.85 * np.exp(-t / 0.07))
    return np.tanh(1.6 * tone) / np.tanh(1.6) * envelope * velocity


def keys(pitch, length, velocity):
    """Two-operator FM electric piano with a slow tremolo across the stereo field."""
    envelope = gate_envelope(length, 0.003, 0.35, release_tau=0.08)
    n = len(envelope)
    t = time_axis(n)
    freq = hz(pitch)
    index = 1.6 * velocity * np.exp(-t / 0.45) + 0.2
    tone = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * t))
    tone += 0.12 * velocity * np.sin(2 * np.pi * 4 * freq * t) * np.exp(-t / 0.04)
    tone *= envelope * np.exp(-t / 1.6) * velocity
    sway = 0.3 * np.sin(2 * np.pi * 3.0 * t)
    return np.vstack([tone * (0.7 - sway), tone * (0.7 + sway)])


def lead_line(notes, n_total, rng):
    """The whole lead melody as one monophonic voice, stereo, over the full piece.

    `notes` are (start s, length s, pitch, velocity), sorted and non-overlapping. One voice
    means legato notes glide into each other; notes that end exactly where the next one
    starts are cut 30 ms early so the new note is re-articulated. Vibrato fades in on held
    notes. Returns (dry stereo signal, per-sample brightness 0..1)."""
    pitch = np.full(n_total, float(notes[0][2]))
    level = np.zeros(n_total)
    brightness = np.zeros(n_total)
    vibrato_depth = np.zeros(n_total)
    release = 0.25
    for i, (start, length, note_pitch, velocity) in enumerate(notes):
        s = samples(start)
        next_start = samples(notes[i + 1][0]) if i + 1 < len(notes) else n_total
        pitch[s:next_start] = note_pitch
        end = samples(start + length)
        if i + 1 < len(notes) and next_start - end > samples(release):
            # rest: move to the next pitch only once this note's release has died away
            pitch[end + samples(release):next_start] = notes[i + 1][2]
        hold = max(length - 0.03, 0.02)
        envelope = gate_envelope(hold, 0.008, release, release_tau=0.06) * velocity
        stop = min(s + len(envelope), n_total)
        level[s:stop] = np.maximum(level[s:stop], envelope[:stop - s])
        t = time_axis(stop - s)
        brightness[s:stop] = np.maximum(brightness[s:stop],
                                        velocity * (0.35 + 0.65 * np.exp(-t / 0.25)) * (envelope[:stop - s] > 0))
        age = time_axis(min(next_start, n_total) - s)
        vibrato_depth[s:s + len(age)] = np.clip((age - 0.3) / 0.4, 0.0, 1.0)

    pitch = moving_average(pitch, 0.035)
    vibrato = 0.16 * moving_average(vibrato_depth, 0.05) * np.sin(2 * np.pi * 5.3 * time_axis(n_total))
    freq = hz(pitch + vibrato)
    voice_a = saw(freq * 2 ** (0.07 / 12), n_total, rng.random())
    voice_b = saw(freq * 2 ** (-0.07 / 12), n_total, rng.random())
    body = 0.35 * pulse(freq * 0.5, n_total, 0.5, rng.random())
    stereo = np.vstack([0.6 * voice_a + 0.4 * voice_b + body, 0.4 * voice_a + 0.6 * voice_b + body])
    dark = spectral_filter(stereo, lowpass(1400, 2))
    bright = spectral_filter(stereo, lowpass(4800, 2, resonance=0.5))
    tone = crossfade(dark, bright, np.clip(brightness, 0.0, 1.0))
    return tone * level


def stab(pitches, rng):
    """Bright brass-like chord hit for the accented downbeats, stereo."""
    n = samples(0.9)
    source = np.zeros((2, n))
    for pitch in pitches:
        for detune, pan in ((-0.09, -0.6), (0.09, 0.6)):
            left, right = pan_gains(pan)
            tone = saw(hz(pitch + detune), n, rng.random())
            source[0] += left * tone
            source[1] += right * tone
    dark = spectral_filter(source, lowpass(900, 2))
    bright = spectral_filter(source, lowpass(5500, 2, resonance=0.5))
    t = time_axis(n)
    tone = crossfade(dark, bright, np.exp(-t / 0.12))
    return tone * decay_envelope(0.9, 0.22, attack=0.003, fade_out=0.08) / len(pitches)


# --- percussion ------------------------------------------------------------------------------

HAT_METAL_HZ = (205.3, 304.4, 369.6, 522.7, 540.0, 800.0)     # six detuned squares, 808 style
HAT_FILTER = chain(highpass(7000, 2), lowpass(9500, 2))         # gentle 12 dB/octave roll-off: no fizz


def kick():
    length = 0.5
    t = time_axis(samples(length))
    body = sine_sweep(46 + 120 * np.exp(-t / 0.03) + 60 * np.exp(-t / 0.004)) * np.exp(-t / 0.32)
    click = spectral_filter(np.random.default_rng(7).standard_normal(len(t)), lowpass(4000, 2)) * np.exp(-t / 0.003)
    hit = np.tanh(1.7 * (body + 0.35 * click)) / np.tanh(1.7)
    return fade_edges(hit, 0.0005, 0.03)


def snare(rng):
    length = 0.35
    t = time_axis(samples(length))
    tone = sine_sweep(200 - 25 * (1 - np.exp(-t / 0.02))) * np.exp(-t / 0.05) * 0.55
    rattle = spectral_filter(rng.standard_normal(len(t)), chain(highpass(1500, 2), lowpass(8000, 1)))
    rattle *= np.exp(-t / 0.1) * 0.35
    return fade_edges(tone + rattle, 0.0005, 0.04)


def clap(rng):
    """Three quick noise bursts and a short tail, different noise in each channel."""
    length = 0.4
    t = time_axis(samples(length))
    envelope = np.zeros(len(t))
    for delay in (0.0, 0.011, 0.022):
        shifted = np.clip(t - delay, 0, None)
        envelope = np.maximum(envelope, (t >= delay) * np.exp(-shifted / 0.006))
    envelope = np.maximum(envelope, (t >= 0.03) * np.exp(-np.clip(t - 0.03, 0, None) / 0.11) * 0.6)
    band = chain(highpass(900, 2), lowpass(4200, 2, resonance=0.5))
    noise = spectral_filter(rng.standard_normal((2, len(t))), band)
    return fade_edges(noise * envelope * 0.5, 0.0005, 0.05)


def _hat_source(n, rng):
    metal = sum(pulse(f * 1.7, n, 0.5, rng.random()) for f in HAT_METAL_HZ) / len(HAT_METAL_HZ)
    return spectral_filter(0.6 * metal + 0.5 * rng.standard_normal(n), HAT_FILTER)


def closed_hat(rng):
    n = samples(0.15)
    return _hat_source(n, rng) * decay_envelope(0.15, 0.028, attack=0.0005, fade_out=0.03)


def open_hat(rng):
    n = samples(0.7)
    return _hat_source(n, rng) * decay_envelope(0.7, 0.2, attack=0.001, fade_out=0.1)


def crash(rng):
    length = 3.0
    n = samples(length)
    t = time_axis(n)
    sound = np.vstack([_hat_source(n, rng), _hat_source(n, rng)])
    wash = spectral_filter(rng.standard_normal((2, n)), chain(highpass(3000, 1), lowpass(11500, 1)))
    sound = 0.7 * sound + 0.5 * wash
    envelope = 0.8 * np.exp(-t / 1.0) + 0.6 * np.exp(-t / 0.06)
    return fade_edges(sound * envelope, 0.001, 0.3)


def swell(rng, length=1.0):
    """A crash played backwards: rises over `length` seconds and stops dead on the beat
    (the last 3 ms are a ramp, so the stop does not click)."""
    wash = crash(rng)[:, :samples(length)][:, ::-1].copy()
    return fade_edges(wash, 0.05, 0.003)


def boom():
    """Sub drop under the landings: a pitch-falling sine with a long tail."""
    length = 2.5
    t = time_axis(samples(length))
    body = sine_sweep(40 + 55 * np.exp(-t / 0.08)) * np.exp(-t / 0.6)
    return fade_edges(np.tanh(1.4 * body) / np.tanh(1.4), 0.002, 0.2)


def riser(length, rng):
    """Noise whose filter sweeps open and a rising tone, growing to the end; stereo."""
    n = samples(length)
    t = time_axis(n)
    progress = t / length
    noise = rng.standard_normal((2, n))
    cutoffs = np.geomspace(250, 12000, 8)
    versions = [spectral_filter(noise, lowpass(c, 2, resonance=0.8)) for c in cutoffs]
    position = progress ** 1.4 * (len(cutoffs) - 1)
    lower = np.minimum(position.astype(int), len(cutoffs) - 2)
    fraction = position - lower
    swept = np.zeros((2, n))
    for i, version in enumerate(versions):
        weight = np.where(lower == i, 1 - fraction, 0.0) + np.where(lower + 1 == i, fraction, 0.0)
        swept += version * weight
    tone = sine_sweep(220 * 2 ** (3 * progress ** 1.5)) * 0.25
    sound = (0.5 * swept + tone) * progress ** 2
    return fade_edges(sound, 0.01, 0.004)
