#!/usr/bin/env python3
"""Writes the seed corpus of fuzz-font: small TrueType fonts of our own drawing (no font file is
committed). Each holds the tables a face needs (head, hhea, maxp, hmtx, cmap, loca, glyf, name,
post) and a kern table: a square .notdef, a triangle for 'A', a square for '?', an empty space,
and 'g' as a composite glyph made of the triangle moved and of the square.

    fuzz/make-font-seeds.py fuzz/corpus/font
"""
import struct
import sys
from pathlib import Path

UPEM = 1000


def simple_glyph(contours):
    """A glyph of on-curve points only; `contours` is a list of point lists."""
    pts = [p for c in contours for p in c]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([0x01] * len(pts))  # on curve, 16-bit coordinates
    last = 0
    for x in xs:
        out += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        out += struct.pack(">h", y - last)
        last = y
    return out


def composite_glyph(parts, box):
    """`parts`: (glyph index, dx, dy); each but the last says more follow."""
    out = struct.pack(">hhhhh", -1, *box)
    for i, (index, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002  # 16-bit arguments that are x, y offsets
        if i + 1 < len(parts):
            flags |= 0x0020
        out += struct.pack(">HHhh", flags, index, dx, dy)
    return out


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def checksum(b):
    b = pad4(b)
    return sum(struct.unpack(">%dI" % (len(b) // 4), b)) & 0xFFFFFFFF


def cmap_format4(mapping):
    codes = sorted(mapping)
    segs = [(c, c, mapping[c]) for c in codes] + [(0xFFFF, 0xFFFF, 0)]
    n = len(segs)
    sub = struct.pack(">HHHHHHH", 4, 0, 0, n * 2, 0, 0, 0)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">h", (g - s) if s != 0xFFFF else 1) for s, _, g in segs)
    sub += b"".join(struct.pack(">H", 0) for _ in segs)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def font(with_kern=True, composite=True):
    square = [[(100, 0), (100, 700), (600, 700), (600, 0)]]
    glyphs = [
        simple_glyph(square),                                        # 0 .notdef
        simple_glyph([[(0, 0), (300, 700), (600, 0)],
                      [(200, 100), (400, 100), (300, 400)]]),        # 1 A
        simple_glyph(square),                                        # 2 ?
        b"",                                                         # 3 space
        composite_glyph([(1, 0, -200), (2, 50, 0)], (0, -200, 650, 700))
        if composite else simple_glyph(square),                      # 4 g
    ]
    advances = [700, 650, 700, 300, 650]
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += pad4(g)
    loca.append(len(glyf))
    n = len(glyphs)
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0,
                             UPEM, 0, 0, 0, -200, 700, 700, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 90, 700, 0, 0, 700,
                             1, 0, 0, 0, 0, 0, 0, 0, n),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, 16, 2, 8, 1, 2, 0, 0, 0, 0, 0,
                             0, 2, 1),
        b"hmtx": b"".join(struct.pack(">Hh", a, 0) for a in advances),
        b"cmap": cmap_format4({32: 3, 63: 2, 65: 1, 103: 4}),
        b"loca": b"".join(struct.pack(">I", o) for o in loca),
        b"glyf": glyf,
        b"name": struct.pack(">HHH", 0, 0, 6),
        b"post": struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    if with_kern:
        # One format-0 subtable: the pair A, g moves closer.
        tables[b"kern"] = (struct.pack(">HH", 0, 1) + struct.pack(">HHH", 0, 6 + 8 + 6, 0x0001)
                           + struct.pack(">HHHH", 1, 6, 0, 0) + struct.pack(">HHh", 1, 4, -80))
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for t in tags:
        data = tables[t]
        directory += struct.pack(">4sIII", t, checksum(data), offset + len(body), len(data))
        body += pad4(data)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), 64, 2, len(tags) * 16 - 64)
    return header + directory + body


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "fuzz/corpus/font")
    out.mkdir(parents=True, exist_ok=True)
    (out / "shapes.ttf").write_bytes(font())
    (out / "no-kern.ttf").write_bytes(font(with_kern=False))
    (out / "no-composite.ttf").write_bytes(font(composite=False))


if __name__ == "__main__":
    main()
