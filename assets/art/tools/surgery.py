"""The surgery: the four room designs behind the chair and the chair itself, seen from the front.

The room spans x -12..12 and y -6.71..6.71 around the block's origin, its floor line at the animals'
walk line (y -3) with the skirting at y -1.9 as in the hallway; the chair is 6 x 5 with its pivot at
the seat, 1.5 above its foot.
"""

import math

import gum_surgery
import surgery_tools
from hallway import (SKIRTING_Y, World, _floor_boards, _frame, _pic_fish, _pic_flower, _pic_house, _pic_rainbow,
                     _pic_star, _pic_tooth, _plant)
from style import INK, LINE, PALETTE, Doc, circle, darker, ellipse, f, lighter, path, rect, stroke

SEAT = "#4fb8e0"


class Design:
    """How one surgery looks: its wall and tile colours and what hangs and stands in it."""

    def __init__(self, wall, tile, decor):
        self.wall, self.tile, self.decor = wall, tile, decor


def _window(m, ln, x, y, w, h, sky, inner):
    """A window (x, y: top-left in world units) with a sill; `inner` draws the view, clipped to the glass."""
    return ([rect(m.x(x), m.y(y), m.s(w), m.s(h), m.s(0.3), f'fill="{sky}" {stroke(ln)}')] + inner +
            [path(f"M{f(m.x(x + w / 2))} {f(m.y(y))} V{f(m.y(y - h))} M{f(m.x(x))} {f(m.y(y - h * 0.55))} H{f(m.x(x + w))}",
                  f'fill="none" {stroke(ln)}'),
             rect(m.x(x), m.y(y), m.s(w), m.s(h), m.s(0.3), f'fill="none" {stroke(ln)}'),
             rect(m.x(x - 0.3), m.y(y - h), m.s(w + 0.6), m.s(0.35), m.s(0.1), f'fill="#ffffff" {stroke(ln)}')])


def _cloud(m, x, y, s):
    return [ellipse(m.x(x + dx * s), m.y(y + dy * s), m.s(r * s), m.s(r * s * 0.8), 'fill="#ffffff"')
            for dx, dy, r in ((-0.5, 0, 0.45), (0, 0.2, 0.6), (0.55, 0, 0.42))]


def _cabinet(m, ln, top_color):
    return [rect(m.x(8.2), m.y(-0.3), m.s(3.2), m.s(2.0), m.s(0.2), f'fill="{PALETTE["white"]}" {stroke(ln)}'),
            rect(m.x(8.0), m.y(0.0), m.s(3.6), m.s(0.35), m.s(0.1), f'fill="{top_color}" {stroke(ln)}'),
            path(f"M{f(m.x(9.6))} {f(m.y(0.0))} V{f(m.y(0.6))} H{f(m.x(10.1))}", f'fill="none" {stroke(ln * 1.6)}'),
            rect(m.x(8.5), m.y(-0.7), m.s(1.2), m.s(1.2), m.s(0.1), f'fill="{lighter(PALETTE["sky"], .3)}" {stroke(ln)}'),
            rect(m.x(9.9), m.y(-0.7), m.s(1.2), m.s(1.2), m.s(0.1), f'fill="{lighter(PALETTE["sky"], .3)}" {stroke(ln)}')]


def _lamp(m, ln):
    return [path(f"M{f(m.x(0))} 0 V{f(m.y(5.6))} L{f(m.x(1.2))} {f(m.y(4.8))}", f'fill="none" {stroke(ln * 2.2)}'),
            path(f"M{f(m.x(0))} 0 V{f(m.y(5.6))} L{f(m.x(1.2))} {f(m.y(4.8))}",
                 f'fill="none" stroke="#e4ecf2" stroke-width="{f(ln)}" stroke-linecap="round"'),
            ellipse(m.x(1.2), m.y(4.6), m.s(0.9), m.s(0.45), f'fill="#ffffff" {stroke(ln)}'),
            ellipse(m.x(1.2), m.y(4.45), m.s(0.6), m.s(0.2), f'fill="{PALETTE["sun"]}"')]


def _first_decor(m, ln):
    """A window with the sun, a tooth poster, a cabinet with a sink, the lamp over the chair."""
    out = [rect(m.x(-10), m.y(5.2), m.s(4.5), m.s(3.4), m.s(0.3), f'fill="#9fe0ff" {stroke(ln)}'),
           circle(m.x(-8.9), m.y(4.3), m.s(0.6), f'fill="{PALETTE["sun"]}" {stroke(ln)}'),
           ellipse(m.x(-6.8), m.y(3.0), m.s(0.9), m.s(0.35), f'fill="#ffffff"'),
           path(f"M{f(m.x(-7.75))} {f(m.y(5.2))} V{f(m.y(1.8))} M{f(m.x(-10))} {f(m.y(3.5))} H{f(m.x(-5.5))}",
                f'fill="none" {stroke(ln)}'),
           rect(m.x(-10.3), m.y(1.8), m.s(5.1), m.s(0.35), m.s(0.1), f'fill="#ffffff" {stroke(ln)}')]
    out += [rect(m.x(5.2), m.y(5.0), m.s(2.6), m.s(3.2), m.s(0.3), f'fill="#ffffff" {stroke(ln)}')]
    out += _pic_tooth(m.x(6.5), m.y(3.4), m.s(2.4), ln)
    return out + _cabinet(m, ln, PALETTE["mint"]) + _lamp(m, ln)


def _sky_decor(m, ln):
    """A round window with clouds and a balloon, a fish tank on the cabinet, a rainbow picture."""
    cx, cy, r = m.x(-7.6), m.y(3.6), m.s(2.0)
    out = [circle(cx, cy, r + ln * 1.5, f'fill="{PALETTE["white"]}" {stroke(ln)}'),
           circle(cx, cy, r, f'fill="#aee6ff" {stroke(ln)}')]
    out += _cloud(m, -8.4, 4.2, 1.0) + _cloud(m, -6.6, 2.7, 0.7)
    out += [ellipse(m.x(-6.9), m.y(4.5), m.s(0.45), m.s(0.55), f'fill="{PALETTE["red"]}" {stroke(ln)}'),
            rect(m.x(-7.05), m.y(3.75), m.s(0.3), m.s(0.25), m.s(0.05), f'fill="{PALETTE["wood"]}" {stroke(ln * 0.8)}')]
    for k in range(8):
        a = k * 3.14159 / 4
        out.append(circle(cx + (r + ln * 0.8) * math.cos(a), cy + (r + ln * 0.8) * math.sin(a), ln * 0.6, f'fill="{INK}"'))
    out += _frame(m, 4.8, 5.2, 3.2, 2.6, PALETTE["sky"], _pic_rainbow, ln)
    out += _cabinet(m, ln, PALETTE["sky"])
    tank = rect(m.x(8.4), m.y(2.1), m.s(2.8), m.s(1.9), m.s(0.25), f'fill="#9fe0ff" fill-opacity="0.8" {stroke(ln)}')
    out += [tank, rect(m.x(8.4), m.y(0.55), m.s(2.8), m.s(0.35), 0, f'fill="{PALETTE["sun"]}" opacity="0.8"')]
    out += _pic_fish(m.x(9.4), m.y(1.2), m.s(1.0), ln * 0.7) + _pic_fish(m.x(10.4), m.y(1.6), m.s(0.7), ln * 0.6)
    out += [circle(m.x(9.9 + 0.2 * i), m.y(1.7 + 0.2 * i), m.s(0.07), f'fill="#ffffff" {stroke(ln * 0.4)}') for i in range(3)]
    return out + _lamp(m, ln)


def _mint_decor(m, ln):
    """An arched window onto a tree, plants in pots, a leafy garland, a toothbrush picture."""
    x0, x1, top, bottom = -10.0, -5.6, 5.6, 1.8
    arch = (f"M{f(m.x(x0))} {f(m.y(bottom))} V{f(m.y(top - 1.6))} A{f(m.s(2.2))} {f(m.s(1.6))} 0 0 1 {f(m.x(x1))} "
            f"{f(m.y(top - 1.6))} V{f(m.y(bottom))} Z")
    out = [path(arch, f'fill="#b8ecff" {stroke(ln)}'),
           ellipse(m.x(-7.8), m.y(2.6), m.s(2.2), m.s(0.6), f'fill="{PALETTE["leaf"]}"'),
           rect(m.x(-7.2), m.y(3.6), m.s(0.35), m.s(1.2), m.s(0.1), f'fill="{PALETTE["wood"]}" {stroke(ln * 0.8)}'),
           circle(m.x(-7.03), m.y(4.0), m.s(0.9), f'fill="{PALETTE["leaf"]}" {stroke(ln * 0.8)}'),
           circle(m.x(-7.3), m.y(4.1), m.s(0.12), f'fill="{PALETTE["red"]}"'),
           circle(m.x(-6.7), m.y(3.8), m.s(0.12), f'fill="{PALETTE["red"]}"'),
           path(arch, f'fill="none" {stroke(ln)}'),
           path(f"M{f(m.x(-7.8))} {f(m.y(top))} V{f(m.y(bottom))}", f'fill="none" {stroke(ln)}'),
           rect(m.x(x0 - 0.3), m.y(bottom), m.s(x1 - x0 + 0.6), m.s(0.35), m.s(0.1), f'fill="#ffffff" {stroke(ln)}')]
    garland = f"M0 {f(m.y(6.2))} Q{f(m.x(0))} {f(m.y(4.9))} {f(m.x(12))} {f(m.y(6.2))}"
    out.append(path(garland, f'fill="none" stroke="{darker(PALETTE["leaf"], .3)}" stroke-width="{f(ln)}"'))
    for i in range(1, 24):
        t = i / 24
        x = -12 + 24 * t
        y = 6.2 - 2 * 1.3 * t * (1 - t)
        out.append(ellipse(m.x(x), m.y(y) + m.s(0.15), m.s(0.22), m.s(0.12),
                           f'fill="{PALETTE["leaf"]}" {stroke(ln * 0.6)} transform="rotate({35 if i % 2 else -35} '
                           f'{f(m.x(x))} {f(m.y(y) + m.s(0.15))})"'))
    out += _frame(m, 4.9, 5.0, 2.8, 3.0, PALETTE["leaf"], _pic_flower, ln)
    out += _cabinet(m, ln, PALETTE["leaf"])
    out += _plant(m, -3.2, ln) + _plant(m, 6.2, ln)
    return out + _lamp(m, ln)


def _sun_decor(m, ln):
    """A sunny window, a bunch of balloons, star stickers, a clock and a house picture."""
    out = _window(m, ln, -10.0, 5.2, 4.5, 3.4, "#ffe9a8",
                  [circle(m.x(-7.75), m.y(3.9), m.s(0.9), f'fill="{PALETTE["sun"]}" {stroke(ln)}'),
                   *[path(f"M{f(m.x(-7.75) + m.s(1.1) * math.cos(k * 0.785))} {f(m.y(3.9) + m.s(1.1) * math.sin(k * 0.785))} "
                          f"L{f(m.x(-7.75) + m.s(1.5) * math.cos(k * 0.785))} {f(m.y(3.9) + m.s(1.5) * math.sin(k * 0.785))}",
                          f'fill="none" stroke="{PALETTE["orange"]}" stroke-width="{f(ln * 1.2)}" stroke-linecap="round"')
                     for k in range(8)]])
    for x, y, color in ((-3.6, 4.6, PALETTE["red"]), (-2.8, 5.1, PALETTE["sky"]), (-2.1, 4.4, PALETTE["leaf"])):
        out += [path(f"M{f(m.x(x))} {f(m.y(y - 0.6))} Q{f(m.x(x + 0.2))} {f(m.y(y - 1.6))} {f(m.x(-2.9))} {f(m.y(1.6))}",
                     f'fill="none" {stroke(ln * 0.6)}'),
                ellipse(m.x(x), m.y(y), m.s(0.5), m.s(0.62), f'fill="{color}" {stroke(ln)}'),
                ellipse(m.x(x - 0.15), m.y(y + 0.2), m.s(0.12), m.s(0.18), 'fill="#ffffff" opacity="0.6"')]
    out += _pic_star(m.x(3.2), m.y(5.6), m.s(0.9), ln) + _pic_star(m.x(-0.8), m.y(6.0), m.s(0.6), ln)
    out += _pic_star(m.x(10.8), m.y(5.8), m.s(0.7), ln)
    out += _frame(m, 4.8, 5.1, 3.0, 2.8, PALETTE["orange"], _pic_house, ln)
    cx, cy = m.x(9.8), m.y(3.4)
    out += [circle(cx, cy, m.s(0.85), f'fill="#ffffff" {stroke(ln)}'),
            path(f"M{f(cx)} {f(cy)} V{f(cy - m.s(0.55))} M{f(cx)} {f(cy)} L{f(cx + m.s(0.4))} {f(cy + m.s(0.15))}",
                 f'fill="none" {stroke(ln)}'),
            circle(cx, cy, ln * 0.8, f'fill="{PALETTE["red"]}"')]
    return out + _cabinet(m, ln, PALETTE["orange"]) + _lamp(m, ln)


DESIGNS = {
    "Blocks/DentalOffice/room": Design("#d7f4ee", "#bfe9e0", _first_decor),
    "Surgery/Offices/room_sky": Design("#dcefff", "#c1defa", _sky_decor),
    "Surgery/Offices/room_mint": Design("#e6f7d9", "#cfebbd", _mint_decor),
    "Surgery/Offices/room_sun": Design("#fff1cf", "#ffe2a6", _sun_decor),
}


def room(w, h, design):
    m = World(-12.0, 6.71, w / 24.0)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6)
    ln = doc.line
    out = [rect(0, 0, w, h, 0, f'fill="{design.wall}"')]
    for i in range(25):
        out.append(rect(m.x(-12 + i), m.y(0.8), ln * 0.4, m.s(2.7), 0, f'fill="{design.tile}"'))
    out += [rect(0, m.y(0.8), w, ln * 0.4, 0, f'fill="{design.tile}"'),
            rect(0, m.y(-0.55), w, ln * 0.4, 0, f'fill="{design.tile}"')]
    out += _floor_boards(m, doc, SKIRTING_Y, -6.8)
    out.append(rect(-ln, m.y(SKIRTING_Y + 0.35), w + 2 * ln, m.s(0.4), 0, f'fill="{PALETTE["wood"]}" {stroke(ln)}'))
    out += design.decor(m, ln)
    doc.add(*out)
    return doc.text()


def chair(w, h):
    doc = Doc(w, h)
    ln = doc.line * 1.2
    seat_y = h * 0.7
    doc.add(ellipse(w / 2, h - 14, w * 0.28, 12, f'fill="{INK}" opacity="0.18"'),
            rect(w * 0.3, h - 32, w * 0.4, 24, 12, f'fill="#e4ecf2" {stroke(ln)}'),
            rect(w * 0.45, seat_y + 20, w * 0.1, h - 32 - seat_y - 20, 6, f'fill="#cfd8e3" {stroke(ln)}'),
            rect(w * 0.27, 16, w * 0.46, 64, 30, f'fill="{SEAT}" {stroke(ln)}'),
            rect(w * 0.22, 70, w * 0.56, seat_y - 40, 60, f'fill="{SEAT}" {stroke(ln)}'),
            rect(w * 0.3, 90, w * 0.4, seat_y - 90, 40, f'fill="{lighter(SEAT, .25)}"'),
            rect(w * 0.08, seat_y - 60, w * 0.18, 40, 20, f'fill="{darker(SEAT, .15)}" {stroke(ln)}'),
            rect(w * 0.74, seat_y - 60, w * 0.18, 40, 20, f'fill="{darker(SEAT, .15)}" {stroke(ln)}'),
            rect(w * 0.16, seat_y - 10, w * 0.68, 50, 24, f'fill="{SEAT}" {stroke(ln)}'),
            rect(w * 0.22, seat_y - 2, w * 0.56, 12, 6, 'fill="#ffffff" opacity="0.35"'),
            rect(w * 0.33, 26, w * 0.34, 12, 6, 'fill="#ffffff" opacity="0.4"'))
    return doc.text()


def sprite(part, w, h):
    if part == "room":
        return room(w, h, DESIGNS["Blocks/DentalOffice/room"])
    if part == "chair":
        return chair(w, h)
    return None


def surgery_sprite(name, w, h):
    """The SVG text of the sprite named under "Surgery/" ("Offices/room_sky", "Tools/drill")."""
    group, part = name.split("/")
    if group == "Offices":
        return room(w, h, DESIGNS["Surgery/" + name])
    return gum_surgery.sprite(name, w, h) or surgery_tools.sprite(group, part, w, h)
