"""Checks of the shipped script, bin/data/config.xml, against the music and the data folder.

    python3 -m unittest discover -s tools/show
"""

import re
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

import make_config

DATA = make_config.DATA
COLOURS = {"red", "green", "blue", "cyan", "yellow", "magenta", "white"}
TYPES = {"text", "image", "scalingImage", "launch", "vesmarLogo", "camera", "shake", "fade"}
ACCENTS = (64, 68, 72, 76)  # main B's accents, tools/music/score.py
BAR = 2.0


def load():
    text = (DATA / "config.xml").read_text()
    # The sections stand side by side at the top level; a wrapper makes one tree of them.
    return ET.fromstring("<document>" + re.sub(r"<!--.*?-->", "", text, flags=re.S) + "</document>")


class ShippedScript(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = load()
        cls.scenes = cls.root.find("scenes").findall("scene")
        cls.markers = {m.get("name"): (float(m.get("posX")), float(m.get("posY")))
                       for m in cls.root.find("markers").findall("marker")}
        cls.images = {i.get("name"): i.get("filename") for i in cls.root.find("images").findall("image")}

    def objects(self, kind=None):
        for scene in self.scenes:
            start = float(scene.get("startTime"))
            for obj in scene.findall("object"):
                if kind is None or obj.get("type") == kind:
                    yield start, obj

    def test_the_file_is_what_the_generator_writes(self):
        self.assertEqual((DATA / "config.xml").read_text(), make_config.build())

    def test_scenes_cover_the_show_from_zero_without_a_gap_and_cut_on_bars(self):
        windows = sorted((float(s.get("startTime")), float(s.get("startTime")) + float(s.get("length")))
                         for s in self.scenes)
        covered = 0.0
        for start, end in windows:
            self.assertLessEqual(start, covered, f"gap before {start}")
            covered = max(covered, end)
            for t in (start, end):
                self.assertEqual(t % BAR, 0, f"cut at {t} is not on a bar line")
        self.assertTrue(96 <= covered <= 99, covered)
        for scene in self.scenes:
            self.assertEqual(scene.get("length"), scene.get("actionLength"), scene.get("name"))

    def test_every_object_type_is_used_and_every_name_it_uses_exists(self):
        used = {obj.get("type") for _, obj in self.objects()}
        self.assertEqual(used, TYPES)
        for _, obj in self.objects():
            if obj.get("colour") is not None:
                self.assertIn(obj.get("colour"), COLOURS)
            for attribute in ("baseMarker", "startMarker", "endMarker"):
                if obj.get(attribute) is not None:
                    self.assertIn(obj.get(attribute), self.markers)
            if obj.get("image") is not None:
                self.assertIn(obj.get("image"), self.images)
        self.assertIn("logoElement", self.images)
        for filename in self.images.values():
            self.assertTrue((DATA / filename).is_file(), filename)

    def test_markers_hold_the_cities_of_the_map(self):
        shipped = re.findall(r'name="([^"]+)" posX="([-\d.]+)" posY="([-\d.]+)"',
                             (DATA / "markers.xml.inc").read_text())
        self.assertEqual(len(shipped), 22)
        for name, x, y in shipped:
            self.assertEqual(self.markers[name], (float(x), float(y)), name)
        self.assertEqual(self.markers["Tampere"], (516.7, 223.58))

    def test_flights_land_on_tampere_on_bar_lines_and_on_every_accent(self):
        landings = []
        for scene_start, launch in self.objects("launch"):
            if int(launch.get("size")) == 0:
                continue  # lines without a landing: trails and rules
            arrival = scene_start + float(launch.get("startTime")) + int(launch.get("flightTime"))
            self.assertEqual(launch.get("endMarker"), "Tampere")
            # On the bar lines in main A (32-64 s), on the accents in main B.
            if arrival < 64:
                self.assertEqual(arrival % BAR, 0, f"landing at {arrival}")
            else:
                self.assertIn(arrival, ACCENTS)
            landings.append(arrival)
        for accent in ACCENTS:
            self.assertIn(accent, landings)
        self.assertEqual({launch.get("style") for _, launch in self.objects("launch")}, {"normal", "solid", "crazy"})

    def test_shakes_come_before_a_camera_that_uses_them(self):
        for scene in self.scenes:
            kinds = [obj.get("type") for obj in scene.findall("object")]
            if "shake" in kinds:
                last_shake = len(kinds) - 1 - kinds[::-1].index("shake")
                self.assertIn("camera", kinds[last_shake:], scene.get("name"))

    def test_texts_are_legible_and_say_what_the_show_is_about(self):
        texts = [obj for _, obj in self.objects("text")]
        for text in texts:
            self.assertTrue(2 <= float(text.get("size")) <= 6, text.get("text"))
        words = " ".join(t.get("text") for t in texts)
        for needed in ("Vesmar presents", "Lumaret", "Corvessa 2012", "June 8th - 10th 2012", "Tampere, Finland"):
            self.assertIn(needed, words)
        writers = {t.get("writer") for t in texts}
        self.assertTrue({"human", "computer", "flash", "flashFast"} <= writers, writers)

    def test_the_show_fades_to_black_at_its_end(self):
        last = max(self.scenes, key=lambda s: float(s.get("startTime")) + float(s.get("length")))
        end = float(last.get("startTime")) + float(last.get("length"))
        fades = [(float(last.get("startTime")) + float(f.get("startTime")),
                  float(last.get("startTime")) + float(f.get("endTime")), f) for f in last.findall("object")
                 if f.get("type") == "fade"]
        self.assertTrue(any(e == end and f.get("startFade") == "1" and f.get("endFade") == "0" and 3 <= e - s <= 5
                            for s, e, f in fades))


if __name__ == "__main__":
    unittest.main()
