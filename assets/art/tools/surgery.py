"""The surgery: the room behind the chair and the chair itself, seen from the front.

The room spans x -12..12 and y -6.71..6.71 around the block's origin, its floor line at the animals'
walk line (y -3) with the skirting at y -1.9 as in the hallway; the chair is 6 x 5 with its pivot at
the seat, 1.5 above its foot.
"""

from hallway import FLOOR, SKIRTING_Y, World, _floor_boards, _pic_tooth
from style import INK, LINE, PALETTE, Doc, circle, darker, ellipse, f, lighter, path, rect, stroke

WALL = "#d7f4ee"
TILE = "#bfe9e0"
SEAT = "#4fb8e0"


def room(w, h):
    m = World(-12.0, 6.71, w / 24.0)
    doc = Doc(w, h, LINE * m.ppu / 100 * 1.6)
    ln = doc.line
    out = [rect(0, 0, w, h, 0, f'fill="{WALL}"')]
    for i in range(25):
        out.append(rect(m.x(-12 + i), m.y(0.8), ln * 0.4, m.s(2.7), 0, f'fill="{TILE}"'))
    out += [rect(0, m.y(0.8), w, ln * 0.4, 0, f'fill="{TILE}"'),
            rect(0, m.y(-0.55), w, ln * 0.4, 0, f'fill="{TILE}"')]
    out += _floor_boards(m, doc, SKIRTING_Y, -6.8)
    out.append(rect(-ln, m.y(SKIRTING_Y + 0.35), w + 2 * ln, m.s(0.4), 0, f'fill="{PALETTE["wood"]}" {stroke(ln)}'))
    # A window with the sun, a tooth poster, a cabinet with a sink, the lamp over the chair.
    out += [rect(m.x(-10), m.y(5.2), m.s(4.5), m.s(3.4), m.s(0.3), f'fill="#9fe0ff" {stroke(ln)}'),
            circle(m.x(-8.9), m.y(4.3), m.s(0.6), f'fill="{PALETTE["sun"]}" {stroke(ln)}'),
            ellipse(m.x(-6.8), m.y(3.0), m.s(0.9), m.s(0.35), f'fill="#ffffff"'),
            path(f"M{f(m.x(-7.75))} {f(m.y(5.2))} V{f(m.y(1.8))} M{f(m.x(-10))} {f(m.y(3.5))} H{f(m.x(-5.5))}",
                 f'fill="none" {stroke(ln)}'),
            rect(m.x(-10.3), m.y(1.8), m.s(5.1), m.s(0.35), m.s(0.1), f'fill="#ffffff" {stroke(ln)}')]
    out += [rect(m.x(5.2), m.y(5.0), m.s(2.6), m.s(3.2), m.s(0.3), f'fill="#ffffff" {stroke(ln)}')]
    out += _pic_tooth(m.x(6.5), m.y(3.4), m.s(2.4), ln)
    out += [rect(m.x(8.2), m.y(-0.3), m.s(3.2), m.s(2.0), m.s(0.2), f'fill="{PALETTE["white"]}" {stroke(ln)}'),
            rect(m.x(8.0), m.y(0.0), m.s(3.6), m.s(0.35), m.s(0.1), f'fill="{PALETTE["mint"]}" {stroke(ln)}'),
            path(f"M{f(m.x(9.6))} {f(m.y(0.0))} V{f(m.y(0.6))} H{f(m.x(10.1))}", f'fill="none" {stroke(ln * 1.6)}'),
            rect(m.x(8.5), m.y(-0.7), m.s(1.2), m.s(1.2), m.s(0.1), f'fill="{lighter(PALETTE["sky"], .3)}" {stroke(ln)}'),
            rect(m.x(9.9), m.y(-0.7), m.s(1.2), m.s(1.2), m.s(0.1), f'fill="{lighter(PALETTE["sky"], .3)}" {stroke(ln)}')]
    out += [path(f"M{f(m.x(0))} 0 V{f(m.y(5.6))} L{f(m.x(1.2))} {f(m.y(4.8))}", f'fill="none" {stroke(ln * 2.2)}'),
            path(f"M{f(m.x(0))} 0 V{f(m.y(5.6))} L{f(m.x(1.2))} {f(m.y(4.8))}",
                 f'fill="none" stroke="#e4ecf2" stroke-width="{f(ln)}" stroke-linecap="round"'),
            ellipse(m.x(1.2), m.y(4.6), m.s(0.9), m.s(0.45), f'fill="#ffffff" {stroke(ln)}'),
            ellipse(m.x(1.2), m.y(4.45), m.s(0.6), m.s(0.2), f'fill="{PALETTE["sun"]}"')]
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
        return room(w, h)
    if part == "chair":
        return chair(w, h)
    return None


def patient(name, w, h):
    return None
