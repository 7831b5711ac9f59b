"""The hallway: wall, floor and the surgery door, drawn in the block's world units.

The block's origin is at the animals' walk line; the wall spans x -12..44 and y -6.71..6.71, the floor
sprite x -12..44 and y -6..-3 in front of it, the door 3 x 5.5 standing at x -7 on the walk line. The
back of the floor (from the skirting at y -1.9 down) is painted on the wall, so the eight waiting rugs
(x 2, 7, ... 37 on the walk line) are drawn on both sprites in the same world place.
"""

from style import (INK, LINE, PALETTE, Doc, blob, circle, darker, ellipse, f, lighter, path, rect, rounded_box,
                   stroke)

LEFT, WIDTH, TOP, BOTTOM = -12.0, 56.0, 6.71, -6.71
SKIRTING_Y = -1.9
RAIL_Y = 0.6
SPOTS = [2.0 + 5.0 * i for i in range(8)]
RUG_COLORS = ["#ff8fab", "#7fd1f5", "#ffd166", "#9be38a", "#c4a4ff", "#ffb374", "#7fdcc4", "#ff9a9a"]
WALL = "#fff0c8"
WALL_STRIPE = "#ffe6a8"
PANEL = "#8fd8c8"
FLOOR = "#f0bb80"
FLOOR_LINE = "#d99a5e"


class World:
    """Maps world units to a sprite's pixels: x from `left`, y down from `top`."""

    def __init__(self, left, top, ppu):
        self.left, self.top, self.ppu = left, top, ppu

    def x(self, v):
        return (v - self.left) * self.ppu

    def y(self, v):
        return (self.top - v) * self.ppu

    def s(self, v):
        return v * self.ppu


def _rug(m, x, color, line):
    cx, cy = m.x(x), m.y(-3.05)
    rx, ry = m.s(1.55), m.s(0.42)
    return [ellipse(cx, cy + m.s(0.06), rx, ry, f'fill="{darker(FLOOR, 0.35)}" opacity="0.35"'),
            ellipse(cx, cy, rx, ry, f'fill="{color}" {stroke(line)}'),
            ellipse(cx, cy, rx * 0.78, ry * 0.7, f'fill="none" stroke="#ffffff" stroke-width="{f(line * 0.9)}" '
                    f'stroke-dasharray="{f(m.s(0.16))} {f(m.s(0.12))}" opacity="0.85"')]


def _floor_boards(m, doc, y_from, y_to):
    out = [rect(0, m.y(y_from), doc.width, m.y(y_to) - m.y(y_from), 0, f'fill="{FLOOR}"')]
    y, step = y_from, 0.45
    row = 0
    while y > y_to:
        out.append(rect(0, m.y(y), doc.width, m.s(0.05), 0, f'fill="{FLOOR_LINE}" opacity="0.7"'))
        for k in range(12):
            bx = LEFT + (k * 4.7 + (row % 3) * 1.6)
            out.append(rect(m.x(bx), m.y(y), m.s(0.05), m.s(step), 0, f'fill="{FLOOR_LINE}" opacity="0.5"'))
        y -= step
        step *= 1.18
        row += 1
    return out


def _frame(m, x, y, w, h, color, inner, line):
    """A picture frame (x, y: top-left in world units) around a pale card; `inner` draws the picture."""
    out = [rect(m.x(x) + m.s(0.08), m.y(y) + m.s(0.1), m.s(w), m.s(h), m.s(0.25), f'fill="{INK}" opacity="0.12"'),
           rect(m.x(x), m.y(y), m.s(w), m.s(h), m.s(0.25), f'fill="{color}" {stroke(line)}'),
           rect(m.x(x + 0.22), m.y(y - 0.22), m.s(w - 0.44), m.s(h - 0.44), m.s(0.12), f'fill="#fffaf0" {stroke(line * 0.7)}')]
    return out + inner(m.x(x + w / 2), m.y(y - h / 2), m.s(min(w, h) - 0.6), line)


def _pic_tooth(cx, cy, s, line):
    d = (f"M{f(cx - s * 0.3)} {f(cy - s * 0.3)} C{f(cx - s * 0.15)} {f(cy - s * 0.42)} {f(cx + s * 0.15)} {f(cy - s * 0.42)} "
         f"{f(cx + s * 0.3)} {f(cy - s * 0.3)} C{f(cx + s * 0.42)} {f(cy - s * 0.1)} {f(cx + s * 0.3)} {f(cy + s * 0.1)} "
         f"{f(cx + s * 0.24)} {f(cy + s * 0.38)} Q{f(cx + s * 0.14)} {f(cy + s * 0.46)} {f(cx + s * 0.06)} {f(cy + s * 0.2)} "
         f"Q{f(cx)} {f(cy + s * 0.1)} {f(cx - s * 0.06)} {f(cy + s * 0.2)} Q{f(cx - s * 0.14)} {f(cy + s * 0.46)} "
         f"{f(cx - s * 0.24)} {f(cy + s * 0.38)} C{f(cx - s * 0.3)} {f(cy + s * 0.1)} {f(cx - s * 0.42)} {f(cy - s * 0.1)} "
         f"{f(cx - s * 0.3)} {f(cy - s * 0.3)} Z")
    return [path(d, f'fill="#ffffff" {stroke(line)}'),
            circle(cx - s * 0.1, cy - s * 0.12, s * 0.05, f'fill="{INK}"'),
            circle(cx + s * 0.1, cy - s * 0.12, s * 0.05, f'fill="{INK}"'),
            path(f"M{f(cx - s * 0.1)} {f(cy)} Q{f(cx)} {f(cy + s * 0.1)} {f(cx + s * 0.1)} {f(cy)}",
                 f'fill="none" {stroke(line * 0.8)}'),
            path(f"M{f(cx + s * 0.3)} {f(cy - s * 0.42)} l{f(s * 0.06)} {f(-s * 0.06)} m{f(-s * 0.02)} {f(s * 0.12)} "
                 f"l{f(s * 0.08)} 0", f'fill="none" stroke="{PALETTE["sun"]}" stroke-width="{f(line)}" '
                 f'stroke-linecap="round"')]


def _pic_sun(cx, cy, s, line):
    rays = "".join(path(f"M{f(cx)} {f(cy - s * 0.3)} L{f(cx)} {f(cy - s * 0.42)}",
                        f'fill="none" stroke="{PALETTE["orange"]}" stroke-width="{f(line * 1.2)}" '
                        f'stroke-linecap="round" transform="rotate({a} {f(cx)} {f(cy)})"') for a in range(0, 360, 45))
    return [rays, circle(cx, cy, s * 0.22, f'fill="{PALETTE["sun"]}" {stroke(line)}'),
            path(f"M{f(cx - s * 0.09)} {f(cy + s * 0.04)} Q{f(cx)} {f(cy + s * 0.12)} {f(cx + s * 0.09)} {f(cy + s * 0.04)}",
                 f'fill="none" {stroke(line * 0.8)}'),
            circle(cx - s * 0.07, cy - s * 0.05, s * 0.03, f'fill="{INK}"'),
            circle(cx + s * 0.07, cy - s * 0.05, s * 0.03, f'fill="{INK}"')]


def _pic_rainbow(cx, cy, s, line):
    out = []
    for i, color in enumerate(["#ff5a5f", "#ffb347", "#ffd23f", "#6cc96a", "#6cc4f5", "#a37ee8"]):
        r = s * (0.42 - i * 0.05)
        out.append(path(f"M{f(cx - r)} {f(cy + s * 0.18)} A{f(r)} {f(r)} 0 0 1 {f(cx + r)} {f(cy + s * 0.18)}",
                        f'fill="none" stroke="{color}" stroke-width="{f(s * 0.05)}"'))
    out += [ellipse(cx - s * 0.32, cy + s * 0.2, s * 0.14, s * 0.08, f'fill="#ffffff" {stroke(line * 0.7)}'),
            ellipse(cx + s * 0.32, cy + s * 0.2, s * 0.14, s * 0.08, f'fill="#ffffff" {stroke(line * 0.7)}')]
    return out


def _pic_fish(cx, cy, s, line):
    return [rect(cx - s * 0.45, cy - s * 0.45, s * 0.9, s * 0.9, s * 0.1, 'fill="#cdeeff"'),
            path(f"M{f(cx + s * 0.05)} {f(cy)} L{f(cx + s * 0.35)} {f(cy - s * 0.16)} L{f(cx + s * 0.35)} {f(cy + s * 0.16)} Z",
                 f'fill="{PALETTE["orange"]}" {stroke(line)}'),
            ellipse(cx - s * 0.06, cy, s * 0.22, s * 0.15, f'fill="{PALETTE["orange"]}" {stroke(line)}'),
            circle(cx - s * 0.16, cy - s * 0.03, s * 0.035, f'fill="{INK}"'),
            circle(cx - s * 0.25, cy - s * 0.28, s * 0.04, f'fill="none" stroke="#6cc4f5" stroke-width="{f(line * 0.6)}"'),
            circle(cx - s * 0.18, cy - s * 0.38, s * 0.03, f'fill="none" stroke="#6cc4f5" stroke-width="{f(line * 0.6)}"')]


def _pic_flower(cx, cy, s, line):
    petals = "".join(ellipse(cx, cy - s * 0.17, s * 0.1, s * 0.14, f'fill="{PALETTE["pink"]}" {stroke(line * 0.8)} '
                             f'transform="rotate({a} {f(cx)} {f(cy - s * 0.05)})"') for a in range(0, 360, 60))
    return [path(f"M{f(cx)} {f(cy)} L{f(cx)} {f(cy + s * 0.4)}", f'fill="none" stroke="{PALETTE["leaf"]}" '
                 f'stroke-width="{f(line * 1.5)}"'),
            ellipse(cx + s * 0.1, cy + s * 0.25, s * 0.1, s * 0.05, f'fill="{PALETTE["leaf"]}"'),
            petals, circle(cx, cy - s * 0.05, s * 0.08, f'fill="{PALETTE["sun"]}" {stroke(line * 0.8)}')]


def _pic_star(cx, cy, s, line):
    import math
    pts = []
    for i in range(10):
        r = s * (0.38 if i % 2 == 0 else 0.17)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{f(cx + r * math.cos(a))} {f(cy + r * math.sin(a))}")
    return [path("M" + " L".join(pts) + " Z", f'fill="{PALETTE["sun"]}" {stroke(line)}'),
            circle(cx - s * 0.06, cy - s * 0.02, s * 0.03, f'fill="{INK}"'),
            circle(cx + s * 0.06, cy - s * 0.02, s * 0.03, f'fill="{INK}"')]


def _pic_house(cx, cy, s, line):
    return [rect(cx - s * 0.25, cy - s * 0.05, s * 0.5, s * 0.38, 0, f'fill="{PALETTE["sky"]}" {stroke(line)}'),
            path(f"M{f(cx - s * 0.35)} {f(cy - s * 0.02)} L{f(cx)} {f(cy - s * 0.35)} L{f(cx + s * 0.35)} {f(cy - s * 0.02)} Z",
                 f'fill="{PALETTE["red"]}" {stroke(line)}'),
            rect(cx - s * 0.07, cy + s * 0.12, s * 0.14, s * 0.21, s * 0.03, f'fill="{PALETTE["sun"]}" {stroke(line * 0.8)}')]


PICTURES = [_pic_sun, _pic_rainbow, _pic_fish, _pic_flower, _pic_star, _pic_house, _pic_tooth, _pic_rainbow]
FRAME_COLORS = ["#ff9f43", "#6cc4f5", "#ff7eb6", "#7fdcc4", "#a37ee8", "#ffd23f", "#ff5a5f", "#6cc96a"]


def _plant(m, x, line):
    base = m.y(SKIRTING_Y - 0.5)
    leaves = []
    for a, l in ((-40, 1.0), (-15, 1.3), (10, 1.4), (35, 1.1), (60, 0.8), (-65, 0.8)):
        cx, cy = m.x(x), base - m.s(1.0)
        leaves.append(ellipse(cx, cy - m.s(l * 0.5), m.s(0.22), m.s(l * 0.5),
                              f'fill="{PALETTE["leaf"]}" {stroke(line)} transform="rotate({a} {f(cx)} {f(cy)})"'))
    pot = (f"M{f(m.x(x - 0.55))} {f(base - m.s(1.1))} H{f(m.x(x + 0.55))} L{f(m.x(x + 0.42))} {f(base)} "
           f"H{f(m.x(x - 0.42))} Z")
    return leaves + [path(pot, f'fill="{PALETTE["orange"]}" {stroke(line)}'),
                     rect(m.x(x - 0.6), base - m.s(1.2), m.s(1.2), m.s(0.25), m.s(0.08),
                          f'fill="{darker(PALETTE["orange"], 0.1)}" {stroke(line)}')]


def _balls(m, x, line):
    base = m.y(SKIRTING_Y - 0.6)
    out = []
    for dx, r, color in ((-0.35, 0.42, PALETTE["red"]), (0.4, 0.32, PALETTE["blue"]), (0.05, 0.26, PALETTE["sun"])):
        cy = base - m.s(r) - (m.s(0.55) if r == 0.26 else 0)
        out += [circle(m.x(x + dx), cy, m.s(r), f'fill="{color}" {stroke(line)}'),
                path(f"M{f(m.x(x + dx - r))} {f(cy)} Q{f(m.x(x + dx))} {f(cy + m.s(r * 0.5))} {f(m.x(x + dx + r))} {f(cy)}",
                     f'fill="none" stroke="#ffffff" stroke-width="{f(line)}" opacity="0.8"')]
    return out


def _bunting(m, line):
    out = []
    colors = [PALETTE["red"], PALETTE["sun"], PALETTE["sky"], PALETTE["leaf"], PALETTE["pink"], PALETTE["grape"]]
    span = 7.0
    x = LEFT
    k = 0
    while x < LEFT + WIDTH:
        x0, x1 = x, x + span
        y0 = m.y(6.3)
        sag = m.s(0.6)
        out.append(path(f"M{f(m.x(x0))} {f(y0)} Q{f(m.x((x0 + x1) / 2))} {f(y0 + 2 * sag)} {f(m.x(x1))} {f(y0)}",
                        f'fill="none" {stroke(line * 0.8)}'))
        for i in range(1, 7):
            t = i / 7
            px = x0 + span * t
            py = y0 + 2 * sag * t * (1 - t) * 2 * 0.5 * 2
            fx = m.x(px)
            out.append(path(f"M{f(fx - m.s(0.3))} {f(py)} L{f(fx + m.s(0.3))} {f(py)} L{f(fx)} {f(py + m.s(0.7))} Z",
                            f'fill="{colors[k % len(colors)]}" {stroke(line * 0.8)}'))
            k += 1
        x = x1
    return out


# The wall's sprites reach this far above the view's top (the camera rises a little as it follows an
# animal walking to the door); their pivots keep their bottoms on the view's bottom.
CEILING = 2.0


def _plain_wall(m, doc, w, h, stripe_xs, panel_xs):
    """The wall without decorations: wallpaper stripes starting at `stripe_xs`, panels under the rail
    starting at `panel_xs` (world x), the rail, the floor boards and the skirting."""
    ln = doc.line
    out = [rect(0, 0, w, h, 0, f'fill="{WALL}"')]
    for x in stripe_xs:
        out.append(rect(m.x(x), 0, m.s(0.5), m.y(RAIL_Y), 0, f'fill="{WALL_STRIPE}" opacity="0.7"'))
    out.append(rect(0, m.y(RAIL_Y), w, m.y(SKIRTING_Y) - m.y(RAIL_Y), 0, f'fill="{PANEL}"'))
    for x in panel_xs:
        out.append(rect(m.x(x), m.y(RAIL_Y - 0.35), m.s(2.0), m.s(RAIL_Y - SKIRTING_Y - 0.75), m.s(0.2),
                        f'fill="{lighter(PANEL, 0.25)}" stroke="{darker(PANEL, 0.15)}" stroke-width="{f(ln * 0.6)}"'))
    out.append(rect(-ln, m.y(RAIL_Y + 0.15), w + 2 * ln, m.s(0.3), m.s(0.1), f'fill="#ffffff" {stroke(ln)}'))
    out += _floor_boards(m, doc, SKIRTING_Y, BOTTOM - 0.1)
    out.append(rect(-ln, m.y(SKIRTING_Y + 0.35), w + 2 * ln, m.s(0.4), 0, f'fill="{PALETTE["wood"]}" {stroke(ln)}'))
    out.append(rect(0, m.y(SKIRTING_Y) + ln / 2, w, m.s(0.25), 0, f'fill="{INK}" opacity="0.08"'))
    return out


# The wall comes in WALL_PIECES pieces side by side, so that the first frame's atlas page need hold only
# the two the view starts on. Each piece but the last reaches WALL_OVERLAP pixels on under the next one,
# which is drawn after it: no seam shows where they meet.
WALL_PPU = 36.5
WALL_PIECES = 4
WALL_OVERLAP = 37


def _wall(m, doc, w, h):
    """The whole wall, `w` x `h` pixels (what is beyond the document's own width is cut off)."""
    ln = doc.line
    # Soft wallpaper stripes, a band of panels under the rail, the rail, the skirting.
    out = _plain_wall(m, doc, w, h, [LEFT + i * 1.2 for i in range(int(WIDTH / 1.2) + 1)],
                      [LEFT + 0.25 + i * 2.5 for i in range(int(WIDTH / 2.5) + 1)])
    out += _bunting(m, ln)
    # A picture above each waiting spot (the plants and toys between them are sprites of their own, which
    # answer a tap).
    for i, x in enumerate(SPOTS):
        fw, fh = (2.2, 1.8) if i % 2 == 0 else (1.8, 2.2)
        out += _frame(m, x - fw / 2, 4.3 - (i % 2) * 0.2, fw, fh, FRAME_COLORS[i], PICTURES[i], ln)
    # The clock and the tooth sign by the door.
    cx, cy = m.x(-2.2), m.y(3.6)
    out += [circle(cx, cy, m.s(0.95), f'fill="{PALETTE["sky"]}" {stroke(ln)}'),
            circle(cx, cy, m.s(0.75), f'fill="#ffffff" {stroke(ln * 0.7)}'),
            path(f"M{f(cx)} {f(cy)} L{f(cx)} {f(cy - m.s(0.5))} M{f(cx)} {f(cy)} L{f(cx + m.s(0.35))} {f(cy)}",
                 f'fill="none" {stroke(ln)}'),
            circle(cx, cy, m.s(0.08), f'fill="{INK}"')]
    sx, sy = m.x(-7.0), m.y(3.55)
    out += [rect(sx - m.s(1.1), sy - m.s(0.7), m.s(2.2), m.s(1.3), m.s(0.3), f'fill="{PALETTE["white"]}" {stroke(ln)}')]
    out += _pic_tooth(sx, sy - m.s(0.05), m.s(1.3), ln)
    for i, x in enumerate(SPOTS):
        out += _rug(m, x, RUG_COLORS[i], ln)
    return out


# The plants and heaps of balls between the spots, each its own sprite (bottom centre at its base on the
# skirting) so it can wiggle when tapped; at 100 pixels per unit with the wall's line.
PROP_PPU = 100
PROP_SIZES = {"plant": (1.8, 2.6), "balls": (1.8, 1.2)}


def prop(part, w, h):
    uw, uh = PROP_SIZES[part]
    base = SKIRTING_Y - (0.5 if part == "plant" else 0.6)
    m = World(-uw / 2, base + uh, w / uw)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6)
    doc.add(*(_plant if part == "plant" else _balls)(m, 0.0, doc.line))
    return doc.text()


def wall_piece_size(k, h):
    """Piece `k`'s (from 0 at the left) pixel size."""
    width = round(WIDTH * WALL_PPU) // WALL_PIECES
    return [width + (WALL_OVERLAP if k < WALL_PIECES - 1 else 0), h]


def wall_piece(k, w, h):
    """Piece `k` of the wall: its part of the whole drawing, from its left edge."""
    m = World(LEFT, TOP + CEILING, WALL_PPU)
    whole = round(WIDTH * WALL_PPU)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6, left=k * whole // WALL_PIECES)
    # Drawn on a document as wide as the whole wall (floor boards and rails span its width), seen through
    # the piece's window.
    full = Doc(whole, h, doc.line)
    doc.add(*_wall(m, full, whole, h))
    doc.defs = full.defs
    return doc.text()


# The hallway continues past its left end, where the camera looks while it follows an animal to the door:
# plain wall and floor without decorations, END_WIDTH units wide, drawn at the wall's and floor's scale.
END_WIDTH = 7.0


def wall_end(w, h):
    left = LEFT - END_WIDTH
    m = World(left, TOP + CEILING, w / END_WIDTH)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6)
    # The stripes and panels keep the hallway's rhythm, counted back from its left edge.
    out = _plain_wall(m, doc, w, h, [LEFT - i * 1.2 for i in range(int(END_WIDTH / 1.2) + 2)],
                      [LEFT + 0.25 - i * 2.5 for i in range(1, int(END_WIDTH / 2.5) + 2)])
    doc.add(*out)
    return doc.text()


def floor_end(w, h):
    m = World(LEFT - END_WIDTH, -3.0, w / END_WIDTH)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6)
    out = _floor_boards(m, doc, -3.0 + 0.3, -6.1)
    out.append(rect(0, m.y(-5.75), w, m.s(0.3), 0, f'fill="{darker(FLOOR, 0.15)}"'))
    doc.add(*out)
    return doc.text()


def floor(w, h):
    m = World(LEFT, -3.0, w / WIDTH)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6)
    out = _floor_boards(m, doc, -3.0 + 0.3, -6.1)
    out.append(rect(0, m.y(-5.75), w, m.s(0.3), 0, f'fill="{darker(FLOOR, 0.15)}"'))
    for i, x in enumerate(SPOTS):
        out += _rug(m, x, RUG_COLORS[i], doc.line)
    doc.add(*out)
    return doc.text()


def door(w, h, opened):
    m = World(-8.5, 2.5, w / 3.0)
    doc = Doc(w, h)
    ln = doc.line * 1.2
    fx0, fx1, ftop, fbot = -8.3, -5.7, 2.35, SKIRTING_Y
    out = [ellipse(m.x(-7.0), m.y(-2.75), m.s(1.45), m.s(0.3), f'fill="{INK}" opacity="0.12"'),
           path(rounded_box(m.x(-8.3), m.y(-1.95), m.s(2.6), m.s(0.95), m.s(0.35), m.s(0.35)),
                f'fill="{PALETTE["red"]}" {stroke(ln)}'),
           path(rounded_box(m.x(-8.05), m.y(-2.15), m.s(2.1), m.s(0.55), m.s(0.2), m.s(0.2)),
                f'fill="none" stroke="#ffffff" stroke-width="{f(ln)}" stroke-dasharray="{f(m.s(0.15))} {f(m.s(0.1))}"')]
    frame = rounded_box(m.x(fx0), m.y(ftop), m.s(fx1 - fx0), m.y(fbot) - m.y(ftop), m.s(1.2), 0)
    out.append(path(frame, f'fill="#ffffff" {stroke(ln)}'))
    inner = rounded_box(m.x(fx0 + 0.2), m.y(ftop - 0.2), m.s(fx1 - fx0 - 0.4), m.y(fbot) - m.y(ftop - 0.2), m.s(1.0), 0)
    if opened:
        # The surgery beyond: a bright room with the light on, the door swung inward against the frame.
        clip = doc.clip(path(inner))
        out += [path(inner, f'fill="#dff7ff"'),
                f'<g {clip}>' + rect(m.x(fx0), m.y(-0.9), m.s(3), m.s(1.2), 0, 'fill="#bdebf5"') +
                circle(m.x(-6.6), m.y(1.2), m.s(0.45), f'fill="{PALETTE["sun"]}" opacity="0.9"') +
                circle(m.x(-6.6), m.y(1.2), m.s(0.75), f'fill="{PALETTE["sun"]}" opacity="0.3"') +
                rect(m.x(-7.9), m.y(-0.2), m.s(0.9), m.s(1.5), m.s(0.2), f'fill="{PALETTE["sky"]}" {stroke(ln * 0.8)}') +
                "</g>",
                path(inner, f'fill="none" {stroke(ln)}'),
                path(f"M{f(m.x(fx0 + 0.2))} {f(m.y(ftop - 1.0))} L{f(m.x(fx0 + 0.75))} {f(m.y(ftop - 0.7))} "
                     f"L{f(m.x(fx0 + 0.75))} {f(m.y(fbot + 0.25))} L{f(m.x(fx0 + 0.2))} {f(m.y(fbot))} Z",
                     f'fill="{PALETTE["sky"]}" {stroke(ln)}')]
    else:
        panel = PALETTE["sky"]
        out += [path(inner, f'fill="{panel}" {stroke(ln)}'),
                circle(m.x(-7.0), m.y(1.2), m.s(0.55), f'fill="#e9fbff" {stroke(ln)}'),
                path(f"M{f(m.x(-7.3))} {f(m.y(1.35))} L{f(m.x(-7.05))} {f(m.y(1.05))}", f'fill="none" '
                     f'stroke="#ffffff" stroke-width="{f(ln * 1.5)}" stroke-linecap="round"'),
                rect(m.x(-7.9), m.y(0.2), m.s(1.8), m.s(1.6), m.s(0.2), f'fill="{lighter(panel, 0.25)}" '
                     f'stroke="{darker(panel, 0.2)}" stroke-width="{f(ln * 0.7)}"'),
                circle(m.x(-6.15), m.y(-0.35), m.s(0.14), f'fill="{PALETTE["sun"]}" {stroke(ln * 0.8)}')]
        out += _pic_tooth(m.x(-7.0), m.y(-0.6), m.s(1.0), ln * 0.8)
    doc.add(*out)
    return doc.text()


def sprite(part, w, h):
    if part.startswith("wall_") and part[5:].isdigit():
        return wall_piece(int(part[5:]) - 1, w, h)
    if part == "floor":
        return floor(w, h)
    if part == "wall_end":
        return wall_end(w, h)
    if part == "floor_end":
        return floor_end(w, h)
    if part in ("door_closed", "door_open"):
        return door(w, h, part == "door_open")
    if part in PROP_SIZES:
        return prop(part, w, h)
    return None
