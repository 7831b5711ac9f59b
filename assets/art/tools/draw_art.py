#!/usr/bin/env python3
"""Writes the game's generated SVGs from the shared construction code, and points their catalogue
entries at them.

    draw_art.py            rewrite the SVGs and catalogue.json under assets/art
    draw_art.py --check    exit 1 naming the first file that differs from what the code draws

Sizes, pivots and pixels per unit come from catalogue.json, which follows the templates; the drawings
fill the sizes they are given. Hand-drawn SVGs (the icon) are left alone.
"""

import json
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animals  # noqa: E402
import hallway  # noqa: E402
import interface  # noqa: E402
import patients  # noqa: E402
import surgery  # noqa: E402

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ART, "catalogue.json")

# Sprites drawn at something other than their nominal 100 pixels per unit keep their world size:
# name -> (pixel size, pixels per unit).
RESIZED = {
    # The wall goes on 2 units above the view, seen when the camera rises with an animal walking in.
    **{f"Blocks/Hallway/wall_{k + 1}": (hallway.wall_piece_size(k, 563), hallway.WALL_PPU)
       for k in range(hallway.WALL_PIECES)},
    "Blocks/Hallway/wall_end": ([256, 563], 36.5),
    "Blocks/Hallway/floor": ([1792, 96], 32),
    "Blocks/DentalOffice/room": ([1536, 859], 64),
    "UI/loading_background": ([640, 360], None),
    # The hares' long ears stand above the 4 units of the patient's body: the sprite grows upwards only.
    "Patients/HareBoy/body": ([300, 480], None),
    "Patients/HareGirl/body": ([300, 480], None),
    # So do the zebras' ears and mane.
    "Patients/ZebraBoy/body": ([300, 480], None),
    "Patients/ZebraGirl/body": ([300, 480], None),
}


def drawing(name, w, h):
    """The SVG text for sprite `name`, or None when nothing here draws it."""
    group, _, rest = name.partition("/")
    if group == "Characters":
        animal, part = rest.split("/")
        return animals.sprites(animal, part, w, h)
    if group == "Blocks":
        block, part = rest.split("/")
        if block == "Hallway":
            return hallway.sprite(part, w, h)
        return surgery.sprite(part, w, h)
    if group == "Patients":
        return patients.sprite(rest, w, h)
    if group == "Surgery":
        return surgery.surgery_sprite(rest, w, h)
    if group == "UI":
        return interface.sprite(rest, w, h)
    return None


def catalogue_text(start, apart, sprites):
    lines = [f"  {json.dumps(name)}: {json.dumps(entry, separators=(', ', ': '))}" for name, entry in sprites.items()]
    apart_line = ' "apart": ' + json.dumps(apart) + ',\n' if apart else ""
    return '{"start": ' + json.dumps(start) + ',\n' + apart_line + ' "sprites": {\n' + ",\n".join(lines) + "\n}}\n"


def build():
    with open(CATALOGUE, encoding="utf-8") as f:
        source = json.load(f)
    sprites = source["sprites"]
    files = {}
    for name in sorted(sprites):
        entry = sprites[name]
        if name in RESIZED:
            size, ppu = RESIZED[name]
            entry["size"] = size
            if ppu is not None:
                entry["pixels_per_unit"] = ppu
        w, h = entry["size"]
        svg = drawing(name, w, h)
        if svg is None:
            continue
        entry["svg"] = name + ".svg"
        files[os.path.join(ART, entry["svg"])] = svg
    ordered = {name: {k: sprites[name][k] for k in ("size", "pivot", "pixels_per_unit", "border", "svg")
                      if k in sprites[name]} for name in sorted(sprites)}
    # The first frame's sprites (hallway, waiting animals, interface) and the groups with pages of their
    # own (one patient, the surgery) are kept as the catalogue lists them.
    files[CATALOGUE] = catalogue_text(source.get("start", []), source.get("apart", []), ordered)
    return files


def main(argv):
    files = build()
    check = "--check" in argv
    for file, text in files.items():
        if check:
            try:
                with open(file, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print(f"draw_art: {os.path.relpath(file, ART)} differs from what tools/draw_art.py draws; "
                      f"run it and commit the result", file=sys.stderr)
                return 1
            continue
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(text)
    if not check:
        print(f"draw_art: {len(files) - 1} drawings written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
