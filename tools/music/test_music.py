"""Checks of the score's layout (the scene script is cut on it), the signal blocks and the
shipped MP3. Run: /usr/bin/python3 -m unittest discover -s tools/music"""

import os
import shutil
import sys
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_music  # noqa: E402
import score  # noqa: E402
import synth  # noqa: E402
from score import ACCENT_BARS, FINAL_CHORD_BAR, SECTIONS, at  # noqa: E402

SCORE = score.build_score()
PERCUSSION = ("kick", "snare", "clap", "closed_hat", "open_hat", "crash", "boom")


def first_start(events):
    return min(event.start for event in events)


class SectionLayout(unittest.TestCase):
    def test_sections_tile_the_piece_in_two_second_bars(self):
        self.assertEqual(score.SECONDS_PER_BAR, 2.0)
        self.assertEqual(SECTIONS[0][1], 0)
        for (_, _, end), (_, first, _) in zip(SECTIONS, SECTIONS[1:]):
            self.assertEqual(end, first)
        self.assertEqual([(s[1] * 2, s[2] * 2) for s in SECTIONS], [(0, 16), (16, 32), (32, 64), (64, 80), (80, 96)])

    def test_parts_enter_where_the_sections_say(self):
        table = [
            ("pads", 0), ("arp", 0), ("kick", 8), ("closed_hat", 8), ("bass", 8), ("lead", 16), ("risers", 15),
        ]
        for part, bar in table:
            with self.subTest(part=part):
                self.assertEqual(int(first_start(getattr(SCORE, part)) // score.BEATS_PER_BAR), bar)
        for part in PERCUSSION:
            with self.subTest(part=part):
                self.assertGreaterEqual(first_start(getattr(SCORE, part)), at(8), "no drums in the intro")

    def test_every_accent_bar_lands_with_crash_boom_stab_and_a_heavier_kick(self):
        for bar in ACCENT_BARS:
            with self.subTest(bar=bar):
                downbeat = at(bar)
                for part in ("crash", "boom", "stabs", "swells"):
                    self.assertIn(downbeat, [e.start for e in getattr(SCORE, part)], part)
                kick = [hit.velocity for hit in SCORE.kick if hit.start == downbeat]
                self.assertEqual(len(kick), 1)
                others = [h.velocity for h in SCORE.kick if h.start // score.BEATS_PER_BAR not in ACCENT_BARS]
                self.assertGreater(kick[0], max(others))

    def test_the_last_chord_starts_at_94_s_and_nothing_starts_after_its_first_beat(self):
        final = at(FINAL_CHORD_BAR)
        self.assertEqual(score.beats_to_seconds(final), 94.0)
        self.assertEqual(SCORE.pads[-1].start, final)
        for part, events in vars(SCORE).items():
            for event in events:
                self.assertLess(event.start, final + 1, part)

    def test_outro_thins_out(self):
        def count(part, first, end):
            return sum(1 for e in getattr(SCORE, part) if at(first) <= e.start < at(end))
        self.assertGreater(count("kick", 40, 42), count("kick", 44, 46))
        self.assertEqual(count("kick", 46, 47) + count("snare", 42, 48) + count("closed_hat", 46, 48), 0)
        self.assertEqual(count("lead", 46, 48), 0)


class Melody(unittest.TestCase):
    def test_lead_is_one_voice_in_time_order(self):
        for previous, following in zip(SCORE.lead, SCORE.lead[1:]):
            self.assertLessEqual(previous.start + previous.length, following.start, previous)

    def test_each_phrase_fills_whole_bars_without_overlap(self):
        for name in ("THEME", "THEME_VARIATION", "B_MELODY", "B_COUNTER"):
            table = getattr(score, name)
            with self.subTest(phrase=name):
                self.assertEqual({row[0] for row in table}, set(range(8)))
                for bar in range(8):
                    rows = sorted(r for r in table if r[0] == bar)
                    for (_, beat, length, _), (_, next_beat, _, _) in zip(rows, rows[1:]):
                        self.assertLessEqual(beat + length, next_beat)
                    self.assertLessEqual(rows[-1][1] + rows[-1][2], 4)

    def test_second_pass_varies_the_theme_but_opens_the_same(self):
        self.assertEqual(score.THEME[:3], score.THEME_VARIATION[:3])
        self.assertNotEqual(score.THEME, score.THEME_VARIATION)

    def test_note_names(self):
        for name, pitch in (("A4", 69), ("C4", 60), ("G#4", 68), ("C6", 84), ("A1", 33)):
            self.assertEqual(score.note(name), pitch)


class SignalBlocks(unittest.TestCase):
    def test_oscillators_sound_at_their_pitch_without_dc(self):
        n = synth.SAMPLE_RATE
        for name, signal in (("saw", synth.saw(440.0, n)), ("pulse", synth.pulse(440.0, n, 0.3)),
                             ("sine", synth.sine(440.0, n))):
            with self.subTest(oscillator=name):
                spectrum = np.abs(np.fft.rfft(signal))
                self.assertEqual(np.argmax(spectrum[1:]) + 1, 440)
                self.assertLess(abs(np.mean(signal)), 1e-3)
                self.assertLessEqual(np.ptp(signal), 2.2)

    def test_envelopes_start_and_end_silent(self):
        for name, envelope in (("gate", synth.gate_envelope(0.5, 0.01, 0.2)),
                               ("decay", synth.decay_envelope(0.4, 0.1)),
                               ("faded", synth.fade_edges(np.ones(1000)))):
            with self.subTest(envelope=name):
                self.assertEqual(envelope[0], 0.0)
                self.assertLess(abs(envelope[-1]), 1e-3)
                # a 1 ms raised-cosine ramp is the steepest start we allow
                self.assertLess(np.max(np.abs(np.diff(envelope))), 0.04, "a step this large would click")

    def test_lowpass_keeps_the_passband_and_cuts_the_stopband(self):
        n = synth.SAMPLE_RATE
        for freq, expected in ((100.0, 1.0), (8000.0, 0.0)):
            with self.subTest(freq=freq):
                filtered = synth.spectral_filter(synth.sine(freq, n), synth.lowpass(1000, 4))
                middle = slice(n // 4, 3 * n // 4)
                self.assertAlmostEqual(np.max(np.abs(filtered[middle])), expected, delta=0.01)


@unittest.skipUnless(os.path.exists(check_music.DEFAULT_MP3) and shutil.which("ffmpeg"), "needs the MP3 and ffmpeg")
class ShippedFile(unittest.TestCase):
    def test_music_file_decodes_to_exactly_100_s_under_the_peak_limit(self):
        figures = check_music.measure(check_music.DEFAULT_MP3)
        self.assertEqual(check_music.problems(figures), [])
        info = figures["info_frame"]
        self.assertEqual(info["frames"] * 1152 - info["delay"] - info["padding"], 4410000)


if __name__ == "__main__":
    unittest.main()
