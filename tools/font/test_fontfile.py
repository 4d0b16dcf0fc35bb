"""Tests for the font-file reader and for the shipped font file.

    python3 -m unittest discover -s tools/font -p 'test_*.py'
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fontfile  # noqa: E402
import make_font  # noqa: E402
from glyphs import GLYPHS  # noqa: E402


def load(text):
    return fontfile.FontFile(text.encode("latin-1"), "test.vec")


class LineRules(unittest.TestCase):
    def test_line_splitting(self):
        cases = [
            (b"a\nb\n", [b"a", b"b"]),
            (b"a\nb", [b"a", b"b"]),
            (b"a\r\nb\rc\n", [b"a", b"b", b"c"]),
            (b"\n\n", [b"", b""]),
            (b"", []),
        ]
        for data, lines in cases:
            with self.subTest(data=data):
                self.assertEqual(fontfile.split_lines(data), lines)

    def test_last_line_is_never_read(self):
        cases = [
            ("size,10,14\nA,0,0,5,14\n", []),
            ("size,10,14\nA,0,0,5,14\n\n", [[(0.0, 14.0), (5.0, 0.0)]]),
            ("size,10,14\nA,0,0,5,14\n## end\n", [[(0.0, 14.0), (5.0, 0.0)]]),
            ("A,0,0,5,14\n", []),
        ]
        for text, strokes in cases:
            with self.subTest(text=text):
                self.assertEqual(load(text).glyphs.get(ord("A"), []), strokes)

    def test_error_lines_are_numbered_physically(self):
        font = load("\n## c\r\n\r\n##\nbad,1,2\n## end\n")
        self.assertEqual(font.warnings, ["Error in font file 'test.vec', line 5"])


class TokenRules(unittest.TestCase):
    def test_keys_and_keywords(self):
        cases = [
            (",, 1,2,3,4", ord(","), [[(1.0, 8.0), (3.0, 6.0)]], []),
            (",,", ord(","), [[]], []),
            ("#,1,2", ord("#"), [[(1.0, 8.0)]], []),
            (" ,, x,1,2", ord("x"), [[(1.0, 8.0)]], []),
            ("##,1,2", ord("#"), None, []),
            ("###,1,2", ord("#"), None, ["line 1"]),
            (",", ord(","), None, ["line 1"]),
            (", 1,2", ord(","), None, ["line 1"]),
        ]
        for line, key, strokes, warnings in cases:
            with self.subTest(line=line):
                font = load(line + "\n## end\n")
                self.assertEqual(font.glyphs.get(key), strokes)
                self.assertEqual([w.rsplit(", ", 1)[1] for w in font.warnings], warnings)

    def test_values(self):
        cases = [
            ("A,1,,2,", [(1.0, 8.0)]),
            ("A,1, ,2,3", [(1.0, 10.0), (2.0, 7.0)]),
            ("A,1.5e1,-2,x,7abc,9", [(15.0, 12.0), (0.0, 3.0)]),
            ("A 1,2", [(1.0, 8.0)]),
        ]
        for line, points in cases:
            with self.subTest(line=line):
                self.assertEqual(load(line + "\n## end\n").glyphs[ord("A")], [points])

    def test_size_and_spacing(self):
        font = load("A,0,0\nSIZE,4,6\nB,0,0\nSpacing,1,2,3\n## end\n")
        self.assertEqual(font.glyphs[ord("A")], [[(0.0, 10.0)]])
        self.assertEqual(font.glyphs[ord("B")], [[(0.0, 6.0)]])
        self.assertEqual((font.size, font.spacing), ((4.0, 6.0), (1.0, 2.0)))

    def test_short_size_line_ends_loading(self):
        font = load("A,0,0\nsize,4\nB,0,0\n## end\n")
        self.assertEqual(font.stopped_at, 2)
        self.assertNotIn(ord("B"), font.glyphs)
        self.assertIn(ord("~"), font.glyphs)
        self.assertIn(ord(" "), font.glyphs)


class Measure(unittest.TestCase):
    def test_measure(self):
        font = load("size,10,14\nspacing,4,6\nA,0,0\n## end\n")
        cases = [
            ("AA\nA", (24.0, 34.0)),
            ("AA|A", (24.0, 34.0)),
            ("A\n", (10.0, 20.0)),
            ("", (0.0, 0.0)),
            ("\x01A", (10.0, 28.0)),
        ]
        for text, extent in cases:
            with self.subTest(text=text):
                self.assertEqual(font.measure(text), extent)


class ShippedFont(unittest.TestCase):
    def setUp(self):
        with open(make_font.DEFAULT_OUT, "rb") as handle:
            self.data = handle.read()
        self.font = fontfile.FontFile(self.data, make_font.DEFAULT_OUT)

    def test_every_printable_character_is_known(self):
        missing = [chr(c) for c in range(33, 127) if c not in self.font.glyphs]
        self.assertEqual(missing, [])
        self.assertEqual(self.font.warnings, [])
        self.assertIsNone(self.font.stopped_at)

    def test_file_matches_generator(self):
        expected = "\n".join(make_font.font_lines(GLYPHS, {make_font.BLANK_BY_DEFAULT})) + "\n"
        self.assertEqual(self.data.decode("ascii"), expected)

    def test_tilde_is_blank_and_comma_is_drawn(self):
        self.assertTrue(all(not s for s in self.font.glyphs[ord("~")]))
        self.assertTrue(any(len(s) >= 2 for s in self.font.glyphs[ord(",")]))


if __name__ == "__main__":
    unittest.main()
