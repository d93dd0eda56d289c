#!/usr/bin/env python3
"""Draws the application icon (a quill's arc on a deep-blue tile) and writes
the PNG, ICO and ICNS files of assets/icons/. Run again after changing it."""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "icons"


def pixel(x, y, n):
    u, v = (x + 0.5) / n, (y + 0.5) / n
    # Rounded tile with a soft corner radius.
    r = 0.2
    dx, dy = max(abs(u - 0.5) - (0.5 - r), 0), max(abs(v - 0.5) - (0.5 - r), 0)
    inside = math.hypot(dx, dy) <= r
    if not inside:
        return (0, 0, 0, 0)
    top, bottom = (38, 52, 94), (17, 24, 48)
    base = tuple(int(a + (b - a) * v) for a, b in zip(top, bottom))
    # The quill: an arc swept from the lower left towards the upper right.
    cx, cy, radius = 0.95, 1.05, 0.72
    d = math.hypot(u - cx, v - cy)
    width = 0.035 + 0.05 * max(0.0, min(1.0, (0.9 - u) / 0.7))
    on_arc = abs(d - radius) < width and 0.2 < u < 0.82 and v < 0.86
    nib = math.hypot(u - 0.24, v - 0.80) < 0.05
    if on_arc or nib:
        return (236, 200, 120, 255)
    return base + (255,)


def png(n):
    rows = b"".join(b"\0" + bytes(c for x in range(n) for c in pixel(x, y, n)) for y in range(n))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def ico(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for n, data in images:
        entries += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset + len(blobs))
        blobs += data
    return header + entries + blobs


def icns(images):
    body = b"".join(kind + struct.pack(">I", len(data) + 8) + data for kind, data in images)
    return b"icns" + struct.pack(">I", len(body) + 8) + body


OUT.mkdir(parents=True, exist_ok=True)
p32, p128, p256, p512 = png(32), png(128), png(256), png(512)
(OUT / "32x32.png").write_bytes(p32)
(OUT / "128x128.png").write_bytes(p128)
(OUT / "128x128@2x.png").write_bytes(p256)
(OUT / "icon.ico").write_bytes(ico([(32, p32), (128, p128), (256, p256)]))
(OUT / "icon.icns").write_bytes(icns([(b"ic07", p128), (b"ic08", p256), (b"ic09", p512)]))
