#!/usr/bin/python3
"""Reads the resources of the Windows release's programs as Windows reads them, and checks each one.

    resources.py RELEASE_FOLDER VERSION

For lumaret.exe and lumaret-check.exe: the PE header (no link time; a windowed program and a console one), the
application manifest (per-monitor DPI awareness v2 with the per-monitor fallback, every supported Windows version,
UTF-8 as the active code page, long paths, no elevation), the version information (product, the build's version in
text and in numbers, a description of its own, the copyright and licences, the file's name) and the icon (every
size from 16 to 256 pixels, each a picture of that size, the logo's red and blue tiles in it).
Prints one line per program; exit status 1 with every problem found.
"""
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

import pefile

PROGRAMS = {"lumaret": pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
            "lumaret-check": pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"]}
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]
RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24


def resources(pe, kind):
    """{id: bytes} of every resource of type `kind` (its first language)."""
    found = {}
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id != kind:
            continue
        for item in entry.directory.entries:
            data = item.directory.entries[0].data.struct
            found[item.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


def local_tag(element):
    return element.tag.split("}")[-1]


def check_manifest(pe, problems):
    manifests = resources(pe, RT_MANIFEST)
    if 1 not in manifests:
        problems.append("no application manifest (RT_MANIFEST 1)")
        return
    root = ElementTree.fromstring(manifests[1])
    settings = {local_tag(e): (e.text or "").strip() for e in root.iter() if local_tag(e) in
                ("dpiAware", "dpiAwareness", "activeCodePage", "longPathAware")}
    awareness = [part.strip() for part in settings.get("dpiAwareness", "").split(",")]
    if awareness[:2] != ["PerMonitorV2", "PerMonitor"]:
        problems.append(f"dpiAwareness is {settings.get('dpiAwareness')!r}, not \"PerMonitorV2, PerMonitor\"")
    if settings.get("dpiAware", "").lower() != "true/pm":
        problems.append(f"dpiAware (before Windows 10 1607) is {settings.get('dpiAware')!r}, not true/pm")
    if settings.get("activeCodePage") != "UTF-8":
        problems.append(f"activeCodePage is {settings.get('activeCodePage')!r}, not UTF-8")
    if settings.get("longPathAware", "").lower() != "true":
        problems.append(f"longPathAware is {settings.get('longPathAware')!r}, not true")
    listed = {e.get("Id", "").lower() for e in root.iter() if local_tag(e) == "supportedOS"}
    for guid, name in SUPPORTED_OS.items():
        if guid not in listed:
            problems.append(f"the manifest does not list {name} as supported")
    levels = [e.get("level") for e in root.iter() if local_tag(e) == "requestedExecutionLevel"]
    if levels != ["asInvoker"]:
        problems.append(f"requestedExecutionLevel is {levels}, not asInvoker")


def check_version(pe, program, version, problems):
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0] if getattr(pe, "FileInfo", None) else []:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    if not strings:
        problems.append("no version information")
        return
    expected = {"ProductName": "Lumaret", "CompanyName": "Vesmar", "FileVersion": version,
                "ProductVersion": version, "OriginalFilename": f"{program}.exe", "InternalName": program}
    for key, value in expected.items():
        if strings.get(key) != value:
            problems.append(f"version information: {key} is {strings.get(key)!r}, not {value!r}")
    if len(strings.get("FileDescription", "")) < 10:
        problems.append(f"version information: FileDescription {strings.get('FileDescription')!r}")
    copyright_text = strings.get("LegalCopyright", "")
    for needed in ("Vesmar", "MIT", "CC BY 4.0"):
        if needed not in copyright_text:
            problems.append(f"version information: LegalCopyright {copyright_text!r} does not name {needed}")
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = [int(n) for n in re.split("[~+]", version)[0].split(".")] + [0]
    file_version = [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
                    fixed.FileVersionLS & 0xFFFF]
    if file_version != numbers[:4]:
        problems.append(f"version information: the numeric file version is {file_version}, not {numbers[:4]}")
    prerelease = fixed.FileFlags & 0x2 != 0
    if prerelease != bool(re.search("[~+]", version)):
        problems.append(f"version information: the pre-release flag is {prerelease} for version {version}")
    return strings


def png_pixels(data):
    """(width, height, RGBA rows) of an 8-bit RGBA PNG, as render-icon writes them."""
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    if (depth, colour) != (8, 6):
        raise ValueError(f"PNG of depth {depth} and colour type {colour}")
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        if kind == b"IDAT":
            compressed += data[position + 8:position + 8 + length]
        position += 12 + length
    raw, stride, rows, previous = zlib.decompress(compressed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + best[2]) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def bitmap_pixels(data):
    """(width, height, RGBA rows, top first) of a 32-bit icon bitmap (BITMAPINFOHEADER, XOR then AND mask)."""
    size, width, double_height, _, bits = struct.unpack("<IiiHH", data[:16])
    if bits != 32:
        raise ValueError(f"bitmap of {bits} bits a pixel")
    height = double_height // 2
    rows = []
    for y in range(height):
        start = size + y * width * 4
        line = data[start:start + width * 4]
        rows.append(b"".join(bytes((line[i + 2], line[i + 1], line[i], line[i + 3])) for i in range(0, len(line), 4)))
    return width, height, rows[::-1]


def check_icon(pe, problems):
    groups = resources(pe, RT_GROUP_ICON)
    images = resources(pe, RT_ICON)
    if not groups:
        problems.append("no icon")
        return []
    group = groups[min(groups)]
    count = struct.unpack_from("<HHH", group)[2]
    sizes = []
    for i in range(count):
        width, height, _, _, _, _, _, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        width, height = width or 256, height or 256
        data = images.get(image_id, b"")
        try:
            pixels = png_pixels(data) if data[:8] == b"\x89PNG\r\n\x1a\n" else bitmap_pixels(data)
        except (ValueError, struct.error, zlib.error) as error:
            problems.append(f"icon {width}x{height}: not a picture ({error})")
            continue
        if pixels[:2] != (width, height):
            problems.append(f"icon {width}x{height}: its picture is {pixels[0]}x{pixels[1]}")
            continue
        # The logo: red tiles on the left half, blue ones on the right, on black.
        rows = pixels[2]
        red = sum(1 for row in rows for x in range(0, width // 2) if row[4 * x] > 100 and row[4 * x + 2] < 60)
        blue = sum(1 for row in rows for x in range(width // 2, width) if row[4 * x + 2] > 100 and row[4 * x] < 60)
        if red < width * height // 100 or blue < width * height // 100:
            problems.append(f"icon {width}x{height}: no logo in it ({red} red pixels left, {blue} blue right)")
        sizes.append(width)
    if sorted(sizes) != ICON_SIZES:
        problems.append(f"icon sizes {sorted(sizes)}, expected {ICON_SIZES}")
    return sorted(sizes)


def main():
    folder, version = sys.argv[1], sys.argv[2]
    failed = False
    for program, subsystem in PROGRAMS.items():
        problems = []
        pe = pefile.PE(f"{folder}/{program}.exe")
        if pe.FILE_HEADER.TimeDateStamp != 0:
            problems.append(f"the PE header holds a link time ({pe.FILE_HEADER.TimeDateStamp})")
        if pe.OPTIONAL_HEADER.Subsystem != subsystem:
            problems.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, expected {subsystem}")
        check_manifest(pe, problems)
        strings = check_version(pe, program, version, problems) or {}
        sizes = check_icon(pe, problems)
        if problems:
            failed = True
            for problem in problems:
                print(f"FAIL: {program}.exe: {problem}")
        else:
            print(f"PASS: {program}.exe: per-monitor v2 DPI awareness, UTF-8, long paths; "
                  f"\"{strings['FileDescription']}\" {strings['ProductVersion']}; icon at {sizes[0]} to {sizes[-1]} "
                  f"pixels ({len(sizes)} sizes)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
