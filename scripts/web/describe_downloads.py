"""Writes, as JSON, what the page checks of each download before the program uses it: its name, size in bytes
and CRC-32 (as 8 hex digits), and for the music the path in data/ where the program looks for it.
    python3 describe_downloads.py PAGE_FOLDER PACKAGE MUSIC_FILE_OR_EMPTY MUSIC_PATH
"""
import json
import sys
import zlib
from pathlib import Path


def describe(path):
    content = path.read_bytes()
    return {"file": path.name, "size": len(content), "crc32": format(zlib.crc32(content), "08x")}


page, package, music, music_path = Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
downloads = {"package": describe(page / package)}
downloads["music"] = dict(describe(page / music), path="/" + music_path) if music else None
print(json.dumps(downloads, indent=1))
