"""The surgery's tray, the garbage plate and every tool, drawn the way the tray holds them.

Long tools stand upright with their working tip at the top (the game tilts them while they are held);
flat ones (napkin, bowl, holders, braces) lie as they are seen from the front. All at 100 pixels per
unit, with the characters' 4 px outline scaled down a little for the thin ones.
"""

import math

from style import INK, PALETTE, Doc, circle, darker, ellipse, f, lighter, path, rect, rounded_box, stroke

METAL = "#d5dee8"
METAL_DARK = "#8c9bb0"


def _shine(x, y, w, h):
    return rect(x, y, w, h, min(w, h) / 2, 'fill="#ffffff" opacity="0.55"')


def _handle(doc, cx, top, bottom, width, color, ln):
    """A chubby rounded handle with a grip ring and a highlight down its left side."""
    return [rect(cx - width / 2, top, width, bottom - top, width / 2, f'fill="{color}" {stroke(ln)}'),
            _shine(cx - width * 0.3, top + width * 0.4, width * 0.18, (bottom - top) * 0.55),
            rect(cx - width / 2, top + (bottom - top) * 0.3, width, width * 0.35, 2,
                 f'fill="{darker(color, .25)}" {stroke(ln * 0.7)}')]


def _metal_line(d, width, ln):
    return [path(d, f'fill="none" {stroke(width + ln * 2)}'),
            path(d, f'fill="none" stroke="{METAL}" stroke-width="{f(width)}" stroke-linecap="round" stroke-linejoin="round"')]


def _bottle(doc, w, h, body_color, cap_color, label, ln):
    """A squeezy bottle: a rounded body, a label with a mark, a nozzle cap on top."""
    m = ln
    out = [rect(w * 0.36, m, w * 0.28, h * 0.2, 4, f'fill="{cap_color}" {stroke(ln)}'),
           rect(w * 0.22, h * 0.16, w * 0.56, h * 0.1, 5, f'fill="{darker(cap_color, .15)}" {stroke(ln)}'),
           rect(m, h * 0.24, w - 2 * m, h * 0.76 - m, w * 0.3, f'fill="{body_color}" {stroke(ln)}'),
           rect(w * 0.16, h * 0.44, w * 0.68, h * 0.32, 6, f'fill="#ffffff" {stroke(ln * 0.7)}'),
           _shine(w * 0.18, h * 0.3, w * 0.12, h * 0.1)]
    return out + label(w / 2, h * 0.6, w * 0.26)


def _cross(cx, cy, s, color):
    return [path(f"M{f(cx)} {f(cy - s)} V{f(cy + s)} M{f(cx - s)} {f(cy)} H{f(cx + s)}",
                 f'fill="none" stroke="{color}" stroke-width="{f(s * 0.7)}" stroke-linecap="round"')]


def _drop(cx, cy, s, color):
    return [path(f"M{f(cx)} {f(cy - s)} C{f(cx - s * 0.9)} {f(cy)} {f(cx - s * 0.6)} {f(cy + s * 0.8)} {f(cx)} {f(cy + s * 0.8)} "
                 f"C{f(cx + s * 0.6)} {f(cy + s * 0.8)} {f(cx + s * 0.9)} {f(cy)} {f(cx)} {f(cy - s)} Z", f'fill="{color}"')]


def _heart(cx, cy, s, color):
    return [path(f"M{f(cx)} {f(cy + s * 0.8)} C{f(cx - s * 1.4)} {f(cy - s * 0.1)} {f(cx - s * 0.6)} {f(cy - s * 1.1)} "
                 f"{f(cx)} {f(cy - s * 0.35)} C{f(cx + s * 0.6)} {f(cy - s * 1.1)} {f(cx + s * 1.4)} {f(cy - s * 0.1)} "
                 f"{f(cx)} {f(cy + s * 0.8)} Z", f'fill="{color}"')]


def _bracket(cx, cy, s, ln):
    return [rect(cx - s / 2, cy - s / 2, s, s, s * 0.25, f'fill="#ffffff" {stroke(ln)}'),
            rect(cx - s * 0.22, cy - s * 0.22, s * 0.44, s * 0.44, s * 0.1, f'fill="{PALETTE["sky"]}"')]


def napkin(w, h):
    doc = Doc(w, h, 3.5)
    ln = doc.line
    bib = rounded_box(ln, h * 0.14, w - 2 * ln, h * 0.86 - ln, 10, w * 0.4)
    clip = doc.clip(path(bib))
    doc.add(path(bib, f'fill="#ffffff"'),
            f'<g {clip}>' + "".join(rect(0, y, w, 6, 0, f'fill="{PALETTE["sky"]}" opacity="0.5"') for y in (h * 0.34, h * 0.5)) +
            ellipse(w / 2, h * 1.1, w * 0.6, h * 0.3, f'fill="{PALETTE["sky"]}" opacity="0.2"') + "</g>",
            path(bib, f'fill="none" {stroke(ln)}'),
            *[circle(x, h * 0.12, 7, f'fill="{PALETTE["sky"]}" {stroke(ln * 0.8)}') for x in (w * 0.14, w * 0.86)],
            *_pic_tooth_small(w / 2, h * 0.7, h * 0.26, ln * 0.7))
    return doc.text()


def _pic_tooth_small(cx, cy, s, ln):
    d = (f"M{f(cx - s * 0.45)} {f(cy - s * 0.35)} Q{f(cx)} {f(cy - s * 0.6)} {f(cx + s * 0.45)} {f(cy - s * 0.35)} "
         f"Q{f(cx + s * 0.5)} {f(cy + s * 0.1)} {f(cx + s * 0.3)} {f(cy + s * 0.5)} Q{f(cx + s * 0.15)} {f(cy + s * 0.55)} "
         f"{f(cx + s * 0.08)} {f(cy + s * 0.15)} Q{f(cx)} {f(cy + s * 0.05)} {f(cx - s * 0.08)} {f(cy + s * 0.15)} "
         f"Q{f(cx - s * 0.15)} {f(cy + s * 0.55)} {f(cx - s * 0.3)} {f(cy + s * 0.5)} Q{f(cx - s * 0.5)} {f(cy + s * 0.1)} "
         f"{f(cx - s * 0.45)} {f(cy - s * 0.35)} Z")
    return [path(d, f'fill="{lighter(PALETTE["sky"], .6)}" {stroke(ln)}')]


def tweezers(w, h, closed):
    doc = Doc(w, h, 3)
    ln = doc.line
    cx = w / 2
    spread = 2 if closed else w * 0.3
    d = (f"M{f(cx - 3)} {f(h - 8)} L{f(cx - spread)} {f(h * 0.18)} L{f(cx - spread * 0.8)} {f(6)} "
         f"M{f(cx + 3)} {f(h - 8)} L{f(cx + spread)} {f(h * 0.18)} L{f(cx + spread * 0.8)} {f(6)}")
    doc.add(*_metal_line(d, 7, ln),
            rect(cx - 9, h * 0.5, 18, h * 0.3, 8, f'fill="{PALETTE["pink"]}" {stroke(ln)}'),
            rect(cx - 9, h - 20, 18, 16, 7, f'fill="{METAL}" {stroke(ln)}'))
    return doc.text()


def brush(w, h):
    doc = Doc(w, h, 3.5)
    ln = doc.line
    cx = w / 2
    doc.add(*_handle(doc, cx, h * 0.28, h - ln, w * 0.56, PALETTE["sky"], ln),
            rect(cx - w * 0.2, h * 0.18, w * 0.4, h * 0.14, 5, f'fill="{PALETTE["sky"]}" {stroke(ln)}'),
            rect(cx - w * 0.4, ln, w * 0.8, h * 0.2, 6, f'fill="#ffffff" {stroke(ln)}'),
            *[path(f"M{f(cx - w * 0.26 + i * w * 0.17)} {f(ln + 4)} V{f(h * 0.2 - 2)}", f'fill="none" '
                   f'stroke="{PALETTE["mint"]}" stroke-width="3" stroke-linecap="round"') for i in range(4)],
            *[circle(cx, h * (0.62 + 0.1 * i), 3, 'fill="#ffffff" opacity="0.8"') for i in range(3)])
    return doc.text()


def powered(w, h, color, tip):
    """The handpieces (ultrasound, drill, sucker): a fat coloured handle with a metal head and a tip."""
    doc = Doc(w, h, 3.5)
    ln = doc.line
    cx = w / 2
    out = _handle(doc, cx, h * 0.36, h - ln, w * 0.72, color, ln)
    out += [rect(cx - w * 0.24, h * 0.2, w * 0.48, h * 0.2, 6, f'fill="{METAL}" {stroke(ln)}'),
            _shine(cx - w * 0.16, h * 0.23, w * 0.1, h * 0.12)]
    if tip == "drill":
        out += _metal_line(f"M{f(cx)} {f(h * 0.2)} V{f(8)}", 5, ln)
        out.append(circle(cx, 8, 5, f'fill="{PALETTE["sun"]}" {stroke(ln * 0.7)}'))
    elif tip == "ultrasound":
        out += _metal_line(f"M{f(cx)} {f(h * 0.2)} Q{f(cx)} {f(h * 0.08)} {f(cx + w * 0.28)} {f(6)}", 4, ln)
        out += [path(f"M{f(cx - w * 0.36)} {f(h * (0.1 + 0.05 * i))} q{f(-4)} {f(6)} 0 {f(12)}", f'fill="none" '
                     f'stroke="{PALETTE["mint"]}" stroke-width="2.5" stroke-linecap="round"') for i in range(2)]
    else:
        out += _metal_line(f"M{f(cx)} {f(h * 0.2)} Q{f(cx)} {f(6)} {f(cx + w * 0.3)} {f(8)}", 8, ln)
    out.append(rect(cx - w * 0.12, h * 0.8, w * 0.24, h * 0.12, 4, f'fill="{lighter(color, .4)}" {stroke(ln * 0.6)}'))
    doc.add(*out)
    return doc.text()


def spoon(w, h):
    doc = Doc(w, h, 3.5)
    ln = doc.line
    cx = w / 2
    doc.add(*_handle(doc, cx, h * 0.34, h - ln, w * 0.5, PALETTE["grape"], ln),
            rect(cx - 3, h * 0.18, 6, h * 0.2, 3, f'fill="{METAL}" {stroke(ln * 0.7)}'),
            ellipse(cx, h * 0.11, w * 0.4, h * 0.09, f'fill="{METAL}" {stroke(ln)}'),
            ellipse(cx - 3, h * 0.09, w * 0.16, h * 0.03, 'fill="#ffffff" opacity="0.7"'))
    return doc.text()


def spoon_filling(w, h):
    doc = Doc(w, h, 2)
    d = f"M3 {f(h - 3)} Q3 {f(h * 0.3)} {f(w * 0.35)} {f(h * 0.3)} Q{f(w * 0.5)} 2 {f(w * 0.65)} {f(h * 0.3)} Q{f(w - 3)} {f(h * 0.3)} {f(w - 3)} {f(h - 3)} Z"
    doc.add(path(d, f'fill="#f2f7ff" {stroke(2)}'), ellipse(w * 0.38, h * 0.5, 3, 2, 'fill="#ffffff"'))
    return doc.text()


def bowl(w, h):
    doc = Doc(w, h, 4)
    ln = doc.line
    doc.add(ellipse(w / 2, h - 8, w * 0.36, 6, f'fill="{INK}" opacity="0.15"'),
            path(f"M{f(ln)} {f(h * 0.36)} Q{f(w * 0.06)} {f(h - ln)} {f(w / 2)} {f(h - ln)} Q{f(w * 0.94)} {f(h - ln)} "
                 f"{f(w - ln)} {f(h * 0.36)} Z", f'fill="{PALETTE["mint"]}" {stroke(ln)}'),
            ellipse(w / 2, h * 0.36, w / 2 - ln, h * 0.16, f'fill="#f2f7ff" {stroke(ln)}'),
            ellipse(w * 0.5, h * 0.3, w * 0.22, h * 0.07, 'fill="#ffffff"'),
            path(f"M{f(w * 0.2)} {f(h * 0.62)} Q{f(w * 0.5)} {f(h * 0.72)} {f(w * 0.8)} {f(h * 0.62)}",
                 f'fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"'))
    return doc.text()


def rinse(w, h):
    doc = Doc(w, h, 3.5)
    doc.add(*_bottle(doc, w, h, PALETTE["sky"], "#ffffff", lambda x, y, s: _drop(x, y, s, PALETTE["blue"]), doc.line))
    return doc.text()


def gel_tube(w, h):
    doc = Doc(w, h, 3.5)
    doc.add(*_bottle(doc, w, h, PALETTE["pink"], "#ffffff", lambda x, y, s: _heart(x, y, s, PALETTE["pink"]), doc.line))
    return doc.text()


def antiseptic(w, h, surgery):
    doc = Doc(w, h, 3.5)
    body = PALETTE["leaf"] if surgery else "#ffffff"
    doc.add(*_bottle(doc, w, h, body, PALETTE["red"], lambda x, y, s: _cross(x, y, s * 0.8, PALETTE["red"]), doc.line))
    return doc.text()


def ultraviolet(w, h):
    doc = Doc(w, h, 3.5)
    ln = doc.line
    cx = w / 2
    doc.add(*_handle(doc, cx, h * 0.42, h - ln, w * 0.42, darker(PALETTE["grape"], .15), ln),
            rect(cx - w * 0.44, ln, w * 0.88, h * 0.44, w * 0.3, f'fill="{PALETTE["grape"]}" {stroke(ln)}'),
            ellipse(cx, h * 0.22, w * 0.28, h * 0.14, f'fill="#e6d6ff" {stroke(ln * 0.8)}'),
            ellipse(cx - 5, h * 0.18, w * 0.1, h * 0.05, 'fill="#ffffff"'))
    return doc.text()


def forceps(w, h):
    doc = Doc(w, h, 3)
    ln = doc.line
    cx = w / 2
    d = (f"M{f(cx - w * 0.3)} {f(h - 10)} Q{f(cx - w * 0.2)} {f(h * 0.5)} {f(cx - 3)} {f(h * 0.3)} "
         f"M{f(cx + w * 0.3)} {f(h - 10)} Q{f(cx + w * 0.2)} {f(h * 0.5)} {f(cx + 3)} {f(h * 0.3)}")
    doc.add(*_metal_line(d, 8, ln),
            circle(cx, h * 0.3, 8, f'fill="{METAL}" {stroke(ln)}'),
            circle(cx, h * 0.3, 2.5, f'fill="{METAL_DARK}"'),
            *[rect(x - 7, h * 0.72, 14, h * 0.2, 7, f'fill="{PALETTE["orange"]}" {stroke(ln)}') for x in (cx - w * 0.28, cx + w * 0.28)])
    return doc.text()


def forceps_jaw(w, h):
    doc = Doc(w, h, 2.5)
    d = f"M{f(w * 0.3)} {f(h - 2)} L{f(w * 0.3)} {f(h * 0.25)} Q{f(w * 0.4)} 2 {f(w * 0.75)} 3 L{f(w * 0.7)} {f(h - 2)} Z"
    doc.add(path(d, f'fill="{METAL}" {stroke(2.5)}'))
    return doc.text()


def veneer_holder(w, h):
    doc = Doc(w, h, 3.5)
    ln = doc.line
    doc.add(rect(ln, h * 0.1, w - 2 * ln, h * 0.84, 24, f'fill="{PALETTE["mint"]}" {stroke(ln)}'),
            rect(ln * 2.5, h * 0.26, w - 5 * ln, h * 0.12, 5, 'fill="#ffffff" opacity="0.4"'),
            *[ellipse(w / 2 + (i % 6 - 2.5) * w / 6.4, h * (0.36 if i < 6 else 0.72), w * 0.05, h * 0.12,
                      f'fill="{darker(PALETTE["mint"], .25)}" {stroke(ln * 0.6)}') for i in range(12)])
    return doc.text()


def braces_holder(w, h):
    doc = Doc(w, h, 4)
    ln = doc.line
    doc.add(rect(ln, ln, w - 2 * ln, h - 2 * ln, 20, f'fill="{PALETTE["grape"]}" {stroke(ln)}'),
            rect(ln * 3, ln * 2.5, w - 6 * ln, 8, 4, 'fill="#ffffff" opacity="0.35"'),
            *[rect(w / 2 + (i % 6 - 2.5) * 40 - 17, h / 2 + (-20 if i < 6 else 20) - 17, 34, 34, 8,
                   f'fill="{darker(PALETTE["grape"], .25)}"') for i in range(12)])
    return doc.text()


def brace(w, h):
    doc = Doc(w, h, 2.5)
    doc.add(*_bracket(w / 2, h / 2, w - 6, 2.5))
    return doc.text()


def braces_row(w, h, upper):
    """A row of six brackets on their wire, as the upper or lower set is carried to the teeth."""
    doc = Doc(w, h, 3)
    y = h / 2
    doc.add(rect(6, y - 4, w - 12, 8, 4, f'fill="{METAL}" {stroke(2.5)}'),
            *[item for i in range(6) for item in _bracket(w / 2 + (i - 2.5) * 40, y, 24, 2.5)],
            *[circle(x, y, 6, f'fill="{PALETTE["pink"] if upper else PALETTE["sun"]}" {stroke(2.5)}') for x in (8, w - 8)])
    return doc.text()


def syringe(w, h):
    """The barrel is left clear: its fill and its plunger's pedal are parts of their own that move."""
    doc = Doc(w, h, 3)
    ln = doc.line
    cx = w / 2
    doc.add(rect(cx - 2, 4, 4, h * 0.24, 2, f'fill="{METAL}" {stroke(1.5)}'),
            rect(cx - 6, h * 0.22, 12, h * 0.06, 3, f'fill="{METAL}" {stroke(ln * 0.8)}'),
            rect(cx - w * 0.4, h * 0.27, w * 0.8, h * 0.53, 9, f'fill="#eaf6ff" fill-opacity="0.7" {stroke(ln)}'),
            *[rect(cx + w * 0.14, h * (0.34 + 0.09 * i), w * 0.2, 2.5, 1, f'fill="{INK}" opacity="0.6"') for i in range(5)],
            rect(cx - w * 0.3, h * 0.3, w * 0.1, h * 0.3, 3, 'fill="#ffffff" opacity="0.8"'),
            rect(cx - 3, h * 0.8, 6, h * 0.2, 2, f'fill="{METAL}" {stroke(ln * 0.8)}'),
            rect(cx - w * 0.48, h * 0.78, w * 0.96, h * 0.045, 3, f'fill="{PALETTE["blue"]}" {stroke(ln)}'))
    return doc.text()


def scalpel(w, h):
    doc = Doc(w, h, 3)
    ln = doc.line
    cx = w / 2
    blade = f"M{f(cx - w * 0.25)} {f(h * 0.3)} L{f(cx - w * 0.25)} {f(h * 0.1)} Q{f(cx)} {f(2)} {f(cx + w * 0.25)} {f(h * 0.06)} L{f(cx + w * 0.25)} {f(h * 0.3)} Z"
    doc.add(path(blade, f'fill="{METAL}" {stroke(ln)}'),
            *_handle(doc, cx, h * 0.3, h - ln, w * 0.6, PALETTE["leaf"], ln))
    return doc.text()


def cotton_wool(w, h):
    """The dish the cotton-wool pieces lie on, with one fluffy ball showing what it holds."""
    doc = Doc(w, h, 3.5)
    ln = doc.line
    doc.add(ellipse(w / 2, h * 0.62, w / 2 - ln, h * 0.34, f'fill="{PALETTE["mint"]}" {stroke(ln)}'),
            ellipse(w / 2, h * 0.58, w * 0.36, h * 0.22, f'fill="{lighter(PALETTE["mint"], .5)}" {stroke(ln * 0.6)}'),
            ellipse(w * 0.3, h * 0.4, w * 0.1, h * 0.04, 'fill="#ffffff" opacity="0.7"'))
    for x, y, r in ((0.44, 0.5, 0.12), (0.56, 0.46, 0.13), (0.52, 0.58, 0.11)):
        doc.add(circle(w * x, h * y, w * r + ln / 2, f'fill="{INK}"'))
    for x, y, r in ((0.44, 0.5, 0.12), (0.56, 0.46, 0.13), (0.52, 0.58, 0.11)):
        doc.add(circle(w * x, h * y, w * r - ln / 2, 'fill="#ffffff"'))
    return doc.text()


def finger(w, h):
    """The tutorial's pointing hand: a white glove, its fingertip at the sprite's pivot (top, a third in)."""
    doc = Doc(w, h, 3.5)
    ln = doc.line
    s, tx, ty = 0.64, -13.3, -4.4
    d = ("M62 20 C62 10 78 10 78 20 L80 64 C84 56 98 58 98 68 C102 60 116 62 116 74 C120 68 134 70 134 82 "
         "L134 112 C134 138 116 150 94 150 L80 150 C64 150 54 140 46 128 L26 96 C20 86 32 76 42 84 L60 100 Z")
    doc.add(f'<g transform="translate({f(tx)} {f(ty)}) scale({f(s)})">' +
            path(d, f'fill="#ffffff" {stroke(ln / s)}') +
            path("M80 64 L82 92 M98 68 L99 94 M116 74 L116 96", f'fill="none" {stroke(ln * 0.7 / s)}') +
            rect(70, 132, 54, 20, 8, f'fill="{PALETTE["sky"]}" {stroke(ln / s)}') + "</g>")
    return doc.text()


def xray(w, h):
    """The hand-held x-ray scanner: a ring with a window on a short handle."""
    doc = Doc(w, h, 4)
    ln = doc.line
    cx, cy, r = w / 2, h * 0.4, w * 0.34
    doc.add(rect(cx - 14, cy + r - 6, 28, h - (cy + r) + 2, 12, f'fill="{PALETTE["orange"]}" {stroke(ln)}'),
            _shine(cx - 8, cy + r + 6, 6, 20),
            circle(cx, cy, r, f'fill="{PALETTE["sun"]}" {stroke(ln)}'),
            circle(cx, cy, r * 0.68, f'fill="#1d3557" {stroke(ln)}'),
            path(f"M{f(cx - r * 0.3)} {f(cy - r * 0.1)} L{f(cx)} {f(cy - r * 0.4)} L{f(cx + r * 0.3)} {f(cy - r * 0.1)}",
                 f'fill="none" stroke="#bfe3ff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"'),
            ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.16, r * 0.08, 'fill="#ffffff" opacity="0.5"'),
            *[circle(cx + r * 0.84 * x, cy + r * 0.84 * y, 4, f'fill="{PALETTE["red"]}"') for x, y in ((0.7, -0.7), (-0.7, -0.7))])
    return doc.text()


def tray(w, h):
    doc = Doc(w, h, 5)
    ln = doc.line
    shape = rounded_box(ln, h * 0.1, w - 2 * ln, h * 0.86, 60, 40)
    clip = doc.clip(path(shape))
    doc.add(ellipse(w / 2, h - 8, w * 0.46, 10, f'fill="{INK}" opacity="0.15"'),
            path(shape, 'fill="#eef4fa"'),
            f'<g {clip}>' + rect(0, h * 0.8, w, h * 0.2, 0, 'fill="#c7d3e0"') +
            rect(ln * 8, h * 0.2, w - ln * 16, h * 0.54, 30, 'fill="#dfe8f1"') +
            rect(ln * 10, h * 0.16, w * 0.5, 8, 4, 'fill="#ffffff" opacity="0.8"') + "</g>",
            path(shape, f'fill="none" {stroke(ln)}'),
            *[circle(x, h * 0.5, 12, f'fill="{PALETTE[c]}" {stroke(ln * 0.7)}')
              for x, c in ((26, "sky"), (w - 26, "pink"))])
    return doc.text()


def plate(w, h):
    doc = Doc(w, h, 4)
    ln = doc.line
    doc.add(ellipse(w / 2, h * 0.58, w / 2 - ln, h * 0.4 - ln, f'fill="#ffffff" {stroke(ln)}'),
            ellipse(w / 2, h * 0.56, w * 0.32, h * 0.24, f'fill="{lighter(PALETTE["sky"], .55)}" {stroke(ln * 0.6)}'),
            ellipse(w * 0.34, h * 0.36, w * 0.1, h * 0.04, 'fill="#ffffff" opacity="0.8"'),
            ellipse(w / 2, h * 0.86, w * 0.34, h * 0.05, f'fill="{INK}" opacity="0.1"'))
    return doc.text()


# ---- what a tool shows while it works on a tooth --------------------------------------------------------
# The spray and the light come out of the tool's tip (their pivot at the bottom); foam, bubbles and dust
# sit on the tooth (pivot in the middle). Bright and a little see-through, so the tooth reads under them.

def spray(w, h):
    doc = Doc(w, h, 2)
    fan = f"M{f(w * 0.44)} {f(h)} L{f(w * 0.05)} {f(h * 0.12)} Q{f(w * 0.5)} {f(-h * 0.02)} {f(w * 0.95)} {f(h * 0.12)} L{f(w * 0.56)} {f(h)} Z"
    doc.add(path(fan, f'fill="{PALETTE["sky"]}" opacity="0.35"'),
            *[item for x, y, s in ((0.2, 0.2, 9), (0.5, 0.1, 11), (0.8, 0.22, 9), (0.35, 0.42, 8), (0.65, 0.4, 8),
                                   (0.5, 0.62, 7), (0.28, 0.1, 6), (0.72, 0.08, 6))
              for item in _drop(w * x, h * y, s, PALETTE["blue"]) + [circle(w * x - s * 0.2, h * y, s * 0.22, 'fill="#ffffff"')]])
    return doc.text()


def light_cone(w, h):
    doc = Doc(w, h, 2)
    gid = doc.vgradient("#e6d4ff", PALETTE["grape"])
    cone = f"M{f(w * 0.4)} {f(h)} L{f(w * 0.02)} {f(h * 0.1)} Q{f(w * 0.5)} {f(-h * 0.04)} {f(w * 0.98)} {f(h * 0.1)} L{f(w * 0.6)} {f(h)} Z"
    doc.add(path(cone, f'fill="url(#{gid})" opacity="0.55"'),
            path(cone, f'fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6"'),
            *[circle(w * x, h * y, r, 'fill="#ffffff" opacity="0.8"') for x, y, r in ((0.3, 0.25, 4), (0.6, 0.2, 5), (0.5, 0.5, 3))])
    return doc.text()


def _puffs(doc, w, h, spots, fill, ln):
    return [circle(w * x, h * y, min(w, h) * r, f'fill="{fill}" {stroke(ln, "#9fb6d2")}') for x, y, r in spots]


def foam(w, h):
    doc = Doc(w, h, 2)
    spots = ((0.3, 0.55, 0.22), (0.5, 0.4, 0.28), (0.72, 0.55, 0.22), (0.42, 0.7, 0.18), (0.62, 0.72, 0.18),
             (0.18, 0.4, 0.12), (0.84, 0.36, 0.12))
    doc.add(*_puffs(doc, w, h, spots, "#ffffff", 2),
            *[circle(w * x, h * y, min(w, h) * 0.06, 'fill="#dff3ff"') for x, y in ((0.46, 0.34), (0.7, 0.5), (0.28, 0.5))])
    return doc.text()


def bubbles(w, h):
    doc = Doc(w, h, 2)
    out = []
    for x, y, r in ((0.3, 0.6, 0.18), (0.58, 0.35, 0.22), (0.76, 0.66, 0.14), (0.2, 0.28, 0.1), (0.48, 0.78, 0.1),
                    (0.84, 0.22, 0.09)):
        rr = min(w, h) * r
        out += [circle(w * x, h * y, rr, f'fill="{PALETTE["sky"]}" fill-opacity="0.55" stroke="{PALETTE["blue"]}" stroke-width="2.5"'),
                circle(w * x - rr * 0.35, h * y - rr * 0.35, rr * 0.25, 'fill="#ffffff"')]
    doc.add(*out)
    return doc.text()


def dust(w, h):
    doc = Doc(w, h, 2)
    out = [ellipse(w * 0.5, h * 0.5, w * 0.42, h * 0.36, 'fill="#ffffff" opacity="0.45"')]
    for i in range(14):
        a = i * 2.4
        r = 0.18 + 0.22 * ((i * 5) % 7) / 6
        x, y = 0.5 + r * math.cos(a), 0.5 + r * 0.85 * math.sin(a)
        out.append(circle(w * x, h * y, 3 + (i % 3) * 2, f'fill="{("#fff3dc", "#dcbb68", "#ffffff")[i % 3]}" {stroke(1.5)}'))
    doc.add(*out)
    return doc.text()


EFFECTS = {"spray": spray, "light_cone": light_cone, "foam": foam, "bubbles": bubbles, "dust": dust}


def stand(w, h):
    """A little white side table for the garbage plate: a round top on one leg and a foot."""
    doc = Doc(w, h, 4)
    ln = doc.line
    doc.add(ellipse(w / 2, h - 10, w * 0.36, 8, f'fill="{INK}" opacity="0.15"'),
            rect(w * 0.44, h * 0.18, w * 0.12, h * 0.66, 6, f'fill="{METAL}" {stroke(ln)}'),
            rect(w * 0.22, h * 0.8, w * 0.56, h * 0.12, 8, f'fill="{METAL}" {stroke(ln)}'),
            rect(ln, ln, w - 2 * ln, h * 0.2, h * 0.08, f'fill="#ffffff" {stroke(ln)}'),
            rect(ln * 3, ln * 2, w * 0.4, h * 0.05, 3, 'fill="#ffffff" opacity="0.9"'))
    return doc.text()


TOOLS = {
    "napkin": napkin,
    "tweezers": lambda w, h: tweezers(w, h, False),
    "tweezers_closed": lambda w, h: tweezers(w, h, True),
    "brush": brush,
    "ultrasound": lambda w, h: powered(w, h, PALETTE["mint"], "ultrasound"),
    "drill": lambda w, h: powered(w, h, PALETTE["blue"], "drill"),
    "sucker": lambda w, h: powered(w, h, PALETTE["orange"], "sucker"),
    "spoon": spoon,
    "spoon_filling": spoon_filling,
    "bowl": bowl,
    "rinse": rinse,
    "gel": gel_tube,
    "ultraviolet": ultraviolet,
    "antiseptic": lambda w, h: antiseptic(w, h, False),
    "antisepticsurgery": lambda w, h: antiseptic(w, h, True),
    "forceps": forceps,
    "forceps_jaw": forceps_jaw,
    "veneer": veneer_holder,
    "braces": braces_holder,
    "brace": brace,
    "bracesup": lambda w, h: braces_row(w, h, True),
    "bracesdown": lambda w, h: braces_row(w, h, False),
    "syringe": syringe,
    "scalpel": scalpel,
    "cottonwool": cotton_wool,
    "xray": xray,
}


def sprite(group, part, w, h):
    if group == "Tools":
        return TOOLS[part](w, h) if part in TOOLS else None
    if group == "Tutorial" and part == "finger":
        return finger(w, h)
    if group == "Tray":
        return {"tray": tray, "plate": plate, "stand": stand}[part](w, h)
    if group == "Effects":
        return EFFECTS[part](w, h) if part in EFFECTS else None
    return None
