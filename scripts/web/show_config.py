"""A show's config.xml as one element tree. The file holds several top-level sections (images, markers, scenes,
appSettings) and no single root, so it is read inside one of ours; a file that does not parse reads as empty."""
import re
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def read_show(data_folder):
    try:
        text = (Path(data_folder) / "config.xml").read_text(encoding="utf-8", errors="replace")
        text = re.sub(r"^\s*<\?xml[^>]*\?>", "", text)
        return ElementTree.fromstring("<show>" + text + "</show>")
    except (OSError, ElementTree.ParseError):
        return ElementTree.fromstring("<show/>")
