"""A reader for the stroke-font file that follows the loader's rules exactly.

It is used by check_font.py to see the file as the production sees it:

- lines end at LF, CR or CR LF; a break that ends the file opens no line;
- the last line of the file is never interpreted;
- a line starting with a comma names its key from the second character
  up to the first space (so ",, x,y,..." is a stroke of the comma);
  otherwise leading spaces and commas are skipped and the key runs to the
  next space or comma;
- the values are the rest split at commas (runs of commas are one
  separator, a field of only spaces is 0), each read like strtod;
- "##" is a comment, "size"/"spacing" (any case) set the metrics, a
  one-character token adds a stroke, anything else is an error;
- a "size"/"spacing" line with fewer than two values ends loading;
- stored points are (x, size.y - y): y down from the cell's top.
"""

import re

DEFAULT_METRIC = (10.0, 10.0)
NUMBER = re.compile(rb"[ \t\n\v\f\r]*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)")


def split_lines(data):
    """The physical lines of the file, as the loader numbers them."""
    lines = []
    start = 0
    i = 0
    while i < len(data):
        byte = data[i]
        if byte in (10, 13):
            lines.append(data[start:i])
            if byte == 13 and i + 1 < len(data) and data[i + 1] == 10:
                i += 1
            start = i + 1
        i += 1
    if start < len(data):
        lines.append(data[start:])
    return lines


def parse_value(field):
    """A field converted like strtod: the longest number prefix, else 0."""
    match = NUMBER.match(field)
    return float(match.group(1)) if match else 0.0


def split_token(line):
    """(first token, rest of the line) of a non-empty line."""
    if line[:1] == b",":
        space = line.find(b" ", 1)
        if space < 0:
            return line[1:], b""
        return line[1:space], line[space + 1 :]
    i = 0
    while i < len(line) and line[i] in b" ,":
        i += 1
    j = i
    while j < len(line) and line[j] not in b" ,":
        j += 1
    return line[i:j], line[j + 1 :]


def split_values(rest):
    return [parse_value(field) for field in rest.split(b",") if field != b""]


class FontFile:
    """The glyph table, metrics and warnings of one loaded font file."""

    def __init__(self, data, path="font.vec"):
        self.path = path
        self.size = DEFAULT_METRIC
        self.spacing = DEFAULT_METRIC
        self.glyphs = {}  # key byte -> list of strokes, points y down
        self.warnings = []
        self.stopped_at = None  # line number of a short size/spacing line
        self.lines = split_lines(data)
        self.read_count = 0
        self._load()

    def _load(self):
        # Every line but the last is interpreted.
        for number, line in enumerate(self.lines[:-1], start=1):
            self.read_count = number
            if not line:
                continue
            token, rest = split_token(line)
            if token == b"##":
                continue
            if token.lower() in (b"size", b"spacing"):
                values = split_values(rest)
                if len(values) < 2:
                    self.stopped_at = number
                    break
                if token.lower() == b"size":
                    self.size = (values[0], values[1])
                else:
                    self.spacing = (values[0], values[1])
                continue
            if len(token) == 1:
                values = split_values(rest)
                pairs = zip(values[0::2], values[1::2])
                stroke = [(x, self.size[1] - y) for x, y in pairs]
                self.glyphs.setdefault(token[0], []).append(stroke)
                continue
            self.warnings.append(f"Error in font file '{self.path}', line {number}")
        for key in (ord(" "), ord("~")):
            self.glyphs.setdefault(key, [])

    @property
    def advance(self):
        return self.size[0] + self.spacing[0]

    @property
    def line_pitch(self):
        return self.size[1] + self.spacing[1]

    def layout(self, text):
        """Strokes of `text` placed like the font's draw: list of polylines."""
        placed = []
        pen_x = pen_y = 0.0
        for byte in text.encode("latin-1"):
            if byte in (10, ord("|")):
                pen_x = 0.0
                pen_y += self.line_pitch
                continue
            strokes = self.glyphs.get(byte)
            if strokes is None:
                continue
            for stroke in strokes:
                placed.append([(pen_x + x, pen_y + y) for x, y in stroke])
            pen_x += self.advance
        return placed

    def measure(self, text):
        """(width, height) of `text` like the font's measure."""
        width = height = line = 0.0
        for byte in text.encode("latin-1"):
            if line == 0:
                height += self.size[1]
            if byte in (10, ord("|")):
                width = max(width, line - self.spacing[0])
                line = 0.0
                height += self.spacing[1]
            elif byte in self.glyphs:
                line += self.advance
        return max(width, line - self.spacing[0]), height


def load(path):
    with open(path, "rb") as handle:
        return FontFile(handle.read(), path)
