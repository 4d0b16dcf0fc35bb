"""Writes the page's link card into index.html in place of its "<!-- lumaret:card -->" line: a description
made of the show's texts (its "text" objects in script order, each once, until about 160 characters; a first text
longer than that is cut at a word, with an ellipsis; a show without texts is described by its title), the Open
Graph and Twitter card tags with the still as their image and its size, and the icon.
    python3 card_tags.py DATA_FOLDER INDEX_HTML IMAGE WIDTH HEIGHT ICON [ADDRESS]
ADDRESS, when given, is where the page will be served: the image's address is then absolute."""
import html
import re
import sys
from pathlib import Path

from show_config import read_show

data, index, image, width, height, icon = sys.argv[1:7]
address = sys.argv[7] if len(sys.argv) > 7 else ""

texts = []
for element in read_show(data).iter("object"):
    if element.get("type") != "text":
        continue
    text = re.sub(r"\s*\|\s*", ", ", element.get("text", "")).strip()
    if text and text not in texts:
        texts.append(text)
limit = 160
description = ""
for text in texts:
    longer = f"{description} · {text}" if description else text
    if len(longer) > limit:
        break
    description = longer
if not description and texts:
    cut = texts[0][: limit - 1]
    if " " in cut and texts[0][limit - 1 : limit] != " ":
        cut = cut[: cut.rindex(" ")]
    description = cut.rstrip(" ,·") + "…"

page = Path(index)
title = html.unescape(re.search(r"<title>(.*?)</title>", page.read_text(encoding="utf-8")).group(1))
if not description:
    description = f"{title}: a real-time show of line graphics and music, in the browser"
image_address = (address.rstrip("/") + "/" + image) if address else image
tags = [
    f'<meta name="description" content="{html.escape(description)}">',
    f'<meta property="og:type" content="website">',
    f'<meta property="og:title" content="{html.escape(title)}">',
    f'<meta property="og:description" content="{html.escape(description)}">',
    f'<meta property="og:image" content="{html.escape(image_address)}">',
    f'<meta property="og:image:type" content="image/png">',
    f'<meta property="og:image:width" content="{width}">',
    f'<meta property="og:image:height" content="{height}">',
    f'<meta property="og:image:alt" content="{html.escape(texts[0] if texts else title)}">',
]
if address:
    tags.append(f'<meta property="og:url" content="{html.escape(address)}">')
tags += [
    '<meta name="twitter:card" content="summary_large_image">',
    f'<meta name="twitter:title" content="{html.escape(title)}">',
    f'<meta name="twitter:description" content="{html.escape(description)}">',
    f'<meta name="twitter:image" content="{html.escape(image_address)}">',
    f'<link rel="icon" type="image/png" sizes="64x64" href="{html.escape(icon)}">',
]
text = page.read_text(encoding="utf-8")
if "<!-- lumaret:card -->" not in text:
    sys.exit(f"card_tags.py: {index} has no <!-- lumaret:card --> line")
page.write_text(text.replace("<!-- lumaret:card -->", "\n".join(tags)), encoding="utf-8")
