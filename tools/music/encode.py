"""Writing the mix to disk: 16-bit PCM WAV (standard-library `wave`), then MP3 via ffmpeg.

The MP3 is libmp3lame at 160 kbit/s CBR with the Xing/LAME info frame ("Info" for CBR).
That frame records the encoder delay and end padding, so decoders that read it (ffmpeg,
mpg123 inside libsndfile) give back exactly the samples that went in.
Failures: a missing ffmpeg or a failed encode raise RuntimeError with ffmpeg's message.
"""

import shutil
import subprocess
import wave

import numpy as np

from synth import SAMPLE_RATE

MP3_ARGUMENTS = ["-c:a", "libmp3lame", "-b:a", "160k", "-write_xing", "1", "-id3v2_version", "3",
                 "-metadata", "title=Lumaret", "-fflags", "+bitexact", "-flags:a", "+bitexact"]


def write_wav(path, stereo, rng):
    """Float (2, n) in -1..1 to 16-bit stereo, with triangular dither."""
    dither = (rng.random(stereo.shape) - rng.random(stereo.shape)) / 32768.0
    pcm = np.clip(np.round((stereo + dither) * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as file:
        file.setnchannels(2)
        file.setsampwidth(2)
        file.setframerate(SAMPLE_RATE)
        file.writeframes(pcm.T.tobytes())


def encode_mp3(wav_path, mp3_path):
    if shutil.which("ffmpeg") is None:
        raise RuntimeError("ffmpeg not found; install it with: apt-get install -y ffmpeg")
    command = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", str(wav_path)] + MP3_ARGUMENTS
    command.append(str(mp3_path))
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("ffmpeg failed: " + result.stderr.strip())
