"""The 16 patients in the chair, seen from the front with the mouth wide open, and the mouth's layers.

The body sprite is 3 x 4 units with its pivot at the bottom centre; in its pixels (y down) the eyes sit
at (95, 70) and (205, 70) (their pupils are separate sprites), the mouth sprite is centred at (150, 180)
and the napkin at (150, 290). The mouth (2.6 x 1.5) holds two rows of six teeth 0.4 apart, 0.35 above
and below its centre; the tooth layers are drawn to the tooth's 34 x 45 and centred on it.
"""

import math

from animals import BOW, CAP, COLORS, _bow
from style import (INK, PALETTE, Doc, blob, circle, cheek, darker, ellipse, f, lighter, mix, nose, path, rect,
                   rounded_box, stroke)

EYES = ((95, 70), (205, 70))
EYE_RX, EYE_RY = 21, 25
MOUTH_CENTRE = (150, 180)
HEAD = (150, 152, 146, 140)  # centre and radii of the face
BODY_HEIGHT = 400


def _kind(name):
    return (name[:-4], True) if name.endswith("Girl") else (name[:-3], False)


# ---- the body: torso, head, ears and the kind's marks --------------------------------------------------

def _torso(doc, kind, c, ln):
    w, h = doc.width, BODY_HEIGHT
    out = []
    if kind == "Giraffe":
        # A long spotted neck rising from the shoulders.
        neck = (f"M{f(w * 0.36)} {f(h * 0.6)} C{f(w * 0.36)} {f(h * 0.8)} {f(w * 0.2)} {f(h * 0.86)} {f(w * 0.1)} {f(h)} "
                f"H{f(w * 0.9)} C{f(w * 0.8)} {f(h * 0.86)} {f(w * 0.64)} {f(h * 0.8)} {f(w * 0.64)} {f(h * 0.6)} Z")
        out.append(path(neck, f'fill="{c["fur"]}"'))
        clip = doc.clip(path(neck))
        spots = [path(blob([(x + 13 * math.cos(k * 1.05 + x), y + 11 * math.sin(k * 1.05 + y)) for k in range(6)]),
                      f'fill="{c["mark"]}"') for x, y in ((128, 300), (175, 322), (120, 352), (185, 372), (80, 392),
                                                         (225, 394), (150, 388))]
        out.append(f'<g {clip}>' + "".join(spots) + ellipse(w * 0.5, h * 1.05, w * 0.5, h * 0.1,
                   f'fill="{darker(c["fur"], .6)}" opacity="0.14"') + "</g>")
        out.append(path(neck.replace(" Z", ""), f'fill="none" {stroke(ln)}'))
        return out
    shape = rounded_box(w * 0.12, h * 0.62, w * 0.76, h * 0.38 + ln * 3, w * 0.3, 0)
    fur = c["mark"] if kind == "Panda" else c["fur"]
    out.append(path(shape, f'fill="{fur}"'))
    clip = doc.clip(path(shape))
    inside = [ellipse(w * 0.5, h * 0.95, w * 0.24, h * 0.16, f'fill="{c["belly"]}"')]
    if kind == "Panda":
        inside = [ellipse(w * 0.5, h * 0.92, w * 0.26, h * 0.18, f'fill="{c["fur"]}"')]
    if kind == "Tiger":
        inside += [path(f"M{f(x)} {f(h * 0.66)} l14 18 l-22 -6 Z" if x < w / 2 else
                        f"M{f(x)} {f(h * 0.66)} l-14 18 l22 -6 Z", f'fill="{c["mark"]}"')
                   for x in (w * 0.2, w * 0.26, w * 0.74, w * 0.8)]
    if kind == "Zebra":
        inside += [path(f"M{f(x)} {f(h * 0.6)} Q{f(x - 8)} {f(h * 0.75)} {f(x + 6)} {f(h * 0.86)} "
                        f"Q{f(x + 8)} {f(h * 0.72)} {f(x + 16)} {f(h * 0.6)} Z", f'fill="{c["mark"]}"')
                   for x in (w * 0.16, w * 0.27, w * 0.68, w * 0.78)]
    inside.append(ellipse(w * 0.5, h * 1.08, w * 0.5, h * 0.1, f'fill="{darker(fur, .6)}" opacity="0.16"'))
    out.append(f'<g {clip}>' + "".join(inside) + "</g>")
    out.append(path(shape, f'fill="none" {stroke(ln)}'))
    return out


def _tail(kind, c, w, h, ln):
    """The tails that show beside the chair: the fox's brush and the monkey's curl."""
    if kind == "Fox":
        d = blob([(w * 0.86, h * 0.98), (w * 0.8, h * 0.8), (w * 0.88, h * 0.62), (w * 0.98, h * 0.56),
                  (w * 1.0, h * 0.72), (w * 0.97, h * 0.9)])
        return [path(d, f'fill="{c["fur"]}" {stroke(ln)}'),
                ellipse(w * 0.965, h * 0.6, w * 0.03, h * 0.035, f'fill="{c["belly"]}" {stroke(ln * 0.6)}')]
    if kind == "Monkey":
        d = (f"M{f(w * 0.82)} {f(h * 0.95)} C{f(w * 0.98)} {f(h * 0.9)} {f(w * 0.99)} {f(h * 0.7)} {f(w * 0.9)} {f(h * 0.66)} "
             f"C{f(w * 0.84)} {f(h * 0.64)} {f(w * 0.82)} {f(h * 0.72)} {f(w * 0.88)} {f(h * 0.74)}")
        return [path(d, f'fill="none" {stroke(w * 0.05 + ln)}'),
                path(d, f'fill="none" stroke="{c["fur"]}" stroke-width="{f(w * 0.05 - ln)}" stroke-linecap="round"')]
    return []


def _zebra_ears(doc, c, ln):
    """Long upright leaf-shaped ears, striped across with dark tips, and the mane's striped tuft standing
    between them; all behind the head, the tips in the sprite's extra room above it."""
    mark, fur = c["mark"], c["fur"]
    out = []
    for x, tilt in ((92, -16), (208, 16)):
        base, tip, half = 60, -68, 30
        leaf = (f"M{f(x)} {f(base)} C{f(x - half * 1.25)} {f(base - 30)} {f(x - half)} {f(tip + 34)} "
                f"{f(x - 3)} {f(tip)} Q{f(x)} {f(tip - 3)} {f(x + 3)} {f(tip)} "
                f"C{f(x + half)} {f(tip + 34)} {f(x + half * 1.25)} {f(base - 30)} {f(x)} {f(base)} Z")
        inner = (f"M{f(x)} {f(base - 8)} C{f(x - 21)} {f(base - 34)} {f(x - 19)} {f(tip + 44)} {f(x)} {f(tip + 40)} "
                 f"C{f(x + 19)} {f(tip + 44)} {f(x + 21)} {f(base - 34)} {f(x)} {f(base - 8)} Z")
        clip = doc.clip(path(leaf))
        bands = "".join(path(f"M{f(x - 40)} {f(y)} Q{f(x)} {f(y - 7)} {f(x + 40)} {f(y)} v10 Q{f(x)} {f(y + 3)} "
                             f"{f(x - 40)} {f(y + 10)} Z", f'fill="{mark}"') for y in (-6, 18))
        tip_cap = path(f"M{f(x - 40)} {f(tip + 30)} Q{f(x)} {f(tip + 22)} {f(x + 40)} {f(tip + 30)} V{f(tip - 10)} "
                       f"H{f(x - 40)} Z", f'fill="{mark}"')
        shade = ellipse(x + half * 0.5, base - 10, half * 0.7, 40, f'fill="{darker(fur, .6)}" opacity="0.14"')
        out.append(f'<g transform="rotate({tilt} {f(x)} {f(base)})">' + path(leaf, f'fill="{fur}"') +
                   f'<g {clip}>' + bands + tip_cap + shade + "</g>" +
                   path(inner, f'fill="{c["inner"]}"') + path(leaf, f'fill="none" {stroke(ln)}') + "</g>")
    # The tuft: three rounded locks, dark with a light band across, rising from the crown.
    tuft = blob([(118, 40), (114, -4), (126, -34), (138, -14), (150, -46), (162, -14), (174, -34), (186, -4),
                 (182, 40)])
    clip = doc.clip(path(tuft))
    out += [path(tuft, f'fill="{mark}"'),
            f'<g {clip}>' + path("M100 -18 Q150 -30 200 -18 v8 Q150 -22 100 -10 Z", f'fill="{fur}"') + "</g>",
            path(tuft, f'fill="none" {stroke(ln)}')]
    return out


def _ears(kind, c, ln):
    out = []
    if kind == "Fox":
        for x, sgn in ((52, -1), (248, 1)):
            d = (f"M{f(x - 34 * sgn)} {f(70)} Q{f(x + 4 * sgn)} {f(20)} {f(x + 22 * sgn)} {f(2)} "
                 f"Q{f(x + 34 * sgn)} {f(40)} {f(x + 32 * sgn)} {f(84)} Z")
            inner = (f"M{f(x - 14 * sgn)} {f(66)} Q{f(x + 8 * sgn)} {f(34)} {f(x + 20 * sgn)} {f(18)} "
                     f"Q{f(x + 26 * sgn)} {f(46)} {f(x + 22 * sgn)} {f(74)} Z")
            out += [path(d, f'fill="{c["fur"]}"'), path(inner, f'fill="{c["inner"]}"'),
                    path(f"M{f(x + 12 * sgn)} {f(14)} L{f(x + 22 * sgn)} {f(2)} L{f(x + 30 * sgn)} {f(22)} Z",
                         f'fill="{c["mark"]}" {stroke(ln * 0.5, c["mark"])}')]
            out.append(path(d, f'fill="none" {stroke(ln)}'))
    elif kind == "Hare":
        # Long ears spread out from the crown's corners (straight up they would leave the sprite).
        # Long ears standing up out of the sprite's extra room above the head.
        for x, tilt in ((96, -14), (204, 14)):
            g = f'<g transform="rotate({tilt} {f(x)} {f(60)})">'
            out.append(g + ellipse(x, -4, 25, 70, f'fill="{c["fur"]}" {stroke(ln)}') +
                       ellipse(x, 2, 12, 54, f'fill="{c["inner"]}"') + "</g>")
    elif kind == "Elephant":
        for sgn in (-1, 1):
            cx = 150 + sgn * 112
            flap = blob([(cx - sgn * 30, 40), (cx + sgn * 10, 14), (cx + sgn * 36, 60), (cx + sgn * 34, 150),
                         (cx + sgn * 6, 200), (cx - sgn * 30, 170)])
            inner = blob([(cx - sgn * 16, 56), (cx + sgn * 8, 36), (cx + sgn * 24, 80), (cx + sgn * 20, 150),
                          (cx - sgn * 12, 160)])
            out += [path(flap, f'fill="{c["fur"]}" {stroke(ln)}'), path(inner, f'fill="{c["inner"]}"')]
    elif kind == "Giraffe":
        for x in (112, 188):
            out += [path(f"M{f(x - 7)} {f(40)} L{f(x - 6)} {f(12)} L{f(x + 6)} {f(12)} L{f(x + 7)} {f(40)} Z",
                         f'fill="{c["fur"]}" {stroke(ln)}'),
                    circle(x, 10, 10, f'fill="{c["mark"]}" {stroke(ln)}')]
        for sgn in (-1, 1):
            cx = 150 + sgn * 128
            leaf = blob([(cx - sgn * 26, 70), (cx, 40), (cx + sgn * 22, 46), (cx + sgn * 8, 80)])
            out += [path(leaf, f'fill="{c["fur"]}" {stroke(ln)}'), ellipse(cx - sgn * 2, 58, 8, 9, f'fill="{c["inner"]}"')]
    else:
        # Round ears at the crown's corners: panda, tiger, monkey.
        fur = c["mark"] if kind == "Panda" else c["fur"]
        r = 34 if kind == "Monkey" else 30
        for cx, cy in (((22, 112), (278, 112)) if kind == "Monkey" else ((46, 40), (254, 40))):
            out += [circle(cx, cy, r, f'fill="{fur}" {stroke(ln)}'), circle(cx, cy + 3, r * 0.55, f'fill="{c["inner"]}"')]
    return out


def _face_marks(kind, c, w):
    """What is drawn inside the face's outline, under the eyes: stripes, spots, patches, the light face."""
    mark = c["mark"]
    if kind == "Tiger":
        out = [path(f"M{f(x)} 12 L{f(x + 10)} 52 L{f(x + 20)} 12 Z", f'fill="{mark}"') for x in (120, 140, 160)]
        for sgn in (-1, 1):
            for y in (110, 140):
                x0 = 150 + sgn * 148
                out.append(path(f"M{f(x0)} {f(y)} L{f(x0 - sgn * 46)} {f(y + 8)} L{f(x0)} {f(y + 20)} Z", f'fill="{mark}"'))
        return out
    if kind == "Zebra":
        snout = [ellipse(150, 190, 138, 92, 'fill="#8a8291"'), ellipse(110, 110, 30, 10, 'fill="#ffffff" opacity="0.25"')]
        out = [path(f"M{f(x)} 0 Q{f(x - 6)} 30 {f(x + 4)} 44 Q{f(x + 8)} 24 {f(x + 14)} 0 Z", f'fill="{mark}"')
               for x in (110, 143, 176)]
        for sgn in (-1, 1):
            for y in (96, 128, 160):
                x0 = 150 + sgn * 150
                out.append(path(f"M{f(x0)} {f(y)} Q{f(x0 - sgn * 30)} {f(y - 4)} {f(x0 - sgn * 42)} {f(y + 8)} "
                                f"Q{f(x0 - sgn * 26)} {f(y + 14)} {f(x0)} {f(y + 18)} Z", f'fill="{mark}"'))
        return out + snout
    if kind == "Giraffe":
        return [path(blob([(x + r * math.cos(k * 1.05 + x), y + r * 0.85 * math.sin(k * 1.05 + y)) for k in range(6)]),
                     f'fill="{mark}"') for x, y, r in ((150, 34, 14), (34, 120, 16), (266, 120, 16), (60, 200, 12),
                                                     (240, 200, 12))]
    if kind == "Fox":
        # The white cheeks sweeping up from the chin.
        return [path(blob([(20, 150), (70, 112), (150, 124), (230, 112), (280, 150), (230, 280), (70, 280)]),
                     f'fill="{c["belly"]}"')]
    if kind == "Monkey":
        return [path(blob([(40, 130), (70, 40), (130, 44), (150, 62), (170, 44), (230, 40), (260, 130), (250, 250),
                           (150, 292), (50, 250)]), f'fill="{c["belly"]}"')]
    if kind in ("Panda", "Hare", "Elephant"):
        return [ellipse(150, 200, 120, 84, f'fill="{c["belly"]}" opacity="0.8"')]
    return []


def _white_eye(cx, cy, ln, girl, patch=None):
    out = []
    if patch:
        sgn = -1 if cx < 150 else 1
        out.append(f'<g transform="rotate({-22 * sgn} {f(cx)} {f(cy)})">' +
                   ellipse(cx, cy + 4, EYE_RX * 1.55, EYE_RY * 1.5, f'fill="{patch}"') + "</g>")
    out.append(ellipse(cx, cy, EYE_RX, EYE_RY, f'fill="#ffffff" {stroke(ln)}'))
    if girl:
        sgn = -1 if cx < 150 else 1
        for a in (-150, -125, -100) if sgn < 0 else (-30, -55, -80):
            t = math.radians(a)
            x0, y0 = cx + EYE_RX * math.cos(t), cy + EYE_RY * math.sin(t)
            out.append(path(f"M{f(x0)} {f(y0)} L{f(x0 + 11 * math.cos(t))} {f(y0 + 11 * math.sin(t))}",
                            f'fill="none" {stroke(ln * 0.9)}'))
    return out


def _front_cap(ln):
    dome = "M92 40 Q94 -2 150 0 Q206 -2 208 40 Q150 30 92 40 Z"
    peak = "M82 38 Q150 22 218 38 Q222 52 210 54 Q150 42 90 54 Q78 52 82 38 Z"
    return [path(dome, f'fill="{CAP}" {stroke(ln)}'),
            path("M150 -2 Q144 20 150 38", f'fill="none" stroke="{darker(CAP, .3)}" stroke-width="{f(ln * .6)}"'),
            ellipse(124, 14, 16, 6, 'fill="#ffffff" opacity="0.35"'),
            path(peak, f'fill="{darker(CAP, .15)}" {stroke(ln)}'),
            circle(150, 4, ln * 1.3, f'fill="{PALETTE["sun"]}" {stroke(ln * .6)}')]


def body(name, w, h):
    """Drawn in the coordinates of a 300 x 400 body; a taller sprite (the hare's, for its ears) adds its
    extra height above the head."""
    kind, girl = _kind(name)
    c = COLORS[kind]
    doc = Doc(w, h, top=h - BODY_HEIGHT)
    h = BODY_HEIGHT
    ln = doc.line
    doc.add(*_tail(kind, c, w, h, ln))
    doc.add(*_torso(doc, kind, c, ln))
    # Feet poking forward over the seat's edge, soles to the front.
    foot = c["mark"] if kind in ("Panda", "Giraffe", "Zebra") else darker(c["fur"], 0.1)
    for x in (w * 0.33, w * 0.67):
        doc.add(ellipse(x, h * 0.955, w * 0.11, h * 0.045, f'fill="{foot}" {stroke(ln)}'),
                ellipse(x, h * 0.96, w * 0.05, h * 0.022, f'fill="{lighter(c["inner"], 0.3)}" opacity="0.9"'))
    # Arms resting on the chair's armrests.
    arm = c["mark"] if kind == "Panda" else c["fur"]
    for x in (w * 0.1, w * 0.9):
        doc.add(ellipse(x, h * 0.9, w * 0.1, h * 0.09, f'fill="{arm}" {stroke(ln)}'),
                ellipse(x - 4, h * 0.87, w * 0.04, h * 0.025, 'fill="#ffffff" opacity="0.3"'))
    doc.add(*(_zebra_ears(doc, c, ln) if kind == "Zebra" else _ears(kind, c, ln)))
    cx, cy, rx, ry = HEAD
    if kind == "Elephant":
        rx = 122
    face = blob([(cx + rx * math.cos(2 * math.pi * i / 12), cy + ry * math.sin(2 * math.pi * i / 12)) for i in range(12)])
    doc.add(path(face, f'fill="{c["fur"]}"'))
    clip = doc.clip(path(face))
    inside = _face_marks(kind, c, w)
    inside.append(ellipse(cx, cy + ry * 1.1, rx * 1.1, ry * 0.45, f'fill="{darker(c["fur"], .6)}" opacity="0.14"'))
    inside.append(ellipse(cx - rx * 0.4, cy - ry * 0.7, rx * 0.35, ry * 0.14, 'fill="#ffffff" opacity="0.28"'))
    doc.add(f'<g {clip}>' + "".join(inside) + "</g>")
    doc.add(path(face, f'fill="none" {stroke(ln)}'))
    if kind == "Zebra":
        # The forelock, striped like the tuft behind it so the two read as one striped mane.
        lock = blob([(132, 40), (128, 4), (150, -6), (172, 4), (168, 40), (150, 30)])
        clip = doc.clip(path(lock))
        doc.add(path(lock, f'fill="{c["mark"]}"'),
                f'<g {clip}>' + path("M120 12 Q150 4 180 12 v9 Q150 13 120 21 Z", f'fill="{c["fur"]}"') + "</g>",
                path(lock, f'fill="none" {stroke(ln)}'))
    if kind == "Monkey":
        doc.add(path("M150 62 Q138 40 150 22 Q166 34 150 62", f'fill="{c["fur"]}" {stroke(ln * .8)}'))
    patch = c["mark"] if kind == "Panda" else None
    for ex, ey in EYES:
        doc.add(*_white_eye(ex, ey, ln, girl, patch))
    if kind == "Zebra":
        # Nostrils on the long grey snout instead of a nose.
        doc.add(*[ellipse(150 + sgn * 18, 100, 7, 5, f'fill="{INK}"') for sgn in (-1, 1)])
    elif kind not in ("Hare", "Elephant"):
        doc.add(*nose(150, 104, 34 if kind in ("Panda", "Tiger", "Monkey") else 28, INK))
    elif kind == "Hare":
        doc.add(*nose(150, 104, 26, darker(c["inner"], .25)))
        for sgn in (-1, 1):
            for dy in (-6, 6):
                doc.add(path(f"M{f(150 + sgn * 30)} {f(104 + dy)} l{f(sgn * 40)} {f(dy * 1.5)}", f'fill="none" {stroke(ln * .5)}'))
    for ex, ey in EYES:
        doc.add(*cheek(ex + (-34 if ex < 150 else 34), ey + 26, 15))
    if girl:
        doc.add(*_bow(70, 30, 34, ln * 0.85))
    else:
        doc.add(*_front_cap(ln))
    if kind == "Elephant":
        # The trunk raised from between the eyes in front of the cap, its tip curled over to the right.
        trunk = ("M128 112 C126 80 124 46 136 22 C146 2 186 -2 200 16 C208 28 198 42 186 34 "
                 "C178 28 170 30 168 42 C164 62 172 90 172 112 Z")
        doc.add(path(trunk, f'fill="{c["fur"]}" {stroke(ln)}'),
                *[path(f"M{f(132 + d)} {f(y)} Q150 {f(y + 5)} {f(168 - d)} {f(y)}",
                       f'fill="none" stroke="{c["mark"]}" stroke-width="{f(ln * .7)}" stroke-linecap="round"')
                  for d, y in ((1, 56), (2, 74), (2, 92))],
                ellipse(192, 24, 5, 3, f'fill="{darker(c["fur"], .45)}"'))
    return doc.text()


def pupil(w, h):
    doc = Doc(w, h)
    r = min(w, h) / 2
    doc.add(circle(w / 2, h / 2, r - 0.5, f'fill="{INK}"'),
            circle(w / 2 + r * 0.32, h / 2 - r * 0.35, r * 0.36, 'fill="#ffffff"'),
            circle(w / 2 - r * 0.35, h / 2 + r * 0.35, r * 0.16, 'fill="#ffffff"'))
    return doc.text()


# ---- the mouth and the things in it ----------------------------------------------------------------------

def _mouth_shape(w, h, m):
    """A wide rounded grin (a superellipse), full enough at its corners that the outer teeth of both rows
    stay inside the lips."""
    a, b, n = w / 2 - m, h / 2 - m, 4.0
    points = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        c, s = math.cos(t), math.sin(t)
        points.append((w / 2 + a * math.copysign(abs(c) ** (2 / n), c), h / 2 + b * math.copysign(abs(s) ** (2 / n), s)))
    return blob(points)


def mouth(name, w, h):
    kind, _ = _kind(name)
    c = COLORS[kind]
    doc = Doc(w, h)
    ln = doc.line
    lip = mix(c["fur"], "#e8607c", 0.6)
    m = ln * 2.2
    shape = _mouth_shape(w, h, m)
    gum = "#ff8fa3"
    clip = doc.clip(path(shape))
    doc.add(path(shape, f'fill="{PALETTE["mouth"]}"'),
            f'<g {clip}>' +
            ellipse(w * 0.5, h * 0.55, w * 0.3, h * 0.2, f'fill="{darker(PALETTE["mouth"], .35)}"') +
            ellipse(w * 0.5, h * 0.98, w * 0.3, h * 0.22, f'fill="{PALETTE["tongue"]}"') +
            ellipse(w * 0.44, h * 0.88, w * 0.08, h * 0.04, 'fill="#ffffff" opacity="0.35"') +
            path(f"M0 0 H{f(w)} V{f(h * 0.26)} Q{f(w * 0.5)} {f(h * 0.36)} 0 {f(h * 0.26)} Z", f'fill="{gum}"') +
            path(f"M0 {f(h)} H{f(w)} V{f(h * 0.8)} Q{f(w * 0.5)} {f(h * 0.66)} 0 {f(h * 0.8)} Z", f'fill="{gum}"') +
            "</g>",
            path(shape, f'fill="none" stroke="{lip}" stroke-width="{f(m)}" stroke-linejoin="round"'),
            path(_mouth_shape(w, h, m / 2), f'fill="none" {stroke(ln)}'))
    return doc.text()


def smile(name, w, h):
    """The happy, closed-up smile of the celebration: a wide grin with a peek of tongue and dimples, in
    place of the open mouth once the treatment is over."""
    kind, _ = _kind(name)
    c = COLORS[kind]
    doc = Doc(w, h)
    ln = doc.line
    lip = mix(c["fur"], "#e8607c", 0.6)
    m = ln * 1.5
    top, bottom = h * 0.22, h - m
    shape = (f"M{f(m)} {f(top)} Q{f(w * 0.5)} {f(top + h * 0.18)} {f(w - m)} {f(top)} "
             f"Q{f(w * 0.86)} {f(bottom)} {f(w * 0.5)} {f(bottom)} Q{f(w * 0.14)} {f(bottom)} {f(m)} {f(top)} Z")
    clip = doc.clip(path(shape))
    doc.add(path(shape, f'fill="{PALETTE["mouth"]}"'),
            f'<g {clip}>' + ellipse(w * 0.5, bottom + h * 0.08, w * 0.24, h * 0.32, f'fill="{PALETTE["tongue"]}"') +
            rect(w * 0.3, top + h * 0.02, w * 0.4, h * 0.18, h * 0.06, 'fill="#ffffff"') + "</g>",
            path(shape, f'fill="none" stroke="{lip}" stroke-width="{f(ln)}" stroke-linejoin="round"'),
            *[path(f"M{f(x - sgn * ln * 2.5)} {f(top - ln * 2)} Q{f(x)} {f(top)} {f(x - sgn * ln * 1.5)} {f(top + ln * 2.5)}",
                   f'fill="none" {stroke(ln * 0.8)}') for x, sgn in ((m, -1), (w - m, 1))])
    return doc.text()


def _tooth_shape(w, h, upper):
    """A crown rounded at the biting edge, with softer corners where it meets the gum."""
    m = 2.5
    if upper:
        return rounded_box(m, m + 3, w - 2 * m, h - 2 * m - 3, 7, w * 0.4)
    return rounded_box(m, m, w - 2 * m, h - 2 * m - 3, w * 0.4, 7)


def tooth(w, h, upper):
    doc = Doc(w, h, 2.5)
    shape = _tooth_shape(w, h, upper)
    clip = doc.clip(path(shape))
    doc.add(path(shape, 'fill="#ffffff"'),
            f'<g {clip}>' + ellipse(w * 0.7, h * (0.85 if upper else 0.15), w * 0.4, h * 0.3, 'fill="#c9d6e8" opacity="0.5"') +
            ellipse(w * 0.32, h * (0.35 if upper else 0.6), w * 0.1, h * 0.2, 'fill="#ffffff"') + "</g>",
            path(shape, f'fill="none" {stroke(doc.line)}'))
    return doc.text()


def stone(w, h):
    """Tartar: a crusty yellow-brown band along the gum on both rows, so one sprite serves both. Bold
    enough to read on a tooth at a glance, with a thin outline and no specks so the tooth still shows."""
    doc = Doc(w, h, 2)
    out = []
    for y0, sgn in ((0, 1), (h, -1)):
        pts = [(3, y0 + sgn * 4)] + [(w * (i + 0.5) / 5, y0 + sgn * h * (0.2 + 0.05 * ((i * 7) % 3))) for i in range(5)]
        pts += [(w - 3, y0 + sgn * 4), (w * 0.5, y0 + sgn * 3)]
        out.append(path(blob(pts), 'fill="#d4a845" stroke="#9c7430" stroke-width="1.2" stroke-linejoin="round"'))
    doc.add(*out)
    return doc.text()


def cavity(w, h):
    doc = Doc(w, h, 2)
    d = blob([(w * 0.5, h * 0.1), (w * 0.86, h * 0.3), (w * 0.8, h * 0.78), (w * 0.42, h * 0.9), (w * 0.12, h * 0.6),
              (w * 0.2, h * 0.22)])
    doc.add(path(d, f'fill="#6b4a2e" stroke="#3b2a33" stroke-width="1"'),
            ellipse(w * 0.55, h * 0.55, w * 0.2, h * 0.16, 'fill="#3b2a33" opacity="0.6"'))
    return doc.text()


def filling(w, h):
    doc = Doc(w, h, 2)
    d = blob([(w * 0.5, h * 0.08), (w * 0.9, h * 0.3), (w * 0.84, h * 0.8), (w * 0.42, h * 0.92), (w * 0.1, h * 0.6),
              (w * 0.18, h * 0.2)])
    doc.add(path(d, 'fill="#eef6ff" stroke="#9fb6d2" stroke-width="1"'),
            ellipse(w * 0.38, h * 0.36, w * 0.14, h * 0.1, 'fill="#ffffff"'))
    return doc.text()


def dirt(w, h):
    doc = Doc(w, h, 2)
    smears = [(0.34, 0.4, 0.22, 0.16), (0.62, 0.66, 0.2, 0.16)]
    doc.add(*[ellipse(w * x, h * y, w * rx, h * ry, 'fill="#8a6a3c" opacity="0.6"') for x, y, rx, ry in smears],
            circle(w * 0.66, h * 0.62, 1.6, 'fill="#5e4426" opacity="0.8"'))
    return doc.text()


def bacteria(w, h):
    """Two little green germs with grumpy eyes."""
    doc = Doc(w, h, 1.5)
    for cx, cy, r, col in ((w * 0.34, h * 0.36, w * 0.22, "#7ccf4a"), (w * 0.66, h * 0.66, w * 0.2, "#b57be0")):
        pts = [(cx + r * (1 + 0.18 * (-1) ** i) * math.cos(i * math.pi / 5), cy + r * (1 + 0.18 * (-1) ** i) *
                math.sin(i * math.pi / 5)) for i in range(10)]
        doc.add(path(blob(pts), f'fill="{col}" {stroke(1)}'),
                circle(cx - r * 0.32, cy - r * 0.1, r * 0.28, 'fill="#ffffff"'),
                circle(cx + r * 0.32, cy - r * 0.1, r * 0.28, 'fill="#ffffff"'),
                circle(cx - r * 0.28, cy - r * 0.05, r * 0.13, f'fill="{INK}"'),
                circle(cx + r * 0.36, cy - r * 0.05, r * 0.13, f'fill="{INK}"'),
                path(f"M{f(cx - r * 0.3)} {f(cy + r * 0.45)} Q{f(cx)} {f(cy + r * 0.25)} {f(cx + r * 0.3)} {f(cy + r * 0.45)}",
                     f'fill="none" {stroke(0.9)}'))
    return doc.text()


def gel(w, h):
    doc = Doc(w, h, 2)
    d = rounded_box(3, 3, w - 6, h - 6, w * 0.4, w * 0.4)
    doc.add(path(d, f'fill="{PALETTE["pink"]}" opacity="0.55" stroke="#e0559a" stroke-width="1"'),
            ellipse(w * 0.34, h * 0.3, w * 0.12, h * 0.14, 'fill="#ffffff" opacity="0.7"'),
            circle(w * 0.64, h * 0.62, w * 0.07, 'fill="#ffffff" opacity="0.6"'))
    return doc.text()


def glow(w, h):
    doc = Doc(w, h, 2)
    gid = doc.uid("r")
    doc.defs.append(f'<radialGradient id="{gid}"><stop offset="0.35" stop-color="#fff7b0" stop-opacity="0.9"/>'
                    f'<stop offset="1" stop-color="#fff7b0" stop-opacity="0"/></radialGradient>')
    star = lambda x, y, s: path(f"M{f(x)} {f(y - s)} Q{f(x)} {f(y)} {f(x + s)} {f(y)} Q{f(x)} {f(y)} {f(x)} {f(y + s)} "
                                f"Q{f(x)} {f(y)} {f(x - s)} {f(y)} Q{f(x)} {f(y)} {f(x)} {f(y - s)} Z", 'fill="#ffffff"')
    doc.add(ellipse(w / 2, h / 2, w / 2, h / 2, f'fill="url(#{gid})"'), star(w * 0.72, h * 0.24, 7), star(w * 0.26, h * 0.7, 5))
    return doc.text()


def braces_link(w, h):
    doc = Doc(w, h, 1.5)
    doc.add(rect(0.5, h * 0.3, w - 1, h * 0.4, h * 0.2, 'fill="#cfd8e3" stroke="#6f7f94" stroke-width="1"'))
    return doc.text()


def braces(w, h):
    """The wire with six brackets, over one row of teeth."""
    doc = Doc(w, h, 2)
    doc.add(rect(4, h * 0.42, w - 8, h * 0.16, h * 0.08, 'fill="#cfd8e3" stroke="#6f7f94" stroke-width="1.5"'))
    for i in range(6):
        x = w / 2 + (i - 2.5) * 40
        doc.add(rect(x - 8, h * 0.2, 16, h * 0.6, 3, f'fill="#ffffff" {stroke(2)}'),
                rect(x - 4, h * 0.4, 8, h * 0.2, 1, f'fill="{PALETTE["sky"]}"'))
    return doc.text()


def sucker(w, h):
    doc = Doc(w, h, 2.5)
    d = f"M{f(w * 0.5)} {f(h - 2)} V{f(h * 0.3)} Q{f(w * 0.5)} {f(h * 0.08)} {f(w * 0.2)} {f(h * 0.08)}"
    doc.add(path(d, f'fill="none" {stroke(w * 0.36)}'),
            path(d, f'fill="none" stroke="#dfe8f0" stroke-width="{f(w * 0.36 - 5)}" stroke-linecap="round"'),
            rect(w * 0.28, h * 0.62, w * 0.44, h * 0.36, 6, f'fill="{PALETTE["orange"]}" {stroke(2.5)}'))
    return doc.text()


def uv_overlay(w, h):
    doc = Doc(w, h, 2)
    gid = doc.uid("r")
    doc.defs.append(f'<radialGradient id="{gid}"><stop offset="0" stop-color="#c9a6ff" stop-opacity="0.55"/>'
                    f'<stop offset="1" stop-color="#7a4fe0" stop-opacity="0.25"/></radialGradient>')
    doc.add(path(_mouth_shape(w, h, 4), f'fill="url(#{gid})"'))
    return doc.text()


def xray_view(w, h):
    """The jaw on film: a dark blue card with the two rows of teeth and their roots in pale blue."""
    doc = Doc(w, h, 3)
    doc.add(rect(2, 2, w - 4, h - 4, 18, f'fill="#1d3557" {stroke(3)}'),
            rect(10, 10, w - 20, h - 20, 12, 'fill="none" stroke="#6cc4f5" stroke-width="2" opacity="0.5"'))
    bone = "#bfe3ff"
    for row, sgn in ((h * 0.5 - 35, -1), (h * 0.5 + 35, 1)):
        for i in range(6):
            x = w / 2 + (i - 2.5) * 40
            root = f"M{f(x - 9)} {f(row)} L{f(x - 4)} {f(row + sgn * 48)} M{f(x + 9)} {f(row)} L{f(x + 4)} {f(row + sgn * 48)}"
            doc.add(path(root, f'fill="none" stroke="{bone}" stroke-width="5" stroke-linecap="round" opacity="0.6"'),
                    rect(x - 15, row - 20, 30, 40, 12, f'fill="{bone}" opacity="0.85"'))
    return doc.text()


def xray_window(w, h):
    doc = Doc(w, h, 4)
    r = min(w, h) / 2
    doc.add(circle(w / 2, h / 2, r - 5, 'fill="#6cc4f5" fill-opacity="0.15" stroke="#ffffff" stroke-width="5"'),
            circle(w / 2, h / 2, r - 5, f'fill="none" stroke="{PALETTE["sky"]}" stroke-width="2"'),
            path(f"M{f(w / 2)} {f(h * 0.3)} V{f(h * 0.7)} M{f(w * 0.3)} {f(h / 2)} H{f(w * 0.7)}",
                 'fill="none" stroke="#ffffff" stroke-width="2" opacity="0.7"'))
    return doc.text()


def abscess(w, h):
    doc = Doc(w, h, 2)
    doc.add(circle(w / 2, h / 2, w / 2 - 1, 'fill="#ff5a5f" opacity="0.45"'),
            circle(w / 2, h / 2, w * 0.28, 'fill="#ff5a5f" stroke="#ffffff" stroke-width="1.5"'))
    return doc.text()


def garbage(kind, w, h):
    doc = Doc(w, h, 1.5)
    if kind == "crumb":
        doc.add(path(blob([(4, 10), (10, 3), (19, 5), (21, 14), (13, 21), (5, 18)]), f'fill="#e8b86a" {stroke(1.5)}'),
                circle(10, 10, 1.5, 'fill="#b07a34"'), circle(15, 14, 1.2, 'fill="#b07a34"'))
    elif kind == "seed":
        doc.add(ellipse(12, 12, 6, 10, f'fill="#5a3d2b" {stroke(1.5)}', ).replace("/>", f' transform="rotate(30 12 12)"/>'),
                ellipse(10, 9, 1.8, 3.5, 'fill="#ffffff" opacity="0.5"'))
    else:
        doc.add(path("M3 21 Q4 6 21 3 Q20 18 3 21 Z", f'fill="{PALETTE["leaf"]}" {stroke(1.5)}'),
                path("M4 20 L16 8", f'fill="none" {stroke(1)}'))
    return doc.text()


def sprite(name, w, h):
    """The SVG text of the patient sprite named under "Patients/" ("FoxGirl/body", "Teeth/gel")."""
    group, part = name.split("/")
    if group == "Eyes":
        return pupil(w, h)
    if group == "Garbage":
        return garbage(part, w, h)
    if group == "Teeth":
        return {"tooth_upper": lambda: tooth(w, h, True), "tooth_lower": lambda: tooth(w, h, False),
                "stone": lambda: stone(w, h), "cavity": lambda: cavity(w, h), "filling": lambda: filling(w, h),
                "dirt": lambda: dirt(w, h), "bacteria": lambda: bacteria(w, h), "gel": lambda: gel(w, h),
                "glow": lambda: glow(w, h), "braces_link": lambda: braces_link(w, h)}[part]()
    if group == "Mouth":
        return {"braces_up": lambda: braces(w, h), "braces_down": lambda: braces(w, h), "sucker": lambda: sucker(w, h),
                "uv_overlay": lambda: uv_overlay(w, h)}[part]()
    if group == "XRay":
        return {"view": lambda: xray_view(w, h), "window": lambda: xray_window(w, h), "abscess": lambda: abscess(w, h)}[part]()
    if part == "body":
        return body(group, w, h)
    if part == "mouth":
        return mouth(group, w, h)
    if part == "smile":
        return smile(group, w, h)
    return None
