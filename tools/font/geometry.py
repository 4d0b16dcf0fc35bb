"""Small drawing helpers for the stroke-font table in glyphs.py.

Every helper works in font units with x to the right and y UP from the
cell's bottom edge, which is the orientation the font file stores. A
helper returns a list of (x, y) points; `path` joins such pieces and
single points into one open polyline.

Angles are in degrees, counter-clockwise from the +x axis; an arc drawn
from a larger to a smaller angle runs clockwise.
"""

import math

# Arc sampling: one point every this many degrees, i.e. 16 segments per
# half circle. Enough for a 14-unit letter to look round at 80 px high.
ARC_STEP_DEGREES = 11.25


def arc(cx, cy, rx, ry, start, end, segments=None):
    """Points of an elliptical arc from angle `start` to angle `end`.

    `segments` fixes the number of pieces; by default there is one piece
    per ARC_STEP_DEGREES.
    """
    span = end - start
    count = segments or max(2, math.ceil(abs(span) / ARC_STEP_DEGREES))
    points = []
    for i in range(count + 1):
        angle = math.radians(start + span * i / count)
        points.append((cx + rx * math.cos(angle), cy + ry * math.sin(angle)))
    return points


def oval(x0, y0, x1, y1, start, end):
    """Points along a stadium (two half circles joined by straight sides).

    The box (x0, y0)-(x1, y1) is taller than wide; its width sets the radius
    of both half circles. Angles 0..180 run over the upper half circle and
    180..360 over the lower one, so walking across 180 or 360 passes along a
    straight side. This one shape gives O, C, G, D, U, o, c, e, ... a common
    curvature. Angles may run outside 0..360 and in either direction.
    """
    radius = (x1 - x0) / 2.0
    cx = (x0 + x1) / 2.0
    top_cy = y1 - radius
    bottom_cy = y0 + radius
    points = []
    lo, hi = min(start, end), max(start, end)
    # Split the range at every multiple of 180, where the centre changes.
    cuts = [lo]
    k = math.floor(lo / 180.0) + 1
    while k * 180.0 < hi:
        cuts.append(k * 180.0)
        k += 1
    cuts.append(hi)
    pieces = list(zip(cuts[:-1], cuts[1:]))
    if end < start:
        pieces = [(b, a) for a, b in reversed(pieces)]
    for a, b in pieces:
        middle = (a + b) / 2.0
        upper = math.floor(middle / 180.0) % 2 == 0
        cy = top_cy if upper else bottom_cy
        points.extend(arc(cx, cy, radius, radius, a, b))
    return points


def dot(x, y, radius=0.6):
    """A ring that spirals in to its centre, so it reads as a filled dot.

    A single point would be a zero-length line, which draws nothing.
    """
    ring = arc(x, y, radius, radius, 90, 450, segments=8)
    spiral = []
    for i in range(1, 9):
        angle = math.radians(90 + 45 * i)
        r = radius * (1 - i / 9)
        spiral.append((x + r * math.cos(angle), y + r * math.sin(angle)))
    return ring + spiral


def path(*parts):
    """Join points and point lists into one polyline, dropping repeats."""
    points = []
    for part in parts:
        items = [part] if isinstance(part[0], (int, float)) else part
        for x, y in items:
            if points and math.isclose(points[-1][0], x, abs_tol=1e-6) and math.isclose(
                points[-1][1], y, abs_tol=1e-6
            ):
                continue
            points.append((float(x), float(y)))
    return points


def mirror_x(strokes, width):
    """The strokes mirrored left-right inside a cell of the given width."""
    return [[(width - x, y) for x, y in stroke] for stroke in strokes]


def rotate_half_turn(strokes, width, height):
    """The strokes turned by 180 degrees about the cell's centre."""
    return [[(width - x, height - y) for x, y in stroke] for stroke in strokes]


def point_on_line(a, b, y):
    """The point at height y on the line through a and b."""
    (ax, ay), (bx, by) = a, b
    t = (y - ay) / (by - ay)
    return (ax + (bx - ax) * t, y)
