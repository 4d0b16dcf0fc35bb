"""The piece as data: tempo, harmony, melodies, drum patterns and the section layout.

Times are in beats from the start of the piece: 120 BPM, so a beat is 0.5 s and a bar
(4 beats) is exactly 2 s. Pitches are MIDI note numbers (69 = A4). Velocities are 0..1,
a little above 1 for accents. The scene script is cut on the section boundaries, so
they are fixed here and nowhere else.
"""

from dataclasses import dataclass, field

BPM = 120
BEATS_PER_BAR = 4
SECONDS_PER_BEAT = 60.0 / BPM
SECONDS_PER_BAR = BEATS_PER_BAR * SECONDS_PER_BEAT
TOTAL_SECONDS = 100.0

# (name, first bar, bar after the last)
SECTIONS = (
    ("intro", 0, 8),
    ("build", 8, 16),
    ("main A", 16, 32),
    ("main B", 32, 40),
    ("outro", 40, 48),
)
ACCENT_BARS = (32, 34, 36, 38)      # downbeats where flights land
FINAL_CHORD_BAR = 47                # the last chord starts here (94 s) and rings to 100 s
RISER_BAR = 15

NOTE_NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def note(name):
    """'A4' -> 69, 'G#5' -> 80."""
    return 12 * (int(name[-1]) + 1) + NOTE_NAMES[name[:-1]]


def at(bar, beat=0.0):
    return bar * BEATS_PER_BAR + beat


def beats_to_seconds(beats):
    return beats * SECONDS_PER_BEAT


@dataclass(frozen=True)
class Note:
    start: float            # beats
    length: float           # beats
    pitch: int
    velocity: float = 1.0


@dataclass(frozen=True)
class Chord:
    start: float
    length: float
    pitches: tuple
    velocity: float = 1.0


@dataclass(frozen=True)
class Hit:
    start: float
    velocity: float = 1.0


@dataclass
class Score:
    pads: list = field(default_factory=list)        # Chord
    arp: list = field(default_factory=list)         # Note
    bass: list = field(default_factory=list)        # Note
    lead: list = field(default_factory=list)        # Note, monophonic
    keys: list = field(default_factory=list)        # Note, electric-piano counter line
    kick: list = field(default_factory=list)        # Hit
    snare: list = field(default_factory=list)       # Hit
    clap: list = field(default_factory=list)        # Hit
    closed_hat: list = field(default_factory=list)  # Hit
    open_hat: list = field(default_factory=list)    # Hit
    crash: list = field(default_factory=list)       # Hit
    swells: list = field(default_factory=list)      # Hit: reversed cymbal that ends on this beat
    boom: list = field(default_factory=list)        # Hit
    stabs: list = field(default_factory=list)       # Chord
    risers: list = field(default_factory=list)      # Note (pitch unused)


# --- harmony -----------------------------------------------------------------------------

VOICINGS = {
    "Am": (57, 60, 64, 67),         # A C E G
    "F": (53, 57, 60, 64),          # F A C E
    "C": (55, 60, 64, 67),          # G C E G
    "G": (55, 59, 62, 67),          # G B D G
    "Dm": (53, 57, 62, 65),         # F A D F
    "E": (56, 59, 62, 64),          # G# B D E (dominant seventh, harmonic minor)
    "Am9": (45, 52, 57, 60, 64, 71),
}
BASS_ROOTS = {"Am": 33, "F": 29, "C": 36, "G": 31, "Dm": 38, "E": 40, "Am9": 33}

CYCLE = ("Am", "F", "C", "G", "Am", "F", "Dm", "E")
B_PROGRESSION = ("F", "F", "G", "G", "Am", "Am", "E", "E")
OUTRO_PROGRESSION = ("Am", "F", "C", "G", "Am", "Dm", "E", "Am9")


def chord_of_bar(bar):
    if bar < 32:
        return CYCLE[bar % 8]
    if bar < 40:
        return B_PROGRESSION[bar - 32]
    return OUTRO_PROGRESSION[min(bar, 47) - 40]


def section_of_bar(bar):
    for name, first, end in SECTIONS:
        if first <= bar < end:
            return name
    return None


# --- melodies: (bar in phrase, beat, length in beats, note name) ----------------------------

THEME = (
    (0, 0, 1.0, "E5"), (0, 1, 0.5, "D5"), (0, 1.5, 0.5, "C5"), (0, 2, 1.5, "A4"), (0, 3.5, 0.5, "C5"),
    (1, 0, 1.5, "F5"), (1, 1.5, 0.5, "E5"), (1, 2, 1.0, "C5"), (1, 3, 1.0, "A4"),
    (2, 0, 1.0, "G4"), (2, 1, 0.5, "C5"), (2, 1.5, 0.5, "D5"), (2, 2, 1.5, "E5"), (2, 3.5, 0.5, "G5"),
    (3, 0, 2.0, "D5"), (3, 2, 0.5, "B4"), (3, 2.5, 0.5, "C5"), (3, 3, 1.0, "D5"),
    (4, 0, 1.0, "E5"), (4, 1, 0.5, "D5"), (4, 1.5, 0.5, "C5"), (4, 2, 1.5, "A4"), (4, 3.5, 0.5, "C5"),
    (5, 0, 1.5, "F5"), (5, 1.5, 0.5, "E5"), (5, 2, 1.0, "C5"), (5, 3, 1.0, "A5"),
    (6, 0, 0.5, "G5"), (6, 0.5, 1.0, "F5"), (6, 1.5, 0.5, "E5"), (6, 2, 1.0, "D5"), (6, 3, 1.0, "F5"),
    (7, 0, 1.5, "E5"), (7, 1.5, 0.5, "D5"), (7, 2, 1.0, "B4"), (7, 3, 0.5, "G#4"), (7, 3.5, 0.5, "B4"),
)

# Second pass: same first bar, then it climbs higher and ends leading up into main B.
THEME_VARIATION = (
    (0, 0, 1.0, "E5"), (0, 1, 0.5, "D5"), (0, 1.5, 0.5, "C5"), (0, 2, 1.0, "A4"), (0, 3, 0.5, "B4"), (0, 3.5, 0.5, "C5"),
    (1, 0, 1.5, "F5"), (1, 1.5, 0.5, "G5"), (1, 2, 1.0, "A5"), (1, 3, 0.5, "G5"), (1, 3.5, 0.5, "F5"),
    (2, 0, 1.0, "E5"), (2, 1, 0.5, "C5"), (2, 1.5, 0.5, "D5"), (2, 2, 1.5, "E5"), (2, 3.5, 0.5, "G5"),
    (3, 0, 1.5, "B5"), (3, 1.5, 0.5, "A5"), (3, 2, 1.0, "G5"), (3, 3, 1.0, "D5"),
    (4, 0, 1.0, "E5"), (4, 1, 0.5, "D5"), (4, 1.5, 0.5, "C5"), (4, 2, 0.5, "A4"), (4, 2.5, 0.5, "C5"), (4, 3, 0.5, "E5"), (4, 3.5, 0.5, "A5"),
    (5, 0, 1.5, "C6"), (5, 1.5, 0.5, "A5"), (5, 2, 1.0, "F5"), (5, 3, 1.0, "A5"),
    (6, 0, 0.5, "G5"), (6, 0.5, 1.0, "F5"), (6, 1.5, 0.5, "E5"), (6, 2, 0.5, "D5"), (6, 2.5, 0.5, "E5"), (6, 3, 1.0, "F5"),
    (7, 0, 1.0, "G#5"), (7, 1, 0.5, "E5"), (7, 1.5, 0.5, "D5"), (7, 2, 0.5, "B4"), (7, 2.5, 0.5, "D5"), (7, 3, 1.0, "E5"),
)

# Main B: long notes on the accented downbeats, falling lines after them.
B_MELODY = (
    (0, 0, 1.5, "A5"), (0, 1.5, 0.5, "G5"), (0, 2, 1.0, "F5"), (0, 3, 1.0, "E5"),
    (1, 0, 1.5, "C5"), (1, 1.5, 0.5, "D5"), (1, 2, 1.0, "E5"), (1, 3, 1.0, "F5"),
    (2, 0, 1.5, "G5"), (2, 1.5, 0.5, "F5"), (2, 2, 1.0, "D5"), (2, 3, 1.0, "B4"),
    (3, 0, 1.5, "D5"), (3, 1.5, 0.5, "E5"), (3, 2, 1.0, "F5"), (3, 3, 1.0, "G5"),
    (4, 0, 2.0, "A5"), (4, 2, 0.5, "G5"), (4, 2.5, 0.5, "E5"), (4, 3, 1.0, "C5"),
    (5, 0, 1.5, "E5"), (5, 1.5, 0.5, "D5"), (5, 2, 1.0, "C5"), (5, 3, 1.0, "E5"),
    (6, 0, 1.5, "G#5"), (6, 1.5, 0.5, "A5"), (6, 2, 1.0, "B5"), (6, 3, 1.0, "G#5"),
    (7, 0, 1.0, "E5"), (7, 1, 0.5, "D5"), (7, 1.5, 0.5, "C5"), (7, 2, 2.0, "B4"),
)

# Electric-piano counter line under main B: moves while the lead holds, rests while it falls.
B_COUNTER = (
    (0, 0.5, 0.5, "C5"), (0, 1, 0.5, "D5"), (0, 1.5, 2.5, "C5"),
    (1, 0, 1.0, "A4"), (1, 1, 0.5, "G4"), (1, 1.5, 2.5, "A4"),
    (2, 0.5, 0.5, "D5"), (2, 1, 0.5, "E5"), (2, 1.5, 2.5, "D5"),
    (3, 0, 1.0, "B4"), (3, 1, 0.5, "A4"), (3, 1.5, 2.5, "B4"),
    (4, 0.5, 0.5, "E5"), (4, 1, 0.5, "D5"), (4, 1.5, 2.5, "C5"),
    (5, 0, 1.0, "A4"), (5, 1, 0.5, "B4"), (5, 1.5, 2.5, "C5"),
    (6, 0.5, 0.5, "E5"), (6, 1, 0.5, "D5"), (6, 1.5, 2.5, "E5"),
    (7, 0, 1.0, "G#4"), (7, 1, 0.5, "A4"), (7, 1.5, 2.5, "B4"),
)

OUTRO_MELODY = THEME[:18] + (
    (4, 0, 1.0, "E5"), (4, 1, 0.5, "D5"), (4, 1.5, 0.5, "C5"), (4, 2, 6.0, "A4"),
)


def _phrase(table, first_bar, velocity_of_bar=lambda bar: 1.0):
    return [Note(at(first_bar + bar, beat), length, note(name), velocity_of_bar(bar))
            for bar, beat, length, name in table]


# --- arrangement ---------------------------------------------------------------------------

def _pads(score):
    velocity = {"intro": 1.15, "build": 1.0, "main A": 0.7, "main B": 0.8, "outro": 0.8}
    outro_fade = {44: 0.7, 45: 0.55, 46: 0.42}
    bar = 0
    while bar < FINAL_CHORD_BAR:
        name = chord_of_bar(bar)
        length = 1
        while bar + length < FINAL_CHORD_BAR and chord_of_bar(bar + length) == name \
                and section_of_bar(bar + length) == section_of_bar(bar):
            length += 1
        level = outro_fade.get(bar, velocity[section_of_bar(bar)])
        score.pads.append(Chord(at(bar), length * BEATS_PER_BAR, VOICINGS[name], level))
        bar += length
    # The final chord rings from 94 s to the end of the piece.
    score.pads.append(Chord(at(FINAL_CHORD_BAR), 6 * 2, VOICINGS["Am9"], 1.0))


ARP_UP_DOWN = (0, 1, 2, 3, 4, 3, 2, 1)


def _arp(score):
    for bar in range(0, 46):
        section = section_of_bar(bar)
        tones = [p + 12 for p in VOICINGS[chord_of_bar(bar)]]
        tones.append(tones[0] + 12)
        if section == "intro":
            step, level = 0.5, 0.3 + 0.3 * bar / 7
        elif section == "build":
            step, level = 0.25, 0.5
        elif section == "main A":
            step, level = 0.25, 0.36
        elif section == "main B":
            step, level = 0.25, 0.45
        else:
            step, level = 0.5, 0.45 * (1.0 - (bar - 40) / 6.5)
        count = int(BEATS_PER_BAR / step)
        for i in range(count):
            accent = 1.0 if (i * step) % 1.0 == 0 else 0.8
            score.arp.append(Note(at(bar, i * step), step, tones[ARP_UP_DOWN[i % 8]], level * accent))


def _bass(score):
    for bar in range(8, 47):
        root = BASS_ROOTS[chord_of_bar(bar)]
        section = section_of_bar(bar)
        if section == "build" and bar < 12:
            # off-beat pulse while the kick settles in
            for beat in range(4):
                score.bass.append(Note(at(bar, beat + 0.5), 0.4, root, 0.85))
        elif section == "build":
            last = 4 if bar < RISER_BAR else 2          # drops out before the riser's peak
            for i in range(last * 2):
                score.bass.append(Note(at(bar, i * 0.5), 0.4, root, 0.95 if i % 2 else 0.8))
        elif section in ("main A", "main B"):
            start = 0
            if section == "main B" and bar in ACCENT_BARS:
                score.bass.append(Note(at(bar), 1.0, root, 1.15))    # held note under the accent
                start = 2
            for i in range(start, 8):
                octave = 12 if i % 2 else 0
                score.bass.append(Note(at(bar, i * 0.5), 0.4, root + octave, 0.9 if octave else 1.0))
        elif bar < 44:
            for beat in (0, 1.5, 2.5, 3):
                score.bass.append(Note(at(bar, beat), 0.9 if beat == 0 else 0.45, root, 0.85))
        else:
            score.bass.append(Note(at(bar), 3.5, root, 0.7 - 0.15 * (bar - 44)))
    score.bass.append(Note(at(FINAL_CHORD_BAR), 10.0, BASS_ROOTS["Am9"], 0.8))


def _melodies(score):
    score.lead += _phrase(THEME, 16)
    score.lead += _phrase(THEME_VARIATION, 24)
    score.lead += _phrase(B_MELODY, 32, lambda bar: 1.05 if bar % 2 == 0 else 0.95)
    score.lead += _phrase(OUTRO_MELODY, 40, lambda bar: 0.85 - 0.12 * bar)
    # Keys: soft off-beat chord comping under the theme's second pass, the counter line in
    # main B, and a rolled final chord.
    for bar in range(24, 32):
        for beat in (0.5, 2.5):
            for pitch in VOICINGS[chord_of_bar(bar)][1:]:
                score.keys.append(Note(at(bar, beat), 0.75, pitch, 0.3))
    score.keys += _phrase(B_COUNTER, 32, lambda bar: 0.55)
    for i, name in enumerate(("A4", "C5", "E5", "B5", "E6")):
        score.keys.append(Note(at(FINAL_CHORD_BAR, 0.12 * i), 10.0, note(name), 0.5 - 0.05 * i))


def _drums(score):
    for bar in range(8, 48):
        section = section_of_bar(bar)
        full = section in ("main A", "main B")
        # kick
        if full or (section == "build" and bar < RISER_BAR) or 40 <= bar < 44:
            for beat in range(4):
                velocity = 1.4 if (beat == 0 and bar in ACCENT_BARS) else 1.0
                score.kick.append(Hit(at(bar, beat), velocity))
            if full and bar % 4 == 3:
                score.kick.append(Hit(at(bar, 3.5), 0.6))
        elif bar == RISER_BAR:
            for beat in range(3):
                score.kick.append(Hit(at(bar, beat), 1.0))
        elif bar in (44, 45):
            score.kick.append(Hit(at(bar), 0.7 - 0.15 * (bar - 44)))
        # snare and clap on 2 and 4
        if full or bar in (40, 41):
            for beat in (1, 3):
                score.snare.append(Hit(at(bar, beat), 0.9))
                score.clap.append(Hit(at(bar, beat), 0.9))
        if section == "build" and 12 <= bar < RISER_BAR:
            score.clap.append(Hit(at(bar, 3), 0.6))
        # hats
        if section == "build" and bar < 12:
            for beat in range(4):
                score.closed_hat.append(Hit(at(bar, beat + 0.5), 0.7))
        elif section == "build":
            for i in range(16):
                level = (0.75 if i % 4 == 2 else 0.4) * (1.0 + 0.4 * (bar - 12) / 3)
                score.closed_hat.append(Hit(at(bar, i * 0.25), min(level, 1.0)))
        elif full:
            gap = bar + 1 in ACCENT_BARS        # a breath before each landing
            for i in range(16):
                if gap and i >= 14:
                    continue
                if i % 4 == 2:
                    score.open_hat.append(Hit(at(bar, i * 0.25), 0.55))
                else:
                    score.closed_hat.append(Hit(at(bar, i * 0.25), (0.6, 0.3, 0, 0.4)[i % 4]))
        elif bar < 42:
            for i in range(8):
                if i % 2:
                    score.open_hat.append(Hit(at(bar, i * 0.5), 0.45))
                else:
                    score.closed_hat.append(Hit(at(bar, i * 0.5), 0.5))
        elif bar < 46:
            for beat in range(4):
                score.closed_hat.append(Hit(at(bar, beat + 0.5), 0.55 - 0.1 * (bar - 42)))
    # fills into the next phrase
    backbeat = {hit.start for hit in score.snare}
    for bar, first_step in ((RISER_BAR, 0), (23, 14), (31, 12), (39, 12)):
        for step in range(first_step, 16):
            if bar == RISER_BAR and step < 8 and step % 2:
                continue                                 # eighths first, then sixteenths
            if at(bar, step * 0.25) in backbeat:
                continue
            level = 0.35 + 0.6 * (step - first_step) / max(1, 15 - first_step)
            score.snare.append(Hit(at(bar, step * 0.25), level))
    # cymbals, booms, stabs
    for bar, level in ((16, 1.0), (24, 0.7), (40, 0.8)):
        score.crash.append(Hit(at(bar), level))
    for bar in ACCENT_BARS:
        score.crash.append(Hit(at(bar), 1.4))
        score.swells.append(Hit(at(bar), 0.9))
        score.boom.append(Hit(at(bar), 1.0))
        score.snare.append(Hit(at(bar), 1.2))
        score.stabs.append(Chord(at(bar), 1.0, tuple(p + 12 for p in VOICINGS[chord_of_bar(bar)]), 1.0))
    score.boom.append(Hit(at(16), 0.8))
    score.boom.append(Hit(at(FINAL_CHORD_BAR), 0.6))
    score.risers.append(Note(at(RISER_BAR), BEATS_PER_BAR, 0, 1.0))


def build_score():
    score = Score()
    _pads(score)
    _arp(score)
    _bass(score)
    _melodies(score)
    _drums(score)
    return score
