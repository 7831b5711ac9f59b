"""The HUD's tool icons: each tool as a simple pictogram on a white disc with a coloured rim."""

from style import INK, PALETTE, UI_LINE, Doc, circle, darker, ellipse, f, path, rect, stroke

LN = UI_LINE * 0.8
METAL = "#cfd8e3"


def _handle(cx, top, bottom, color, width):
    return rect(cx - width / 2, top, width, bottom - top, width / 2, f'fill="{color}" {stroke(LN)}')


def _draw(name, s):
    c = s / 2
    if name == "Napkin":
        return [path(f"M{f(s*.25)} {f(s*.3)} L{f(s*.7)} {f(s*.25)} L{f(s*.75)} {f(s*.7)} L{f(s*.3)} {f(s*.75)} Z",
                     f'fill="#ffffff" {stroke(LN)}'),
                path(f"M{f(s*.3)} {f(s*.45)} L{f(s*.7)} {f(s*.42)}", f'fill="none" stroke="{PALETTE["sky"]}" stroke-width="3"')]
    if name == "Tweezers":
        return [path(f"M{f(s*.45)} {f(s*.2)} L{f(s*.35)} {f(s*.8)} M{f(s*.55)} {f(s*.2)} L{f(s*.65)} {f(s*.8)}",
                     f'fill="none" {stroke(LN * 3)}'),
                path(f"M{f(s*.45)} {f(s*.2)} L{f(s*.35)} {f(s*.8)} M{f(s*.55)} {f(s*.2)} L{f(s*.65)} {f(s*.8)}",
                     f'fill="none" stroke="{METAL}" stroke-width="{f(LN * 1.5)}" stroke-linecap="round"')]
    if name == "Brush":
        return [_handle(c, s * .38, s * .85, PALETTE["sky"], s * .14),
                rect(s * .36, s * .14, s * .28, s * .24, 4, f'fill="#ffffff" {stroke(LN)}')] + \
               [path(f"M{f(s*(.4+.07*i))} {f(s*.16)} V{f(s*.36)}", f'fill="none" stroke="{PALETTE["mint"]}" stroke-width="3"') for i in range(4)]
    if name in ("Ultrasound", "Drill", "Sucker"):
        color = {"Ultrasound": PALETTE["mint"], "Drill": PALETTE["grape"], "Sucker": PALETTE["orange"]}[name]
        tip = (f"M{f(c)} {f(s*.32)} L{f(c + s*.08)} {f(s*.12)}" if name != "Sucker" else
               f"M{f(c)} {f(s*.32)} Q{f(c)} {f(s*.14)} {f(c + s*.14)} {f(s*.14)}")
        return [path(tip, f'fill="none" {stroke(LN * 2.2)}'),
                path(tip, f'fill="none" stroke="{METAL}" stroke-width="{f(LN)}" stroke-linecap="round"'),
                _handle(c, s * .3, s * .86, color, s * .2),
                rect(c - s * .1, s * .5, s * .2, s * .06, 0, f'fill="{darker(color, .25)}"')]
    if name == "Spoon":
        return [_handle(c, s * .42, s * .86, METAL, s * .1),
                ellipse(c, s * .3, s * .14, s * .18, f'fill="{METAL}" {stroke(LN)}')]
    if name == "Rinse":
        return [path(f"M{f(c)} {f(s*.15)} C{f(s*.25)} {f(s*.45)} {f(s*.3)} {f(s*.75)} {f(c)} {f(s*.78)} "
                     f"C{f(s*.7)} {f(s*.75)} {f(s*.75)} {f(s*.45)} {f(c)} {f(s*.15)} Z", f'fill="{PALETTE["sky"]}" {stroke(LN)}'),
                ellipse(s * .42, s * .55, s * .05, s * .09, 'fill="#ffffff" opacity="0.7"')]
    if name == "Gel":
        return [rect(s * .3, s * .3, s * .4, s * .52, 8, f'fill="{PALETTE["pink"]}" {stroke(LN)}'),
                rect(s * .4, s * .16, s * .2, s * .16, 3, f'fill="#ffffff" {stroke(LN)}'),
                circle(c, s * .56, s * .08, 'fill="#ffffff"')]
    if name == "Ultraviolet":
        return [circle(c, s * .38, s * .2, f'fill="{PALETTE["grape"]}" {stroke(LN)}'),
                circle(c, s * .38, s * .1, 'fill="#ffffff" opacity="0.6"'),
                _handle(c, s * .56, s * .86, darker(PALETTE["grape"], .2), s * .14)]
    if name == "Antiseptic":
        return [rect(s * .3, s * .3, s * .4, s * .5, 10, f'fill="#ffffff" {stroke(LN)}'),
                rect(s * .42, s * .16, s * .16, s * .16, 3, f'fill="{PALETTE["red"]}" {stroke(LN)}'),
                path(f"M{f(c)} {f(s*.45)} V{f(s*.67)} M{f(c - s*.11)} {f(s*.56)} H{f(c + s*.11)}",
                     f'fill="none" stroke="{PALETTE["red"]}" stroke-width="{f(s*.07)}" stroke-linecap="round"')]
    if name == "Forceps":
        return [path(f"M{f(s*.35)} {f(s*.85)} Q{f(s*.42)} {f(s*.45)} {f(s*.47)} {f(s*.18)} M{f(s*.65)} {f(s*.85)} "
                     f"Q{f(s*.58)} {f(s*.45)} {f(s*.53)} {f(s*.18)}", f'fill="none" {stroke(LN * 3)}'),
                path(f"M{f(s*.35)} {f(s*.85)} Q{f(s*.42)} {f(s*.45)} {f(s*.47)} {f(s*.18)} M{f(s*.65)} {f(s*.85)} "
                     f"Q{f(s*.58)} {f(s*.45)} {f(s*.53)} {f(s*.18)}", f'fill="none" stroke="{METAL}" '
                     f'stroke-width="{f(LN * 1.5)}" stroke-linecap="round"')]
    if name == "Veneer":
        return [path(f"M{f(s*.3)} {f(s*.3)} Q{f(c)} {f(s*.18)} {f(s*.7)} {f(s*.3)} L{f(s*.65)} {f(s*.75)} "
                     f"Q{f(c)} {f(s*.82)} {f(s*.35)} {f(s*.75)} Z", f'fill="#ffffff" {stroke(LN)}'),
                ellipse(s * .42, s * .4, s * .05, s * .1, f'fill="{PALETTE["sky"]}" opacity="0.6"')]
    if name == "Braces":
        out = [path(f"M{f(s*.18)} {f(c)} H{f(s*.82)}", f'fill="none" {stroke(LN * 1.2)}')]
        for i in range(4):
            x = s * (.22 + .15 * i)
            out += [rect(x, s * .38, s * .12, s * .24, 3, f'fill="#ffffff" {stroke(LN * 0.8)}'),
                    rect(x + s * .03, c - s * .03, s * .06, s * .06, 1, f'fill="{METAL}" {stroke(2)}')]
        return out
    if name == "XRay":
        return [rect(s * .2, s * .24, s * .6, s * .52, 8, f'fill="#1d3557" {stroke(LN)}'),
                *[rect(s * (.28 + .12 * i), s * .34, s * .08, s * .14, 3, 'fill="#bfe3ff"') for i in range(4)],
                *[rect(s * (.28 + .12 * i), s * .52, s * .08, s * .14, 3, 'fill="#bfe3ff"') for i in range(4)]]
    if name == "Syringe":
        return [rect(c - s * .1, s * .3, s * .2, s * .42, 4, f'fill="#ffffff" {stroke(LN)}'),
                rect(c - s * .06, s * .44, s * .12, s * .24, 2, f'fill="{PALETTE["sky"]}"'),
                path(f"M{f(c)} {f(s*.3)} V{f(s*.12)}", f'fill="none" {stroke(LN * 0.8)}'),
                rect(c - s * .16, s * .72, s * .32, s * .06, 2, f'fill="{METAL}" {stroke(LN * 0.8)}'),
                path(f"M{f(c)} {f(s*.78)} V{f(s*.88)}", f'fill="none" {stroke(LN * 1.6)}')]
    if name == "Scalpel":
        return [_handle(c, s * .48, s * .86, PALETTE["blue"], s * .12),
                path(f"M{f(c - s*.06)} {f(s*.48)} L{f(c - s*.06)} {f(s*.24)} Q{f(c + s*.02)} {f(s*.1)} "
                     f"{f(c + s*.1)} {f(s*.3)} L{f(c + s*.06)} {f(s*.48)} Z", f'fill="{METAL}" {stroke(LN)}')]
    if name == "Cottonwool":
        return [circle(s * (.36 + .14 * i), s * (.5 - .08 * (i % 2)), s * .15, f'fill="#ffffff" {stroke(LN)}')
                for i in range(3)]
    if name == "AntisepticSurgery":
        return [rect(s * .3, s * .3, s * .4, s * .5, 10, f'fill="{PALETTE["mint"]}" {stroke(LN)}'),
                rect(s * .42, s * .16, s * .16, s * .16, 3, f'fill="#ffffff" {stroke(LN)}'),
                path(f"M{f(c)} {f(s*.45)} V{f(s*.67)} M{f(c - s*.11)} {f(s*.56)} H{f(c + s*.11)}",
                     f'fill="none" stroke="#ffffff" stroke-width="{f(s*.07)}" stroke-linecap="round"')]
    if name in ("BracesUp", "BracesDown"):
        up = name == "BracesUp"
        y = s * (.4 if up else .6)
        out = [path(f"M{f(s*.18)} {f(y)} H{f(s*.82)}", f'fill="none" {stroke(LN * 1.2)}')]
        for i in range(4):
            x = s * (.22 + .15 * i)
            out += [rect(x, y - s * .1, s * .12, s * .2, 3, f'fill="#ffffff" {stroke(LN * 0.8)}')]
        tip = s * (.2 if up else .8)
        arrow = s * (.1 if up else -.1)
        out.append(path(f"M{f(c - s*.1)} {f(tip + arrow)} L{f(c)} {f(tip)} L{f(c + s*.1)} {f(tip + arrow)}",
                        f'fill="none" stroke="{PALETTE["blue"]}" stroke-width="{f(LN)}" stroke-linecap="round" '
                        f'stroke-linejoin="round"'))
        return out
    return None


def icon(name, w, h):
    items = _draw(name, min(w, h))
    if items is None:
        return None
    doc = Doc(w, h, LN)
    doc.add(circle(w / 2, h / 2, min(w, h) / 2 - LN, f'fill="#ffffff" stroke="{PALETTE["sky"]}" stroke-width="{f(LN * 1.4)}"'),
            *items)
    return doc.text()
