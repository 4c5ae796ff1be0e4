#!/usr/bin/env python3
"""Writes the seed corpus of fuzz-sound: small sound cache files. The first byte of each seed is
the fuzz target's mode (bit 0: write this build's key into the header, bit 1: mend the checksum),
so the seeds need neither the build's key nor the checksum; the rest is a cache file: magic,
key, channels, format (0 float, 1 16-bit), sample count, checksum, then the samples.

    fuzz/make-sound-seeds.py fuzz/corpus/sound
"""
import math
import struct
import sys
from pathlib import Path

MAGIC = b"TSSND1\r\n"


def cache_file(channels, fmt, samples, key=0, checksum=0):
    header = MAGIC + struct.pack("<QIIQQ", key, channels, fmt, len(samples), checksum)
    if fmt == 0:
        body = b"".join(struct.pack("<f", s) for s in samples)
    else:
        body = b"".join(struct.pack("<h", int(s * 32767)) for s in samples)
    return header + body


def tone(frames, channels, hz=440.0):
    return [0.5 * math.sin(2 * math.pi * hz * (i // channels) / 44100) for i in range(frames * channels)]


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    seeds = {
        "mono-float.bin": bytes([3]) + cache_file(1, 0, tone(48, 1)),
        "stereo-int16.bin": bytes([3]) + cache_file(2, 1, tone(32, 2)),
        "foreign-key.bin": bytes([2]) + cache_file(1, 0, tone(16, 1), key=0x1234),
        "bad-checksum.bin": bytes([1]) + cache_file(2, 1, tone(16, 2), checksum=0xDEAD),
        "three-channels.bin": bytes([3]) + cache_file(3, 0, tone(8, 3)),
        "short.bin": bytes([3]) + cache_file(1, 1, tone(16, 1))[:-5],
    }
    for name, data in seeds.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
