"""Turns the score into a stereo mix: every part rendered into its own stem, then the
stem-level processing (pad filter sweep, side-chain, delays, reverb) and the master stage.

Output: float array of shape (2, n) at SAMPLE_RATE, exactly TOTAL_SECONDS long, peak at
the requested dBFS. Also returns each stem's RMS per section, for checking the balance.
"""

import numpy as np

import instruments
from effects import duck_shape, master, ping_pong_delay, reverb, reverb_impulse
from score import FINAL_CHORD_BAR, SECONDS_PER_BAR, SECTIONS, TOTAL_SECONDS, at, beats_to_seconds
from synth import (SAMPLE_RATE, automation, crossfade, lowpass, moving_average, pan_gains, samples, spectral_filter,
                   time_axis)

FINAL_CHORD_SECONDS = beats_to_seconds(at(FINAL_CHORD_BAR))
FADE_START, FADE_END = 98.6, 99.95      # the last sliver fades the reverb tail to exact silence

# Linear gains of the stems in the mix, and how much of each goes to the reverb.
LEVELS = {"pads": 1.0, "arp": 0.6, "bass": 0.55, "lead": 0.42, "keys": 0.45, "kick": 0.8, "snare": 0.7,
          "clap": 0.75, "hats": 0.45, "crash": 0.3, "boom": 0.8, "stabs": 1.0, "riser": 0.4}
REVERB_SENDS = {"pads": 0.35, "arp": 0.3, "lead": 0.3, "keys": 0.45, "snare": 0.25, "clap": 0.3,
                "hats": 0.05, "crash": 0.1, "stabs": 0.55, "riser": 0.35}
REVERB_RETURN = 0.55


def bar_seconds(bar):
    return bar * SECONDS_PER_BAR


class Stems:
    """Named stereo buffers that sounds are dropped into at a time, gain and pan."""

    def __init__(self, n):
        self.n = n
        self.buffers = {}

    def get(self, name):
        if name not in self.buffers:
            self.buffers[name] = np.zeros((2, self.n))
        return self.buffers[name]

    def place(self, name, sound, seconds, gain=1.0, pan=0.0):
        buffer = self.get(name)
        start = samples(seconds)
        if start >= self.n:
            return
        stop = min(start + sound.shape[-1], self.n)
        piece = sound[..., :stop - start] * gain
        if piece.ndim == 1:
            left, right = pan_gains(pan)
            buffer[0, start:stop] += left * piece
            buffer[1, start:stop] += right * piece
        else:
            buffer[:, start:stop] += piece


def ring_envelope(n):
    """How the final chord dies away: a slow fade over its first two seconds, then a
    faster decay that is near silence by the end of the piece."""
    t = time_axis(n)
    slow = np.exp(-np.minimum(t, 2.0) / 3.5)
    fast = np.exp(-np.maximum(t - 2.0, 0.0) / 0.75)
    return slow * fast


def _is_final(beats):
    return beats >= at(FINAL_CHORD_BAR)


def render_tonal(score, stems, rng):
    for chord in score.pads:
        hold = beats_to_seconds(chord.length)
        if _is_final(chord.start):
            sound = instruments.pad_chord(chord.pitches, hold, rng, attack=0.12, release=0.5)
            sound *= ring_envelope(sound.shape[1])
        else:
            attack = 1.2 if chord.start == 0 else 0.5
            sound = instruments.pad_chord(chord.pitches, hold, rng, attack=attack)
        stems.place("pads", sound * chord.velocity, beats_to_seconds(chord.start))

    for i, note in enumerate(score.arp):
        pan = -0.35 if i % 2 else 0.35
        stems.place("arp", instruments.pluck(note.pitch, note.velocity), beats_to_seconds(note.start), pan=pan)

    for note in score.bass:
        sound = instruments.bass(note.pitch, beats_to_seconds(note.length), note.velocity)
        if _is_final(note.start):
            sound = sound * ring_envelope(len(sound))
        stems.place("bass", sound, beats_to_seconds(note.start))

    for note in score.keys:
        sound = instruments.keys(note.pitch, beats_to_seconds(note.length), note.velocity)
        if _is_final(note.start):
            sound = sound * ring_envelope(sound.shape[1])
        stems.place("keys", sound, beats_to_seconds(note.start))

    lead_notes = [(beats_to_seconds(n.start), beats_to_seconds(n.length), n.pitch, n.velocity) for n in score.lead]
    stems.get("lead")[:] = instruments.lead_line(lead_notes, stems.n, rng)

    for chord in score.stabs:
        stems.place("stabs", instruments.stab(chord.pitches, rng) * chord.velocity, beats_to_seconds(chord.start))


def render_percussion(score, stems, rng):
    kick = instruments.kick()
    for hit in score.kick:
        stems.place("kick", kick, beats_to_seconds(hit.start), gain=hit.velocity)
    snares = [instruments.snare(rng) for _ in range(3)]
    for i, hit in enumerate(score.snare):
        stems.place("snare", snares[i % 3], beats_to_seconds(hit.start), gain=hit.velocity, pan=-0.05)
    for hit in score.clap:
        stems.place("clap", instruments.clap(rng), beats_to_seconds(hit.start), gain=hit.velocity)
    closed = [instruments.closed_hat(rng) for _ in range(4)]
    for i, hit in enumerate(score.closed_hat):
        humanised = hit.velocity * (1.0 + 0.08 * (rng.random() - 0.5))
        stems.place("hats", closed[i % 4], beats_to_seconds(hit.start), gain=humanised, pan=0.25)
    opened = [instruments.open_hat(rng) for _ in range(2)]
    for i, hit in enumerate(score.open_hat):
        stems.place("hats", opened[i % 2], beats_to_seconds(hit.start), gain=hit.velocity, pan=0.3)
    for hit in score.crash:
        stems.place("crash", instruments.crash(rng), beats_to_seconds(hit.start), gain=hit.velocity)
    for hit in score.swells:
        sound = instruments.swell(rng)
        stems.place("crash", sound, beats_to_seconds(hit.start) - sound.shape[1] / SAMPLE_RATE, gain=hit.velocity)
    boom = instruments.boom()
    for hit in score.boom:
        stems.place("boom", boom, beats_to_seconds(hit.start), gain=hit.velocity)
    for note in score.risers:
        sound = instruments.riser(beats_to_seconds(note.length), rng)
        stems.place("riser", sound, beats_to_seconds(note.start), gain=note.velocity)


def pad_brightness(n):
    """0 = dark, 1 = open: closed at the start, opening through intro and build, pulled
    back under the theme, opening for main B and closing again in the outro."""
    points = [(0, 0.0), (bar_seconds(8), 0.45), (bar_seconds(16) - 0.01, 0.9), (bar_seconds(16), 0.5),
              (bar_seconds(32), 0.55), (bar_seconds(32) + 0.01, 0.75), (bar_seconds(40), 0.7),
              (bar_seconds(46), 0.15), (FINAL_CHORD_SECONDS, 0.55), (TOTAL_SECONDS, 0.05)]
    curve = automation(points, n)
    curve = moving_average(curve, 0.05)
    wobble = 0.08 * np.sin(2 * np.pi * time_axis(n) / (4 * SECONDS_PER_BAR))
    return np.clip(curve + wobble, 0.0, 1.0)


def side_chain_depth(n):
    points = [(0, 0.0), (bar_seconds(8), 0.3), (bar_seconds(16), 0.5), (bar_seconds(40), 0.5),
              (bar_seconds(44), 0.3), (bar_seconds(46), 0.0)]
    return automation(points, n)


def process_stems(score, stems):
    n = stems.n
    pads = stems.get("pads")
    dark = spectral_filter(pads, lowpass(450, 2))
    bright = spectral_filter(pads, lowpass(3400, 2, resonance=0.3))
    stems.buffers["pads"] = crossfade(dark, bright, pad_brightness(n))

    kicks = [(beats_to_seconds(hit.start), hit.velocity) for hit in score.kick]
    pump = duck_shape(kicks, n) * side_chain_depth(n)
    stems.buffers["pads"] *= 1.0 - pump
    stems.buffers["arp"] *= 1.0 - 0.7 * pump
    stems.buffers["keys"] *= 1.0 - 0.5 * pump
    stems.buffers["bass"] *= 1.0 - 0.5 * pump

    echoes = {"arp": (0.375, 0.45, 0.35), "lead": (0.375, 0.35, 0.22)}
    for name, (delay, feedback, wet) in echoes.items():
        stems.buffers[name] = stems.buffers[name] + wet * ping_pong_delay(stems.buffers[name], delay, feedback)


def mix(stems, rng, target_peak_db):
    n = stems.n
    dry = np.zeros((2, n))
    send = np.zeros((2, n))
    for name, buffer in stems.buffers.items():
        dry += LEVELS[name] * buffer
        send += LEVELS[name] * REVERB_SENDS.get(name, 0.0) * buffer
    wet = reverb(send, reverb_impulse(rng))
    return master(dry + REVERB_RETURN * wet, target_peak_db, FADE_START, FADE_END)


def section_levels(stems):
    """RMS in dBFS of every stem (at its mix level) in every section."""
    table = {}
    for name, buffer in stems.buffers.items():
        row = []
        for _, first, end in SECTIONS:
            part = LEVELS[name] * buffer[:, samples(bar_seconds(first)):samples(bar_seconds(end))]
            rms = np.sqrt(np.mean(part ** 2)) + 1e-12
            row.append(20 * np.log10(rms))
        table[name] = row
    return table


def render(score, target_peak_db=-1.5, seed=2012):
    rng = np.random.default_rng(seed)
    stems = Stems(samples(TOTAL_SECONDS))
    render_tonal(score, stems, rng)
    render_percussion(score, stems, rng)
    process_stems(score, stems)
    return mix(stems, rng, target_peak_db), section_levels(stems)
