"""The house style every drawing is built from: palette, outline, shading, eyes and mouths.

Coordinates are SVG pixels (y down) of the sprite being drawn. Every function returns SVG text; a Doc
collects the text of one file and hands out unique ids for clip paths and gradients.
"""

import math

# Outline: one dark plum-brown for every edge, never black.
INK = "#3b2a33"
# Outline width in pixels for sprites drawn at 100 pixels per unit (characters, door, chair); other
# sprites scale it by their pixels per unit so a line is the same width on screen everywhere.
LINE = 4.0
UI_LINE = 5.0

PALETTE = {
    "ink": INK,
    "white": "#fffdf8",
    "cream": "#fff3dc",
    "sun": "#ffd23f",
    "orange": "#ff9f43",
    "red": "#ff5a5f",
    "pink": "#ff7eb6",
    "blush": "#ff9aa8",
    "mint": "#7fdcc4",
    "sky": "#6cc4f5",
    "blue": "#3d8fe0",
    "grape": "#a37ee8",
    "leaf": "#6cc96a",
    "wood": "#e6ad72",
    "mouth": "#8c2f45",
    "tongue": "#ff8fa3",
}


def mix(a, b, t):
    """The colour t of the way from a to b (both #rrggbb)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def darker(c, t=0.18):
    return mix(c, "#2a1830", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def f(v):
    """A number as short SVG text."""
    return f"{v:.1f}".rstrip("0").rstrip(".") if abs(v - round(v)) > 1e-6 else str(int(round(v)))


class Doc:
    """`top` is how far the drawing reaches above y 0 (its viewBox starts at y -top); `left` likewise
    along x, for a drawing that is one window onto a wider one."""

    def __init__(self, width, height, line=LINE, top=0, left=0):
        self.width, self.height, self.line, self.top, self.left = width, height, line, top, left
        self.defs, self.body, self._next = [], [], 0

    def uid(self, stem):
        self._next += 1
        return f"{stem}{self._next}"

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def clip(self, shape):
        """A clip path of the shape's outline; returns the attribute that applies it."""
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f'clip-path="url(#{cid})"'

    def vgradient(self, top, bottom):
        gid = self.uid("g")
        self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                         f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                         f'</linearGradient>')
        return f"url(#{gid})"

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="{f(self.left)} {f(-self.top)} {self.width} {self.height}">\n{defs}\n' + "\n".join(self.body) + "\n</svg>\n")


def stroke(width, color=INK):
    return f'stroke="{color}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


def ellipse(cx, cy, rx, ry, attrs=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs}/>'


def circle(cx, cy, r, attrs=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs}/>'


def rect(x, y, w, h, r=0, attrs=""):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" {attrs}/>'


def path(d, attrs=""):
    return f'<path d="{d}" {attrs}/>'


def rounded_box(x, y, w, h, top, bottom):
    """Path data of a box with corner radius `top` above and `bottom` below."""
    top = min(top, w / 2, h / 2)
    bottom = min(bottom, w / 2, h / 2)
    return (f"M{f(x + top)} {f(y)} H{f(x + w - top)} Q{f(x + w)} {f(y)} {f(x + w)} {f(y + top)} "
            f"V{f(y + h - bottom)} Q{f(x + w)} {f(y + h)} {f(x + w - bottom)} {f(y + h)} "
            f"H{f(x + bottom)} Q{f(x)} {f(y + h)} {f(x)} {f(y + h - bottom)} V{f(y + top)} "
            f"Q{f(x)} {f(y)} {f(x + top)} {f(y)} Z")


def blob(points, closed=True):
    """Path data of a smooth closed curve through the points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    d = f"M{f(points[0][0])} {f(points[0][1])}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
    return d + (" Z" if closed else "")


def oval_points(cx, cy, rx, ry, count=10, wobble=0.0, start=0.0):
    return [(cx + rx * (1 + wobble * (-1) ** i) * math.cos(start + 2 * math.pi * i / count),
             cy + ry * (1 + wobble * (-1) ** i) * math.sin(start + 2 * math.pi * i / count)) for i in range(count)]


def shaded(doc, shape_d, color, line, light=True, shade=True):
    """A filled shape with gentle shading: a darker lower band and a soft highlight, then its outline."""
    out = [path(shape_d, f'fill="{color}"')]
    clip = doc.clip(path(shape_d))
    if shade:
        out.append(f'<g {clip}>' + ellipse(doc.width * 0.5, doc.height * 1.25, doc.width * 0.9, doc.height * 0.55,
                                          f'fill="{darker(color, 0.5)}" opacity="0.16"') + "</g>")
    if light:
        out.append(f'<g {clip}>' + ellipse(doc.width * 0.32, doc.height * 0.2, doc.width * 0.3, doc.height * 0.14,
                                          'fill="#ffffff" opacity="0.22"') + "</g>")
    out.append(path(shape_d, f'fill="none" {stroke(line)}'))
    return out


def eye(cx, cy, r, line, look=(0.18, 0.08), lashes=False):
    """The one eye of the house style: a white oval, a big dark pupil looking the way the animal faces,
    a large and a small highlight; girls get three lashes on the outer side."""
    out = [ellipse(cx, cy, r * 0.86, r, f'fill="#ffffff" {stroke(line)}')]
    px, py = cx + r * look[0], cy + r * look[1]
    out.append(ellipse(px, py, r * 0.6, r * 0.68, f'fill="{INK}"'))
    out.append(circle(px + r * 0.2, py - r * 0.28, r * 0.24, 'fill="#ffffff"'))
    out.append(circle(px - r * 0.22, py + r * 0.26, r * 0.11, 'fill="#ffffff"'))
    if lashes:
        for a in (-60, -35, -10):
            t = math.radians(a)
            x0, y0 = cx + r * 0.86 * math.cos(t), cy + r * math.sin(t)
            x1, y1 = x0 + r * 0.42 * math.cos(t), y0 + r * 0.42 * math.sin(t)
            out.append(path(f"M{f(x0)} {f(y0)} L{f(x1)} {f(y1)}", f'fill="none" {stroke(line * 0.9)}'))
    return out


def smile(doc, cx, cy, w, line, open_mouth=True):
    """The one mouth: an open D-shaped smile with a tongue, or a closed curve with turned-up ends."""
    if not open_mouth:
        return [path(f"M{f(cx - w / 2)} {f(cy)} Q{f(cx)} {f(cy + w * 0.45)} {f(cx + w / 2)} {f(cy)}",
                     f'fill="none" {stroke(line)}')]
    d = (f"M{f(cx - w / 2)} {f(cy)} Q{f(cx)} {f(cy + w * 0.12)} {f(cx + w / 2)} {f(cy)} "
         f"Q{f(cx + w * 0.42)} {f(cy + w * 0.62)} {f(cx)} {f(cy + w * 0.62)} "
         f"Q{f(cx - w * 0.42)} {f(cy + w * 0.62)} {f(cx - w / 2)} {f(cy)} Z")
    clip = doc.clip(path(d))
    return [path(d, f'fill="{PALETTE["mouth"]}"'),
            f'<g {clip}>' + ellipse(cx, cy + w * 0.62, w * 0.3, w * 0.2, f'fill="{PALETTE["tongue"]}"') + "</g>",
            path(d, f'fill="none" {stroke(line)}')]


def cheek(cx, cy, r):
    return [ellipse(cx, cy, r, r * 0.62, f'fill="{PALETTE["blush"]}" opacity="0.6"')]


def nose(cx, cy, w, color=INK):
    h = w * 0.7
    d = (f"M{f(cx - w / 2)} {f(cy - h * 0.35)} Q{f(cx)} {f(cy - h * 0.7)} {f(cx + w / 2)} {f(cy - h * 0.35)} "
         f"Q{f(cx + w * 0.3)} {f(cy + h * 0.45)} {f(cx)} {f(cy + h * 0.45)} "
         f"Q{f(cx - w * 0.3)} {f(cy + h * 0.45)} {f(cx - w / 2)} {f(cy - h * 0.35)} Z")
    return [path(d, f'fill="{color}"'), ellipse(cx - w * 0.12, cy - h * 0.25, w * 0.16, h * 0.1, 'fill="#ffffff" '
                                                 'opacity="0.7"')]
