"""Checks of the shipped script, bin/data/config.xml, against the music and the data folder.

    python3 -m unittest discover -s tools/show
"""

import re
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

import make_config
from showscript import Tempo

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "music"))
import score  # noqa: E402  (tools/music: the piece the show is cut to)

DATA = make_config.DATA
COLOURS = {"red", "green", "blue", "cyan", "yellow", "magenta", "white"}
TYPES = {"text", "image", "scalingImage", "launch", "vesmarLogo", "camera", "shake", "fade"}
ACCENTS = (64, 68, 72, 76)  # main B's accents, tools/music/score.py
BAR = 2.0


def load():
    text = (DATA / "config.xml").read_text()
    # The sections stand side by side at the top level; a wrapper makes one tree of them.
    return ET.fromstring("<document>" + re.sub(r"<!--.*?-->", "", text, flags=re.S) + "</document>")


def music_time(text: str, tempo: Tempo, scene_start: float, scene_end: float) -> float:
    """The music's seconds of a time as the script writes it: "end", "BAR:BEAT" or the scene's local seconds."""
    if text == "end":
        return scene_end
    if ":" in text:
        return tempo.seconds(text)
    return scene_start + float(text)


class ShippedScript(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = load()
        cls.scenes = cls.root.find("scenes").findall("scene")
        music = cls.root.find("appSettings").find("music")
        cls.tempo = Tempo(float(music.get("bpm")), int(music.get("beatsPerBar")), float(music.get("firstBeat")))
        # Each scene's window in the music's seconds: "after" follows the scene before it in the document.
        cls.windows = []
        for scene in cls.scenes:
            text = scene.get("startTime")
            start = cls.windows[-1][1] if text == "after" else music_time(text, cls.tempo, 0, 0)
            cls.windows.append((start, start + float(scene.get("length"))))
        cls.markers = {m.get("name"): (float(m.get("posX")), float(m.get("posY")))
                       for m in cls.root.find("markers").findall("marker")}
        cls.images = {i.get("name"): i.get("filename") for i in cls.root.find("images").findall("image")}

    def objects(self, kind=None):
        """(scene start, scene end, object) for every object, in document order."""
        for scene, (start, end) in zip(self.scenes, self.windows):
            for obj in scene.findall("object"):
                if kind is None or obj.get("type") == kind:
                    yield start, end, obj

    def time_of(self, obj, attribute, start, end):
        return music_time(obj.get(attribute), self.tempo, start, end)

    def test_the_file_is_what_the_generator_writes(self):
        self.assertEqual((DATA / "config.xml").read_text(), make_config.build())

    def test_scenes_cover_the_show_from_zero_without_a_gap_and_cut_on_bars(self):
        windows = sorted(self.windows)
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
        used = {obj.get("type") for _, _, obj in self.objects()}
        self.assertEqual(used, TYPES)
        for _, _, obj in self.objects():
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
        for scene_start, scene_end, launch in self.objects("launch"):
            if int(launch.get("size")) == 0:
                continue  # lines without a landing: trails and rules
            arrival = self.time_of(launch, "landTime", scene_start, scene_end)
            self.assertEqual(launch.get("endMarker"), "Tampere")
            # On the bar lines in main A (32-64 s), on the accents in main B.
            if arrival < 64:
                self.assertEqual(arrival % BAR, 0, f"landing at {arrival}")
            else:
                self.assertIn(arrival, ACCENTS)
            landings.append(arrival)
        for accent in ACCENTS:
            self.assertIn(accent, landings)
        self.assertEqual({launch.get("style") for _, _, launch in self.objects("launch")}, {"normal", "solid", "crazy"})

    def test_shakes_come_before_a_camera_that_uses_them(self):
        for scene in self.scenes:
            kinds = [obj.get("type") for obj in scene.findall("object")]
            if "shake" in kinds:
                last_shake = len(kinds) - 1 - kinds[::-1].index("shake")
                self.assertIn("camera", kinds[last_shake:], scene.get("name"))

    def test_texts_are_legible_and_say_what_the_show_is_about(self):
        texts = [obj for _, _, obj in self.objects("text")]
        for text in texts:
            self.assertTrue(2 <= float(text.get("size")) <= 6, text.get("text"))
        words = " ".join(t.get("text") for t in texts)
        for needed in ("Vesmar presents", "Lumaret", "Corvessa 2012", "June 8th - 10th 2012", "Tampere, Finland"):
            self.assertIn(needed, words)
        writers = {t.get("writer") for t in texts}
        self.assertTrue({"human", "computer", "flash", "flashFast"} <= writers, writers)

    def test_the_show_fades_to_black_at_its_end(self):
        end = max(window[1] for window in self.windows)
        fades = [(self.time_of(f, "startTime", start, stop), self.time_of(f, "endTime", start, stop), f)
                 for start, stop, f in self.objects("fade") if stop == end]
        self.assertTrue(any(e == end and f.get("startFade") == "1" and f.get("endFade") == "0" and 3 <= e - s <= 5
                            for s, e, f in fades))

    def test_the_tempo_is_the_music_s(self):
        self.assertEqual((self.tempo.bpm, self.tempo.beats_per_bar, self.tempo.first_beat),
                         (score.BPM, score.BEATS_PER_BAR, 0.0))

    def test_camera_moves_are_glides_not_steps(self):
        cameras = [(self.time_of(c, "startTime", s, e), self.time_of(c, "endTime", s, e), c, (i, s, e))
                   for i, (scene, (s, e)) in enumerate(zip(self.scenes, self.windows))
                   for c in scene.findall("object") if c.get("type") == "camera"]
        self.assertLess(len(cameras), 15)
        for start, end, camera, _ in cameras:
            self.assertGreaterEqual(end - start, 0.5, f"a camera of {end - start} s at {start}")
        glides = [c for _, _, c, _ in cameras if c.get("toZoom") is not None]
        self.assertEqual(len(glides), 4)
        # Each glide starts where the camera before it in its scene stands, and the next one starts where it ends.
        for before, glide, after in zip([None, *cameras], cameras, [*cameras[1:], None]):
            if glide[2].get("toZoom") is None:
                continue
            self.assertTrue(before and before[3] == glide[3], "a glide opens its scene")
            self.assertEqual(before[1], glide[0])
            if after is None or after[3] != glide[3]:
                self.assertEqual(glide[1], glide[3][2], "the scene's last glide lasts to its end")
                continue
            self.assertEqual(glide[1], after[0])
            for attribute in ("posX", "posY", "zoom"):
                to = "to" + attribute[0].upper() + attribute[1:]
                self.assertEqual(glide[2].get(attribute), before[2].get(to) or before[2].get(attribute))
                self.assertEqual(glide[2].get(to), after[2].get(attribute))

    def test_times_on_the_music_s_grid_are_written_in_bars_and_beats(self):
        sixteenth = self.tempo.beat / 4
        for start, end, obj in self.objects():
            texts = {a: obj.get(a) for a in ("startTime", "endTime", "landTime") if obj.get(a) not in (None, "end")}
            if all(":" in text for text in texts.values()):
                continue
            # Written in seconds only when one of the object's times is off the grid of sixteenth notes.
            times = [self.time_of(obj, a, start, end) for a in texts]
            self.assertTrue(any(abs(t / sixteenth - round(t / sixteenth)) > 1e-6 for t in times), obj.attrib)

    def test_the_script_is_short(self):
        self.assertLess(len((DATA / "config.xml").read_text().splitlines()), 300)


class BarsAndBeats(unittest.TestCase):
    def test_times_on_the_grid_read_back_and_others_are_not_written(self):
        tempo = Tempo(120)
        for seconds, text in ((0, "1:1"), (2, "2:1"), (32.75, "17:2.5"), (33.125, "17:3.25"), (97.875, "49:4.75")):
            self.assertEqual(tempo.bar_beat(seconds), text)
            self.assertEqual(tempo.seconds(text), seconds)
        for seconds in (0.06, 32.1, 64.4, -0.5):
            self.assertIsNone(tempo.bar_beat(seconds))
        odd = Tempo(90, 3, 0.25)
        self.assertEqual(odd.bar_beat(0.25 + 3 * 60 / 90), "2:1")

if __name__ == "__main__":
    unittest.main()
