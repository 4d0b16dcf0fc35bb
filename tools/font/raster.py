"""A tiny anti-aliased line rasteriser for font previews (pure Python).

Coordinates are pixels, x right and y down. Colours are (r, g, b) in
0..255. `Canvas.save_png` writes a PPM and converts it with ImageMagick's
`convert`; it raises RuntimeError when that fails.
"""

import math
import os
import subprocess
import tempfile


class Canvas:
    def __init__(self, width, height, background=(8, 10, 18)):
        self.width = width
        self.height = height
        self.pixels = [list(map(float, background)) for _ in range(width * height)]

    def line(self, x0, y0, x1, y1, colour, width=1.5):
        """A segment with round ends, blended over what is there."""
        half = width / 2.0
        reach = half + 1.0
        left = max(0, int(math.floor(min(x0, x1) - reach)))
        right = min(self.width - 1, int(math.ceil(max(x0, x1) + reach)))
        top = max(0, int(math.floor(min(y0, y1) - reach)))
        bottom = min(self.height - 1, int(math.ceil(max(y0, y1) + reach)))
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        for py in range(top, bottom + 1):
            cy = py + 0.5
            row = py * self.width
            for px in range(left, right + 1):
                cx = px + 0.5
                if length2 > 0:
                    t = ((cx - x0) * dx + (cy - y0) * dy) / length2
                    t = 0.0 if t < 0 else 1.0 if t > 1 else t
                else:
                    t = 0.0
                ex, ey = x0 + dx * t - cx, y0 + dy * t - cy
                coverage = half + 0.5 - math.sqrt(ex * ex + ey * ey)
                if coverage <= 0:
                    continue
                if coverage > 1:
                    coverage = 1.0
                pixel = self.pixels[row + px]
                for c in range(3):
                    pixel[c] += (colour[c] - pixel[c]) * coverage

    def polyline(self, points, colour, width=1.5):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, colour, width)

    def save_png(self, path):
        header = f"P6 {self.width} {self.height} 255\n".encode("ascii")
        body = bytearray()
        for pixel in self.pixels:
            body.extend(max(0, min(255, int(round(c)))) for c in pixel)
        with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as ppm:
            ppm.write(header + bytes(body))
            ppm_path = ppm.name
        try:
            result = subprocess.run(["convert", ppm_path, path], capture_output=True, text=True)
        except FileNotFoundError as error:
            raise RuntimeError("ImageMagick 'convert' is missing (apt-get install -y imagemagick)") from error
        finally:
            os.unlink(ppm_path)
        if result.returncode != 0:
            raise RuntimeError(f"convert failed: {result.stderr.strip()}")
