"""Writes lumaret-data.json, what the page checks of each download before anything uses it: its name, size in
bytes and CRC-32 (as 8 hex digits), for the program (lumaret.wasm, lumaret.js), the show's data (its package and
the package's loader) and the music, with the path in data/ where the program looks for the music. Then names the
list in the page's index.html with its own size and CRC-32 (its <meta name="lumaret:files"> tag), so that the page
loads the files of this build only: every file is asked for at an address that carries its checksum.
    python3 describe_downloads.py PAGE_FOLDER PACKAGE PACKAGE_LOADER MUSIC_FILE_OR_EMPTY MUSIC_PATH
"""
import html
import json
import re
import sys
import zlib
from pathlib import Path


def describe(path):
    content = path.read_bytes()
    return {"file": path.name, "size": len(content), "crc32": format(zlib.crc32(content), "08x")}


page, package, loader, music, music_path = Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
downloads = {
    "program": describe(page / "lumaret.wasm"),
    "programScript": describe(page / "lumaret.js"),
    "package": describe(page / package),
    "packageScript": describe(page / loader),
}
downloads["music"] = dict(describe(page / music), path="/" + music_path) if music else None
listing = page / "lumaret-data.json"
listing.write_text(json.dumps(downloads, indent=1) + "\n", encoding="utf-8")

index = page / "index.html"
text = index.read_text(encoding="utf-8")
tag = re.compile(r'<meta name="lumaret:files" content="[^"]*">')
if not tag.search(text):
    sys.exit(f'describe_downloads.py: {index} has no <meta name="lumaret:files" content="..."> tag')
stamp = html.escape(json.dumps(describe(listing), separators=(",", ":")))
index.write_text(tag.sub(lambda _: f'<meta name="lumaret:files" content="{stamp}">', text, count=1), encoding="utf-8")
