"""The 16 waiting animals, side view facing right, one sprite per rig part.

Each part is drawn into the rectangle its catalogue entry gives, the way the rig hangs it: body, head,
ears, tail, neck and trunk stand on their bottom centre, legs hang from their top centre. The head sits
on the body's front (right) third, the ears behind the head, the tail at the body's back edge at half
height, so every drawing leaves its joins where the other parts meet it.
"""

import math

from style import (INK, PALETTE, Doc, blob, circle, cheek, darker, ellipse, eye, f, lighter, nose, path, rect,
                   rounded_box, shaded, smile, stroke)

KINDS = ["Giraffe", "Fox", "Panda", "Tiger", "Elephant", "Zebra", "Hare", "Monkey"]

# Per kind: fur, a lighter belly and muzzle, a marking colour, the inner ear.
COLORS = {
    "Giraffe": {"fur": "#ffc94d", "belly": "#fff0c2", "mark": "#c9712e", "inner": "#f5a25d"},
    "Fox": {"fur": "#ff8a3d", "belly": "#fff6ea", "mark": "#5c3b3f", "inner": "#ffd2bf"},
    "Panda": {"fur": "#fbfaf6", "belly": "#ffffff", "mark": "#3f3946", "inner": "#6d6475"},
    "Tiger": {"fur": "#ffa03a", "belly": "#fff4e0", "mark": "#4a2f38", "inner": "#ffd9b0"},
    "Elephant": {"fur": "#a9bfd8", "belly": "#c9d8ea", "mark": "#7f98b8", "inner": "#f7b9c8"},
    "Zebra": {"fur": "#fbfbf7", "belly": "#ffffff", "mark": "#3a3342", "inner": "#ffc9d6"},
    "Hare": {"fur": "#dcbb98", "belly": "#fff8ef", "mark": "#b48b66", "inner": "#ffb3c4"},
    "Monkey": {"fur": "#b0703f", "belly": "#f8d9b4", "mark": "#7d4a2a", "inner": "#f8d9b4"},
}

CAP = "#3d8fe0"   # every boy wears a blue cap, peak forward
BOW = "#ff5fa2"   # every girl wears a pink bow with white dots, and has lashes


def _doc(w, h):
    return Doc(w, h)


# ---- body -------------------------------------------------------------------------------------------

def _body_shape(w, h, line):
    m = line
    return rounded_box(m, m, w - 2 * m, h - 2 * m, h * 0.46, h * 0.2)


def _giraffe_spots(w, h, count_x, count_y, r, seed=0):
    out = []
    for j in range(count_y):
        for i in range(count_x):
            cx = (i + 0.5 + 0.3 * ((j + seed) % 2)) * w / count_x
            cy = (j + 0.5) * h / count_y
            pts = [(cx + r * (1 + 0.25 * math.sin(k * 2.3 + i + j + seed)) * math.cos(k * math.pi / 3 + 0.4),
                    cy + r * 0.85 * (1 + 0.25 * math.cos(k * 1.7 + i)) * math.sin(k * math.pi / 3 + 0.4))
                   for k in range(6)]
            out.append(path(blob(pts), f'fill="{COLORS["Giraffe"]["mark"]}"'))
    return out


def _tiger_stripes(w, h, count, from_top=True, length=0.45):
    out = []
    mark = COLORS["Tiger"]["mark"]
    for i in range(count):
        x = (i + 0.7) * w / (count + 0.4)
        y0 = 0 if from_top else h
        dy = h * length * (0.8 + 0.2 * (i % 2))
        y1 = y0 + dy if from_top else y0 - dy
        t = w * 0.035
        out.append(path(f"M{f(x - t * 1.6)} {f(y0)} Q{f(x - t * 2.2)} {f((y0 + y1) / 2)} {f(x + t)} {f(y1)} "
                        f"Q{f(x + t * 0.6)} {f((y0 + y1) / 2)} {f(x + t * 1.6)} {f(y0)} Z", f'fill="{mark}"'))
    return out


def zebra_stripe_marks(w, h):
    mark = COLORS["Zebra"]["mark"]
    out = []
    for i in range(7):
        x = (i + 0.6) * w / 7.2
        t = w * 0.034
        lean = -w * 0.04
        out.append(path(f"M{f(x - t)} {f(-2)} C{f(x - t + lean)} {f(h * 0.3)} {f(x + lean)} {f(h * 0.5)} "
                        f"{f(x + lean * 0.5)} {f(h * (0.62 + 0.08 * (i % 2)))} "
                        f"C{f(x + t + lean)} {f(h * 0.45)} {f(x + t * 1.2)} {f(h * 0.25)} {f(x + t * 1.3)} {f(-2)} Z",
                        f'fill="{mark}"'))
    return out


def body(kind, w, h):
    doc = _doc(w, h)
    c = COLORS[kind]
    shape = _body_shape(w, h, doc.line)
    doc.add(path(shape, f'fill="{c["fur"]}"'))
    clip = doc.clip(path(shape))
    marks = [ellipse(w * 0.62, h * 0.78, w * 0.3, h * 0.3, f'fill="{c["belly"]}"')]
    if kind == "Giraffe":
        marks += _giraffe_spots(w, h * 0.8, 4, 2, w * 0.075)
    elif kind == "Tiger":
        marks += _tiger_stripes(w, h, 6, True, 0.42) + _tiger_stripes(w * 0.5, h, 3, False, 0.25)
    elif kind == "Panda":
        marks = [path(f"M{f(w * 0.5)} {f(-5)} C{f(w * 0.42)} {f(h * 0.4)} {f(w * 0.46)} {f(h * 0.8)} {f(w * 0.52)} "
                      f"{f(h + 5)} H{f(w * 0.86)} C{f(w * 0.8)} {f(h * 0.6)} {f(w * 0.8)} {f(h * 0.3)} {f(w * 0.84)} "
                      f"{f(-5)} Z", f'fill="{c["mark"]}"')]
    elif kind == "Zebra":
        marks = [ellipse(w * 0.55, h * 0.85, w * 0.32, h * 0.22, f'fill="{c["belly"]}"')]
    doc.add(f'<g {clip}>' + "".join(marks) + "</g>")
    doc.add(f'<g {clip}>' + ellipse(w * 0.5, h * 1.2, w * 0.75, h * 0.45,
                                    f'fill="{darker(c["fur"], 0.6)}" opacity="0.14"') + "</g>")
    doc.add(f'<g {clip}>' + ellipse(w * 0.3, h * 0.22, w * 0.22, h * 0.1, 'fill="#ffffff" opacity="0.28"') + "</g>")
    doc.add(path(shape, f'fill="none" {stroke(doc.line)}'))
    return doc.text()


def stripes(kind, w, h):
    """The zebra's stripes, laid over its body: clipped inside the body's outline, which they redraw."""
    doc = _doc(w, h)
    shape = _body_shape(w, h, doc.line)
    clip = doc.clip(path(shape))
    doc.add(f'<g {clip}>' + "".join(zebra_stripe_marks(w, h)) + "</g>")
    doc.add(path(shape, f'fill="none" {stroke(doc.line)}'))
    return doc.text()


# ---- legs -------------------------------------------------------------------------------------------

def leg(kind, w, h, front):
    doc = _doc(w, h)
    c = COLORS[kind]
    fur = c["fur"] if front else darker(c["fur"], 0.12)
    if kind in ("Panda",):
        fur = c["mark"] if front else darker(c["mark"], 0.15)
    if kind == "Fox":
        fur = c["fur"] if front else darker(c["fur"], 0.12)
    m = doc.line / 2 + 1
    r = (w - 2 * m) * 0.5
    # Open at the top: the leg continues under the body's outline.
    d = (f"M{f(m)} {f(-2)} V{f(h - m - r)} Q{f(m)} {f(h - m)} {f(w / 2)} {f(h - m)} "
         f"Q{f(w - m)} {f(h - m)} {f(w - m)} {f(h - m - r)} V{f(-2)} Z")
    doc.add(path(d, f'fill="{fur}"'))
    clip = doc.clip(path(d))
    extra = []
    if kind == "Giraffe":
        extra += [ellipse(w * 0.45, h * (0.2 + 0.22 * i), w * 0.22, h * 0.06, f'fill="{c["mark"]}"') for i in range(3)]
    if kind == "Zebra":
        extra += [path(f"M0 {f(h * (0.12 + 0.16 * i))} L{f(w)} {f(h * (0.06 + 0.16 * i))} L{f(w)} "
                       f"{f(h * (0.12 + 0.16 * i))} L0 {f(h * (0.18 + 0.16 * i))} Z", f'fill="{c["mark"]}"')
                  for i in range(4)]
    if kind == "Tiger":
        extra += [path(f"M0 {f(h * (0.25 + 0.22 * i))} L{f(w * 0.6)} {f(h * (0.28 + 0.22 * i))} L0 "
                       f"{f(h * (0.34 + 0.22 * i))} Z", f'fill="{c["mark"]}"') for i in range(2)]
    if kind in ("Giraffe", "Zebra"):
        extra.append(path(f"M0 {f(h - m - r * 1.3)} H{f(w)} V{f(h)} H0 Z", f'fill="{darker(INK, -0.3)}"'))
    elif kind == "Fox":
        extra.append(path(f"M0 {f(h * 0.45)} H{f(w)} V{f(h)} H0 Z", f'fill="{c["mark"]}"'))
    elif kind == "Elephant":
        extra += [ellipse(w * x, h - m - 1, w * 0.13, h * 0.07, f'fill="{PALETTE["white"]}" {stroke(2.5)}')
                  for x in (0.3, 0.7)]
    else:
        extra.append(ellipse(w / 2, h - m - r * 0.45, r * 0.75, r * 0.38, f'fill="{lighter(fur, 0.3)}" opacity="0.8"'))
    doc.add(f'<g {clip}>' + "".join(extra) + "</g>")
    doc.add(path(f"M{f(m)} {f(-2)} V{f(h - m - r)} Q{f(m)} {f(h - m)} {f(w / 2)} {f(h - m)} "
                 f"Q{f(w - m)} {f(h - m)} {f(w - m)} {f(h - m - r)} V{f(-2)}", f'fill="none" {stroke(doc.line)}'))
    return doc.text()


# ---- tail -------------------------------------------------------------------------------------------

def tail(kind, w, h):
    doc = _doc(w, h)
    c = COLORS[kind]
    ln = doc.line
    if kind == "Fox":
        pts = [(w * 0.62, h * 0.95), (w * 0.3, h * 0.82), (w * 0.06, h * 0.42), (w * 0.14, h * 0.1),
               (w * 0.34, h * 0.2), (w * 0.55, h * 0.5), (w * 0.78, h * 0.62)]
        d = blob(pts)
        doc.add(path(d, f'fill="{c["fur"]}"'))
        clip = doc.clip(path(d))
        doc.add(f'<g {clip}>' + ellipse(w * 0.12, h * 0.2, w * 0.16, h * 0.3, f'fill="{c["belly"]}"') + "</g>")
        doc.add(path(d, f'fill="none" {stroke(ln)}'))
    elif kind in ("Giraffe", "Zebra", "Elephant"):
        cx = w / 2
        tuft_h = h * 0.28
        doc.add(path(f"M{f(cx)} {f(h)} Q{f(cx - w * 0.1)} {f(h * 0.55)} {f(cx)} {f(tuft_h)}",
                     f'fill="none" {stroke(w * 0.42 + ln)}'))
        doc.add(path(f"M{f(cx)} {f(h)} Q{f(cx - w * 0.1)} {f(h * 0.55)} {f(cx)} {f(tuft_h)}",
                     f'fill="none" stroke="{c["fur"]}" stroke-width="{f(w * 0.42 - ln)}" stroke-linecap="round"'))
        tuft = blob([(cx, tuft_h * 1.25), (cx - w * 0.42, tuft_h * 0.7), (cx - w * 0.3, ln), (cx, tuft_h * 0.25),
                     (cx + w * 0.3, ln), (cx + w * 0.42, tuft_h * 0.7)])
        doc.add(path(tuft, f'fill="{c["mark"]}" {stroke(ln * 0.8)}'))
    elif kind in ("Tiger", "Monkey"):
        # A long tail rising from the back and curling at its tip.
        cx = w / 2
        d = (f"M{f(cx)} {f(h)} C{f(cx - w * 0.35)} {f(h * 0.7)} {f(cx + w * 0.3)} {f(h * 0.45)} {f(cx)} {f(h * 0.22)} "
             f"C{f(cx - w * 0.2)} {f(h * 0.08)} {f(w * 0.85)} {f(h * 0.02)} {f(w * 0.72)} {f(h * 0.16)}")
        width = w * (0.42 if kind == "Tiger" else 0.34)
        doc.add(path(d, f'fill="none" {stroke(width + ln)}'))
        doc.add(path(d, f'fill="none" stroke="{c["fur"]}" stroke-width="{f(width - ln)}" stroke-linecap="round"'))
        if kind == "Tiger":
            for t in (0.35, 0.55, 0.75):
                y = h * (1 - t * 0.9)
                doc.add(path(f"M{f(cx - width * 0.5)} {f(y)} L{f(cx + width * 0.5)} {f(y - h * 0.03)}",
                             f'fill="none" stroke="{c["mark"]}" stroke-width="{f(ln * 1.4)}" stroke-linecap="round"'))
            doc.add(circle(w * 0.72, h * 0.16, width * 0.5 - ln * 0.5, f'fill="{c["mark"]}"'))
    else:
        # Panda and hare: a round puff of three tufts.
        r = min(w, h) * 0.25
        color = c["mark"] if kind == "Panda" else PALETTE["white"]
        tufts = ((w * 0.38, h * 0.55), (w * 0.62, h * 0.58), (w * 0.5, h * 0.36))
        for x, y in tufts:
            doc.add(circle(x, y, r + ln / 2, f'fill="{INK}"'))
        for x, y in tufts:
            doc.add(circle(x, y, r - ln / 2, f'fill="{color}"'))
        doc.add(ellipse(w * 0.44, h * 0.34, r * 0.5, r * 0.3, 'fill="#ffffff" opacity="0.35"'))
    return doc.text()


# ---- neck and trunk ---------------------------------------------------------------------------------

def neck(kind, w, h):
    doc = _doc(w, h)
    c = COLORS[kind]
    ln = doc.line
    # Widening into the body at the bottom, open there so the two furs join without a line.
    left = (f"M{f(-1)} {f(h)} C{f(w * 0.2)} {f(h * 0.8)} {f(ln)} {f(h * 0.4)} {f(w * 0.18)} {f(ln)}")
    right = (f"L{f(w * 0.82)} {f(ln)} C{f(w - ln)} {f(h * 0.45)} {f(w * 0.85)} {f(h * 0.8)} {f(w + 1)} {f(h)}")
    d = left + " " + right + " Z"
    doc.add(path(d, f'fill="{c["fur"]}"'))
    clip = doc.clip(path(d))
    doc.add(f'<g {clip}>' + "".join(_giraffe_spots(w, h * 0.85, 2, 4, w * 0.17, seed=1)) +
            rect(0, 0, w * 0.14, h, 0, f'fill="{c["mark"]}"') + "</g>")
    doc.add(path(left, f'fill="none" {stroke(ln)}'))
    doc.add(path(f"M{f(w * 0.82)} {f(ln)} C{f(w - ln)} {f(h * 0.45)} {f(w * 0.85)} {f(h * 0.8)} {f(w + 1)} {f(h)}",
                 f'fill="none" {stroke(ln)}'))
    return doc.text()


def trunk(kind, w, h):
    doc = _doc(w, h)
    c = COLORS[kind]
    ln = doc.line
    # Thick where it leaves the face (top), tapering, the tip curling forward.
    d = (f"M{f(ln)} {f(0)} C{f(ln)} {f(h * 0.4)} {f(w * 0.18)} {f(h * 0.75)} {f(w * 0.3)} {f(h - ln)} "
         f"L{f(w * 0.72)} {f(h - ln)} C{f(w * 0.8)} {f(h * 0.9)} {f(w - ln)} {f(h * 0.86)} {f(w - ln)} {f(h * 0.8)} "
         f"C{f(w * 0.75)} {f(h * 0.78)} {f(w * 0.7)} {f(h * 0.6)} {f(w - ln)} {f(0)} Z")
    doc.add(path(d, f'fill="{c["fur"]}"'))
    clip = doc.clip(path(d))
    creases = "".join(path(f"M{f(w * 0.15)} {f(h * t)} Q{f(w * 0.45)} {f(h * (t + 0.03))} {f(w * 0.75)} {f(h * t)}",
                           f'fill="none" stroke="{c["mark"]}" stroke-width="{f(ln * 0.7)}" stroke-linecap="round"')
                      for t in (0.45, 0.58, 0.7))
    doc.add(f'<g {clip}>' + rect(w * 0.6, 0, w * 0.4, h, 0, f'fill="{darker(c["fur"], 0.1)}" opacity="0.5"') +
            creases + "</g>")
    doc.add(path(d.replace(" Z", ""), f'fill="none" {stroke(ln)}'))
    return doc.text()


# ---- ears -------------------------------------------------------------------------------------------

def _pointed_ear(cx, base_y, half, tip_y, lean, fur, inner, tip=None, ln=4):
    d = (f"M{f(cx - half)} {f(base_y)} Q{f(cx - half * 0.6 + lean)} {f(tip_y + (base_y - tip_y) * 0.3)} "
         f"{f(cx + lean)} {f(tip_y)} Q{f(cx + half * 0.7 + lean)} {f(tip_y + (base_y - tip_y) * 0.3)} "
         f"{f(cx + half)} {f(base_y)} Z")
    inner_d = (f"M{f(cx - half * 0.5)} {f(base_y)} Q{f(cx - half * 0.25 + lean)} {f(tip_y + (base_y - tip_y) * 0.45)} "
               f"{f(cx + lean * 0.9)} {f(tip_y + (base_y - tip_y) * 0.25)} "
               f"Q{f(cx + half * 0.35 + lean)} {f(tip_y + (base_y - tip_y) * 0.45)} {f(cx + half * 0.5)} {f(base_y)} Z")
    out = [path(d, f'fill="{fur}"')]
    if tip:
        out.append(path(f"M{f(cx + lean - half * 0.4)} {f(tip_y + (base_y - tip_y) * 0.3)} L{f(cx + lean)} "
                        f"{f(tip_y)} L{f(cx + lean + half * 0.45)} {f(tip_y + (base_y - tip_y) * 0.3)} Z",
                        f'fill="{tip}" {stroke(ln * 0.5, tip)}'))
    out += [path(inner_d, f'fill="{inner}"'), path(d, f'fill="none" {stroke(ln)}')]
    return out


def ears(kind, w, h):
    doc = _doc(w, h)
    c = COLORS[kind]
    ln = doc.line
    if kind == "Fox":
        for cx, lean in ((w * 0.27, -w * 0.05), (w * 0.7, w * 0.04)):
            doc.add(*_pointed_ear(cx, h, w * 0.2, ln, lean, c["fur"], c["inner"], c["mark"], ln))
    elif kind == "Zebra":
        mane = blob([(w * 0.38, h), (w * 0.34, h * 0.4), (w * 0.44, h * 0.08), (w * 0.55, h * 0.3),
                     (w * 0.64, h * 0.1), (w * 0.66, h * 0.5), (w * 0.62, h)])
        for cx, lean in ((w * 0.2, -w * 0.06), (w * 0.8, w * 0.06)):
            doc.add(*_pointed_ear(cx, h, w * 0.17, ln, lean, c["fur"], c["inner"], c["mark"], ln))
        doc.add(path(mane, f'fill="{c["mark"]}" {stroke(ln)}'))
    elif kind == "Giraffe":
        for cx in (w * 0.38, w * 0.62):
            doc.add(path(f"M{f(cx - w * 0.04)} {f(h)} L{f(cx - w * 0.035)} {f(h * 0.35)} L{f(cx + w * 0.035)} "
                         f"{f(h * 0.35)} L{f(cx + w * 0.04)} {f(h)} Z", f'fill="{c["fur"]}" {stroke(ln)}'))
            doc.add(circle(cx, h * 0.3, w * 0.07, f'fill="{c["mark"]}" {stroke(ln)}'))
        for cx, sgn in ((w * 0.16, -1), (w * 0.84, 1)):
            leaf = blob([(cx - sgn * w * 0.1, h * 0.85), (cx, h * 0.6), (cx + sgn * w * 0.14, h * 0.62),
                         (cx + sgn * w * 0.06, h * 0.9)])
            doc.add(path(leaf, f'fill="{c["fur"]}" {stroke(ln)}'))
            doc.add(ellipse(cx + sgn * w * 0.02, h * 0.75, w * 0.05, h * 0.06, f'fill="{c["inner"]}"'))
    elif kind == "Hare":
        for cx, tilt in ((w * 0.32, -12), (w * 0.68, 8)):
            rx, ry = w * 0.17, h * 0.46
            cy = h - ry - ln
            g = f'<g transform="rotate({tilt} {f(cx)} {f(h)})">'
            doc.add(g + ellipse(cx, cy, rx, ry, f'fill="{c["fur"]}" {stroke(ln)}') +
                    ellipse(cx, cy + ry * 0.1, rx * 0.5, ry * 0.75, f'fill="{c["inner"]}"') + "</g>")
    elif kind == "Elephant":
        # Big flaps spread beside the upper head; the head hides their lower middle.
        for sgn in (-1, 1):
            cx = w * 0.5 + sgn * w * 0.3
            flap = blob([(cx - sgn * w * 0.14, h * 0.3), (cx + sgn * w * 0.04, h * 0.1), (cx + sgn * w * 0.17, h * 0.4),
                         (cx + sgn * w * 0.12, h * 0.8), (cx - sgn * w * 0.02, h * 0.95), (cx - sgn * w * 0.16, h * 0.75)])
            doc.add(path(flap, f'fill="{c["fur"]}" {stroke(ln)}'))
            inner = blob([(cx - sgn * w * 0.06, h * 0.38), (cx + sgn * w * 0.04, h * 0.25), (cx + sgn * w * 0.11, h * 0.45),
                          (cx + sgn * w * 0.07, h * 0.75), (cx - sgn * w * 0.04, h * 0.8)])
            doc.add(path(inner, f'fill="{c["inner"]}"'))
    else:
        # Round ears on the sides of the head: panda, tiger, monkey.
        r = h * 0.5 - ln
        fur = c["mark"] if kind == "Panda" else c["fur"]
        for cx in (r + ln, w - r - ln):
            doc.add(circle(cx, h * 0.5, r, f'fill="{fur}" {stroke(ln)}'))
            doc.add(circle(cx, h * 0.56, r * 0.55, f'fill="{c["inner"]}"'))
    return doc.text()


# ---- head -------------------------------------------------------------------------------------------

def _head_geometry(kind, w, h):
    """The head's outline and where its face sits: eyes (far, near), eye radius, muzzle, nose, mouth."""
    if kind == "Giraffe":
        skull = blob([(w * 0.12, h * 0.5), (w * 0.22, h * 0.2), (w * 0.5, h * 0.1), (w * 0.72, h * 0.28),
                      (w * 0.94, h * 0.62), (w * 0.86, h * 0.94), (w * 0.5, h * 0.96), (w * 0.18, h * 0.82)])
        return dict(shape=skull, eyes=(w * 0.36, w * 0.6), eye_y=h * 0.4, eye_r=h * 0.14,
                    muzzle=(w * 0.7, h * 0.74, w * 0.24, h * 0.2), nose=(w * 0.86, h * 0.64, w * 0.08),
                    mouth=(w * 0.62, h * 0.8, w * 0.2))
    if kind == "Zebra":
        shape = blob([(w * 0.14, h * 0.45), (w * 0.26, h * 0.14), (w * 0.55, h * 0.08), (w * 0.78, h * 0.3),
                      (w * 0.94, h * 0.7), (w * 0.84, h * 0.95), (w * 0.5, h * 0.96), (w * 0.2, h * 0.78)])
        return dict(shape=shape, eyes=(w * 0.36, w * 0.62), eye_y=h * 0.38, eye_r=h * 0.12,
                    muzzle=(w * 0.7, h * 0.78, w * 0.25, h * 0.18), nose=(w * 0.84, h * 0.72, w * 0.08),
                    mouth=(w * 0.6, h * 0.84, w * 0.2))
    if kind == "Fox":
        shape = blob([(w * 0.08, h * 0.55), (w * 0.2, h * 0.18), (w * 0.5, h * 0.08), (w * 0.76, h * 0.22),
                      (w * 0.98, h * 0.62), (w * 0.78, h * 0.8), (w * 0.5, h * 0.94), (w * 0.14, h * 0.85)])
        return dict(shape=shape, eyes=(w * 0.38, w * 0.62), eye_y=h * 0.42, eye_r=h * 0.13,
                    muzzle=(w * 0.72, h * 0.72, w * 0.24, h * 0.17), nose=(w * 0.93, h * 0.62, w * 0.09),
                    mouth=(w * 0.7, h * 0.78, w * 0.16))
    if kind == "Elephant":
        shape = blob(_oval(w * 0.5, h * 0.52, w * 0.44, h * 0.43))
        return dict(shape=shape, eyes=(w * 0.36, w * 0.6), eye_y=h * 0.42, eye_r=h * 0.11,
                    muzzle=None, nose=None, mouth=(w * 0.52, h * 0.76, w * 0.16))
    if kind == "Monkey":
        shape = blob(_oval(w * 0.5, h * 0.52, w * 0.44, h * 0.44))
        return dict(shape=shape, eyes=(w * 0.42, w * 0.66), eye_y=h * 0.42, eye_r=h * 0.12,
                    muzzle=(w * 0.62, h * 0.7, w * 0.28, h * 0.2), nose=(w * 0.7, h * 0.6, w * 0.07),
                    mouth=(w * 0.64, h * 0.74, w * 0.2))
    # Panda, tiger, hare: round heads with a small muzzle at the front.
    shape = blob(_oval(w * 0.48, h * 0.53, w * 0.43, h * 0.43))
    return dict(shape=shape, eyes=(w * 0.4, w * 0.64), eye_y=h * 0.45, eye_r=h * 0.12,
                muzzle=(w * 0.7, h * 0.72, w * 0.2, h * 0.15), nose=(w * 0.78, h * 0.64, w * 0.08),
                mouth=(w * 0.7, h * 0.76, w * 0.15))


def _oval(cx, cy, rx, ry):
    return [(cx + rx * math.cos(2 * math.pi * i / 8), cy + ry * math.sin(2 * math.pi * i / 8)) for i in range(8)]


def _cap(w, h, ln, top_y):
    """A blue cap on the crown, its peak pointing the way the animal faces."""
    cx, base = w * 0.46, top_y + h * 0.22
    rx, ry = w * 0.3, h * 0.2
    dome = f"M{f(cx - rx)} {f(base)} A{f(rx)} {f(ry)} 0 0 1 {f(cx + rx)} {f(base)} Q{f(cx)} {f(base + h * 0.05)} {f(cx - rx)} {f(base)} Z"
    peak = (f"M{f(cx + rx * 0.5)} {f(base - h * 0.02)} Q{f(cx + rx * 1.3)} {f(base - h * 0.06)} {f(cx + rx * 1.62)} "
            f"{f(base + h * 0.02)} Q{f(cx + rx * 1.2)} {f(base + h * 0.07)} {f(cx + rx * 0.5)} {f(base + h * 0.04)} Z")
    return [path(peak, f'fill="{darker(CAP, 0.15)}" {stroke(ln)}'),
            path(dome, f'fill="{CAP}" {stroke(ln)}'),
            path(f"M{f(cx)} {f(base - ry)} Q{f(cx + rx * 0.35)} {f(base - ry * 0.5)} {f(cx + rx * 0.3)} {f(base)}",
                 f'fill="none" stroke="{darker(CAP, 0.3)}" stroke-width="{f(ln * 0.6)}"'),
            ellipse(cx - rx * 0.35, base - ry * 0.55, rx * 0.25, ry * 0.18, 'fill="#ffffff" opacity="0.35"'),
            circle(cx, base - ry, ln * 1.1, f'fill="{PALETTE["sun"]}" {stroke(ln * 0.6)}')]


def _bow(cx, cy, s, ln):
    """A pink bow with white dots: two round loops, two short tails and a knot."""
    out = []
    for sgn in (-1, 1):
        tail_d = (f"M{f(cx)} {f(cy)} L{f(cx + sgn * s * 0.55)} {f(cy + s * 0.95)} "
                  f"L{f(cx + sgn * s * 0.25)} {f(cy + s * 0.85)} Z")
        out.append(path(tail_d, f'fill="{darker(BOW, 0.15)}" {stroke(ln)}'))
    for sgn in (-1, 1):
        loop = (f"M{f(cx)} {f(cy)} C{f(cx + sgn * s * 0.6)} {f(cy - s * 1.0)} {f(cx + sgn * s * 1.35)} {f(cy - s * 0.7)} "
                f"{f(cx + sgn * s * 1.2)} {f(cy)} C{f(cx + sgn * s * 1.35)} {f(cy + s * 0.7)} {f(cx + sgn * s * 0.6)} "
                f"{f(cy + s * 0.6)} {f(cx)} {f(cy)} Z")
        out.append(path(loop, f'fill="{BOW}" {stroke(ln)}'))
        out += [circle(cx + sgn * dx * s, cy + dy * s, s * 0.1, 'fill="#ffffff"') for dx, dy in
                ((0.6, -0.3), (0.95, 0.05), (0.6, 0.25))]
    out.append(ellipse(cx, cy, s * 0.26, s * 0.3, f'fill="{lighter(BOW, 0.15)}" {stroke(ln)}'))
    return out


def head(kind, w, h, girl):
    doc = _doc(w, h)
    c = COLORS[kind]
    ln = doc.line
    g = _head_geometry(kind, w, h)
    shape = g["shape"]
    doc.add(path(shape, f'fill="{c["fur"]}"'))
    clip = doc.clip(path(shape))
    inside = []
    if kind == "Monkey":
        inside.append(path(blob([(w * 0.3, h * 0.4), (w * 0.42, h * 0.26), (w * 0.55, h * 0.32), (w * 0.7, h * 0.24),
                                 (w * 0.86, h * 0.38), (w * 0.86, h * 0.7), (w * 0.62, h * 0.88), (w * 0.34, h * 0.72)]),
                           f'fill="{c["belly"]}"'))
    if kind == "Tiger":
        mark = c["mark"]
        inside += [path(f"M{f(w * x)} {f(h * 0.08)} L{f(w * (x + 0.035))} {f(h * 0.24)} L{f(w * (x + 0.07))} {f(h * 0.08)} Z",
                        f'fill="{mark}"') for x in (0.34, 0.46, 0.58)]
        inside += [path(f"M{f(w * 0.04)} {f(h * y)} L{f(w * 0.2)} {f(h * (y + 0.03))} L{f(w * 0.04)} {f(h * (y + 0.07))} Z",
                        f'fill="{mark}"') for y in (0.5, 0.64)]
    if kind == "Giraffe":
        inside += _giraffe_spots(w * 0.5, h * 0.4, 2, 1, w * 0.06)
    if kind == "Zebra":
        inside += [path(f"M{f(w * x)} {f(-2)} Q{f(w * (x - 0.06))} {f(h * 0.25)} {f(w * (x + 0.02))} {f(h * 0.3)} "
                        f"Q{f(w * (x + 0.04))} {f(h * 0.15)} {f(w * (x + 0.09))} {f(-2)} Z", f'fill="{c["mark"]}"')
                   for x in (0.3, 0.46, 0.62)]
        inside += [path(f"M{f(w * 0.05)} {f(h * y)} Q{f(w * 0.18)} {f(h * (y - 0.02))} {f(w * 0.27)} {f(h * (y + 0.03))} "
                        f"Q{f(w * 0.15)} {f(h * (y + 0.06))} {f(w * 0.05)} {f(h * (y + 0.07))} Z", f'fill="{c["mark"]}"')
                   for y in (0.5, 0.64)]
    if g["muzzle"]:
        mx, my, mrx, mry = g["muzzle"]
        color = "#8a8291" if kind == "Zebra" else c["belly"]
        inside.append(ellipse(mx, my, mrx, mry, f'fill="{color}"'))
    if kind == "Fox":
        inside.append(path(blob([(w * 0.2, h * 0.8), (w * 0.35, h * 0.58), (w * 0.6, h * 0.58), (w * 0.98, h * 0.64),
                                 (w * 0.7, h * 0.95), (w * 0.4, h * 0.98)]), f'fill="{c["belly"]}"'))
    inside.append(ellipse(w * 0.5, h * 1.15, w * 0.6, h * 0.3, f'fill="{darker(c["fur"], 0.6)}" opacity="0.12"'))
    inside.append(ellipse(w * 0.34, h * 0.2, w * 0.16, h * 0.08, 'fill="#ffffff" opacity="0.3"'))
    doc.add(f'<g {clip}>' + "".join(inside) + "</g>")
    doc.add(path(shape, f'fill="none" {stroke(ln)}'))

    far_x, near_x = g["eyes"]
    ey, er = g["eye_y"], g["eye_r"] * 1.25
    if kind == "Panda":
        for x, s in ((far_x, 0.9), (near_x, 1.0)):
            doc.add(f'<g transform="rotate(-20 {f(x)} {f(ey)})">' +
                    ellipse(x, ey + er * 0.15, er * 1.25 * s, er * 1.55 * s, f'fill="{c["mark"]}"') + "</g>")
    doc.add(*eye(far_x, ey, er * 0.9, ln * 0.9, lashes=girl))
    doc.add(*eye(near_x, ey, er, ln, lashes=girl))
    if g["nose"]:
        nx, ny, nw = g["nose"]
        doc.add(*nose(nx, ny, nw))
    mx, my, mw = g["mouth"]
    doc.add(*smile(doc, mx, my, mw, ln * 0.85))
    if kind == "Hare":
        doc.add(path(f"M{f(mx - mw * 0.22)} {f(my + mw * 0.08)} h{f(mw * 0.44)} v{f(mw * 0.34)} "
                     f"q0 {f(mw * 0.06)} -{f(mw * 0.06)} {f(mw * 0.06)} h-{f(mw * 0.32)} q-{f(mw * 0.06)} 0 "
                     f"-{f(mw * 0.06)} -{f(mw * 0.06)} Z", f'fill="#ffffff" {stroke(ln * 0.6)}'))
        for dy in (-0.04, 0.04):
            doc.add(path(f"M{f(w * 0.84)} {f(h * (0.66 + dy))} l{f(w * 0.14)} {f(h * dy * 2)}",
                         f'fill="none" {stroke(ln * 0.5)}'))
    doc.add(*cheek(near_x + er * 0.4, ey + er * 1.45, er * 0.55))
    if girl:
        doc.add(*_bow(w * 0.32, h * 0.14, min(w, h) * 0.2, ln * 0.85))
    else:
        doc.add(*_cap(w, h, ln, h * 0.04))
    return doc.text()


def sprites(name, part, w, h):
    """The SVG text of one part sprite of animal `name` ("FoxGirl")."""
    kind = name[:-4] if name.endswith("Girl") else name[:-3]
    girl = name.endswith("Girl")
    if part == "body":
        return body(kind, w, h)
    if part == "stripes":
        return stripes(kind, w, h)
    if part in ("legfront", "legback"):
        return leg(kind, w, h, part == "legfront")
    if part == "tail":
        return tail(kind, w, h)
    if part == "neck":
        return neck(kind, w, h)
    if part == "trunk":
        return trunk(kind, w, h)
    if part == "ears":
        return ears(kind, w, h)
    if part == "head":
        return head(kind, w, h, girl)
    raise ValueError(f"no drawing for part {part} of {name}")
