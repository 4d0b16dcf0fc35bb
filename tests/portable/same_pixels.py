"""Whether two renderings of one frame show the same picture: same_pixels.py <image> <image>.

Prints "equal" when every RGB pixel is the same. Other Mesa releases rasterise lines and blur a little differently
(Debian 11's llvmpipe puts about 1 % of the edge pixels elsewhere), so pictures that differ by a mean of under 3
levels, with under 1.5 % of the pixels off by more than 32 levels, are "near", with their figures; anything else
(a missing layer, another frame, a black picture) is "different". Exit status 0 for equal or near, 1 otherwise.
The images are read as raw RGB through ImageMagick's convert.
"""
import subprocess
import sys


def pixels(path):
    size = subprocess.run(["identify", "-format", "%wx%h", path], check=True, capture_output=True, text=True).stdout
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return size, raw


def main():
    (size_a, a), (size_b, b) = pixels(sys.argv[1]), pixels(sys.argv[2])
    if size_a != size_b:
        print(f"different: {sys.argv[1]} is {size_a}, {sys.argv[2]} is {size_b}")
        return 1
    count = len(a) // 3
    total = differing = far = 0
    for i in range(0, len(a), 3):
        step = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
        total += step
        differing += step > 0
        far += step > 32
    if differing == 0:
        print("equal")
        return 0
    mean = total / count
    figures = (f"{differing} of {count} pixels differ, {100 * far / count:.2f} % by more than 32 levels, "
               f"by {mean:.2f} levels on average")
    if mean < 3 and far < 0.015 * count:
        print(f"near: {figures}")
        return 0
    print(f"different: {figures}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
