"""Prints the music file that a show's config.xml names (appSettings/misc audioFilename), relative to its data
folder, as the program reads it: "audio/music.mp3" when the file or the setting is missing.
    python3 show_music.py DATA_FOLDER
"""
import sys

from show_config import read_show

settings = read_show(sys.argv[1]).find("appSettings/misc")
print(settings.get("audioFilename", "audio/music.mp3") if settings is not None else "audio/music.mp3")
