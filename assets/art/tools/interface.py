"""The interface: candy buttons with icons that need no words, the dialog panel, the keypad, toggles,
the progress bar, the tutorial hand and the tool icons of the HUD.

A button is a pill or a disc: a darker lip below, the face with the outline, a soft gloss on top, and
a white icon with an ink outline in the middle (or at the left, where a label is drawn over it).
"""

import math

from style import INK, PALETTE, UI_LINE, Doc, circle, darker, ellipse, f, lighter, path, rect, stroke

LN = UI_LINE


def _pill(doc, color, radius=None):
    w, h = doc.width, doc.height
    r = radius if radius is not None else (h - 2 * LN) / 2
    lip = h * 0.08
    doc.add(rect(LN, LN + lip, w - 2 * LN, h - 2 * LN - lip, r, f'fill="{darker(color, 0.3)}" {stroke(LN)}'),
            rect(LN, LN, w - 2 * LN, h - 2 * LN - lip, r, f'fill="{color}" {stroke(LN)}'),
            rect(LN + r * 0.6, LN * 2.2, w - 2 * LN - r * 1.2, (h - lip) * 0.2, (h - lip) * 0.1,
                 'fill="#ffffff" opacity="0.4"'))
    return (h - lip) / 2


def _icon_check(cx, cy, s):
    d = f"M{f(cx - s * 0.35)} {f(cy)} L{f(cx - s * 0.08)} {f(cy + s * 0.28)} L{f(cx + s * 0.4)} {f(cy - s * 0.3)}"
    return _white_line(d, s)


def _icon_cross(cx, cy, s):
    d = (f"M{f(cx - s * 0.3)} {f(cy - s * 0.3)} L{f(cx + s * 0.3)} {f(cy + s * 0.3)} "
         f"M{f(cx + s * 0.3)} {f(cy - s * 0.3)} L{f(cx - s * 0.3)} {f(cy + s * 0.3)}")
    return _white_line(d, s)


def _white_line(d, s):
    return [path(d, f'fill="none" {stroke(s * 0.22 + LN * 2)}'),
            path(d, f'fill="none" stroke="#ffffff" stroke-width="{f(s * 0.22)}" stroke-linecap="round" '
                    f'stroke-linejoin="round"')]


def _white(d, extra=""):
    return path(d, f'fill="#ffffff" {stroke(LN)} {extra}')


def _icon_pause(cx, cy, s):
    return [rect(cx - s * 0.3, cy - s * 0.35, s * 0.22, s * 0.7, s * 0.08, f'fill="#ffffff" {stroke(LN)}'),
            rect(cx + s * 0.08, cy - s * 0.35, s * 0.22, s * 0.7, s * 0.08, f'fill="#ffffff" {stroke(LN)}')]


def _icon_home(cx, cy, s):
    d = (f"M{f(cx - s * 0.4)} {f(cy - s * 0.02)} L{f(cx)} {f(cy - s * 0.4)} L{f(cx + s * 0.4)} {f(cy - s * 0.02)} "
         f"L{f(cx + s * 0.28)} {f(cy - s * 0.02)} L{f(cx + s * 0.28)} {f(cy + s * 0.36)} L{f(cx + s * 0.08)} "
         f"{f(cy + s * 0.36)} L{f(cx + s * 0.08)} {f(cy + s * 0.12)} L{f(cx - s * 0.08)} {f(cy + s * 0.12)} "
         f"L{f(cx - s * 0.08)} {f(cy + s * 0.36)} L{f(cx - s * 0.28)} {f(cy + s * 0.36)} L{f(cx - s * 0.28)} "
         f"{f(cy - s * 0.02)} Z")
    return [_white(d)]


def _icon_gear(cx, cy, s):
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = s * (0.42 if (i // 2) % 2 == 0 else 0.31)
        pts.append(f"{f(cx + r * math.cos(a + math.pi / 16))} {f(cy + r * math.sin(a + math.pi / 16))}")
    return [_white("M" + " L".join(pts) + " Z"), circle(cx, cy, s * 0.13, f'fill="{PALETTE["grape"]}" {stroke(LN)}')]


def _star_d(cx, cy, s):
    pts = []
    for i in range(10):
        r = s * (0.44 if i % 2 == 0 else 0.2)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{f(cx + r * math.cos(a))} {f(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def _icon_star(cx, cy, s):
    return [path(_star_d(cx, cy, s), f'fill="{PALETTE["sun"]}" {stroke(LN)}')]


def _icon_haptic(cx, cy, s):
    out = [rect(cx - s * 0.16, cy - s * 0.3, s * 0.32, s * 0.6, s * 0.07, f'fill="#ffffff" {stroke(LN)}'),
           circle(cx, cy + s * 0.2, s * 0.04, f'fill="{INK}"')]
    for sgn in (-1, 1):
        for k in (0.27, 0.4):
            x = cx + sgn * s * k
            out.append(path(f"M{f(x)} {f(cy - s * 0.15)} Q{f(x + sgn * s * 0.06)} {f(cy)} {f(x)} {f(cy + s * 0.15)}",
                            f'fill="none" stroke="#ffffff" stroke-width="{f(s * 0.07)}" stroke-linecap="round"'))
    return out


def _icon_back(cx, cy, s):
    d = (f"M{f(cx - s * 0.42)} {f(cy)} L{f(cx - s * 0.1)} {f(cy - s * 0.32)} L{f(cx + s * 0.42)} {f(cy - s * 0.32)} "
         f"L{f(cx + s * 0.42)} {f(cy + s * 0.32)} L{f(cx - s * 0.1)} {f(cy + s * 0.32)} Z")
    return [_white(d), path(f"M{f(cx + s * 0.0)} {f(cy - s * 0.12)} L{f(cx + s * 0.24)} {f(cy + s * 0.12)} "
                            f"M{f(cx + s * 0.24)} {f(cy - s * 0.12)} L{f(cx + s * 0.0)} {f(cy + s * 0.12)}",
                            f'fill="none" stroke="{PALETTE["red"]}" stroke-width="{f(s * 0.08)}" stroke-linecap="round"')]


def _icon_link(cx, cy, s):
    return [rect(cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.76, s * 0.08, f'fill="#ffffff" {stroke(LN)}')] + [
        path(f"M{f(cx - s * 0.16)} {f(cy + s * k)} H{f(cx + s * 0.16)}", f'fill="none" stroke="{PALETTE["sky"]}" '
             f'stroke-width="{f(s * 0.07)}" stroke-linecap="round"') for k in (-0.18, 0.0, 0.18)]


def _speaker(cx, cy, s):
    d = (f"M{f(cx - s * 0.4)} {f(cy - s * 0.14)} H{f(cx - s * 0.2)} L{f(cx + s * 0.05)} {f(cy - s * 0.36)} "
         f"V{f(cy + s * 0.36)} L{f(cx - s * 0.2)} {f(cy + s * 0.14)} H{f(cx - s * 0.4)} Z")
    return [_white(d)]


def _note(cx, cy, s):
    return [path(f"M{f(cx - s * 0.12)} {f(cy + s * 0.22)} V{f(cy - s * 0.3)} L{f(cx + s * 0.3)} {f(cy - s * 0.38)} "
                 f"V{f(cy + s * 0.14)}", f'fill="none" {stroke(s * 0.09 + LN * 2)}'),
            path(f"M{f(cx - s * 0.12)} {f(cy + s * 0.22)} V{f(cy - s * 0.3)} L{f(cx + s * 0.3)} {f(cy - s * 0.38)} "
                 f"V{f(cy + s * 0.14)}", f'fill="none" stroke="#ffffff" stroke-width="{f(s * 0.09)}" '
                 f'stroke-linejoin="round"'),
            ellipse(cx - s * 0.22, cy + s * 0.24, s * 0.14, s * 0.11, f'fill="#ffffff" {stroke(LN)}'),
            ellipse(cx + s * 0.2, cy + s * 0.16, s * 0.14, s * 0.11, f'fill="#ffffff" {stroke(LN)}')]


def _waves(cx, cy, s):
    return [path(f"M{f(cx + s * k)} {f(cy - s * k * 0.9)} Q{f(cx + s * (k + 0.12))} {f(cy)} {f(cx + s * k)} "
                 f"{f(cy + s * k * 0.9)}", f'fill="none" stroke="#ffffff" stroke-width="{f(s * 0.08)}" '
                 f'stroke-linecap="round"') for k in (0.18, 0.32)]


def _off_bar(cx, cy, s):
    d = f"M{f(cx - s * 0.38)} {f(cy + s * 0.38)} L{f(cx + s * 0.38)} {f(cy - s * 0.38)}"
    return [path(d, f'fill="none" {stroke(s * 0.1 + LN * 2)}'),
            path(d, f'fill="none" stroke="{PALETTE["red"]}" stroke-width="{f(s * 0.1)}" stroke-linecap="round"')]


def _icon_doc(doc, items):
    doc.add(*items)
    return doc.text()


def round_button(w, h, color, icon):
    doc = Doc(w, h, LN)
    r = min(w, h) / 2 - LN
    cx, cy = w / 2, h / 2
    doc.add(circle(cx, cy + h * 0.04, r - h * 0.02, f'fill="{darker(color, 0.3)}" {stroke(LN)}'),
            circle(cx, cy - h * 0.02, r - h * 0.04, f'fill="{color}" {stroke(LN)}'),
            ellipse(cx, cy - r * 0.55, r * 0.55, r * 0.22, 'fill="#ffffff" opacity="0.4"'))
    if icon:
        doc.add(*icon(cx, cy - h * 0.02, r * 1.2))
    return doc.text()


def pill_button(w, h, color, icon=None, icon_at=0.5, label_room=False):
    doc = Doc(w, h, LN)
    mid = _pill(doc, color)
    if icon:
        doc.add(*icon(w * icon_at, mid, h * 0.62))
    return doc.text()


def popup(w, h):
    doc = Doc(w, h, LN)
    doc.add(rect(6, 12, w - 12, h - 16, 44, f'fill="{INK}" opacity="0.18"'),
            rect(6, 6, w - 12, h - 16, 44, f'fill="#fff8e8" stroke="{INK}" stroke-width="{f(LN)}"'),
            rect(16, 16, w - 32, h - 36, 34, f'fill="none" stroke="{PALETTE["orange"]}" stroke-width="8"'),
            rect(26, 26, w - 52, 10, 5, 'fill="#ffffff" opacity="0.9"'))
    return doc.text()


def progress_back(w, h):
    doc = Doc(w, h, LN)
    doc.add(rect(LN / 2, LN / 2, w - LN, h - LN, (h - LN) / 2, f'fill="#7a5a6e" {stroke(LN)}'),
            rect(LN * 1.5, LN * 1.5, w - LN * 3, (h - LN * 3) * 0.45, (h - LN * 3) * 0.22,
                 f'fill="{INK}" opacity="0.25"'))
    return doc.text()


def progress_fill(w, h):
    doc = Doc(w, h, LN)
    doc.add(rect(0, 0, w, h, h / 2, f'fill="{PALETTE["leaf"]}"'),
            rect(h * 0.4, h * 0.12, w - h * 0.8, h * 0.28, h * 0.14, 'fill="#ffffff" opacity="0.5"'),
            rect(0, h * 0.62, w, h * 0.38, h * 0.19, f'fill="{darker(PALETTE["leaf"], 0.2)}" opacity="0.6"'))
    for i in range(int(w / (h * 1.2))):
        x = h * 0.6 + i * h * 1.2
        doc.add(path(f"M{f(x)} {f(h)} L{f(x + h * 0.5)} 0 L{f(x + h * 0.85)} 0 L{f(x + h * 0.35)} {f(h)} Z",
                     'fill="#ffffff" opacity="0.15"'))
    return doc.text()


def strike_line(w, h):
    doc = Doc(w, h, LN)
    doc.add(rect(1, 1, w - 2, h - 2, (h - 2) / 2, f'fill="{PALETTE["red"]}" stroke="#ffffff" stroke-width="2.5"'))
    return doc.text()


def hand(w, h):
    """The tutorial hand: a white glove pointing up-left, the fingertip near the top-left third."""
    doc = Doc(w, h, LN)
    s = w / 160
    d = ("M62 20 C62 10 78 10 78 20 L80 64 C84 56 98 58 98 68 C102 60 116 62 116 74 C120 68 134 70 134 82 "
         "L134 112 C134 138 116 150 94 150 L80 150 C64 150 54 140 46 128 L26 96 C20 86 32 76 42 84 L60 100 Z")
    doc.add(f'<g transform="scale({f(s)}) translate(0 0)">' +
            circle(70, 22, 16, f'fill="{PALETTE["sun"]}" opacity="0.45"') +
            path(d, f'fill="#ffffff" {stroke(LN)}') +
            path("M80 64 L82 92 M98 68 L99 94 M116 74 L116 96", f'fill="none" {stroke(LN * 0.7)}') +
            rect(70, 132, 54, 20, 8, f'fill="{PALETTE["sky"]}" {stroke(LN)}') + "</g>")
    return doc.text()


def title(w, h):
    doc = Doc(w, h, LN)
    letters = "Fangwick"
    colors = [PALETTE["red"], PALETTE["orange"], PALETTE["sun"], PALETTE["leaf"], PALETTE["sky"], PALETTE["grape"],
              PALETTE["pink"], PALETTE["mint"]]
    doc.add(rect(20, 30, w - 40, h - 50, (h - 50) / 2, f'fill="#ffffff" {stroke(LN)}'))
    step = (w - 120) / len(letters)
    for i, ch in enumerate(letters):
        x, y = 60 + step * (i + 0.5), h * 0.66 + (6 if i % 2 else -6)
        doc.add(f'<text x="{f(x)}" y="{f(y)}" font-family="Quicksand" font-weight="bold" font-size="{f(h * 0.5)}" '
                f'text-anchor="middle" fill="{colors[i]}" stroke="{INK}" stroke-width="{f(LN * 1.2)}" '
                f'paint-order="stroke">{ch}</text>')
    return doc.text()


def loading_background(w, h):
    doc = Doc(w, h, LN)
    doc.add(rect(0, 0, w, h, 0, f'fill="{doc.vgradient("#8fd8ff", "#dff6ff")}"'))
    for cx, cy, r in ((0.18, 0.25, 0.05), (0.7, 0.16, 0.04), (0.86, 0.42, 0.035)):
        for dx, dy, k in ((-1.1, 0.25, 0.8), (0, 0, 1.0), (1.1, 0.2, 0.85)):
            doc.add(circle(w * cx + dx * w * r, h * cy + dy * w * r, w * r * k, 'fill="#ffffff" opacity="0.9"'))
    doc.add(ellipse(w * 0.5, h * 1.1, w * 0.8, h * 0.3, f'fill="{PALETTE["leaf"]}"'),
            ellipse(w * 0.2, h * 1.05, w * 0.4, h * 0.22, f'fill="{lighter(PALETTE["leaf"], 0.2)}"'))
    return doc.text()


def digit_key(w, h):
    return pill_button(w, h, PALETTE["sky"])


def _icon_mail(cx, cy, s):
    body = rect(cx - s * 0.4, cy - s * 0.28, s * 0.8, s * 0.56, s * 0.08, f'fill="#ffffff" {stroke(LN)}')
    flap = path(f"M{f(cx - s * 0.36)} {f(cy - s * 0.22)} L{f(cx)} {f(cy + s * 0.06)} L{f(cx + s * 0.36)} {f(cy - s * 0.22)}",
                f'fill="none" {stroke(LN)}')
    return [body, flap]


def _icon_meter(cx, cy, s):
    out = []
    for k, h in ((-0.26, 0.3), (0.0, 0.5), (0.26, 0.7)):
        out.append(rect(cx + s * k - s * 0.1, cy + s * 0.35 - s * h, s * 0.2, s * h, s * 0.05,
                        f'fill="#ffffff" {stroke(LN)}'))
    return out


def _icon_sliders(cx, cy, s):
    out = []
    for k, knob in ((-0.3, -0.14), (0.0, 0.16), (0.3, -0.02)):
        x = cx + s * k
        out += _white_line(f"M{f(x)} {f(cy - s * 0.34)} V{f(cy + s * 0.34)}", s * 0.18)
        out.append(circle(x, cy + s * knob, s * 0.11, f'fill="#ffffff" {stroke(LN)}'))
    return out


def tick_badge(w, h):
    doc = Doc(w, h, LN)
    r = min(w, h) / 2 - LN
    doc.add(circle(w / 2, h / 2, r, f'fill="{PALETTE["leaf"]}" {stroke(LN)}'), *_icon_check(w / 2, h / 2, r * 1.3))
    return doc.text()


BUTTONS = {
    "button_accept": lambda w, h: pill_button(w, h, PALETTE["leaf"], _icon_check, 0.14),
    "button_link": lambda w, h: pill_button(w, h, PALETTE["sky"], _icon_link, 0.1),
    "button_yes": lambda w, h: pill_button(w, h, PALETTE["leaf"], _icon_check),
    "button_no": lambda w, h: pill_button(w, h, PALETTE["red"], _icon_cross),
    "button_digit": lambda w, h: digit_key(w, h),
    "button_back": lambda w, h: pill_button(w, h, PALETTE["orange"], _icon_back),
    "button_close": lambda w, h: round_button(w, h, PALETTE["red"], _icon_cross),
    "button_pause": lambda w, h: round_button(w, h, PALETTE["orange"], _icon_pause),
    "button_options": lambda w, h: round_button(w, h, PALETTE["grape"], _icon_gear),
    "button_home": lambda w, h: round_button(w, h, PALETTE["sky"], _icon_home),
    "button_rate_us": lambda w, h: round_button(w, h, PALETTE["pink"], _icon_star),
    "button_haptic": lambda w, h: round_button(w, h, PALETTE["mint"], _icon_haptic),
    "button_round": lambda w, h: round_button(w, h, PALETTE["sky"], None),
    "button_contact": lambda w, h: round_button(w, h, PALETTE["sun"], _icon_mail),
    "button_fps": lambda w, h: round_button(w, h, PALETTE["blue"], _icon_meter),
    "button_settings": lambda w, h: round_button(w, h, PALETTE["orange"], _icon_sliders),
    "icon_tick": tick_badge,
    "icon_sound_on": lambda w, h: _icon_doc(Doc(w, h), _speaker(w / 2 - w * 0.08, h / 2, w) + _waves(w / 2 - w * 0.08, h / 2, w)),
    "icon_sound_off": lambda w, h: _icon_doc(Doc(w, h), _speaker(w / 2, h / 2, w) + _off_bar(w / 2, h / 2, w * 0.85)),
    "icon_music_on": lambda w, h: _icon_doc(Doc(w, h), _note(w / 2, h / 2, w)),
    "icon_music_off": lambda w, h: _icon_doc(Doc(w, h), _note(w / 2, h / 2, w) + _off_bar(w / 2, h / 2, w * 0.85)),
    "popup": popup,
    "progress_back": progress_back,
    "progress_fill": progress_fill,
    "strike_line": strike_line,
    "hand": hand,
    "title": title,
    "loading_background": loading_background,
}


def sprite(name, w, h):
    if name.startswith("Tools/"):
        import tools_icons
        return tools_icons.icon(name[len("Tools/"):], w, h)
    draw = BUTTONS.get(name)
    return draw(w, h) if draw else None
