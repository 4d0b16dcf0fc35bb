"""The Lumaret stroke font: every printable ASCII character as open polylines.

Coordinates are font units, x to the right, y UP from the cell's bottom
edge (the baseline), exactly as the font file stores them. The cell is
CELL_WIDTH x CELL_HEIGHT; descenders, brackets and the underscore may
leave it, which is allowed (points outside the cell are not clipped).

Vertical metrics (y):
    15    top of brackets, braces and bar
    14    capitals, digits, ascenders (b d f h k l), cell top
     9    x-height of small letters
     0    baseline, cell bottom
    -1    bottom of brackets, braces and bar
    -4    descenders (g j p q y)

Horizontal: capitals and digits fill x = 0..10; small letters sit in
x = 0.5..9.5, with narrower ones (i j l r t v x y z) centred.

Style: a single monoline stroke, open polylines only. Round parts are
circular arcs sampled every 11.25 degrees (16 pieces per half circle):
capitals are cut from a 10 x 14 stadium (radius 5), small letters from
a 9 x 9 circle (radius 4.5). Dots are small rings that spiral in to
their centre, so they read as filled dots when drawn as lines.

`GLYPHS` maps each character to its list of strokes; `build_glyphs()`
makes it. Each stroke is a list of (x, y) points.
"""

import math

from geometry import arc, dot, mirror_x, oval, path, point_on_line, rotate_half_turn

CELL_WIDTH = 10
CELL_HEIGHT = 14
SPACING_X = 3
SPACING_Y = 6

CAP = 14.0  # capital and digit height
XH = 9.0  # x-height
DESC = -4.0  # descender depth
BRACKET_TOP = 15.0
BRACKET_BOTTOM = -1.0

# The stadium boxes that the round letters are cut from.
CAP_BOX = (0, 0, 10, CAP)
SMALL_BOX = (0.5, 0, 9.5, XH)


def cap_oval(start, end):
    return oval(*CAP_BOX, start, end)


def small_oval(start, end):
    return oval(*SMALL_BOX, start, end)


def capitals():
    g = {}
    crossbar = 5.0
    left = point_on_line((0, 0), (5, CAP), crossbar)
    g["A"] = [
        path((0, 0), (5, CAP), (10, 0)),
        path(left, (10 - left[0], crossbar)),
    ]
    g["B"] = [
        path((0, 7.5), (0, CAP), (5.5, CAP), arc(5.5, 10.75, 3.5, 3.25, 90, -90), (0, 7.5)),
        path((5.5, 7.5), (6, 7.5), arc(6, 3.75, 4, 3.75, 90, -90), (0, 0), (0, 7.5)),
    ]
    g["C"] = [cap_oval(45, 315)]
    g["D"] = [
        path(
            (0, 0),
            (0, CAP),
            (4.5, CAP),
            arc(4.5, 9, 5.5, 5, 90, 0),
            arc(4.5, 5, 5.5, 5, 0, -90),
            (0, 0),
        )
    ]
    g["E"] = [path((10, CAP), (0, CAP), (0, 0), (10, 0)), path((0, 7.5), (7, 7.5))]
    g["F"] = [path((10, CAP), (0, CAP), (0, 0)), path((0, 7.5), (7, 7.5))]
    g["G"] = [path(cap_oval(45, 360), (10, 6.5), (6, 6.5))]
    g["H"] = [path((0, CAP), (0, 0)), path((10, CAP), (10, 0)), path((0, 7.5), (10, 7.5))]
    g["I"] = [path((5, CAP), (5, 0)), path((2, CAP), (8, CAP)), path((2, 0), (8, 0))]
    g["J"] = [path((4, CAP), (9, CAP), (9, 4.5), arc(5, 4.5, 4, 4.5, 0, -180), (1, 5))]
    g["K"] = [path((0, CAP), (0, 0)), path((10, CAP), (0, 4)), path((3.2, 7.2), (10, 0))]
    g["L"] = [path((0, CAP), (0, 0), (10, 0))]
    g["M"] = [path((0, 0), (0, CAP), (5, 5), (10, CAP), (10, 0))]
    g["N"] = [path((0, 0), (0, CAP), (10, 0), (10, CAP))]
    g["O"] = [cap_oval(90, 450)]
    g["P"] = [path((0, 0), (0, CAP), (6, CAP), arc(6, 10.5, 4, 3.5, 90, -90), (0, 7))]
    g["Q"] = [cap_oval(90, 450), path((6, 3.5), (10.5, -1))]
    g["R"] = [
        path((0, 0), (0, CAP), (6, CAP), arc(6, 10.5, 4, 3.5, 90, -90), (0, 7)),
        path((5, 7), (10, 0)),
    ]
    g["S"] = [path(arc(5, 10.5, 4.5, 3.5, 25, 270), arc(5, 3.5, 5, 3.5, 90, -155))]
    g["T"] = [path((0, CAP), (10, CAP)), path((5, CAP), (5, 0))]
    g["U"] = [path((0, CAP), cap_oval(180, 360), (10, CAP))]
    g["V"] = [path((0, CAP), (5, 0), (10, CAP))]
    g["W"] = [path((0, CAP), (2.5, 0), (5, 9), (7.5, 0), (10, CAP))]
    g["X"] = [path((0, CAP), (10, 0)), path((0, 0), (10, CAP))]
    g["Y"] = [path((0, CAP), (5, 7), (10, CAP)), path((5, 7), (5, 0))]
    g["Z"] = [path((0, CAP), (10, CAP), (0, 0), (10, 0))]
    return g


def small_letters():
    g = {}
    left, right = SMALL_BOX[0], SMALL_BOX[2]
    g["a"] = [
        path(arc(5, 6, 4.5, 3, 155, 0), (right, 0)),
        path((right, 5), (4, 5), arc(4, 2.5, 3.5, 2.5, 90, 270), (6.5, 0), arc(6.5, 2.5, 3, 2.5, 270, 360)),
    ]
    g["b"] = [path((left, CAP), (left, 0)), small_oval(180, -180)]
    g["c"] = [small_oval(45, 315)]
    g["d"] = [path((right, CAP), (right, 0)), small_oval(0, 360)]
    g["e"] = [path((left, 4.5), (right, 4.5), small_oval(0, 315))]
    g["f"] = [path((4, 0), (4, 11), arc(7, 11, 3, 3, 180, 45)), path((1.5, XH), (8, XH))]
    g["g"] = [small_oval(0, 360), path((right, XH), (right, -1), arc(5, -1, 4.5, 3, 0, -155))]
    g["h"] = [path((left, CAP), (left, 0)), path(small_oval(180, 0), (right, 0))]
    g["i"] = [path((2.5, XH), (5, XH), (5, 0)), path((2, 0), (8, 0)), dot(5, 12.5)]
    g["j"] = [path((3, XH), (6, XH), (6, -1.5), arc(3.25, -1.5, 2.75, 2.5, 0, -160)), dot(6, 12.5)]
    g["k"] = [path((1, CAP), (1, 0)), path((8.5, XH), (1, 3)), path((3.8, 5.2), (9, 0))]
    g["l"] = [path((2.5, CAP), (5, CAP), (5, 0)), path((2, 0), (8, 0))]
    g["m"] = [
        path((0.5, XH), (0.5, 0)),
        path((0.5, 6.75), arc(2.75, 6.75, 2.25, 2.25, 180, 0), (5, 0)),
        path((5, 6.75), arc(7.25, 6.75, 2.25, 2.25, 180, 0), (9.5, 0)),
    ]
    g["n"] = [path((left, XH), (left, 0)), path(small_oval(180, 0), (right, 0))]
    g["o"] = [small_oval(90, 450)]
    g["p"] = [path((left, XH), (left, DESC)), small_oval(180, -180)]
    g["q"] = [path((right, XH), (right, DESC)), small_oval(0, 360)]
    g["r"] = [path((1.5, XH), (1.5, 0)), path(arc(5.75, 4.75, 4.25, 4.25, 180, 40))]
    g["s"] = [path(arc(5, 6.75, 3.75, 2.25, 25, 270), arc(5, 2.25, 4, 2.25, 90, -155))]
    g["t"] = [path((4, 12.5), (4, 2.5), arc(6.5, 2.5, 2.5, 2.5, 180, 270), (8.5, 0)), path((1, XH), (8, XH))]
    g["u"] = [path((left, XH), small_oval(180, 360)), path((right, XH), (right, 0))]
    g["v"] = [path((1, XH), (5, 0), (9, XH))]
    g["w"] = [path((0, XH), (2.5, 0), (5, 6.5), (7.5, 0), (10, XH))]
    g["x"] = [path((1, XH), (9, 0)), path((1, 0), (9, XH))]
    tail_end = (3, DESC)
    meet = point_on_line((9, XH), tail_end, 0)
    g["y"] = [path((1, XH), meet), path((9, XH), tail_end)]
    g["z"] = [path((1, XH), (9, XH), (1, 0), (9, 0))]
    return g


def digits():
    g = {}
    g["0"] = [oval(1, 0, 9, CAP, 90, 450), path((2.5, 3), (7.5, 11))]
    g["1"] = [path((2, 11), (5, CAP), (5, 0)), path((2, 0), (8, 0))]
    g["2"] = [path(arc(5, 9.5, 4.5, 4.5, 160, -40), (0, 0), (10, 0))]
    g["3"] = [path(arc(5, 10.5, 4.5, 3.5, 155, -90), arc(5, 3.5, 5, 3.5, 90, -155))]
    g["4"] = [path((7.5, 0), (7.5, CAP), (0, 4), (10, 4))]
    g["5"] = [path((9, CAP), (1, CAP), (0.5, 7.5), arc(5, 4.75, 5, 4.75, 125, -150))]
    six = [path(cap_oval(40, 180), (0, 4.75), arc(5, 4.75, 5, 4.75, 180, 540))]
    g["6"] = six
    g["7"] = [path((0, CAP), (10, CAP), (4, 0))]
    g["8"] = [arc(5, 10.5, 4, 3.5, 270, 630), arc(5, 3.5, 5, 3.5, 90, 450)]
    g["9"] = rotate_half_turn(six, CELL_WIDTH, CAP)
    return g


def punctuation():
    g = {}
    comma_tail = path((5.6, 0.6), (4.2, -2.4))
    g["!"] = [path((5, CAP), (5, 4)), dot(5, 0.6)]
    g['"'] = [path((3.5, CAP), (3.5, 10.5)), path((6.5, CAP), (6.5, 10.5))]
    g["#"] = [
        path((2.5, 1), (4.5, 13)),
        path((5.5, 1), (7.5, 13)),
        path((1, 9), (9.5, 9)),
        path((0.5, 5), (9, 5)),
    ]
    g["$"] = [
        path(arc(5, 9.75, 4, 2.75, 25, 270), arc(5, 4.25, 4.5, 2.75, 90, -155)),
        path((5, CAP), (5, 0)),
    ]
    g["%"] = [
        path((0.5, 0), (9.5, CAP)),
        arc(2.5, 11, 2, 2.5, 90, 450),
        arc(7.5, 3, 2, 2.5, 90, 450),
    ]
    g["&"] = [
        path(
            (10, 0),
            arc(4.5, 11, 2.5, 2.75, 230, -50),
            arc(4.25, 3.75, 4.25, 3.75, 120, 270),
            arc(4.25, 8, 5.6, 8, 270, 340),
        )
    ]
    g["'"] = [path((5, CAP), (5, 10.5))]
    g["("] = [arc(9, 7, 6, 9.24, 120, 240)]
    g[")"] = mirror_x(g["("], CELL_WIDTH)
    g["*"] = [spoke_pair(5, 9, 3.5, angle) for angle in (90, 210, 330)]
    g["+"] = [path((5, 3), (5, 11)), path((1, 7), (9, 7))]
    g[","] = [dot(5, 0.6), comma_tail]
    g["-"] = [path((2, 6), (8, 6))]
    g["."] = [dot(5, 0.6)]
    g["/"] = [path((1, 0), (9, CAP))]
    g[":"] = [dot(5, 0.6), dot(5, 8)]
    g[";"] = [dot(5, 0.6), comma_tail, dot(5, 8)]
    g["<"] = [path((9, 12), (1, 7), (9, 2))]
    g["="] = [path((1, 9), (9, 9)), path((1, 5), (9, 5))]
    g[">"] = mirror_x(g["<"], CELL_WIDTH)
    g["?"] = [path(arc(5, 10.5, 4.5, 3.5, 165, -90), (5, 4.5)), dot(5, 0.6)]
    g["@"] = [
        arc(5, 7, 2.5, 3, 90, 450),
        path((7.5, 10), (7.5, 5), arc(8.75, 5, 1.25, 1.25, 180, 360), (10, 7), arc(5, 7, 5, 6.5, 0, 300)),
    ]
    g["["] = [path((7, BRACKET_TOP), (3, BRACKET_TOP), (3, BRACKET_BOTTOM), (7, BRACKET_BOTTOM))]
    g["\\"] = [path((1, CAP), (9, 0))]
    g["]"] = mirror_x(g["["], CELL_WIDTH)
    g["^"] = [path((2, 10), (5, CAP), (8, 10))]
    g["_"] = [path((-SPACING_X / 2, -2), (CELL_WIDTH + SPACING_X / 2, -2))]  # joins its neighbours
    g["`"] = [path((4, CAP), (6, 11))]
    g["{"] = [
        path(
            (8, BRACKET_TOP),
            arc(8, 13, 2, 2, 90, 180),
            (6, 9),
            arc(4, 9, 2, 2, 0, -90),
            arc(4, 5, 2, 2, 90, 0),
            (6, 1),
            arc(8, 1, 2, 2, 180, 270),
        )
    ]
    g["|"] = [path((5, BRACKET_TOP), (5, BRACKET_BOTTOM))]
    g["}"] = mirror_x(g["{"], CELL_WIDTH)
    g["~"] = [tilde()]
    return g


def spoke_pair(cx, cy, radius, angle):
    """A line through (cx, cy) from `angle` to the opposite side."""
    a = math.radians(angle)
    dx, dy = radius * math.cos(a), radius * math.sin(a)
    return path((cx + dx, cy + dy), (cx - dx, cy - dy))


def tilde():
    """One and a half waves of a sine, rising at both ends."""
    points = []
    samples = 24
    for i in range(samples + 1):
        t = i / samples
        x = 1 + 8 * t
        phase = math.radians(-90 + 540 * t)
        points.append((x, 7 + 1.2 * math.sin(phase)))
    return points


def build_glyphs():
    glyphs = {}
    for part in (capitals(), small_letters(), digits(), punctuation()):
        glyphs.update(part)
    return glyphs


GLYPHS = build_glyphs()
