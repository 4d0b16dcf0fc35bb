"""Writes bin/data/config.xml: the images, the markers, the scene script and the settings of the show.

    python3 tools/show/make_config.py            # writes bin/data/config.xml
    python3 tools/show/make_config.py --out F    # writes somewhere else

The script follows the music (tools/music/score.py): 120 BPM, one bar = 2 s.
    0-16  intro    the group presents, the logo flickers in and out, the title
   16-32  build    the invitation: "Corvessa 2012", its dates and its place; the riser shakes the screen
   32-64  main A   the world map: cities light up, flights land on Tampere on the bar lines, the camera
                   glides from the world to Europe
   64-80  main B   four "crazy" flights land on the accents (64, 68, 72, 76 s) with flash and shake
   80-96  outro    greetings, credits, the logo once more; the picture fades out over the final chord
Everything a frame shows comes from the script time alone, so any moment can be rendered on its own with
`lumaret-capture --still SECONDS FILE` (run from bin/).
"""

from __future__ import annotations

import argparse
import re
from pathlib import Path

from showscript import Scene, View, document, text_width

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "bin" / "data"

BAR = 2.0
SHOW_END = 98.0  # the last scene ends here, on a bar line; the program ends with it
FADE_START = 94.0  # the final chord begins; the picture fades to black by the end

# Extra markers for things placed on the stage rather than on the map: the centre, the map's origin, and the
# ends of the lines that grow under the titles.
STAGE_MARKERS = {
    "StageCentre": (480, 360), "MapOrigin": (0, 0),
    "TitleRuleCentre": (480, 392), "TitleRuleLeft": (200, 392), "TitleRuleRight": (760, 392),
    "InviteRuleCentre": (480, 228), "InviteRuleLeft": (60, 228), "InviteRuleRight": (900, 228),
}

# The look: a faint grain on the ground, crisp strokes, a glow about as bright again around them.
SETTINGS = {
    "misc": {"audioFilename": "audio/music.mp3", "backgroundBrightness": 0, "backgroundNoiseBrightness": 0.06,
             "borderBrightness": 0.1},
    "shaderCombineSettings": {"cleanStrength": 0.9, "cleanSaturation": 0.8, "blurStrength": 1.25,
                              "blurSaturation": 1.3},
}

WORLD = View(480, 350, 1.0)
EUROPE = View(492, 262, 2.8)
NORDIC = View(506, 248, 3.4)


def read_markers() -> tuple[str, dict[str, tuple[float, float]]]:
    text = (DATA / "markers.xml.inc").read_text()
    positions = {m[0]: (float(m[1]), float(m[2]))
                 for m in re.findall(r'name="([^"]+)" posX="([-\d.]+)" posY="([-\d.]+)"', text)}
    extra = "\n".join(f'<marker name="{name}" posX="{x}" posY="{y}"/>' for name, (x, y) in STAGE_MARKERS.items())
    return text + "\n" + extra, positions


def rule(scene: Scene, start: float, centre: str, left: str, right: str, colour: str, style: str, end: float):
    """A line that grows from `centre` to both sides in one second: two straight launches without landing."""
    for side in (left, right):
        scene.launch(start + 1, 1, centre, side, colour, style, size=0, end=end, peak=(0, 0))


def intro() -> list[Scene]:
    presents = Scene("vesmar presents", 0, 8)
    # Typed from the first frame, so the show never opens on black; the logo flickers in above it.
    presents.text(0, 8, "Vesmar presents", 480, 520, 3, "cyan", writer="human", speedMod=0.5)
    presents.logo(0.5, 8, 480, 300, 1.6, 5.6)
    presents.scaling_image(0.5, 2.0, "ring", "StageCentre", "blue", 0.5, 30, 1.5, posY=-60)

    title = Scene("title", 8, 8)
    title.text(8, 14, "Lumaret", 480, 330, 6, "yellow", writer="human", speedMod=0.25)
    title.text(14, 16, "Lumaret", 480, 330, 6, "yellow", writer="flashFast")
    rule(title, 8.5, "TitleRuleCentre", "TitleRuleLeft", "TitleRuleRight", "cyan", "solid", 16)
    title.text(10, 16, "a vector voyage to", 480, 450, 2, "cyan", writer="computer", speedMod=0.5)
    title.text(11.5, 16, "Corvessa 2012", 480, 505, 3, "white", writer="human")
    # A ring pulse behind the title on every bar.
    for bar in range(4):
        t = 8 + bar * BAR
        title.scaling_image(t, t + 1.8, "ring", "StageCentre", "blue", 1, 40, 1.8, posY=-30)
    return [presents, title]


def invitation() -> Scene:
    scene = Scene("invitation", 16, 16)
    # The riser (30-32 s) shakes the screen harder and harder; shakes come before the camera that uses them.
    for i, strength in enumerate((0.15, 0.3, 0.5, 0.8)):
        scene.shake(30 + i * 0.5, 30.5 + i * 0.5, strength)
    scene.camera(16, 32, 480, 360, 1)
    scene.text(16, 32, "Corvessa 2012", 480, 170, 5, "yellow", writer="computer", speedMod=0.2)
    rule(scene, 16.5, "InviteRuleCentre", "InviteRuleLeft", "InviteRuleRight", "magenta", "normal", 32)
    scene.text(18, 32, "June 8th - 10th 2012", 480, 300, 3, "white", writer="human")
    scene.text(20, 32, "Tampere, Finland", 480, 370, 3, "cyan", writer="human")
    scene.text(22, 28, "a demoparty by the lakes|all platforms, all ages", 480, 500, 2, "green",
               writer="computer", speedMod=0.6)
    scene.text(28, 32, "everyone is flying in", 480, 520, 3, "magenta", writer="flashFast")
    # Beat pulses of the ring around the title line, every bar of the build.
    for bar in range(7):
        t = 16 + bar * BAR
        scene.scaling_image(t, t + 1.5, "ring", "StageCentre", "blue", 2, 36, 1.5, posY=-190)
    return scene


# Flights to Tampere: (arrival, flight seconds, from, colour, style, size, arc peak offset). Arrivals are on
# bar lines in main A and on the accents in main B.
WORLD_FLIGHTS = [
    (38, 5, "LosAngeles", "cyan", "normal", 1, None),
    (40, 5, "SaoPaulo", "green", "normal", 1, None),
    (42, 6, "Sydney", "magenta", "normal", 1, None),
    (44, 5, "Tokyo", "cyan", "normal", 1, None),
    (46, 5, "CapeTown", "green", "solid", 1, (-60, 120)),
    (48, 6, "NewYork", "magenta", "normal", 1, None),
    (48, 4, "Beijing", "blue", "solid", 1, None),
]
EUROPE_FLIGHTS = [
    (54, 3, "London", "cyan", "normal", 1, (0, 40)),
    (56, 3, "Paris", "green", "solid", 1, (0, 45)),
    (58, 3, "Berlin", "magenta", "normal", 1, (0, 35)),
    (60, 2, "Oslo", "cyan", "solid", 1, (0, 20)),
    (62, 3, "Moscow", "green", "normal", 1, (0, 30)),
    (62, 1, "Helsinki", "white", "solid", 1, (0, 8)),
]
ACCENT_FLIGHTS = [
    (64, 4, "Cairo", "yellow", "crazy", 2, (0, 60)),
    (68, 5, "Dubai", "magenta", "crazy", 2, (0, 70)),
    (72, 5, "Lagos", "cyan", "crazy", 2, (0, 80)),
    (76, 4, "Stockholm", "yellow", "crazy", 2, (-30, 60)),
]
# Everyone else lands together on the last accent: the flashes add up to a white frame.
FINAL_FLIGHTS = [
    (76, 6, "MexicoCity", "green", "solid", 1, None),
    (76, 6, "Mumbai", "cyan", "solid", 1, None),
    (76, 6, "Singapore", "magenta", "solid", 1, None),
    (76, 6, "BuenosAires", "cyan", "solid", 1, None),
]
MAP_END = 80.0
TRAILS_END = 64.0  # the lines of main A clear away for the accents


def map_camera() -> Scene:
    scene = Scene("map camera", 32, 48)
    # Each arrival of an accent flight shakes the view for a moment, strongest first.
    for arrival, *_rest in ACCENT_FLIGHTS:
        for offset, strength in ((0.0, 1.6), (0.1, 1.0), (0.2, 0.5), (0.3, 0.2)):
            scene.shake(arrival + offset, arrival + offset + 0.1, strength)
    scene.shake(48, 48.2, 0.4)
    scene.camera(32, 48.5, WORLD.x, WORLD.y, WORLD.zoom)
    scene.glide(48.5, 51.5, WORLD, EUROPE)
    scene.camera(51.5, 66, EUROPE.x, EUROPE.y, EUROPE.zoom)
    scene.glide(66, 68, EUROPE, NORDIC)
    scene.camera(68, 74, NORDIC.x, NORDIC.y, NORDIC.zoom)
    scene.glide(74, 76, NORDIC, EUROPE)
    scene.camera(76, 77, EUROPE.x, EUROPE.y, EUROPE.zoom)
    scene.glide(77, 80, EUROPE, WORLD)
    return scene


def world_map(positions: dict[str, tuple[float, float]]) -> Scene:
    scene = Scene("map", 32, 48)
    # The map flickers on like a tube warming up, then stays.
    for start, end in ((32.0, 32.06), (32.12, 32.2), (32.3, MAP_END)):
        scene.image(start, end, "world", "MapOrigin", "blue")
    # The cities light up from west to east, one per sixteenth note.
    cities = sorted((name for name in positions if name != "Tampere"), key=lambda n: positions[n][0])
    for i, name in enumerate(cities):
        t = 32.5 + i * 0.125
        scene.scaling_image(t, MAP_END, "ring", name, "cyan", 0, 0.4, 0.25)
    scene.scaling_image(35.5, MAP_END, "ring", "Tampere", "yellow", 0, 0.7, 0.5)
    tampere_x, tampere_y = positions["Tampere"]
    # The label sits above the marker; under the Europe camera one stage unit is 2.8 pixels.
    scene.text(36, 48.5, "Tampere", tampere_x + 8, tampere_y - 30, 2, "yellow", writer="flash", align="topLeft")
    scene.text(51.5, MAP_END, "Tampere", tampere_x + 8, tampere_y - 14, 2, "yellow", writer="human",
               align="topLeft")
    for flights, trail_end in ((WORLD_FLIGHTS, TRAILS_END), (EUROPE_FLIGHTS, TRAILS_END),
                               (ACCENT_FLIGHTS, MAP_END), (FINAL_FLIGHTS, MAP_END)):
        for arrival, flight, origin, colour, style, size, peak in flights:
            scene.launch(arrival, flight, origin, "Tampere", colour, style, size=size, peak=peak,
                         trail_end=trail_end)
    # A ripple spreads from Tampere with every landing.
    for arrival in sorted({f[0] for f in WORLD_FLIGHTS + EUROPE_FLIGHTS + ACCENT_FLIGHTS}):
        big = arrival in {f[0] for f in ACCENT_FLIGHTS}
        scene.scaling_image(arrival, arrival + 0.6, "ring", "Tampere", "white", 0.3, 4 if big else 2.4, 0.6)
    return scene


def map_overlay() -> Scene:
    scene = Scene("map overlay", 32, 48)
    # Back to the plain stage, so these texts stay where they are on screen whatever the map camera does.
    scene.camera(32, MAP_END, 480, 360, 1)
    scene.text(32, 47.5, "all flights lead to Tampere", 480, 660, 2, "white", writer="computer", speedMod=0.5)
    scene.text(49, 58, "Corvessa 2012", 40, 40, 3, "yellow", writer="human", align="topLeft")
    scene.text(50, 58, "June 8th - 10th", 40, 100, 2, "white", writer="computer", speedMod=0.5, align="topLeft")
    scene.text(58, 64, "arrivals", 920, 40, 3, "cyan", writer="flash", align="topRight")
    # One line at a time at the bottom: where the flight that lands next comes from.
    shown_from = 51.5
    for arrival in sorted({f[0] for f in EUROPE_FLIGHTS}):
        origins = " and ".join(f[2] for f in EUROPE_FLIGHTS if f[0] == arrival)
        until = min(arrival + 0.75, 64)
        scene.text(shown_from, until, f"from {origins}", 40, 660, 2, "green", writer="computer", align="bottomLeft")
        shown_from = until
    for i, (arrival, _flight, origin, *_rest) in enumerate(ACCENT_FLIGHTS):
        scene.text(arrival, arrival + 2, origin, 480, 80, 4, "white", writer="flashFast")
        scene.text(arrival - 3 if i else arrival - 2, arrival, "incoming", 920, 660, 2, "red",
                   writer="flash", align="bottomRight")
    scene.text(78, MAP_END, "Tampere calling", 480, 640, 3, "yellow", writer="computer", speedMod=0.4)
    return scene


def outro() -> list[Scene]:
    greetings = Scene("greetings", 80, 8)
    greetings.text(80, 88, "greetings to", 480, 150, 4, "yellow", writer="human", speedMod=0.6)
    rule(greetings, 80.5, "InviteRuleCentre", "InviteRuleLeft", "InviteRuleRight", "cyan", "normal", 88)
    lines = ["the Corvessa crew", "everyone on the road to Tampere", "all sceners still drawing lines"]
    for i, line in enumerate(lines):
        t = 81 + i * 1.5
        greetings.text(t, 88, line, 480, 310 + i * 60, 2, "cyan", writer="computer", speedMod=0.5)
    greetings.text(85.5, 88, "and you", 480, 530, 4, "magenta", writer="flash")
    greetings.scaling_image(80, 81.5, "ring", "StageCentre", "blue", 40, 0, 1.5)

    credits = Scene("credits", 88, SHOW_END - 88)
    credits.logo(88, SHOW_END, 480, 250, 1.3, 8.2)
    credits.text(88, SHOW_END, "Lumaret by Vesmar", 480, 430, 3, "white", writer="human", speedMod=0.8)
    credits.text(90, SHOW_END, "code, vectors, music: all home made", 480, 500, 2, "cyan", writer="computer",
                 speedMod=0.6)
    credits.text(92, SHOW_END, "see you in Tampere!", 480, 600, 3, "yellow", writer="flash")
    # The final chord: everything fades to black, and the script ends with the fade.
    credits.fade(FADE_START, SHOW_END, 1, 0)
    return [greetings, credits]


def build() -> str:
    markers_xml, positions = read_markers()
    scenes = [*intro(), invitation(), map_camera(), world_map(positions), map_overlay(), *outro()]
    check_script(scenes)
    images = [("world", "images/world.vec"), ("logoElement", "images/logo_element.vec"), ("ring", "images/ring.vec")]
    return document(images, markers_xml, scenes, SETTINGS)


def check_script(scenes: list[Scene]) -> None:
    """The script covers 0 to its end without a gap, every scene starts and ends on a bar line."""
    covered = 0.0
    for scene in sorted(scenes, key=lambda s: s.start):
        if scene.start > covered + 1e-9:
            raise ValueError(f"gap in the script from {covered} to {scene.start}")
        covered = max(covered, scene.end)
        for t in (scene.start, scene.end):
            if abs(t / BAR - round(t / BAR)) > 1e-9:
                raise ValueError(f"scene {scene.name} is not cut on a bar line at {t}")
    if covered != SHOW_END:
        raise ValueError(f"the script ends at {covered}, not {SHOW_END}")
    for scene in scenes:
        for obj in scene.objects:
            if obj["type"] == "text" and not 2 <= obj["size"] <= 6:
                raise ValueError(f"text {obj['text']!r} of size {obj['size']}: stage text stays within 2..6")
            if obj["type"] == "text" and obj["align"].endswith("Middle"):
                if text_width(obj["text"], obj["size"]) > 920:
                    raise ValueError(f"text {obj['text']!r} is wider than the stage")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=DATA / "config.xml")
    args = parser.parse_args()
    args.out.write_text(build())
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
