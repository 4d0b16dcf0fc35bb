"""Building blocks of a scene script (config.xml): scenes, their objects, and camera glides.

Times given to the object helpers are script times (seconds on the music clock). The script is written in the
music's time: a time on the grid of sixteenth notes as "BAR:BEAT" (which the program places on the music wherever
its scene starts), an object that lasts to its scene's end as "end", a scene that starts where the one before it
ends as "after"; any other time in the scene's local seconds. Numbers are written with at most three decimals and
never as "-0".
"""

from __future__ import annotations

from dataclasses import dataclass, field
from xml.sax.saxutils import quoteattr

COLOURS = ("red", "green", "blue", "cyan", "yellow", "magenta", "white")
WRITERS = ("instant", "flash", "flashFast", "human", "computer")
ALIGNMENTS = tuple(v + h for v in ("top", "middle", "bottom") for h in ("Left", "Middle", "Right"))
LAUNCH_STYLES = ("normal", "solid", "crazy")

# The stroke font's metrics in font units (bin/data/fonts/font.vec): cell 10 x 14, gaps 3 and 6.
GLYPH_WIDTH, GLYPH_HEIGHT, ADVANCE, LINE_PITCH = 10, 14, 13, 20


def number(value: float) -> str:
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


@dataclass(frozen=True)
class Tempo:
    """The music's grid, as <appSettings><music .../> names it: first_beat is the seconds of bar 1, beat 1."""

    bpm: float
    beats_per_bar: int = 4
    first_beat: float = 0.0
    steps_per_beat: int = 4  # the finest grid written in bars and beats: sixteenth notes

    @property
    def beat(self) -> float:
        return 60.0 / self.bpm

    def bar_beat(self, seconds: float) -> str | None:
        """"BAR:BEAT" of a time on the grid (bars and beats from 1), None for a time off it or before bar 1."""
        steps = (seconds - self.first_beat) / self.beat * self.steps_per_beat
        if steps < -1e-9 or abs(steps - round(steps)) > 1e-6:
            return None
        bar, step = divmod(round(steps), self.beats_per_bar * self.steps_per_beat)
        return f"{bar + 1}:{number(1 + step / self.steps_per_beat)}"

    def seconds(self, text: str) -> float:
        """The music's seconds of a "BAR:BEAT"."""
        bar, beat = text.split(":")
        return self.first_beat + ((int(bar) - 1) * self.beats_per_bar + float(beat) - 1) * self.beat

    def attributes(self) -> dict:
        return {"bpm": self.bpm, "beatsPerBar": self.beats_per_bar, "firstBeat": self.first_beat}


# The music of tools/music/score.py: 120 beats a minute, four to the bar, from its first sample.
TEMPO = Tempo(120)
EASINGS = ("linear", "smooth", "in", "out")
TIME_ATTRIBUTES = ("startTime", "endTime", "landTime")


def text_width(text: str, size: float) -> float:
    """Width in stage units of the widest line of `text` ("|" breaks lines) at `size`."""
    return max(len(line) * ADVANCE - 3 for line in text.split("|")) * size


@dataclass
class View:
    x: float
    y: float
    zoom: float


@dataclass
class Scene:
    name: str
    start: float
    length: float
    objects: list[dict] = field(default_factory=list)

    @property
    def end(self) -> float:
        return self.start + self.length

    def add(self, kind: str, start: float, end: float, **attributes) -> None:
        """Adds an object of `kind` active from script time `start` to `end` (clipped to the scene)."""
        if not (self.start <= start < end <= self.end + 1e-9):
            raise ValueError(f"{self.name}: {kind} window {start}..{end} outside the scene {self.start}..{self.end}")
        checks = {"colour": COLOURS, "writer": WRITERS, "align": ALIGNMENTS, "style": LAUNCH_STYLES}
        for key, allowed in checks.items():
            if key in attributes and attributes[key] not in allowed:
                raise ValueError(f"{self.name}: {key} {attributes[key]!r} is not one of {allowed}")
        self.objects.append({"type": kind, "startTime": start, "endTime": end, **attributes})

    # The object types, with the attributes the script uses most.
    def text(self, start, end, text, x, y, size, colour, writer="instant", align="middleMiddle", **more):
        self.add("text", start, end, text=text, posX=x, posY=y, size=size, colour=colour, writer=writer,
                 align=align, **more)

    def image(self, start, end, image, marker, colour, scale=1.0, **more):
        self.add("image", start, end, image=image, baseMarker=marker, scaleX=scale, scaleY=scale, colour=colour,
                 **more)

    def scaling_image(self, start, end, image, marker, colour, from_scale, to_scale, seconds, **more):
        self.add("scalingImage", start, end, image=image, baseMarker=marker, colour=colour,
                 startScaleX=from_scale, startScaleY=from_scale, endScaleX=to_scale, endScaleY=to_scale,
                 scaleTime=seconds, **more)

    def launch(self, arrival, flight, start_marker, end_marker, colour, style, size=1, end=None, peak=None,
               trail_end=None):
        """A flight that lands at script time `arrival` after `flight` whole seconds (written as its landing).

        The landing disc keeps growing while the flight stays on screen (to 15 stage units times `size`, which is
        large under a zoomed camera), so a flight given `trail_end` is cut 0.4 s after its landing, once its
        flash is over. Its line stays until `trail_end`: a second launch of size 0 (no flash, no disc) flies the
        same path at the same time, so in flight the two lines lie on the same pixels and the flying line shows
        brighter than the landed one.
        """
        if flight != int(flight) or arrival - flight < self.start:
            raise ValueError(f"{self.name}: flight times are whole seconds within the scene")
        attributes = dict(startMarker=start_marker, endMarker=end_marker, landTime=arrival, size=int(size),
                          colour=colour, style=style)
        if peak is not None:
            attributes["arcPeakOffsetX"], attributes["arcPeakOffsetY"] = int(peak[0]), int(peak[1])
        if trail_end is None:
            self.add("launch", arrival - flight, self.end if end is None else end, **attributes)
            return
        self.add("launch", arrival - flight, arrival + 0.4, **attributes)
        self.add("launch", arrival - flight, trail_end, **{**attributes, "size": 0})

    def logo(self, start, end, x, y, scale, active_length):
        self.add("vesmarLogo", start, end, posX=x, posY=y, scaleX=scale, scaleY=scale, activeLength=active_length)

    def camera(self, start, end, x, y, zoom):
        self.add("camera", start, end, posX=x, posY=y, zoom=zoom)

    def glide(self, start, end, origin: View, target: View, easing="smooth"):
        """A camera that glides from `origin` to `target` over its window, eased (the zoom in equal ratios)."""
        if easing not in EASINGS:
            raise ValueError(f"{self.name}: easing {easing!r} is not one of {EASINGS}")
        self.add("camera", start, end, posX=origin.x, posY=origin.y, zoom=origin.zoom, toPosX=target.x,
                 toPosY=target.y, toZoom=target.zoom, easing=easing)

    def shake(self, start, end, strength):
        self.add("shake", start, end, shakeStrength=strength)

    def fade(self, start, end, from_fade, to_fade):
        self.add("fade", start, end, startFade=from_fade, endFade=to_fade)

    def object_times(self, obj: dict, tempo: Tempo) -> dict[str, str]:
        """An object's times as written: "end" for the scene's end (never a landing); the others all in bars and
        beats when each lies on the music's grid, else all in the scene's local seconds, so that one tag never
        mixes the two."""
        times = {key: value for key, value in obj.items() if key in TIME_ATTRIBUTES}
        ends = {key for key, value in times.items() if key == "endTime" and abs(value - self.end) < 1e-9}
        on_grid = {key: tempo.bar_beat(value) for key, value in times.items() if key not in ends}
        in_bars = all(text is not None for text in on_grid.values())
        written = {key: "end" for key in ends}
        for key, text in on_grid.items():
            written[key] = text if in_bars else number(times[key] - self.start)
        return written

    def xml(self, tempo: Tempo, previous: "Scene | None" = None) -> str:
        follows = previous is not None and abs(previous.end - self.start) < 1e-9
        start = "after" if follows else (tempo.bar_beat(self.start) or number(self.start))
        lines = [f'  <scene name={quoteattr(self.name)} startTime="{start}" '
                 f'length="{number(self.length)}" actionLength="{number(self.length)}">']
        for obj in self.objects:
            times = self.object_times(obj, tempo)
            parts = []
            for key, value in obj.items():
                text = times.get(key) or (number(value) if isinstance(value, (int, float)) else str(value))
                parts.append(f"{key}={quoteattr(text)}")
            lines.append("    <object " + " ".join(parts) + "/>")
        lines.append("  </scene>")
        return "\n".join(lines)


def document(images: list[tuple], markers_xml: str, scenes: list[Scene], settings: dict[str, dict],
             tempo: Tempo = TEMPO, generator: str = "tools/show/make_config.py") -> str:
    out = [f"<!-- Generated by {generator}; edit that script, not this file. -->", "<images>"]
    for name, filename in images:
        out.append(f'  <image name={quoteattr(name)} filename={quoteattr(filename)} posX="0" posY="0" '
                   f'scaleX="1" scaleY="1"/>')
    out.append("</images>")
    out.append("<markers>")
    out.extend("  " + line.strip() for line in markers_xml.strip().splitlines())
    out.append("</markers>")
    out.append("<scenes>")
    out.extend(scene.xml(tempo, scenes[i - 1] if i else None) for i, scene in enumerate(scenes))
    out.append("</scenes>")
    out.append("<appSettings>")
    for tag, attributes in {**settings, "music": tempo.attributes()}.items():
        parts = " ".join(f"{key}={quoteattr(number(v) if isinstance(v, (int, float)) else v)}"
                         for key, v in attributes.items())
        out.append(f"  <{tag} {parts}/>")
    out.append("</appSettings>")
    return "\n".join(out) + "\n"
