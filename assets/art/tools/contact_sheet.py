#!/usr/bin/env python3
"""A contact sheet of the 16 animals: each waiting, assembled from its part sprites the way the rig
hangs them, and beside it in the chair, its body, pupils, open mouth and twelve teeth placed the way the
patient template places them. Boys fill the top row, girls the one below.

    contact_sheet.py OUT.png [PNG_DIR]

PNG_DIR holds the rasterised parts (the build's assets/art/png); without it the sheet is drawn from
the SVGs. Needs rsvg-convert.
"""

import base64
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
import tempfile

from animals import KINDS

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CELL_W, CELL_H, SCALE = 420, 560, 100  # pixels per cell, pixels per world unit
CHAIR_W = 340  # the chair view's share of a cell
# The patient's layout in its local units (origin at the body's bottom centre, y up), as the template has it.
PATIENT_MOUTH = (0.0, 2.2)
PATIENT_EYES = ((-0.55, 3.3), (0.55, 3.3))
TOOTH_SPACING, ROW_OFFSET = 0.4, 0.35


def rig(sprites, animal):
    """(part, x, y, order) of each drawn part: x, y of the sprite's top-left in world units, y up."""
    def size(part):
        w, h = sprites[f"Characters/{animal}/{part}"]["size"]
        return w / 100, h / 100

    bw, bh = size("body")
    leg = size("legfront")[1]
    hw, hh = size("head")
    placed = []

    def put(part, px, py, order, hangs=False):
        w, h = size(part)
        placed.append((part, px - w / 2, py if hangs else py + h, order))

    put("legback", -bw * 0.3, leg, 0, True)
    put("legfront", bw * 0.3, leg, 2, True)
    put("tail", -bw * 0.5, leg + bh * 0.5, 1)
    put("body", 0, leg, 3)
    names = {k.split("/")[-1] for k in sprites if k.startswith(f"Characters/{animal}/")}
    if "stripes" in names:
        put("stripes", 0, leg, 4)
    head_y, head_x = leg + bh * 0.8, bw * 0.3
    if "neck" in names:
        put("neck", head_x, leg + bh * 0.7, 5)
        head_y = leg + bh * 0.7 + size("neck")[1] * 0.9
    put("head", head_x, head_y, 7)
    put("ears", head_x, head_y + hh * 0.7, 6)
    if "trunk" in names:
        put("trunk", head_x + hw * 0.3, head_y - size("trunk")[1] * 0.6, 8)
    return sorted(placed, key=lambda p: p[3])


def chair(sprites, animal):
    """(sprite name, centre x, centre y) of each drawn patient part in its local units, back to front."""
    mx, my = PATIENT_MOUTH
    body = f"Patients/{animal}/body"
    placed = [(body, 0.0, sprites[body]["size"][1] / 200), (f"Patients/{animal}/mouth", mx, my)]
    placed += [("Patients/Eyes/pupil", x + 0.04, y + 0.02) for x, y in PATIENT_EYES]
    for row, dy in (("upper", ROW_OFFSET), ("lower", -ROW_OFFSET)):
        placed += [(f"Patients/Teeth/tooth_{row}", mx + (i - 2.5) * TOOTH_SPACING, my + dy) for i in range(6)]
    return placed


def png_base64(entry, png_dir):
    if png_dir:
        with open(os.path.join(png_dir, entry["svg"][:-4] + ".png"), "rb") as f:
            data = f.read()
    else:
        data = subprocess.run(["rsvg-convert", os.path.join(ART, entry["svg"])], check=True,
                              capture_output=True).stdout
    return base64.b64encode(data).decode("ascii")


def chair_items(sprites, animal, ox, oy, png_dir):
    """The patient drawn at 0.8 of its size with its bottom centre at (ox, oy), on a blue seat."""
    scale = SCALE * 0.8
    items = [f'<rect x="{ox - 140}" y="{oy - 250}" width="280" height="270" rx="60" fill="#4fb8e0" stroke="#3b2a33" '
             f'stroke-width="5"/>']
    for name, x, y in chair(sprites, animal):
        entry = sprites[name]
        w, h = (v * 0.8 for v in entry["size"])
        items.append(f'<image href="data:image/png;base64,{png_base64(entry, png_dir)}" x="{ox + x * scale - w / 2:.1f}" '
                     f'y="{oy - y * scale - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}"/>')
    return items


def main(argv):
    out = argv[0]
    png_dir = argv[1] if len(argv) > 1 else None
    with open(os.path.join(ART, "catalogue.json"), encoding="utf-8") as f:
        sprites = json.load(f)["sprites"]
    cols, rows = 8, 2
    cell_w = CELL_W + CHAIR_W
    items = [f'<rect width="{cols * cell_w}" height="{rows * CELL_H}" fill="#fff1c9"/>']
    for k, kind in enumerate(KINDS):
        for g, suffix in enumerate(("Boy", "Girl")):
            animal = kind + suffix
            ox, oy = k * cell_w + CELL_W / 2, g * CELL_H + CELL_H - 40
            items.append(f'<ellipse cx="{ox}" cy="{oy}" rx="150" ry="16" fill="#e6ad72"/>')
            for part, x, y, _ in rig(sprites, animal):
                entry = sprites[f"Characters/{animal}/{part}"]
                w, h = entry["size"]
                items.append(f'<image href="data:image/png;base64,{png_base64(entry, png_dir)}" x="{ox + x * SCALE:.1f}" y="{oy - y * SCALE:.1f}" '
                             f'width="{w}" height="{h}"/>')
            items += chair_items(sprites, animal, k * cell_w + CELL_W + CHAIR_W / 2 - 30, oy - 40, png_dir)
            items.append(f'<text x="{ox + CHAIR_W / 2}" y="{oy + 34}" font-family="Quicksand" font-weight="bold" font-size="22" '
                         f'text-anchor="middle" fill="#3b2a33">{animal}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cell_w}" height="{rows * CELL_H}">'
           + "".join(items) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", f.name, "-o", out], check=True)
    finally:
        os.unlink(f.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
