#!/usr/bin/env python3
"""Writes assets/fonts/DejaVuSans.ttf: the full face in tools/fonts/ cut down to the characters
the game can draw, a tenth of its size.

Kept: printable ASCII, Latin-1, the usual typographic punctuation and arrows, and every
character of every string in the scenes of assets/scenes/ and in assets/settings.json (the
adverts' texts), so a scene that gains a character outside these changes the output and the
generated-assets check asks for a rerun. Hinting,
kerning and the face's names (its licence among them) are kept. pyftsubset comes from
Debian's fonttools package (tools/setup.sh installs it); its output is the same on every run.

Usage: python3 tools/gen_fonts.py [output_dir]
"""
import glob
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "fonts", "DejaVuSans.ttf")
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203A), (0x2190, 0x2193), (0x20AC, 0x20AC)]


def strings(node):
    """Every string of a JSON document, keys and values, at any depth."""
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from strings(v)
    elif isinstance(node, list):
        for v in node:
            yield from strings(v)


def code_points(files):
    points = set()
    for lo, hi in RANGES:
        points.update(range(lo, hi + 1))
    for path in files:
        with open(path, encoding="utf-8") as f:
            for text in strings(json.load(f)):
                points.update(ord(c) for c in text if ord(c) >= 0x20)
    return sorted(points)


def main():
    root = os.path.join(HERE, "..")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "fonts")
    files = sorted(glob.glob(os.path.join(root, "assets", "scenes", "*.json")))
    files.append(os.path.join(root, "assets", "settings.json"))
    if not shutil.which("pyftsubset"):
        sys.exit("gen_fonts.py: pyftsubset is missing (Debian package fonttools; tools/setup.sh installs it)")
    os.makedirs(out_dir, exist_ok=True)
    out = os.path.join(out_dir, "DejaVuSans.ttf")
    unicodes = ",".join("U+%04X" % p for p in code_points(files))
    subprocess.run(["pyftsubset", SOURCE, "--unicodes=" + unicodes, "--output-file=" + out,
                    "--layout-features=*", "--name-IDs=*", "--name-languages=*", "--notdef-outline",
                    "--drop-tables+=FFTM"], check=True)
    shutil.copyfile(os.path.join(HERE, "fonts", "LICENSE"), os.path.join(out_dir, "LICENSE"))
    print("wrote %s: %d characters, %d bytes" % (os.path.normpath(out), unicodes.count(",") + 1, os.path.getsize(out)))


if __name__ == "__main__":
    main()
