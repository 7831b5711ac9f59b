"""The gum-surgery close-up: the magnified gum in a rounded screen (plain and the elephant's, whose trunk
hangs down its middle), the abscess with its cut and pus, the markers that show where the tools go,
and the small parts of the syringe and the cotton wool.

The screen is 8 x 5 units centred on the close-up; the abscess sits at (0.9, 0.2) units from its centre
(the elephant's at (-1.6, -0.7)), on the gum below the row of teeth.
"""

import math

from style import INK, PALETTE, Doc, blob, circle, darker, ellipse, f, lighter, path, rect, stroke

GUM = "#ff9bb0"
GUM_DARK = "#f07a95"
FRAME = "#6cc4f5"
ELEPHANT = "#a9bfd8"


def screen(w, h, elephant):
    doc = Doc(w, h, 5)
    ln = doc.line
    frame = ELEPHANT if elephant else FRAME
    inner = (ln * 4, ln * 4, w - ln * 8, h - ln * 8)
    glass = f"M{f(inner[0] + 30)} {f(inner[1])} H{f(inner[0] + inner[2] - 30)} Q{f(inner[0] + inner[2])} {f(inner[1])} " \
            f"{f(inner[0] + inner[2])} {f(inner[1] + 30)} V{f(inner[1] + inner[3] - 30)} Q{f(inner[0] + inner[2])} " \
            f"{f(inner[1] + inner[3])} {f(inner[0] + inner[2] - 30)} {f(inner[1] + inner[3])} H{f(inner[0] + 30)} " \
            f"Q{f(inner[0])} {f(inner[1] + inner[3])} {f(inner[0])} {f(inner[1] + inner[3] - 30)} V{f(inner[1] + 30)} " \
            f"Q{f(inner[0])} {f(inner[1])} {f(inner[0] + 30)} {f(inner[1])} Z"
    clip = doc.clip(path(glass))
    body = [rect(0, 0, w, h, 0, f'fill="{PALETTE["mouth"]}"')]
    # The gum: a soft pink hill across the lower part, the teeth standing out of it along the top.
    gum_top = h * 0.4
    gum = (f"M0 {f(gum_top + 30)} " + " ".join(
        f"Q{f(w * (i + 0.5) / 5)} {f(gum_top - 26)} {f(w * (i + 1) / 5)} {f(gum_top + 30)}" for i in range(5)) +
        f" V{f(h)} H0 Z")
    for i in range(5):
        x = w * (i + 0.5) / 5
        crown = (f"M{f(x - 56)} {f(gum_top + 20)} V{f(h * 0.26)} Q{f(x - 58)} {f(h * 0.12)} {f(x - 26)} {f(h * 0.12)} "
                 f"Q{f(x)} {f(h * 0.16)} {f(x + 26)} {f(h * 0.12)} Q{f(x + 58)} {f(h * 0.12)} {f(x + 56)} {f(h * 0.26)} "
                 f"V{f(gum_top + 20)} Z")
        body += [path(crown, f'fill="#ffffff" {stroke(ln)}'),
                 rect(x - 40, h * 0.18, 12, h * 0.12, 6, 'fill="#ffffff" opacity="0.9"'),
                 ellipse(x + 26, gum_top - 10, 24, 30, 'fill="#d8e4f2" opacity="0.7"')]
    body += [path(gum, f'fill="{GUM}" {stroke(ln)}'),
             ellipse(w * 0.5, h * 1.02, w * 0.6, h * 0.22, f'fill="{GUM_DARK}" opacity="0.5"'),
             *[ellipse(w * x, h * y, 30, 9, 'fill="#ffffff" opacity="0.3"') for x, y in ((0.16, 0.62), (0.62, 0.74), (0.86, 0.6))]]
    if elephant:
        # The elephant's grey lip along the top, under its trunk.
        body.append(path(f"M0 0 H{f(w)} V{f(h * 0.06)} Q{f(w / 2)} {f(h * 0.16)} 0 {f(h * 0.06)} Z",
                         f'fill="{ELEPHANT}" {stroke(ln)}'))
    doc.add(rect(ln / 2 + 2, ln / 2 + 2, w - ln - 4, h - ln - 4, 44, f'fill="{frame}" {stroke(ln)}'),
            rect(ln * 2, ln * 1.4, w * 0.5, 10, 5, 'fill="#ffffff" opacity="0.45"'),
            f'<g {clip}>' + "".join(body) + "</g>",
            path(glass, f'fill="none" {stroke(ln)}'),
            *[circle(x, h - ln * 2.1, 6, f'fill="{c}" {stroke(ln * 0.5)}') for x, c in
              ((w * 0.44, PALETTE["red"]), (w * 0.5, PALETTE["sun"]), (w * 0.56, PALETTE["leaf"]))])
    return doc.text()


def trunk(w, h):
    doc = Doc(w, h, 4)
    ln = doc.line
    d = (f"M{f(ln)} 0 C{f(w * 0.1)} {f(h * 0.4)} {f(w * 0.24)} {f(h * 0.7)} {f(w * 0.3)} {f(h - ln)} "
         f"H{f(w * 0.74)} C{f(w * 0.86)} {f(h * 0.94)} {f(w - ln)} {f(h * 0.9)} {f(w - ln)} {f(h * 0.84)} "
         f"C{f(w * 0.86)} {f(h * 0.86)} {f(w * 0.76)} {f(h * 0.8)} {f(w * 0.74)} {f(h * 0.6)} C{f(w * 0.72)} {f(h * 0.4)} "
         f"{f(w - ln * 2)} {f(h * 0.2)} {f(w - ln)} 0 Z")
    clip = doc.clip(path(d))
    creases = "".join(path(f"M{f(w * 0.1)} {f(h * t)} Q{f(w * 0.45)} {f(h * (t + 0.03))} {f(w * 0.82)} {f(h * t)}",
                           f'fill="none" stroke="{darker(ELEPHANT, .25)}" stroke-width="{f(ln * 0.8)}" stroke-linecap="round"')
                      for t in (0.3, 0.42, 0.54, 0.66))
    doc.add(path(d, f'fill="{ELEPHANT}"'),
            f'<g {clip}>' + rect(w * 0.6, 0, w * 0.4, h, 0, f'fill="{darker(ELEPHANT, .12)}" opacity="0.5"') +
            rect(w * 0.16, h * 0.05, w * 0.1, h * 0.5, w * 0.05, 'fill="#ffffff" opacity="0.3"') + creases + "</g>",
            path(d, f'fill="none" {stroke(ln)}'),
            ellipse(w * 0.52, h - ln * 2.2, w * 0.12, ln * 1.2, f'fill="{darker(ELEPHANT, .4)}"'))
    return doc.text()


def abscess(w, h):
    doc = Doc(w, h, 3)
    doc.add(circle(w / 2, h / 2, w / 2 - 2, f'fill="#ff6b7a" opacity="0.45"'),
            path(blob([(w * 0.5 + w * 0.3 * math.cos(k * 1.047), h * 0.5 + h * 0.28 * math.sin(k * 1.047)) for k in range(6)]),
                 f'fill="#ff5a5f" {stroke(3)}'),
            circle(w * 0.5, h * 0.48, w * 0.13, 'fill="#ffd23f"'),
            ellipse(w * 0.4, h * 0.36, w * 0.08, h * 0.05, 'fill="#ffffff" opacity="0.7"'))
    return doc.text()


def cut(w, h):
    doc = Doc(w, h, 2.5)
    d = f"M{f(w / 2)} 3 Q{f(w - 3)} {f(h / 2)} {f(w / 2)} {f(h - 3)} Q3 {f(h / 2)} {f(w / 2)} 3 Z"
    doc.add(path(d, f'fill="#b3213e" {stroke(2.5)}'),
            path(f"M{f(w / 2)} 10 V{f(h - 10)}", f'fill="none" stroke="#6e1026" stroke-width="3" stroke-linecap="round"'))
    return doc.text()


def pus(w, h):
    doc = Doc(w, h, 2.5)
    pts = [(w / 2 + w * 0.4 * (1 + 0.12 * (-1) ** k) * math.cos(k * 0.785), h / 2 + h * 0.38 * (1 + 0.12 * (-1) ** k) *
            math.sin(k * 0.785)) for k in range(8)]
    doc.add(path(blob(pts), f'fill="#e6e36a" {stroke(2.5)}'),
            circle(w * 0.38, h * 0.38, w * 0.09, 'fill="#ffffff" opacity="0.7"'),
            circle(w * 0.62, h * 0.6, w * 0.06, 'fill="#b9b63a"'))
    return doc.text()


def scalpel_marker(w, h):
    """Where the scalpel goes: a dashed white line with round ends."""
    doc = Doc(w, h, 2)
    doc.add(path(f"M{f(w / 2)} {f(w / 2)} V{f(h - w / 2)}", f'fill="none" stroke="{INK}" stroke-width="{f(w * 0.6)}" '
                 f'stroke-linecap="round" stroke-dasharray="14 12" opacity="0.35"'),
            path(f"M{f(w / 2)} {f(w / 2)} V{f(h - w / 2)}", f'fill="none" stroke="#ffffff" stroke-width="{f(w * 0.4)}" '
                 f'stroke-linecap="round" stroke-dasharray="14 12"'))
    return doc.text()


def syringe_spot(w, h):
    doc = Doc(w, h, 2)
    doc.add(circle(w / 2, h / 2, w / 2 - 2, 'fill="none" stroke="#ffffff" stroke-width="3"'),
            circle(w / 2, h / 2, w / 2 - 2, 'fill="none" stroke="#3d8fe0" stroke-width="1.5" stroke-dasharray="4 3"'),
            circle(w / 2, h / 2, w * 0.14, 'fill="#ffffff"'))
    return doc.text()


def cotton_piece(w, h, soaked):
    doc = Doc(w, h, 2)
    color = "#ffd3dc" if soaked else "#ffffff"
    puffs = ((0.36, 0.55, 0.26), (0.6, 0.42, 0.28), (0.62, 0.66, 0.22))
    for x, y, r in puffs:
        doc.add(circle(w * x, h * y, w * r + 1, f'fill="{INK}"'))
    for x, y, r in puffs:
        doc.add(circle(w * x, h * y, w * r - 1, f'fill="{color}"'))
    if soaked:
        doc.add(ellipse(w * 0.52, h * 0.58, w * 0.18, h * 0.12, 'fill="#ff8fa3" opacity="0.7"'))
    return doc.text()


def syringe_fill(w, h):
    doc = Doc(w, h, 2)
    doc.add(rect(2, 2, w - 4, h - 4, 5, f'fill="{PALETTE["mint"]}" opacity="0.9"'),
            rect(5, 6, 5, h - 14, 2.5, 'fill="#ffffff" opacity="0.6"'))
    return doc.text()


def syringe_pedal(w, h):
    doc = Doc(w, h, 3)
    doc.add(rect(w / 2 - 3, 0, 6, h * 0.5, 2, f'fill="#d5dee8" {stroke(2)}'),
            rect(2, h * 0.4, w - 4, h * 0.55, h * 0.25, f'fill="{PALETTE["blue"]}" {stroke(3)}'))
    return doc.text()


def syringe_puncture(w, h):
    doc = Doc(w, h, 2)
    doc.add(circle(w / 2, h / 2, w / 2 - 1, 'fill="#ff5a5f" opacity="0.35"'),
            circle(w / 2, h / 2, w * 0.2, f'fill="#d63a50"'))
    return doc.text()


SPRITES = {
    "GumSurgery/screen": lambda w, h: screen(w, h, False),
    "GumSurgery/screen_elephant": lambda w, h: screen(w, h, True),
    "GumSurgery/trunk": trunk,
    "GumSurgery/abscess": abscess,
    "GumSurgery/cut": cut,
    "GumSurgery/pus": pus,
    "GumSurgery/scalpel_marker": scalpel_marker,
    "GumSurgery/syringe_spot": syringe_spot,
    "Tools/cottonwool_piece": lambda w, h: cotton_piece(w, h, False),
    "Tools/cottonwool_piece_soaked": lambda w, h: cotton_piece(w, h, True),
    "Tools/syringe_fill": syringe_fill,
    "Tools/syringe_pedal": syringe_pedal,
    "Tools/syringe_puncture": syringe_puncture,
}


def sprite(name, w, h):
    return SPRITES[name](w, h) if name in SPRITES else None
