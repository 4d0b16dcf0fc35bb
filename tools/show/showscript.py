"""Building blocks of a scene script (config.xml): scenes, their objects, and camera paths.

Times given to the object helpers are script times (seconds on the music clock); each scene turns them into its
own scene-local times, so the show can be written against the music's bars. Numbers are written with at most
three decimals and never as "-0".
"""

from __future__ import annotations

import math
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


def text_width(text: str, size: float) -> float:
    """Width in stage units of the widest line of `text` ("|" breaks lines) at `size`."""
    return max(len(line) * ADVANCE - 3 for line in text.split("|")) * size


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
        self.objects.append({"type": kind, "startTime": start - self.start, "endTime": end - self.start, **attributes})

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
        """A flight that lands at script time `arrival` after `flight` whole seconds.

        The landing disc keeps growing while the flight stays on screen (to 15 stage units times `size`, which is
        large under a zoomed camera), so a flight given `trail_end` is cut 0.4 s after its landing, once its
        flash is over. Its line stays until `trail_end`: a second launch of size 0 (no flash, no disc) flies the
        same path at the same time, so in flight the two lines lie on the same pixels and the flying line shows
        brighter than the landed one.
        """
        if flight != int(flight) or arrival - flight < self.start:
            raise ValueError(f"{self.name}: flight times are whole seconds within the scene")
        attributes = dict(startMarker=start_marker, endMarker=end_marker, flightTime=int(flight), size=int(size),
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

    def shake(self, start, end, strength):
        self.add("shake", start, end, shakeStrength=strength)

    def fade(self, start, end, from_fade, to_fade):
        self.add("fade", start, end, startFade=from_fade, endFade=to_fade)

    def xml(self) -> str:
        lines = [f'  <scene name={quoteattr(self.name)} startTime="{number(self.start)}" '
                 f'length="{number(self.length)}" actionLength="{number(self.length)}">']
        for obj in self.objects:
            parts = []
            for key, value in obj.items():
                text = number(value) if isinstance(value, (int, float)) else str(value)
                parts.append(f"{key}={quoteattr(text)}")
            lines.append("    <object " + " ".join(parts) + "/>")
        lines.append("  </scene>")
        return "\n".join(lines)


def smoothstep(u: float) -> float:
    u = min(max(u, 0.0), 1.0)
    return u * u * (3 - 2 * u)


@dataclass
class View:
    x: float
    y: float
    zoom: float


def camera_move(scene: Scene, start: float, end: float, origin: View, target: View, steps_per_second=60):
    """A camera that glides from `origin` to `target` between script times `start` and `end`.

    A camera holds one view for its whole window, so a move is a chain of short cameras, one per frame of a
    60 fps run. Each window is centred on its frame's time (boundaries half a frame early), so the frames of
    the capture clock (whole milliseconds) and of a live run fall well inside one window each. The zoom
    changes geometrically and the centre follows the zoom's progress, so the stage seems to move at one
    speed on screen while the view grows or shrinks.
    """
    count = max(1, round((end - start) * steps_per_second))
    log_from, log_to = math.log(origin.zoom), math.log(target.zoom)
    boundaries = [start] + [round((start + (i + 0.5) / steps_per_second) * 1000) / 1000 for i in range(count - 1)] + [end]
    for i in range(count):
        u = smoothstep(i / (count - 1)) if count > 1 else 1.0
        zoom = math.exp(log_from + (log_to - log_from) * u)
        # Centre progress that matches the zoom's: straight when the zoom does not change.
        if abs(log_to - log_from) > 1e-9:
            w = (1 / zoom - 1 / origin.zoom) / (1 / target.zoom - 1 / origin.zoom)
        else:
            w = u
        x = origin.x + (target.x - origin.x) * w
        y = origin.y + (target.y - origin.y) * w
        scene.camera(boundaries[i], boundaries[i + 1], round(x, 2), round(y, 2), round(zoom, 4))


def document(images: list[tuple], markers_xml: str, scenes: list[Scene], settings: dict[str, dict],
             generator: str = "tools/show/make_config.py") -> str:
    out = [f"<!-- Generated by {generator}; edit that script, not this file. -->", "<images>"]
    for name, filename in images:
        out.append(f'  <image name={quoteattr(name)} filename={quoteattr(filename)} posX="0" posY="0" '
                   f'scaleX="1" scaleY="1"/>')
    out.append("</images>")
    out.append("<markers>")
    out.extend("  " + line.strip() for line in markers_xml.strip().splitlines())
    out.append("</markers>")
    out.append("<scenes>")
    out.extend(scene.xml() for scene in scenes)
    out.append("</scenes>")
    out.append("<appSettings>")
    for tag, attributes in settings.items():
        parts = " ".join(f"{key}={quoteattr(number(v) if isinstance(v, (int, float)) else v)}"
                         for key, v in attributes.items())
        out.append(f"  <{tag} {parts}/>")
    out.append("</appSettings>")
    return "\n".join(out) + "\n"
