#!/usr/bin/env python3
"""Writes docs/screenshots/torches.png: one second of the first wall's two torches, still by
still, so that a reader can see the flicker reads as fire.

It plays the room in a window (under Xvfb, say) at 8 frames a second, one frame per step of
the torches' flicker, takes a screenshot at every frame, and lays the two torches of each
frame side by side, left to right in time. Needs the release build:
    xvfb-run -a python3 tools/torch_frames.py [OUT.png]
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "escape-room")
STEPS = 8                   # the torches' stills in one second (tools/gen_room.py FLICKER_STEP)
TORCH_XS = (300, 1460)      # the torches' centres on the canvas (tools/gen_room.py)
CROP_W, CROP_H, CROP_Y = 180, 270, 200


def read_png(path):
    """Width, height and rows of RGB pixels (bytes, 3 a pixel) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "8-bit RGB(A) only"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "screenshots", "torches.png")
    with tempfile.TemporaryDirectory() as tmp:
        shots = [os.path.join(tmp, "still_%d.png" % i) for i in range(STEPS)]
        script = os.path.join(tmp, "torches.txt")
        with open(script, "w") as f:
            f.write("# The first wall's torches, one screenshot per flicker step.\nwait 1\n")
            for s in shots:
                f.write("frames 1\nscreenshot %s\n" % s)
        subprocess.run([GAME, "--scene", "1", "--fps", str(STEPS), "--script", script], check=True,
                       stdout=subprocess.DEVNULL)
        gap = 6
        cells = []
        for s in shots:
            _, _, rows = read_png(s)
            crop = []
            for y in range(CROP_Y, CROP_Y + CROP_H):
                line = b""
                for k, x in enumerate(TORCH_XS):
                    x0 = x - CROP_W // 2
                    line += rows[y][x0 * 3:(x0 + CROP_W) * 3] + (b"\x18\x12\x0c" * gap if k == 0 else b"")
                crop.append(line)
            cells.append(crop)
        # Two rows of four, read like text: left to right, then down.
        cols, cell_w = 4, 2 * CROP_W + gap
        sep, rule = b"\x00\x00\x00" * (gap * 2), b"\x00\x00\x00" * (cols * cell_w + (cols - 1) * gap * 2)
        rows = []
        for r in range(0, len(cells), cols):
            if r:
                rows += [rule] * (gap * 2)
            rows += [sep.join(c[y] for c in cells[r:r + cols]) for y in range(CROP_H)]
        write_png(out, cols * cell_w + (cols - 1) * gap * 2, len(rows), rows)
    print("wrote", out)


if __name__ == "__main__":
    main()
