#!/usr/bin/env python3
"""Draws Nightpaw's world sprites as SVG files under assets/sprites/world/.

Run from anywhere: python3 tools/make_art_world.py
Every file is rewritten on each run and the output is deterministic (seeded
randomness, fixed number formatting), so a diff shows only real art changes.

The game loads these through SDL_image's SVG reader, which understands paths,
basic shapes, linear and radial gradients, fill/stroke/opacity and transforms,
and nothing else: no text, <use>, clipping, masks, filters or CSS. Glows are
radial gradients that fade to transparent; anything that must stay inside a
shape is clipped here in Python (see clip_poly) instead of with clip paths.

Scale: 100 viewBox units are one world unit; the game stretches each sprite to
its object's box, so every drawing fills its viewBox with a small margin.
"""

import math
import os
import random
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "sprites", "world")

# --------------------------------------------------------------------------
# Palette (shared with the UI art; keep names stable so every sprite agrees)
# --------------------------------------------------------------------------
PAL = {
    "outline": "#0b0e1a",
    "sky_top": "#0b1026",
    "sky_bottom": "#141a3a",
    "bld_a": "#1f2a5a",
    "bld_b": "#27325f",
    "bld_c": "#33407a",
    "window": "#ffd27a",
    "neon_cyan": "#38e1ff",
    "neon_magenta": "#ff4fd8",
    "hazard_red": "#ff4a3d",
    "hazard_orange": "#ff8a1f",
    "steel": "#8a93a6",
    "steel_dark": "#3b4256",
    "eye_red": "#ff4a3d",
    "oil": "#14121c",
    "oil_sheen_a": "#3b2f5c",
    "oil_sheen_b": "#2a4a5c",
    "coin": "#ffcc33",
    "crystal_a": "#7cf7ff",
    "crystal_b": "#a67bff",
    "health": "#4cdf6b",
    "magnet": "#e8413c",
    "shield": "#4aa8ff",
    "speed": "#ffe14d",
    "time": "#b07cff",
    "reverse": "#ff9f1c",
    "bad": "#9bd12e",
    "white": "#ffffff",
    "rain": "#a9d4ff",
}
OUTLINE = PAL["outline"]
OW = 4  # outline width on world sprites, in viewBox units


# --------------------------------------------------------------------------
# Small SVG writer
# --------------------------------------------------------------------------
def num(v):
    """Fixed, short number format so output is byte-stable."""
    if isinstance(v, str):
        return v
    r = round(float(v), 2)
    if r == 0:
        r = 0.0
    s = ("%.2f" % r).rstrip("0").rstrip(".")
    return s if s not in ("", "-0") else "0"


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, num(v)))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(kw))


def g(children, **kw):
    a = attrs(kw)
    inner = "\n".join(c for c in children if c)
    return "<g%s>\n%s\n</g>" % ((" " + a) if a else "", inner)


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


def poly_path(points, closed=True):
    if not points:
        return ""
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + (" Z" if closed else "")


def mix(c1, c2, t):
    """Blend two #rrggbb colours; t=0 gives c1, t=1 gives c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(c, t):
    return mix(c, "#000000", t)


def tint(c, t):
    return mix(c, "#ffffff", t)


class Svg:
    """One SVG document: a defs list for gradients and a body of elements."""

    def __init__(self, w, h, name):
        self.w, self.h = w, h
        self.prefix = name
        self.defs = []
        self.body = []
        self.n = 0

    def add(self, *items):
        for it in items:
            if it:
                self.body.append(it)

    def _id(self):
        self.n += 1
        return "%s_g%d" % (self.prefix, self.n)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                       % (num(off), col, num(op)))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, num(x1), num(y1), num(x2), num(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id()
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
            % (gid, num(cx), num(cy), num(r), num(fx), num(fy), self._stops(stops)))
        return "url(#%s)" % gid

    def soft_ellipse(self, cx, cy, rx, ry, stops):
        """An elliptical glow: a round gradient on a circle squashed by a transform
        (the game's SVG reader draws bounding-box radial gradients as nothing)."""
        r = max(rx, ry)
        fill = self.rad(0, 0, r, stops)
        return el("circle", cx=0, cy=0, r=r, fill=fill,
                  transform="translate(%s %s) scale(%s %s)" % (num(cx), num(cy), num(rx / r), num(ry / r)))

    def glow(self, cx, cy, r, color, op=0.8, core=None):
        """A soft round glow: colour at the centre fading to transparent."""
        stops = [(0, core or color, op), (0.35, color, op * 0.55), (1, color, 0)]
        return el("circle", cx=cx, cy=cy, r=r, fill=self.rad(cx, cy, r, stops))

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                % (self.w, self.h, self.w, self.h))
        parts = [head]
        if self.defs:
            parts.append("<defs>\n" + "\n".join(self.defs) + "\n</defs>")
        parts.extend(self.body)
        parts.append("</svg>\n")
        return "\n".join(parts)


WRITTEN = []

# The game's SVG rasteriser pays for every shape over the whole height of the picture, so a
# full-screen layer of a thousand small windows and sills costs as much as a thousand full-screen
# shapes. merge_shapes() folds rectangles (square or rounded) of one paint into one path of many
# rectangles: the same outlines (rounded corners as the rasteriser itself draws them), painted
# once. A rectangle joins an earlier path of its paint only when it overlaps nothing painted
# between them nor in that path (boxes grown by a pixel, for the soft edges), so every pixel keeps
# its colour. Circles stay as they are; groups and any other element bound the moves.
_RECT = re.compile(r'^<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)"'
                   r'(?: rx="([\d.]+)")?(?: ry="([\d.]+)")?((?: [a-z-]+="[^"]*")*)/>$')
_CIRCLE = re.compile(r'^<circle cx="([-\d.]+)" cy="([-\d.]+)" r="([\d.]+)"((?: [a-z-]+="[^"]*")*)/>$')
_KAPPA = 0.5522847493  # the rasteriser's quarter circle


def _rect_path(x, y, w, h, rx, ry):
    if rx <= 0 and ry <= 0:
        return "M%s %sh%sv%sh%sz" % (num(x), num(y), num(w), num(h), num(-w))
    rx, ry = min(rx or ry, w / 2), min(ry or rx, h / 2)
    k = 1 - _KAPPA
    p = lambda *v: " ".join(num(c) for c in v)
    return ("M%sL%sC%sL%sC%sL%sC%sL%sC%sz" % (
        p(x + rx, y), p(x + w - rx, y), p(x + w - rx * k, y, x + w, y + ry * k, x + w, y + ry),
        p(x + w, y + h - ry), p(x + w, y + h - ry * k, x + w - rx * k, y + h, x + w - rx, y + h),
        p(x + rx, y + h), p(x + rx * k, y + h, x, y + h - ry * k, x, y + h - ry),
        p(x, y + ry), p(x, y + ry * k, x + rx * k, y, x + rx, y)))


def merge_shapes(text):
    items = []  # [boxes or None (a barrier), paint or None (not mergeable), rectangles or the line]

    def overlaps(boxes, b):
        return any(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3] for a in boxes)

    def grown(x0, y0, x1, y1, paint):
        sw = re.search(r' stroke-width="([\d.]+)"', paint)
        e = 1 + (float(sw.group(1)) / 2 if sw and ' stroke="none"' not in paint else 0)
        return (x0 - e, y0 - e, x1 + e, y1 + e)

    for line in text.split("\n"):
        m, c = _RECT.match(line), _CIRCLE.match(line)
        paint = m.group(7) if m else c.group(4) if c else ""
        if (not m and not c) or " transform=" in paint:
            items.append([None, None, line])
            continue
        if c:
            cx, cy, r = (float(v) for v in c.group(1, 2, 3))
            items.append([[grown(cx - r, cy - r, cx + r, cy + r, paint)], None, line])
            continue
        x, y, w, h = (float(v) for v in m.group(1, 2, 3, 4))
        box = grown(x, y, x + w, y + h, paint)
        if not paint or " stroke=" in paint:
            items.append([[box], None, line])
            continue
        rect = (x, y, w, h, float(m.group(5) or 0), float(m.group(6) or 0))
        target = None
        for item in reversed(items):
            if item[0] is None or overlaps(item[0], box):
                break
            if item[1] == paint:
                target = item
                break
        if target is None:
            items.append([[box], paint, [rect], line])
        else:
            target[0].append(box)
            target[2].append(rect)
    out = []
    for item in items:
        if item[1] is None:
            out.append(item[2])
        elif len(item[2]) == 1:
            out.append(item[3])
        else:
            d = "".join(_rect_path(*r) for r in item[2])
            out.append('<path d="%s"%s/>' % (d, item[1]))
    return "\n".join(out)


def save(svg, fname, merge=False):
    path = os.path.join(OUT_DIR, fname)
    text = svg.text()
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(merge_shapes(text) if merge else text)
    WRITTEN.append(fname)


# --------------------------------------------------------------------------
# Geometry helpers
# --------------------------------------------------------------------------
def ellipse_poly(cx, cy, rx, ry, n=48, rot=0.0):
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def clip_poly(subject, clip):
    """Sutherland-Hodgman: clip a polygon to a convex polygon (both CCW or CW)."""
    def inside(p, a, b, sign):
        return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-9:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    # orientation of the clip polygon
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    sign = 1 if area > 0 else -1
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        prev = inp[-1]
        for cur in inp:
            if inside(cur, a, b, sign):
                if not inside(prev, a, b, sign):
                    out.append(inter(prev, cur, a, b))
                out.append(cur)
            elif inside(prev, a, b, sign):
                out.append(inter(prev, cur, a, b))
            prev = cur
    return out


def rect_poly(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def hazard_stripes(x, y, w, h, period, colour, dark=OUTLINE, slant=1.0):
    """Diagonal warning stripes filling a rectangle: dark base plus coloured bands."""
    items = [el("rect", x=x, y=y, width=w, height=h, fill=dark)]
    box = rect_poly(x, y, w, h)
    k = -int(h * slant / period) - 2
    while k * period < w + period:
        x0 = x + k * period
        band = [(x0, y + h), (x0 + period / 2, y + h),
                (x0 + period / 2 + h * slant, y), (x0 + h * slant, y)]
        c = clip_poly(band, box)
        if len(c) >= 3:
            items.append(el("path", d=poly_path(c), fill=colour))
        k += 1
    return items


def star_poly(cx, cy, r_out, r_in, n, rot=0.0, jitter=None):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter[i % len(jitter)]
        a = rot + math.pi * i / n
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def smooth_blob(cx, cy, rx, ry, rnd, n=9, wob=0.18):
    """A closed wobbly blob (puddles, smoke puffs) as a smooth path."""
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wob, wob)
        p.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return closed_curve(p)


def closed_curve(p):
    """Catmull-Rom through the points, written as cubic Beziers."""
    n = len(p)
    d = "M%s %s" % (num(p[0][0]), num(p[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = p[(i - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]), num(p2[0]), num(p2[1]))
    return d + " Z"


def open_curve(p):
    n = len(p)
    d = "M%s %s" % (num(p[0][0]), num(p[0][1]))
    for i in range(n - 1):
        p0, p1, p2 = p[max(i - 1, 0)], p[i], p[i + 1]
        p3 = p[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]), num(p2[0]), num(p2[1]))
    return d


def arc_path(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if (a1 - a0) % (2 * math.pi) > math.pi else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (num(x0), num(y0), num(r), num(r), large, num(x1), num(y1))


def outlined_stroke(d, width, colour, ow=OW, cap="round", extra=None):
    """A thick line with a dark outline: the outline is a wider stroke below it."""
    return [
        el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=width + 2 * ow,
           stroke_linecap=cap, stroke_linejoin="round"),
        el("path", d=d, fill="none", stroke=colour, stroke_width=width,
           stroke_linecap=cap, stroke_linejoin="round", **(extra or {})),
    ]


def rot_pt(p, c, ang):
    x, y = p[0] - c[0], p[1] - c[1]
    ca, sa = math.cos(ang), math.sin(ang)
    return (c[0] + x * ca - y * sa, c[1] + x * sa + y * ca)


# --------------------------------------------------------------------------
# Cats: one parametric cat, eleven coats and outfits, six run frames each
# --------------------------------------------------------------------------
# fur: main coat; belly: muzzle/chest; marks: stripes or points; pattern picks
# how marks are laid; paw: paw colour; outfit: what the cat wears.
CAT_SKINS = [
    dict(fur="#f28a2e", belly="#ffdcae", marks="#b9531b", pattern="tabby", paw=None,
         eye="#9be35c", ear="#ff9f9f", nose="#ff7f8a", outfit=None),            # 0 ginger tabby
    dict(fur="#2f2d42", belly="#403d5a", marks="#242235", pattern="plain", paw=None,
         eye="#ffd23a", ear="#7a5a78", nose="#8a6a86", outfit=None),             # 1 black
    dict(fur="#f4f4fa", belly="#ffffff", marks="#cdd0e6", pattern="plain", paw=None,
         eye="#62c6ff", ear="#ffa6b8", nose="#ff8fa6", outfit=None),             # 2 white
    dict(fur="#8f96ab", belly="#c9cedb", marks="#6b7187", pattern="plain", paw=None,
         eye="#ffb53b", ear="#e39aa4", nose="#d9808e", outfit=None),             # 3 grey
    dict(fur="#f1e4c9", belly="#fff6e3", marks="#5b3b2c", pattern="points", paw="#5b3b2c",
         eye="#4fb4ff", ear="#5b3b2c", nose="#3d2720", outfit=None),             # 4 siamese
    dict(fur="#fbf6ee", belly="#ffffff", marks="#f0862a", pattern="calico", paw=None,
         eye="#c8e24a", ear="#ffa6b0", nose="#ff8a98", outfit=None, marks2="#2e2b36"),  # 5 calico
    dict(fur="#2c2a3c", belly="#f4f4fa", marks="#f4f4fa", pattern="tuxedo", paw="#f4f4fa",
         eye="#7be36b", ear="#7a5a78", nose="#ff8fa6", outfit=None),             # 6 tuxedo
    dict(fur="#f39a3a", belly="#ffe0b5", marks="#c96a24", pattern="plain", paw=None,
         eye="#7fd9ff", ear="#ff9f9f", nose="#ff7f8a", outfit="scarf"),          # 7 ginger, red scarf
    dict(fur="#9aa0b3", belly="#d3d7e2", marks="#737a90", pattern="plain", paw=None,
         eye="#ffd23a", ear="#e39aa4", nose="#d9808e", outfit="hoodie"),         # 8 grey, hoodie
    dict(fur="#2f2d42", belly="#403d5a", marks="#242235", pattern="plain", paw=None,
         eye="#ffb53b", ear="#7a5a78", nose="#8a6a86", outfit="goggles"),        # 9 black, goggles
    dict(fur="#f4f4fa", belly="#ffffff", marks="#cdd0e6", pattern="plain", paw=None,
         eye="#9b7bff", ear="#ffa6b8", nose="#ff8fa6", outfit="cape"),           # 10 white, cape
]
CAT_FRAMES = 6

SCARF_RED = "#e4302b"
HOODIE = "#1fb39c"
CAPE = "#7b3fe0"
CAPE_LINING = "#c7a3ff"
BRASS = "#d9a441"

BODY_C = (62.0, 63.0)
BODY_RX, BODY_RY = 35.0, 16.5


def leg_points(hip, a1, a2, l1, l2, toe):
    """Two-segment limb from angles measured from straight down (+ = forward)."""
    knee = (hip[0] + l1 * math.sin(a1), hip[1] + l1 * math.cos(a1))
    foot = (knee[0] + l2 * math.sin(a2), knee[1] + l2 * math.cos(a2))
    # the paw points forward-ish along the ground
    tip = (foot[0] + toe * math.cos(a2 * 0.4), foot[1] - toe * 0.2 * math.sin(a2))
    return hip, knee, foot, tip


def cat_legs(phase):
    """Leg poses of a rotary gallop; phase in radians, returns near/far legs."""
    legs = {}
    for side, off in (("near", 0.0), ("far", 0.7)):
        s = math.sin(phase + off)
        # front legs reach forward at s=1 and fold back under the body at s=-1
        fa1 = 0.15 + 0.8 * s
        fa2 = fa1 + 0.3 * max(0.0, s) - 0.85 * max(0.0, -s)
        # back legs: opposite swing, hock always bends backwards
        u = -s
        ba1 = 0.1 + 0.7 * u
        ba2 = ba1 - 0.75 - 0.35 * u
        legs[side] = dict(front=(fa1, fa2), back=(ba1, ba2))
    return legs


def ribbon(centre, widths):
    """A strip along a centre line, with a width per point (scarf tails, capes)."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = widths[i] / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


def draw_leg(items, hip, angles, l1, l2, width, colour, paw_colour, kind):
    """A tapered leg (thick at the hip) with an outlined paw at its end."""
    hip, knee, foot, tip = leg_points(hip, angles[0], angles[1], l1, l2, 4.0)
    top = width * (1.6 if kind == "back" else 1.25)
    upper = (hip[0] * 0.5 + knee[0] * 0.5, hip[1] * 0.5 + knee[1] * 0.5)
    lower = (knee[0] * 0.5 + foot[0] * 0.5, knee[1] * 0.5 + foot[1] * 0.5)
    centre = [hip, upper, knee, lower, foot]
    widths = [top, top * 0.8 + width * 0.2, width, width * 0.92, width * 0.85]
    shape = closed_curve(ribbon(centre, widths))
    items.append(el("path", d=shape, fill=colour, stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"))
    if paw_colour != colour:
        # a coloured sock on the lower leg
        sock = closed_curve(ribbon([lower, foot], [width * 0.9, width * 0.85]))
        items.append(el("path", d=sock, fill=paw_colour))
    ang = math.degrees(math.atan2(tip[1] - foot[1], tip[0] - foot[0]))
    px, py = (foot[0] + tip[0]) / 2, (foot[1] + tip[1]) / 2
    items.append(el("ellipse", cx=px, cy=py, rx=width * 0.62 + 1.5, ry=width * 0.5,
                    fill=paw_colour, stroke=OUTLINE, stroke_width=OW * 0.75,
                    transform="rotate(%s %s %s)" % (num(ang), num(px), num(py))))
    return knee, foot


def cat_sprite(skin_i, frame):
    sk = CAT_SKINS[skin_i]
    s = Svg(140, 110, "cat%d_%d" % (skin_i, frame))
    ph = 2 * math.pi * frame / CAT_FRAMES
    bob = -2.5 * math.sin(2 * ph + 0.6)
    pitch = -3.0 * math.cos(ph)
    fur, belly, marks = sk["fur"], sk["belly"], sk["marks"]
    pattern, outfit = sk["pattern"], sk["outfit"]
    far_fur = shade(fur, 0.28) if pattern != "calico" else shade(fur, 0.2)
    paw = sk["paw"] or fur
    far_paw = shade(paw, 0.28)
    body_fill = HOODIE if outfit == "hoodie" else fur
    legs = cat_legs(ph)

    bx, by = BODY_C[0], BODY_C[1] + bob
    rot = math.radians(pitch)
    hip_b = rot_pt((bx - 21, by + 5), (bx, by), rot)
    hip_f = rot_pt((bx + 22, by + 6), (bx, by), rot)
    tail_base = rot_pt((bx - 31, by - 3), (bx, by), rot)

    items = []
    # far legs first, in shadow
    front_far = far_fur if outfit != "hoodie" else shade(HOODIE, 0.28)
    draw_leg(items, (hip_b[0] + 3, hip_b[1] - 1), legs["far"]["back"], 16, 18, 10.5, far_fur, far_paw, "back")
    draw_leg(items, (hip_f[0] + 3, hip_f[1] - 1), legs["far"]["front"], 17, 16, 9.5, front_far, far_paw, "front")

    # tail: an S-curve that whips with the stride
    t = math.sin(ph + 0.8)
    tail = [tail_base, (tail_base[0] - 12, tail_base[1] - 4 + 3 * t),
            (tail_base[0] - 20, tail_base[1] - 14 + 5 * t), (tail_base[0] - 19, tail_base[1] - 27 + 7 * t),
            (tail_base[0] - 11, tail_base[1] - 34 + 7 * math.sin(ph + 1.6))]
    td = open_curve(tail)
    tail_col = {"points": marks, "calico": marks}.get(pattern, fur)
    items.extend(outlined_stroke(td, 9, tail_col))
    if pattern == "tabby":
        items.append(el("path", d=td, fill="none", stroke=marks, stroke_width=9,
                        stroke_dasharray="4 7", stroke_dashoffset=2))

    # body (rotated by the stride's pitch), with clipped coat markings
    body_poly = ellipse_poly(bx, by, BODY_RX - 1.5, BODY_RY - 1.5)
    bitems = []
    grad = s.lin(0, by - BODY_RY, 0, by + BODY_RY,
                 [(0, tint(body_fill, 0.12)), (0.55, body_fill), (1, shade(body_fill, 0.12))])
    bitems.append(el("ellipse", cx=bx, cy=by, rx=BODY_RX, ry=BODY_RY, fill=grad))
    bel = clip_poly(ellipse_poly(bx + 4, by + 13, 26, 8), body_poly)
    if outfit != "hoodie":
        bitems.append(el("path", d=poly_path(bel), fill=belly, opacity=0.85))
    if pattern == "tabby":
        for k, x in enumerate((bx - 20, bx - 10, bx, bx + 10, bx + 19)):
            depth = 18 if k % 2 == 0 else 13
            stripe = [(x - 3.5, by - 20), (x + 3.5, by - 20), (x + 1, by - 20 + depth), (x - 1.5, by - 20 + depth - 2)]
            c = clip_poly(stripe, body_poly)
            if len(c) >= 3:
                bitems.append(el("path", d=poly_path(c), fill=marks))
    elif pattern == "calico":
        rnd = random.Random(5)
        for (cx, cy, rx, ry, col) in ((bx - 16, by - 6, 16, 12, marks), (bx + 12, by - 9, 10, 8, sk["marks2"]),
                                       (bx - 2, by + 4, 7, 5, sk["marks2"])):
            blob = [(cx + rx * (1 + rnd.uniform(-0.2, 0.2)) * math.cos(a * math.pi / 6),
                     cy + ry * (1 + rnd.uniform(-0.2, 0.2)) * math.sin(a * math.pi / 6)) for a in range(12)]
            c = clip_poly(blob, body_poly)
            if len(c) >= 3:
                bitems.append(el("path", d=poly_path(c), fill=col))
    elif pattern == "tuxedo":
        c = clip_poly(ellipse_poly(bx + 24, by + 8, 16, 13), body_poly)
        bitems.append(el("path", d=poly_path(c), fill=marks))
    elif pattern == "points":
        c = clip_poly(ellipse_poly(bx - 8, by - 12, 30, 8), body_poly)
        bitems.append(el("path", d=poly_path(c), fill=mix(fur, marks, 0.22)))
    if outfit == "hoodie":
        # kangaroo pocket and a hem band
        pocket = clip_poly([(bx - 4, by + 2), (bx + 16, by + 2), (bx + 20, by + 16), (bx - 8, by + 16)], body_poly)
        bitems.append(el("path", d=poly_path(pocket), fill=shade(HOODIE, 0.15), stroke=OUTLINE, stroke_width=2))
        bitems.append(el("path", d=open_curve([(bx - 32, by - 6), (bx - 30, by + 4), (bx - 24, by + 11)]),
                         fill="none", stroke=shade(HOODIE, 0.3), stroke_width=4, stroke_linecap="round"))
    # rim light along the back keeps dark coats readable on the night sky
    rim = [(bx + (BODY_RX - 5) * math.cos(a), by + (BODY_RY - 4.5) * math.sin(a))
           for a in [math.pi * (1.12 + 0.05 * i) for i in range(15)]]
    bitems.append(el("path", d=open_curve(rim), fill="none", stroke=tint(body_fill, 0.45),
                     stroke_width=2.5, stroke_linecap="round", opacity=0.7))
    bitems.append(el("ellipse", cx=bx, cy=by, rx=BODY_RX, ry=BODY_RY, fill="none", stroke=OUTLINE, stroke_width=OW))
    items.append(g(bitems, transform="rotate(%s %s %s)" % (num(pitch), num(bx), num(by))))

    # near back leg with a haunch over it
    sleeve = HOODIE if outfit == "hoodie" else fur
    draw_leg(items, hip_b, legs["near"]["back"], 16, 18, 11.5, fur, paw, "back")
    # near front leg (a sleeve on the hoodie)
    knee, foot = draw_leg(items, hip_f, legs["near"]["front"], 17, 16, 10.5, sleeve if outfit == "hoodie" else fur,
                          paw if outfit != "hoodie" else fur, "front")
    if outfit == "hoodie":
        # cuff where the sleeve ends and the foreleg shows
        mid = (knee[0] * 0.35 + foot[0] * 0.65, knee[1] * 0.35 + foot[1] * 0.65)
        items.append(el("path", d=poly_path([mid, foot], closed=False), fill="none", stroke=fur,
                        stroke_width=10, stroke_linecap="round"))
        items.append(el("circle", cx=mid[0], cy=mid[1], r=5.5, fill=shade(HOODIE, 0.2), stroke=OUTLINE, stroke_width=2))

    # scarf tails stream back and up from the neck
    if outfit == "scarf":
        for k, (ln, rise) in enumerate(((50, 24), (40, 12))):
            cl = []
            for i in range(7):
                f = i / 6
                cl.append((92 - ln * f, by - 12 - rise * f + 5 * f * math.sin(ph * 2 + k * 1.7 + f * 4)))
            poly = ribbon(cl, [10, 10, 9.5, 9, 9, 8.5, 8.5])
            col = SCARF_RED if k == 0 else shade(SCARF_RED, 0.18)
            items.insert(0 if k else len(items), el("path", d=closed_curve(poly), fill=col, stroke=OUTLINE,
                                                     stroke_width=OW * 0.8, stroke_linejoin="round"))
            items.insert(1 if k else len(items), el("path", d=open_curve(cl[-3:]), fill="none", stroke="#ffffff",
                                                     stroke_width=6, stroke_dasharray="2.5 3.5"))
    if outfit == "cape":
        draw_cape(items, ph, by)

    draw_cat_head(s, items, sk, ph, bob)
    s.add(*items)
    return s


def draw_cape(items, ph, by):
    """A cape draped over the back that billows out behind the cat."""
    w1 = math.sin(ph)
    w2 = math.sin(ph + 1.3)
    top = [(92, by - 13), (70, by - 19 + w2), (46, by - 21 + 2 * w1),
           (24, by - 26 + 4 * w2), (6, by - 33 + 6 * w1)]
    bottom = [(5, by - 14 + 6 * w2), (14, by - 6 + 4 * w1), (30, by - 1 + 2 * w2), (52, by + 2), (76, by),
              (88, by - 4)]
    items.append(el("path", d=closed_curve(top + bottom), fill=CAPE, stroke=OUTLINE, stroke_width=OW,
                    stroke_linejoin="round"))
    # the lining shows where the trailing edge curls
    lin = [(6, by - 33 + 6 * w1), (15, by - 27 + 5 * w1), (14, by - 16 + 5 * w2), (5, by - 14 + 6 * w2)]
    items.append(el("path", d=closed_curve(lin), fill=CAPE_LINING, stroke=OUTLINE, stroke_width=OW * 0.6,
                    stroke_linejoin="round"))
    for x0, sway in ((62, w2), (38, w1)):
        items.append(el("path", d=open_curve([(x0 + 4, by - 17), (x0, by - 9 + 2 * sway), (x0 - 3, by - 1)]),
                        fill="none", stroke=shade(CAPE, 0.32), stroke_width=2.4, stroke_linecap="round"))
    items.append(el("path", d=open_curve([(86, by - 12), (60, by - 16), (34, by - 19 + 2 * w1)]), fill="none",
                    stroke=tint(CAPE, 0.35), stroke_width=2.2, stroke_linecap="round", opacity=0.8))


def draw_cat_head(s, items, sk, ph, bob):
    fur, belly, marks, pattern, outfit = sk["fur"], sk["belly"], sk["marks"], sk["pattern"], sk["outfit"]
    hb = bob * 0.7 + 0.8 * math.sin(2 * ph)
    tilt = 2.0 * math.sin(ph)
    hx, hy = 104.0, 42.0 + hb
    h = []
    ear_col = marks if pattern == "points" else fur
    inner = sk["ear"]
    if pattern == "calico":
        ear_col = sk["marks2"]
    # ears: far ear behind, near ear in front of it; the head covers both bases
    far_ear = [(hx - 19, hy - 10), (hx - 17, hy - 34), (hx - 2, hy - 20)]
    near_ear = [(hx - 2, hy - 20), (hx + 12, hy - 38), (hx + 17, hy - 16)]
    ears = []
    for ear, col in ((far_ear, shade(ear_col, 0.15)), (near_ear, ear_col)):
        ears.append(el("path", d=poly_path(ear), fill=col, stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"))
        cx = sum(p[0] for p in ear) / 3
        cy = sum(p[1] for p in ear) / 3
        inn = [(cx + (p[0] - cx) * 0.55, cy + (p[1] - cy) * 0.55 + 1.5) for p in ear]
        ears.append(el("path", d=poly_path(inn), fill=inner, stroke_linejoin="round"))
    if outfit != "hoodie":
        h.extend(ears)
    if outfit == "scarf":
        # the knot sits under the chin
        knot = open_curve([(hx - 20, hy + 8), (hx - 12, hy + 19), (hx + 2, hy + 24)])
        h.extend(outlined_stroke(knot, 10, SCARF_RED))
        h.append(el("path", d=knot, fill="none", stroke="#ffffff", stroke_width=10, stroke_dasharray="2.5 7",
                    opacity=0.85))
    if outfit == "cape":
        tie = open_curve([(hx - 20, hy + 8), (hx - 12, hy + 18), (hx, hy + 22)])
        h.extend(outlined_stroke(tie, 5, CAPE))

    head_pts = [(hx - 4, hy - 23), (hx + 12, hy - 20), (hx + 22, hy - 10), (hx + 25, hy + 4),
                (hx + 19, hy + 16), (hx + 5, hy + 21), (hx - 10, hy + 19), (hx - 20, hy + 13),
                (hx - 25, hy + 7), (hx - 21, hy + 3), (hx - 23, hy - 6), (hx - 16, hy - 18)]
    head_d = closed_curve(head_pts)
    hg = s.rad(hx + 4, hy - 6, 30, [(0, tint(fur, 0.14)), (0.7, fur), (1, shade(fur, 0.1))])
    h.append(el("path", d=head_d, fill=hg))
    head_clip = ellipse_poly(hx, hy - 1, 21, 19)
    if pattern == "calico":
        patch = [(hx - 24, hy - 22), (hx + 2, hy - 24), (hx + 4, hy - 10), (hx - 6, hy + 4), (hx - 24, hy + 6)]
        h.append(el("path", d=poly_path(clip_poly(patch, head_clip)), fill=marks))
    if pattern == "points":
        mask = s.rad(hx + 13, hy + 2, 17, [(0, marks, 0.95), (0.55, marks, 0.75), (1, marks, 0)])
        h.append(el("ellipse", cx=hx + 13, cy=hy + 2, rx=15, ry=17, fill=mask))
    if pattern == "tuxedo":
        blaze = [(hx + 6, hy - 8), (hx + 12, hy - 8), (hx + 20, hy + 6), (hx + 8, hy + 18), (hx, hy + 10)]
        h.append(el("path", d=closed_curve(blaze), fill=belly))
    h.append(el("path", d=head_d, fill="none", stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"))

    if outfit == "hoodie":
        hood = "%s %s" % (ellipse_d(hx - 3, hy - 1, 29, 26), ellipse_d(hx + 6, hy + 2, 17.5, 19.5))
        h.append(el("path", d=hood, fill=HOODIE, fill_rule="evenodd", stroke=OUTLINE, stroke_width=OW))
        # seam of the hood and ear holes
        h.append(el("path", d=open_curve([(hx - 29, hy + 4), (hx - 20, hy - 16), (hx, hy - 26)]), fill="none",
                     stroke=shade(HOODIE, 0.3), stroke_width=2.5, stroke_linecap="round"))
        h.extend(ears)
        # drawstrings
        for dx, ln in ((-6, 14), (0, 11)):
            x0 = hx + dx
            h.append(el("path", d=open_curve([(x0, hy + 19), (x0 - 1, hy + 19 + ln * 0.6), (x0 + 1, hy + 19 + ln)]),
                        fill="none", stroke="#f4f4fa", stroke_width=2, stroke_linecap="round"))
            h.append(el("circle", cx=x0 + 1, cy=hy + 20 + ln, r=2, fill="#f4f4fa", stroke=OUTLINE, stroke_width=1.2))

    if pattern == "tabby":
        for x0, y0, x1, y1 in ((hx - 6, hy - 22, hx - 5, hy - 13), (hx, hy - 23, hx + 1, hy - 14),
                               (hx + 6, hy - 22, hx + 6, hy - 14), (hx - 22, hy + 1, hx - 12, hy + 3),
                               (hx - 21, hy + 7, hx - 13, hy + 7)):
            h.append(el("line", x1=x0, y1=y0, x2=x1, y2=y1, stroke=marks, stroke_width=3.2, stroke_linecap="round"))

    # muzzle, nose, mouth
    mz = belly if pattern != "points" else mix(belly, marks, 0.55)
    h.append(el("ellipse", cx=hx + 14, cy=hy + 9, rx=10, ry=7.5, fill=mz))
    h.append(el("path", d="M%s %s L%s %s L%s %s Z" % (num(hx + 20), num(hy + 2), num(hx + 26), num(hy + 2),
                                                     num(hx + 23), num(hy + 6)),
                fill=sk["nose"], stroke=OUTLINE, stroke_width=2, stroke_linejoin="round"))
    h.append(el("path", d="M%s %s L%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
        num(hx + 23), num(hy + 6), num(hx + 23), num(hy + 9),
        num(hx + 21), num(hy + 12), num(hx + 18), num(hy + 10),
        num(hx + 23), num(hy + 9), num(hx + 25), num(hy + 12), num(hx + 27), num(hy + 10)),
        fill="none", stroke=OUTLINE, stroke_width=1.8, stroke_linecap="round"))
    # eyes: near one big, far one narrowed by the three-quarter turn
    for ex, ey, rx, ry in ((hx + 5, hy - 5, 6.2, 7.6), (hx + 18, hy - 5, 3.6, 7.0)):
        h.append(el("ellipse", cx=ex, cy=ey, rx=rx, ry=ry, fill=sk["eye"], stroke=OUTLINE, stroke_width=2.4))
        h.append(el("ellipse", cx=ex + rx * 0.25, cy=ey + 0.5, rx=rx * 0.45, ry=ry * 0.72, fill=OUTLINE))
        h.append(el("circle", cx=ex - rx * 0.15 + 0.4, cy=ey - ry * 0.38, r=1.9, fill="#ffffff"))
    # whiskers
    for y1, y2 in ((hy + 8, hy + 5), (hy + 10, hy + 11)):
        h.append(el("line", x1=hx + 26, y1=y1, x2=hx + 33, y2=y2, stroke="#ffffff", stroke_width=1.3, opacity=0.7,
                    stroke_linecap="round"))

    if outfit == "goggles":
        strap = open_curve([(hx - 23, hy - 6), (hx - 10, hy - 14), (hx + 6, hy - 17), (hx + 23, hy - 12)])
        h.extend(outlined_stroke(strap, 5, "#6b4428", ow=2))
        for gx, gy, gr in ((hx + 1, hy - 18, 7.5), (hx + 15, hy - 17, 6.5)):
            lens = s.rad(gx - 2, gy - 2, gr, [(0, "#dffbff"), (0.45, "#5fe3ff"), (1, "#1a6f8f")])
            h.append(el("circle", cx=gx, cy=gy, r=gr, fill=lens, stroke=BRASS, stroke_width=3.2))
            h.append(el("circle", cx=gx, cy=gy, r=gr + 2, fill="none", stroke=OUTLINE, stroke_width=1.8))
            h.append(el("path", d=arc_path(gx, gy, gr * 0.6, math.pi * 1.1, math.pi * 1.5), fill="none",
                        stroke="#ffffff", stroke_width=1.6, stroke_linecap="round"))
        h.append(el("rect", x=hx + 7, y=hy - 19, width=3, height=3, fill=BRASS, stroke=OUTLINE, stroke_width=1))
    if outfit == "cape":
        h.append(el("circle", cx=hx - 10, cy=hy + 19, r=4.2, fill=BRASS, stroke=OUTLINE, stroke_width=2))
        h.append(el("circle", cx=hx - 11, cy=hy + 18, r=1.3, fill="#fff3c4"))
    items.append(g(h, transform="rotate(%s %s %s)" % (num(tilt), num(hx - 10), num(hy + 15))))


def ellipse_d(cx, cy, rx, ry):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        num(cx - rx), num(cy), num(rx), num(ry), num(cx + rx), num(cy), num(rx), num(ry), num(cx - rx), num(cy))


def make_cats():
    for si in range(len(CAT_SKINS)):
        for f in range(CAT_FRAMES):
            save(cat_sprite(si, f), "cat%d_run%d.svg" % (si, f))


# --------------------------------------------------------------------------
# Effects: shield, magnet field, speed trail, bullet, explosion, rain
# --------------------------------------------------------------------------
def make_shield():
    s = Svg(180, 180, "shield")
    c, r = 90, 80
    blue = PAL["shield"]
    s.add(el("circle", cx=c, cy=c, r=89, fill=s.rad(c, c, 89, [(0, blue, 0), (0.8, blue, 0), (0.9, blue, 0.35),
                                                              (1, blue, 0)])))
    s.add(el("circle", cx=c, cy=c, r=r, fill=s.rad(c, c, r, [(0, blue, 0), (0.55, blue, 0.04), (0.85, blue, 0.18),
                                                            (1, tint(blue, 0.3), 0.45)])))
    s.add(el("circle", cx=c, cy=c, r=r, fill="none", stroke=blue, stroke_width=5, opacity=0.95))
    s.add(el("circle", cx=c, cy=c, r=r - 4, fill="none", stroke=tint(blue, 0.6), stroke_width=1.5, opacity=0.6))
    # glassy highlights
    s.add(el("path", d=arc_path(c, c, r - 12, math.pi * 1.08, math.pi * 1.42), fill="none", stroke="#ffffff",
             stroke_width=7, stroke_linecap="round", opacity=0.55))
    s.add(el("path", d=arc_path(c, c, r - 12, math.pi * 1.5, math.pi * 1.56), fill="none", stroke="#ffffff",
             stroke_width=7, stroke_linecap="round", opacity=0.55))
    s.add(el("path", d=arc_path(c, c, r - 10, math.pi * 0.15, math.pi * 0.4), fill="none", stroke=tint(blue, 0.5),
             stroke_width=4, stroke_linecap="round", opacity=0.5))
    save(s, "shield.svg")


def make_magnet_zone():
    s = Svg(400, 400, "magnet_zone")
    c = 200
    red = PAL["magnet"]
    s.add(el("circle", cx=c, cy=c, r=198, fill=s.rad(c, c, 198, [(0, red, 0.0), (0.6, red, 0.04), (0.93, red, 0.13),
                                                                (1, red, 0)])))
    n = 28
    for i in range(n):
        a0 = 2 * math.pi * i / n
        s.add(el("path", d=arc_path(c, c, 186, a0, a0 + 2 * math.pi / n * 0.55), fill="none", stroke=red,
                 stroke_width=6, stroke_linecap="round", opacity=0.45))
    n2 = 20
    for i in range(n2):
        a0 = 2 * math.pi * (i + 0.5) / n2
        s.add(el("path", d=arc_path(c, c, 150, a0, a0 + 2 * math.pi / n2 * 0.3), fill="none", stroke=red,
                 stroke_width=3, stroke_linecap="round", opacity=0.22))
    save(s, "magnet_zone.svg")


def make_speed_trail():
    s = Svg(160, 90, "speed_trail")
    y = PAL["speed"]
    rows = [(14, 150, 62, 5), (28, 156, 96, 7), (45, 158, 118, 9), (62, 154, 90, 7), (76, 148, 70, 5)]
    for cy, x1, ln, w in rows:
        x0 = x1 - ln
        grad = s.lin(x0, 0, x1, 0, [(0, y, 0), (0.45, y, 0.8), (1, tint(y, 0.6), 1)])
        wedge = [(x0, cy), (x1 - w, cy - w / 2), (x1, cy), (x1 - w, cy + w / 2)]
        s.add(el("path", d=closed_curve(wedge), fill=grad))
    # a soft wash behind the streaks
    s.add(s.soft_ellipse(112, 45, 46, 36, [(0, y, 0.2), (1, y, 0)]))
    save(s, "speed_trail.svg")


def make_bullet():
    s = Svg(60, 24, "bullet")
    cy = PAL["neon_cyan"]
    s.add(s.soft_ellipse(34, 12, 26, 11.5, [(0, cy, 0.75), (0.5, cy, 0.3), (1, cy, 0)]))
    tail = s.lin(4, 0, 40, 0, [(0, cy, 0), (1, cy, 0.8)])
    s.add(el("path", d="M4 12 L36 7 L36 17 Z", fill=tail))
    body = s.lin(0, 6, 0, 18, [(0, tint(cy, 0.6)), (0.5, "#ffffff"), (1, cy)])
    s.add(el("path", d="M24 6.5 L44 6.5 Q56 12 44 17.5 L24 17.5 Q20 12 24 6.5 Z", fill=body, stroke=shade(cy, 0.55),
             stroke_width=1.5))
    s.add(el("path", d="M27 10 L45 10 Q50 12 45 14 L27 14 Z", fill="#ffffff", opacity=0.9))
    save(s, "bullet.svg")


def make_explosions():
    red, orange, yellow = PAL["hazard_red"], PAL["hazard_orange"], PAL["speed"]
    smoke = "#5a5670"
    # frame: (burst radius, core radius, burst opacity, smoke puffs, smoke opacity)
    plan = [(30, 16, 1.0, 0, 0), (48, 28, 1.0, 0, 0), (62, 36, 0.95, 4, 0.35),
            (64, 28, 0.75, 7, 0.5), (60, 14, 0.35, 9, 0.45), (0, 0, 0, 9, 0.28)]
    for f, (rb, rc, bop, puffs, sop) in enumerate(plan):
        s = Svg(160, 160, "explosion%d" % f)
        c = 80
        rnd = random.Random(100 + f)
        # smoke behind the fire
        grow = 1 + 0.12 * f
        for i in range(puffs):
            a = 2 * math.pi * i / max(puffs, 1) + rnd.uniform(-0.3, 0.3)
            d = (34 + 10 * f) * rnd.uniform(0.55, 1.0) * (0.85 if f == 5 else 1)
            px, py = c + d * math.cos(a), c + d * math.sin(a) - 4 * f
            pr = rnd.uniform(13, 20) * grow
            px = min(max(px, pr + 4), 156 - pr)
            py = min(max(py, pr + 4), 156 - pr)
            s.add(el("circle", cx=px, cy=py, r=pr,
                     fill=s.rad(px - pr * 0.3, py - pr * 0.3, pr * 1.3,
                                [(0, tint(smoke, 0.25), sop), (0.7, smoke, sop * 0.9), (1, shade(smoke, 0.3), 0)])))
        if rb > 0:
            s.add(el("circle", cx=c, cy=c, r=min(rb + 12, 79), fill=s.rad(c, c, min(rb + 12, 79),
                                                                            [(0, orange, 0.6 * bop), (1, red, 0)])))
            jit = [rnd.uniform(0.8, 1.15) for _ in range(22)]
            outer = star_poly(c, c, rb, rb * 0.72, 11, rot=f * 0.4, jitter=jit)
            s.add(el("path", d=poly_path(outer), fill=red, opacity=bop, stroke=shade(red, 0.5), stroke_width=2,
                     stroke_linejoin="round"))
            mid = star_poly(c, c, rb * 0.78, rb * 0.55, 9, rot=f * 0.4 + 0.3, jitter=jit[::-1])
            s.add(el("path", d=poly_path(mid), fill=orange, opacity=bop, stroke_linejoin="round"))
            s.add(el("circle", cx=c, cy=c, r=max(rc, 6),
                     fill=s.rad(c, c, max(rc, 6), [(0, "#ffffff", bop), (0.45, yellow, bop), (1, orange, 0)])))
        # flying sparks and debris
        if 1 <= f <= 4:
            for i in range(8):
                a = 2 * math.pi * i / 8 + 0.2 * f
                d0, d1 = rb * 0.9, min(rb * 0.9 + 14, 74)
                x0, y0 = c + d0 * math.cos(a), c + d0 * math.sin(a)
                x1, y1 = c + d1 * math.cos(a), c + d1 * math.sin(a)
                s.add(el("line", x1=x0, y1=y0, x2=x1, y2=y1, stroke=yellow, stroke_width=3.5, stroke_linecap="round",
                         opacity=max(0.2, 1 - 0.22 * f)))
        if f >= 4:
            for i in range(5):
                ex, ey = c + rnd.uniform(-40, 40), c + rnd.uniform(-40, 30)
                s.add(el("circle", cx=ex, cy=ey, r=rnd.uniform(2, 3.5), fill=orange, opacity=0.7 if f == 4 else 0.35))
        save(s, "explosion%d.svg" % f)


def make_raindrop():
    s = Svg(8, 64, "raindrop")
    grad = s.lin(0, 0, 0, 64, [(0, PAL["rain"], 0), (0.7, PAL["rain"], 0.45), (1, "#e6f3ff", 0.8)])
    s.add(el("path", d="M3.4 0 L4.6 0 L5.6 60 Q4 64 2.4 60 Z", fill=grad))
    save(s, "raindrop.svg")


# --------------------------------------------------------------------------
# Obstacles and lasers (hazards: warm red/orange, dark outlines, stripes)
# --------------------------------------------------------------------------
RED, ORANGE = PAL["hazard_red"], PAL["hazard_orange"]


def make_crate():
    s = Svg(100, 100, "crate")
    s.add(el("rect", x=4, y=4, width=92, height=92, rx=7, fill=s.lin(0, 4, 0, 96, [(0, tint(ORANGE, 0.1)), (1, shade(ORANGE, 0.2))]),
             stroke=OUTLINE, stroke_width=OW))
    # inner panel with a cross brace
    s.add(el("rect", x=17, y=26, width=66, height=48, rx=3, fill=shade(ORANGE, 0.28), stroke=OUTLINE, stroke_width=3))
    for a, b in (((20, 29), (80, 71)), ((80, 29), (20, 71))):
        s.add(*outlined_stroke(poly_path([a, b], closed=False), 7, tint(ORANGE, 0.05), ow=2.5, cap="butt"))
    # warning stripe bands top and bottom
    for y in (9, 79):
        s.add(*hazard_stripes(9, y, 82, 12, 14, RED))
        s.add(el("rect", x=9, y=y, width=82, height=12, fill="none", stroke=OUTLINE, stroke_width=2.5))
    # corner bolts and a highlight edge
    for x, y in ((13, 31), (87, 31), (13, 69), (87, 69)):
        s.add(el("circle", cx=x, cy=y, r=2.6, fill="#ffd9a8", stroke=OUTLINE, stroke_width=1.5))
    s.add(el("path", d="M10 6.5 L90 6.5", stroke="#ffffff", stroke_width=2, opacity=0.35, stroke_linecap="round"))
    save(s, "crate.svg")


def make_vent():
    s = Svg(100, 100, "vent")
    # rising steam puffs
    for x, y, r in ((50, 32, 15), (38, 22, 11), (62, 18, 12), (50, 10, 8), (32, 38, 9), (68, 36, 10)):
        s.add(el("circle", cx=x, cy=y, r=r, fill=s.rad(x - r * 0.3, y - r * 0.3, r * 1.25,
                                                       [(0, "#f4f6ff", 0.75), (0.6, "#c9d2ec", 0.5), (1, "#c9d2ec", 0)])))
    # hot glow above the grille
    s.add(s.soft_ellipse(50, 54, 46, 24, [(0, ORANGE, 0.9), (0.5, RED, 0.45), (1, RED, 0)]))
    # housing
    s.add(el("path", d="M8 96 L12 58 Q12 52 18 52 L82 52 Q88 52 88 58 L92 96 Z", fill=s.lin(0, 52, 0, 96, [(0, "#5a3a3e"), (1, "#3a2630")]),
             stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"))
    # glowing grille slats
    s.add(el("rect", x=18, y=58, width=64, height=18, rx=3, fill=s.lin(0, 58, 0, 76, [(0, "#fff1a8"), (0.5, ORANGE), (1, RED)]),
             stroke=OUTLINE, stroke_width=3))
    for x in range(24, 80, 8):
        s.add(el("line", x1=x, y1=59, x2=x, y2=75, stroke=OUTLINE, stroke_width=3.2))
    s.add(*hazard_stripes(12, 82, 76, 9, 12, ORANGE))
    s.add(el("rect", x=12, y=82, width=76, height=9, fill="none", stroke=OUTLINE, stroke_width=2.5))
    save(s, "vent.svg")


def make_antenna():
    s = Svg(60, 200, "antenna")
    # spark glow at the tip
    s.add(el("circle", cx=30, cy=22, r=29, fill=s.rad(30, 22, 29, [(0, "#ffffff", 0.95), (0.25, PAL["speed"], 0.7),
                                                                  (0.6, ORANGE, 0.3), (1, RED, 0)])))
    # lattice mast tapering upward
    lx0, lx1, rx0, rx1 = 14, 25, 46, 35
    y0, y1 = 182, 34
    for a, b in (((lx0, y0), (lx1, y1)), ((rx0, y0), (rx1, y1))):
        s.add(*outlined_stroke(poly_path([a, b], closed=False), 5, RED, ow=2.5))
    n = 7
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        ya, yb = y0 + (y1 - y0) * t0, y0 + (y1 - y0) * t1
        xla, xlb = lx0 + (lx1 - lx0) * t0, lx0 + (lx1 - lx0) * t1
        xra, xrb = rx0 + (rx1 - rx0) * t0, rx0 + (rx1 - rx0) * t1
        col = ORANGE if i % 2 == 0 else tint(ORANGE, 0.25)
        s.add(el("line", x1=xla, y1=ya, x2=xrb, y2=yb, stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
        s.add(el("line", x1=xla, y1=ya, x2=xrb, y2=yb, stroke=col, stroke_width=2.5, stroke_linecap="round"))
        s.add(el("line", x1=xla, y1=ya, x2=xra, y2=ya, stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
        s.add(el("line", x1=xla, y1=ya, x2=xra, y2=ya, stroke=col, stroke_width=2.5, stroke_linecap="round"))
    # top rod and insulator disks
    s.add(*outlined_stroke("M30 36 L30 16", 4, PAL["steel"], ow=2.5))
    for y in (30, 24):
        s.add(el("ellipse", cx=30, cy=y, rx=7, ry=2.6, fill=RED, stroke=OUTLINE, stroke_width=2))
    s.add(el("circle", cx=30, cy=14, r=5, fill="#fff6c8", stroke=OUTLINE, stroke_width=2))
    # electric arcs
    for pts_ in (((30, 14), (19, 9), (24, 5), (10, 2)), ((30, 14), (42, 12), (38, 6), (52, 4)),
                 ((30, 14), (22, 22), (13, 20), (6, 28)), ((30, 14), (39, 22), (48, 19), (54, 27))):
        d = poly_path(pts_, closed=False)
        s.add(el("path", d=d, fill="none", stroke=PAL["speed"], stroke_width=3.5, stroke_linejoin="round",
                 stroke_linecap="round", opacity=0.6))
        s.add(el("path", d=d, fill="none", stroke="#ffffff", stroke_width=1.4, stroke_linejoin="round",
                 stroke_linecap="round"))
    # striped base block
    s.add(*hazard_stripes(6, 178, 48, 18, 12, ORANGE))
    s.add(el("rect", x=6, y=178, width=48, height=18, rx=2, fill="none", stroke=OUTLINE, stroke_width=OW))
    s.add(el("circle", cx=30, cy=110, r=4, fill=RED, stroke=OUTLINE, stroke_width=2))
    save(s, "antenna.svg")


def make_barrier():
    s = Svg(100, 100, "barrier")
    # spikes along the top
    n = 6
    for i in range(n):
        x0 = 8 + i * 84 / n
        x1 = x0 + 84 / n
        xm = (x0 + x1) / 2
        s.add(el("path", d=poly_path([(x0 + 1, 52), (xm, 6 + (i % 2) * 8), (x1 - 1, 52)]),
                 fill=s.lin(x0, 0, x1, 0, [(0, "#d7dceb"), (0.5, PAL["steel"]), (1, PAL["steel_dark"])]),
                 stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
        s.add(el("path", d=poly_path([(xm, 10 + (i % 2) * 8), (xm - 2.5, 24 + (i % 2) * 6)], closed=False),
                 stroke=RED, stroke_width=3, stroke_linecap="round"))
    # the block
    s.add(el("rect", x=4, y=46, width=92, height=48, rx=6, fill=RED, stroke=OUTLINE, stroke_width=OW))
    s.add(*hazard_stripes(10, 56, 80, 22, 16, ORANGE, dark=OUTLINE, slant=1.0))
    s.add(el("rect", x=10, y=56, width=80, height=22, fill="none", stroke=OUTLINE, stroke_width=2.5))
    s.add(el("rect", x=4, y=84, width=92, height=10, rx=4, fill=shade(RED, 0.35), stroke=OUTLINE, stroke_width=3))
    s.add(el("path", d="M10 50 L90 50", stroke="#ffffff", stroke_width=2, opacity=0.4, stroke_linecap="round"))
    save(s, "barrier.svg")


def laser_art(w, h, on, name):
    """Emitter heads at both ends of the long axis and the beam between them."""
    s = Svg(w, h, name)
    vertical = h > w
    L = h if vertical else w
    T = w if vertical else h

    def X(a, b):  # a along the beam, b across it -> x, y
        return (b, a) if vertical else (a, b)

    def rect(a, b, la, lb, **kw):
        x, y = X(a, b)
        ww, hh = (lb, la) if vertical else (la, lb)
        return el("rect", x=x, y=y, width=ww, height=hh, **kw)

    mid = T / 2
    if on:
        x1, y1 = X(0, 0)
        x2, y2 = X(0, T)
        glow = s.lin(x1, y1, x2, y2, [(0, RED, 0), (0.25, RED, 0.45), (0.42, ORANGE, 0.9), (0.5, "#fff4d6", 1),
                                      (0.58, ORANGE, 0.9), (0.75, RED, 0.45), (1, RED, 0)])
        s.add(rect(22, 0, L - 44, T, fill=glow))
        s.add(rect(22, mid - 2.5, L - 44, 5, fill="#ffffff", opacity=0.9))
    else:
        a, b = X(24, mid)
        c, d = X(L - 24, mid)
        s.add(el("line", x1=a, y1=b, x2=c, y2=d, stroke=RED, stroke_width=3, stroke_dasharray="10 12",
                 opacity=0.45, stroke_linecap="round"))
    for end in (0, 1):
        a0 = 2 if end == 0 else L - 26
        s.add(rect(a0, 5, 24, T - 10, rx=5, fill=PAL["steel_dark"], stroke=OUTLINE, stroke_width=OW))
        s.add(rect(a0 + 4, 9, 5, T - 18, fill=PAL["steel"], opacity=0.7))
        # warning stripe collar and the lens facing the beam
        ca = a0 + 15 if end == 0 else a0 + 3
        s.add(rect(ca, 7, 6, T - 14, fill=ORANGE if on else shade(ORANGE, 0.35)))
        la = a0 + 24 if end == 0 else a0
        cx, cy = X(la, mid)
        lens = s.rad(cx, cy, 9, [(0, "#ffffff" if on else shade(RED, 0.3)), (0.5, RED if on else shade(RED, 0.55)),
                                 (1, shade(RED, 0.6))])
        s.add(el("circle", cx=cx, cy=cy, r=7, fill=lens, stroke=OUTLINE, stroke_width=3))
        if on:
            s.add(el("circle", cx=cx, cy=cy, r=18, fill=s.rad(cx, cy, 18, [(0, ORANGE, 0.9), (1, RED, 0)])))
    save(s, name + ".svg")


def make_lasers():
    laser_art(40, 400, True, "laser_on_v")
    laser_art(40, 400, False, "laser_off_v")
    laser_art(400, 40, True, "laser_on_h")
    laser_art(400, 40, False, "laser_off_h")


# --------------------------------------------------------------------------
# Machines and hunters: drones, mines, the investigator, the oil drone, oil
# --------------------------------------------------------------------------
STEEL, STEEL_DARK, EYE = PAL["steel"], PAL["steel_dark"], PAL["eye_red"]


def rotor(s, cx, cy, frame, span, far=False):
    """A propeller seen from the side: a blur disc and blades that change per frame."""
    items = []
    col = shade(STEEL, 0.35) if far else STEEL
    items.append(s.soft_ellipse(cx, cy, span + 2, 5, [(0, "#dfe6f5", 0.35 if not far else 0.2), (1, "#dfe6f5", 0)]))
    if frame % 2 == 0:
        items.append(el("ellipse", cx=cx, cy=cy, rx=span, ry=2.4, fill=col, stroke=OUTLINE, stroke_width=2))
    else:
        items.append(el("ellipse", cx=cx - span * 0.2, cy=cy, rx=span * 0.35, ry=2.8, fill=col, stroke=OUTLINE,
                        stroke_width=2))
        items.append(el("ellipse", cx=cx + span * 0.45, cy=cy, rx=span * 0.3, ry=1.8, fill=shade(col, 0.2),
                        stroke=OUTLINE, stroke_width=1.6, opacity=0.8))
    items.append(el("rect", x=cx - 3, y=cy - 1, width=6, height=7, rx=1.5, fill=STEEL_DARK, stroke=OUTLINE,
                    stroke_width=1.8))
    return items


def red_eye(s, cx, cy, r, bright=1.0):
    return [
        el("circle", cx=cx, cy=cy, r=r * 2.6, fill=s.rad(cx, cy, r * 2.6, [(0, EYE, 0.7 * bright), (1, EYE, 0)])),
        el("circle", cx=cx, cy=cy, r=r, fill=s.rad(cx - r * 0.3, cy - r * 0.3, r * 1.2,
                                                   [(0, "#ffe0d8"), (0.35, EYE), (1, shade(EYE, 0.45))]),
           stroke=OUTLINE, stroke_width=2.2),
        el("circle", cx=cx - r * 0.35, cy=cy - r * 0.35, r=r * 0.28, fill="#ffffff", opacity=0.9),
    ]


def make_drones():
    for f in range(2):
        s = Svg(100, 70, "drone%d" % f)
        # far rotors and arms first
        for x in (26, 74):
            s.add(el("line", x1=50, y1=36, x2=x, y2=20, stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
            s.add(*rotor(s, x, 16, f + 1, 11, far=True))
        # near arms
        for x in (15, 85):
            s.add(*outlined_stroke(poly_path([(50, 38), ((50 + x) / 2, 28), (x, 22)], closed=False), 4, STEEL_DARK, ow=2))
            s.add(*rotor(s, x, 18, f, 14))
        # landing skids
        s.add(*outlined_stroke("M34 54 L30 63 M66 54 L70 63 M24 63 L40 63 M60 63 L76 63", 3, STEEL_DARK, ow=2))
        # body
        s.add(el("rect", x=27, y=26, width=46, height=30, rx=13,
                 fill=s.lin(0, 26, 0, 56, [(0, tint(STEEL, 0.35)), (0.5, STEEL), (1, STEEL_DARK)]),
                 stroke=OUTLINE, stroke_width=OW))
        s.add(el("path", d="M31 46 L69 46", stroke=STEEL_DARK, stroke_width=2.5, stroke_linecap="round"))
        s.add(el("path", d="M35 31 L55 31", stroke="#ffffff", stroke_width=2, stroke_linecap="round", opacity=0.5))
        # the eye looks ahead (left, towards the runner)
        s.add(el("circle", cx=38, cy=39, r=8.5, fill=OUTLINE))
        s.add(*red_eye(s, 38, 39, 5.5, bright=1.0 if f == 0 else 0.7))
        s.add(el("circle", cx=64, cy=38, r=2, fill=PAL["neon_cyan"] if f == 0 else shade(PAL["neon_cyan"], 0.5)))
        save(s, "drone%d.svg" % f)


def make_mines():
    for f in range(2):
        s = Svg(80, 80, "mine%d" % f)
        bob = -1.5 if f == 0 else 1.5
        c = (40, 40 + bob)
        if f == 0:
            s.add(el("circle", cx=c[0], cy=c[1], r=38, fill=s.rad(c[0], c[1], 38, [(0, RED, 0.5), (1, RED, 0)])))
        # spikes
        for i in range(8):
            a = 2 * math.pi * i / 8 + math.pi / 8
            tip = (c[0] + 35 * math.cos(a), c[1] + 35 * math.sin(a))
            b1 = (c[0] + 20 * math.cos(a - 0.28), c[1] + 20 * math.sin(a - 0.28))
            b2 = (c[0] + 20 * math.cos(a + 0.28), c[1] + 20 * math.sin(a + 0.28))
            s.add(el("path", d=poly_path([b1, tip, b2]), fill=ORANGE, stroke=OUTLINE, stroke_width=3,
                     stroke_linejoin="round"))
            s.add(el("circle", cx=tip[0], cy=tip[1], r=2.2, fill="#fff1c8", stroke=OUTLINE, stroke_width=1.2))
        s.add(el("circle", cx=c[0], cy=c[1], r=23, fill=s.rad(c[0] - 7, c[1] - 8, 30,
                                                           [(0, tint(RED, 0.35)), (0.55, RED), (1, shade(RED, 0.5))]),
                 stroke=OUTLINE, stroke_width=OW))
        # a striped belt around the middle, clipped to the sphere
        ball = ellipse_poly(c[0], c[1], 21, 21)
        belt = clip_poly(rect_poly(10, c[1] - 5, 60, 10), ball)
        s.add(el("path", d=poly_path(belt), fill=OUTLINE))
        k = -3
        while k < 10:
            x0 = 10 + k * 8
            band = clip_poly(clip_poly([(x0, c[1] + 5), (x0 + 4, c[1] + 5), (x0 + 14, c[1] - 5), (x0 + 10, c[1] - 5)],
                                       rect_poly(10, c[1] - 5, 60, 10)), ball)
            if len(band) >= 3:
                s.add(el("path", d=poly_path(band), fill=PAL["speed"]))
            k += 1
        # the pulsing light
        lit = f == 0
        s.add(el("circle", cx=c[0], cy=c[1] - 11, r=14 if lit else 8,
                 fill=s.rad(c[0], c[1] - 11, 14 if lit else 8, [(0, "#ffffff" if lit else PAL["speed"], 1 if lit else 0.5),
                                                                 (0.4, PAL["speed"], 0.8 if lit else 0.3), (1, ORANGE, 0)])))
        s.add(el("circle", cx=c[0], cy=c[1] - 11, r=4.5, fill="#fffbe0" if lit else shade(PAL["speed"], 0.45),
                 stroke=OUTLINE, stroke_width=2))
        s.add(el("path", d=arc_path(c[0], c[1], 16, math.pi * 1.15, math.pi * 1.35), fill="none", stroke="#ffffff",
                 stroke_width=3, stroke_linecap="round", opacity=0.55))
        save(s, "mine%d.svg" % f)


COAT = "#7a6450"
COAT_DARK = "#54433a"
HAT = "#2c2838"


def make_investigators():
    for f in range(4):
        s = Svg(120, 160, "investigator%d" % f)
        ph = 2 * math.pi * f / 4
        by = -2.5 * math.sin(ph)
        sway = math.sin(ph + 0.8)
        # torch light cone, from the torch down and to the left
        tx, ty = 30, 86 + by
        cone = [(tx, ty - 3), (2, 96 + by + 4 * sway), (2, 150 + by + 3 * sway), (tx, ty + 3)]
        s.add(el("path", d=poly_path(cone),
                 fill=s.lin(tx, ty, 2, 122, [(0, "#fff3b8", 0.85), (0.55, PAL["window"], 0.4), (1, PAL["window"], 0.02)])))
        # jet board with flickering flames
        fl = 10 + 4 * ((f * 3) % 4) / 3
        for x in (58, 88):
            s.add(el("path", d=closed_curve([(x - 5, 146 + by), (x, 146 + by + fl), (x + 5, 146 + by)]),
                     fill=s.lin(0, 146 + by, 0, 146 + by + fl, [(0, "#fff1a8"), (0.5, ORANGE, 0.9), (1, RED, 0)])))
            s.add(s.soft_ellipse(x, 150 + by, 9, 7, [(0, ORANGE, 0.7), (1, RED, 0)]))
        s.add(el("rect", x=42, y=136 + by, width=62, height=10, rx=5, fill=STEEL_DARK, stroke=OUTLINE, stroke_width=OW))
        s.add(el("rect", x=48, y=138 + by, width=50, height=3, rx=1.5, fill=ORANGE, opacity=0.9))
        # long coat: hunched back on the right, flapping tails
        t1 = 3 * math.sin(ph)
        coat = [(58, 52 + by), (78, 46 + by), (94, 54 + by), (100, 76 + by), (104, 104 + by), (112 + t1, 130 + by),
                (98 + t1 * 0.5, 134 + by), (82, 131 + by), (66, 133 + by), (52 - t1 * 0.5, 130 + by),
                (56, 104 + by), (54, 76 + by)]
        s.add(el("path", d=closed_curve(coat), fill=s.lin(50, 0, 110, 0, [(0, tint(COAT, 0.12)), (1, COAT_DARK)]),
                 stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"))
        # coat seams, belt and buttons
        s.add(el("path", d=open_curve([(64, 62 + by), (66, 96 + by), (70, 130 + by)]), fill="none",
                 stroke=shade(COAT, 0.4), stroke_width=2.5, stroke_linecap="round"))
        s.add(el("path", d=open_curve([(56, 96 + by), (80, 99 + by), (102, 95 + by)]), fill="none", stroke=OUTLINE,
                 stroke_width=7, stroke_linecap="round"))
        s.add(el("path", d=open_curve([(56, 96 + by), (80, 99 + by), (102, 95 + by)]), fill="none",
                 stroke=shade(COAT, 0.5), stroke_width=4, stroke_linecap="round"))
        s.add(el("rect", x=76, y=94 + by, width=8, height=8, rx=1.5, fill=BRASS, stroke=OUTLINE, stroke_width=1.8))
        for y in (74, 86, 112):
            s.add(el("circle", cx=60, cy=y + by, r=2, fill=OUTLINE))
        # raised collar
        s.add(el("path", d=poly_path([(56, 58 + by), (62, 40 + by), (74, 52 + by), (86, 40 + by), (90, 56 + by),
                                      (72, 62 + by)]),
                 fill=shade(COAT, 0.12), stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
        # arm reaching forward with the torch
        arm = [(66, 60 + by), (50, 74 + by), (36, 84 + by)]
        s.add(*outlined_stroke(open_curve(arm), 12, shade(COAT, 0.08)))
        s.add(el("circle", cx=34, cy=85 + by, r=5.5, fill="#d9b49a", stroke=OUTLINE, stroke_width=2.5))
        s.add(el("rect", x=18, y=81 + by, width=16, height=9, rx=2.5, fill=STEEL, stroke=OUTLINE, stroke_width=2.5,
                 transform="rotate(-20 26 %s)" % num(85 + by)))
        s.add(el("circle", cx=19, cy=89 + by, r=9, fill=s.rad(19, 89 + by, 9, [(0, "#ffffff"), (0.4, "#fff1a8", 0.8),
                                                                          (1, PAL["window"], 0)])))
        # head in the hat's shadow, leaning forward
        hx, hy = 66, 38 + by
        s.add(el("ellipse", cx=hx, cy=hy, rx=11, ry=12, fill="#3a3040", stroke=OUTLINE, stroke_width=3))
        s.add(el("path", d="M%s %s Q%s %s %s %s Z" % (num(hx - 10), num(hy + 2), num(hx - 16), num(hy + 8),
                                                   num(hx - 8), num(hy + 9)),
                 fill="#c79f86", stroke=OUTLINE, stroke_width=2))
        blink = 0.3 if f == 2 else 1.0
        for ex in (hx - 7, hx + 1):
            s.add(s.soft_ellipse(ex, hy - 1, 4, 3 * blink + 0.5, [(0, "#fff6c0", 1), (0.5, PAL["window"], 0.8),
                                                                   (1, PAL["window"], 0)]))
        # fedora, brim tipped forward
        s.add(el("path", d=closed_curve([(hx - 13, hy - 10), (hx - 10, hy - 24), (hx + 2, hy - 27), (hx + 14, hy - 23),
                                         (hx + 14, hy - 10)]),
                 fill=HAT, stroke=OUTLINE, stroke_width=3))
        s.add(el("path", d=poly_path([(hx - 12, hy - 13), (hx + 14, hy - 13)], closed=False), stroke="#6b2f3a",
                 stroke_width=4))
        s.add(el("ellipse", cx=hx + 1, cy=hy - 9, rx=26, ry=5, fill=HAT, stroke=OUTLINE, stroke_width=3,
                 transform="rotate(-8 %s %s)" % (num(hx + 1), num(hy - 9))))
        save(s, "investigator%d.svg" % f)


def make_oil_drones():
    for f in range(2):
        s = Svg(130, 90, "oil_drone%d" % f)
        for x in (20, 110):
            s.add(*outlined_stroke(poly_path([(65, 28), ((65 + x) / 2, 18), (x, 14)], closed=False), 4.5, STEEL_DARK,
                                   ow=2))
            s.add(*rotor(s, x, 10, f, 17))
        # upper machine body
        s.add(el("rect", x=32, y=16, width=66, height=24, rx=9,
                 fill=s.lin(0, 16, 0, 40, [(0, tint(STEEL, 0.3)), (0.6, STEEL), (1, STEEL_DARK)]),
                 stroke=OUTLINE, stroke_width=OW))
        for x in (58, 66, 74):
            s.add(el("line", x1=x, y1=22, x2=x, y2=32, stroke=STEEL_DARK, stroke_width=2.5, stroke_linecap="round"))
        s.add(*red_eye(s, 42, 28, 5, bright=1.0 if f == 0 else 0.75))
        # oil tank slung underneath
        s.add(el("rect", x=36, y=38, width=58, height=26, rx=13,
                 fill=s.lin(0, 38, 0, 64, [(0, PAL["oil_sheen_a"]), (0.35, PAL["oil"]), (0.7, PAL["oil_sheen_b"]),
                                          (1, PAL["oil"])]),
                 stroke=OUTLINE, stroke_width=OW))
        s.add(el("path", d="M44 44 L84 44", stroke="#b9a7ff", stroke_width=2.5, stroke_linecap="round", opacity=0.55))
        for x in (50, 80):
            s.add(el("rect", x=x - 3, y=36, width=6, height=30, rx=2, fill=STEEL_DARK, stroke=OUTLINE, stroke_width=2))
        # hazard band on the tank
        s.add(el("circle", cx=65, cy=52, r=6, fill=ORANGE, stroke=OUTLINE, stroke_width=2))
        s.add(el("path", d="M65 48 Q62 52 65 55 Q68 52 65 48 Z", fill=OUTLINE))
        # nozzle and drips
        s.add(el("path", d="M60 63 L70 63 L68 72 L62 72 Z", fill=STEEL, stroke=OUTLINE, stroke_width=2.5,
                 stroke_linejoin="round"))
        drops = [(65, 77, 3.2), (65, 86, 2.2)] if f == 0 else [(65, 75, 2.2), (65, 82, 3.4)]
        for x, y, r in drops:
            drop = "M%s %s L%s %s A%s %s 0 1 0 %s %s Z" % (
                num(x), num(y - r * 2.3), num(x + r * 0.87), num(y - r * 0.5), num(r), num(r),
                num(x - r * 0.87), num(y - r * 0.5))
            s.add(el("path", d=drop, fill="#231d36", stroke=OUTLINE, stroke_width=1.5, stroke_linejoin="round"))
            s.add(el("circle", cx=x - r * 0.35, cy=y - r * 0.2, r=r * 0.3, fill="#b9a7ff", opacity=0.8))
        save(s, "oil_drone%d.svg" % f)


def make_oil_slick():
    s = Svg(200, 60, "oil_slick")
    rnd = random.Random(11)
    base = [(100 + 95 * math.cos(a) * (1 + rnd.uniform(-0.05, 0.03)),
             31 + 26 * math.sin(a) * (1 + rnd.uniform(-0.12, 0.05))) for a in [2 * math.pi * i / 14 for i in range(14)]]
    s.add(el("path", d=closed_curve(base), fill=PAL["oil"], stroke=OUTLINE, stroke_width=3))
    sheen = s.lin(30, 20, 170, 44, [(0, PAL["oil_sheen_a"]), (0.5, "#4a3a7a"), (1, PAL["oil_sheen_b"])])
    s.add(el("path", d=smooth_blob(96, 29, 70, 16, rnd, n=10, wob=0.2), fill=sheen, opacity=0.85))
    s.add(el("path", d=smooth_blob(118, 31, 32, 8, rnd, n=8, wob=0.2), fill=PAL["oil"], opacity=0.85))
    s.add(el("path", d=smooth_blob(64, 27, 18, 5, rnd, n=7, wob=0.2), fill="#2a4a5c", opacity=0.9))
    # thin rainbow-ish highlights
    s.add(el("path", d=open_curve([(46, 22), (80, 17), (120, 18)]), fill="none", stroke="#8f7be0", stroke_width=2.2,
             stroke_linecap="round", opacity=0.7))
    s.add(el("path", d=open_curve([(130, 40), (150, 37), (164, 30)]), fill="none", stroke="#5fb6c9", stroke_width=2,
             stroke_linecap="round", opacity=0.6))
    s.add(el("ellipse", cx=86, cy=20, rx=6, ry=1.6, fill="#ffffff", opacity=0.35))
    save(s, "oil_slick.svg")


# --------------------------------------------------------------------------
# Pickups: round badges with one white glyph each
# --------------------------------------------------------------------------
GLYPH = "#ffffff"


def badge(s, colour, colour2=None):
    """The shared pickup badge: soft glow, dark rim, domed face, shine."""
    c = 40
    items = [el("circle", cx=c, cy=c, r=40, fill=s.rad(c, c, 40, [(0, colour, 0), (0.8, colour, 0.0),
                                                                   (0.88, colour, 0.45), (1, colour, 0)]))]
    face = s.rad(33, 30, 40, [(0, tint(colour, 0.45)), (0.55, colour), (1, shade(colour2 or colour, 0.35))])
    items.append(el("circle", cx=c, cy=c, r=34, fill=face, stroke=OUTLINE, stroke_width=3.5))
    items.append(el("circle", cx=c, cy=c, r=29, fill="none", stroke=shade(colour2 or colour, 0.3), stroke_width=2,
                    opacity=0.6))
    items.append(el("path", d=arc_path(c, c, 26, math.pi * 1.1, math.pi * 1.45), fill="none", stroke="#ffffff",
                    stroke_width=3.5, stroke_linecap="round", opacity=0.55))
    return items


def glyph_path(d, width=None, fill=GLYPH, ow=3):
    """A glyph with a dark outline: filled shapes get a stroke, line glyphs a wider dark stroke under them."""
    if width is None:
        return [el("path", d=d, fill=fill, stroke=OUTLINE, stroke_width=ow, stroke_linejoin="round")]
    return outlined_stroke(d, width, fill, ow=ow * 0.8)


def make_pickups():
    # coin with an embossed paw
    s = Svg(80, 80, "bonus_money")
    coin = PAL["coin"]
    s.add(*badge(s, coin))
    s.add(el("circle", cx=40, cy=40, r=24, fill="none", stroke=shade(coin, 0.25), stroke_width=2.5))
    paw = shade(coin, 0.3)
    hi = tint(coin, 0.5)
    for dx, dy, rx, ry in ((-11, -9, 4.2, 5.4), (-4, -15, 4.4, 5.8), (5, -15, 4.4, 5.8), (12, -9, 4.2, 5.4)):
        s.add(el("ellipse", cx=40 + dx + 0.8, cy=43 + dy + 0.8, rx=rx, ry=ry, fill=hi))
        s.add(el("ellipse", cx=40 + dx, cy=43 + dy, rx=rx, ry=ry, fill=paw))
    pad = "M40 37 C49 37 55 45 53 51 C51 56 45 54 40 54 C35 54 29 56 27 51 C25 45 31 37 40 37 Z"
    s.add(el("path", d=pad, fill=hi, transform="translate(0.8 0.8)"))
    s.add(el("path", d=pad, fill=paw))
    save(s, "bonus_money.svg")

    # faceted crystal
    s = Svg(80, 80, "bonus_crystal")
    s.add(*badge(s, PAL["crystal_b"], PAL["crystal_b"]))
    gem = [(30, 20), (50, 20), (58, 33), (40, 62), (22, 33)]
    s.add(el("path", d=poly_path(gem), fill=s.lin(22, 20, 58, 62, [(0, "#ffffff"), (0.4, PAL["crystal_a"]),
                                                                   (1, tint(PAL["crystal_b"], 0.2))]),
             stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
    for a, b in (((22, 33), (58, 33)), ((33, 33), (40, 62)), ((47, 33), (40, 62)), ((30, 20), (33, 33)),
                 ((50, 20), (47, 33)), ((40, 20), (33, 33)), ((40, 20), (47, 33))):
        s.add(el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=shade(PAL["crystal_b"], 0.3), stroke_width=1.6,
                 stroke_linecap="round"))
    s.add(el("path", d=poly_path([(30, 20), (40, 20), (33, 33), (22, 33)]), fill="#ffffff", opacity=0.6))
    save(s, "bonus_crystal.svg")

    # health cross
    s = Svg(80, 80, "bonus_health")
    s.add(*badge(s, PAL["health"]))
    s.add(*glyph_path("M33 19 L47 19 L47 33 L61 33 L61 47 L47 47 L47 61 L33 61 L33 47 L19 47 L19 33 L33 33 Z"))
    save(s, "bonus_health.svg")

    # U magnet: red arms, steel tips
    s = Svg(80, 80, "bonus_magnit")
    s.add(*badge(s, PAL["magnet"]))
    u = "M26 22 L26 42 A14 14 0 0 0 54 42 L54 22"
    s.add(el("path", d=u, fill="none", stroke=OUTLINE, stroke_width=15, stroke_linecap="butt"))
    s.add(el("path", d=u, fill="none", stroke=GLYPH, stroke_width=9, stroke_linecap="butt"))
    for x in (26, 54):
        s.add(el("rect", x=x - 6.5, y=17, width=13, height=9, fill="#c9d0de", stroke=OUTLINE, stroke_width=3))
    save(s, "bonus_magnit.svg")

    # invulnerability bubble
    s = Svg(80, 80, "bonus_invulnerability")
    sh = PAL["shield"]
    s.add(*badge(s, sh))
    s.add(el("circle", cx=40, cy=41, r=19, fill=s.rad(40, 41, 19, [(0, "#ffffff", 0.15), (0.8, "#ffffff", 0.35),
                                                                 (1, "#ffffff", 0.8)]),
             stroke=OUTLINE, stroke_width=3))
    s.add(el("circle", cx=40, cy=41, r=16.5, fill="none", stroke=GLYPH, stroke_width=3))
    s.add(el("path", d=arc_path(40, 41, 11, math.pi * 1.05, math.pi * 1.45), fill="none", stroke=GLYPH,
             stroke_width=3.5, stroke_linecap="round"))
    s.add(el("circle", cx=51, cy=32, r=2.2, fill=GLYPH))
    save(s, "bonus_invulnerability.svg")

    # speed: double chevron pointing right
    s = Svg(80, 80, "bonus_speed")
    s.add(*badge(s, PAL["speed"], PAL["hazard_orange"]))
    for x in (20, 36):
        s.add(*glyph_path("M%d 22 L%d 22 L%d 40 L%d 58 L%d 58 L%d 40 Z" % (x, x + 10, x + 24, x + 10, x, x + 14)))
    save(s, "bonus_speed.svg")

    # slow time: hourglass
    s = Svg(80, 80, "bonus_time")
    s.add(*badge(s, PAL["time"]))
    s.add(*glyph_path("M26 18 L54 18 L54 23 L49 23 C49 33 43 36 43 40 C43 44 49 47 49 57 L54 57 L54 62 L26 62 "
                      "L26 57 L31 57 C31 47 37 44 37 40 C37 36 31 33 31 23 L26 23 Z"))
    s.add(el("path", d="M35 27 L45 27 C44 31 41 33 40 35 C39 33 36 31 35 27 Z", fill=shade(PAL["time"], 0.2)))
    s.add(el("path", d="M40 46 C43 50 46 52 46 57 L34 57 C34 52 37 50 40 46 Z", fill=shade(PAL["time"], 0.2)))
    save(s, "bonus_time.svg")

    # reverse control: two crossed arrows
    s = Svg(80, 80, "bonus_reversecontrol")
    s.add(*badge(s, PAL["reverse"]))
    for d, head in (("M20 56 L55 25", [(60, 20), (44, 22), (58, 36)]),
                    ("M60 56 L25 25", [(20, 20), (36, 22), (22, 36)])):
        s.add(*outlined_stroke(d, 6, GLYPH, ow=2.6, cap="round"))
        s.add(el("path", d=poly_path(head), fill=GLYPH, stroke=OUTLINE, stroke_width=2.6, stroke_linejoin="round"))
    save(s, "bonus_reversecontrol.svg")

    # bad control: a wobbly spiral
    s = Svg(80, 80, "bonus_badcontrol")
    s.add(*badge(s, PAL["bad"]))
    sp = []
    for i in range(60):
        t = i / 59
        a = t * 2.6 * 2 * math.pi
        r = 2 + 21 * t + 1.6 * math.sin(t * 40)
        sp.append((40 + r * math.cos(a), 40 + r * math.sin(a)))
    s.add(*outlined_stroke(open_curve(sp), 4.5, GLYPH, ow=2.4))
    save(s, "bonus_badcontrol.svg")

    # random: question mark over a badge that cycles the pickup colours
    s = Svg(80, 80, "bonus_random")
    c = 40
    s.add(el("circle", cx=c, cy=c, r=40, fill=s.rad(c, c, 40, [(0, "#ffffff", 0), (0.8, "#ffffff", 0),
                                                               (0.88, PAL["neon_magenta"], 0.4), (1, "#ffffff", 0)])))
    s.add(el("circle", cx=c, cy=c, r=34, fill=s.lin(10, 10, 70, 70, [(0, PAL["coin"]), (0.33, PAL["health"]),
                                                                      (0.66, PAL["shield"]), (1, PAL["time"])]),
             stroke=OUTLINE, stroke_width=3.5))
    s.add(el("circle", cx=c, cy=c, r=34, fill=s.rad(c, c, 34, [(0, "#ffffff", 0.35), (0.7, "#ffffff", 0),
                                                               (1, "#000000", 0.2)])))
    s.add(el("path", d=arc_path(c, c, 26, math.pi * 1.1, math.pi * 1.45), fill="none", stroke="#ffffff",
             stroke_width=3.5, stroke_linecap="round", opacity=0.55))
    q = "M29 31 C29 22 35 18 41 18 C48 18 53 23 53 29 C53 35 48 38 44 40 C41 42 40 44 40 49"
    s.add(*outlined_stroke(q, 8, GLYPH, ow=2.6))
    s.add(el("circle", cx=40, cy=59, r=5.5, fill=GLYPH, stroke=OUTLINE, stroke_width=2.6))
    save(s, "bonus_random.svg")


# --------------------------------------------------------------------------
# Backgrounds: three parallax layers that tile horizontally, and overlays
# --------------------------------------------------------------------------
BG_W, BG_H = 2560, 1440
SEAM = 48  # no small details this close to the tiling seam, so both edges match


def near_seam(x0, x1):
    """True when [x0, x1] comes within SEAM of the tiling edge (x = 0 or BG_W)."""
    for e in (0, BG_W):
        if x0 - SEAM < e < x1 + SEAM:
            return True
    return False


def wrapped(item_fn, x0, x1):
    """Emit an element, plus copies shifted by one tile width where it crosses an edge."""
    out = [item_fn(0)]
    if x0 < 0:
        out.append(item_fn(BG_W))
    if x1 > BG_W:
        out.append(item_fn(-BG_W))
    return out


def shifted(items, dx):
    if dx == 0:
        return g(items)
    return g(items, transform="translate(%s 0)" % num(dx))


def layout_row(rnd, min_w, max_w):
    """Building spans that tile: widths chosen so they sum to BG_W, starting at a random offset."""
    widths = []
    total = 0
    while total < BG_W - max_w:
        w = rnd.randint(min_w, max_w)
        widths.append(w)
        total += w
    rest = BG_W - total
    if rest < min_w:
        widths[-1] += rest
    else:
        widths.append(rest)
    start = rnd.randint(-max_w // 2, -min_w // 2)
    spans = []
    x = start
    for w in widths:
        spans.append((x, x + w))
        x += w
    return spans


def make_bg_far():
    s = Svg(BG_W, BG_H, "bg_far")
    rnd = random.Random(2026)
    s.add(el("rect", x=0, y=0, width=BG_W, height=BG_H,
             fill=s.lin(0, 0, 0, BG_H, [(0, PAL["sky_top"]), (0.6, PAL["sky_bottom"]), (0.85, "#1d2452"),
                                        (1, "#232a5c")])))
    # stars
    for _ in range(160):
        x, y = rnd.uniform(SEAM, BG_W - SEAM), rnd.uniform(10, 760)
        r = rnd.choice((1.5, 2, 2, 2.5, 3.5))
        s.add(el("circle", cx=x, cy=y, r=r, fill="#dfe6ff", opacity=round(rnd.uniform(0.25, 0.8), 2)))
    # The moon is not in this layer: it hangs in the sky on its own (bg_moon), so a wide screen that
    # shows more than one width of the repeating layer still has one moon.
    # long thin clouds crossing the moon and the sky
    for i in range(7):
        cx = rnd.uniform(0, BG_W)
        cy = rnd.uniform(200, 720)
        rx = rnd.uniform(260, 520)
        ry = rnd.uniform(16, 34)
        op = rnd.uniform(0.18, 0.32)
        stops = [(0, "#3a4680", op), (0.6, "#2c3770", op * 0.6), (1, "#2c3770", 0)]
        s.add(*wrapped(lambda dx, cx=cx, cy=cy, rx=rx, ry=ry, stops=stops:
                       s.soft_ellipse(cx + dx, cy, rx, ry, stops), cx - rx, cx + rx))
    # horizon haze
    s.add(el("rect", x=0, y=820, width=BG_W, height=620,
             fill=s.lin(0, 820, 0, 1440, [(0, "#2b3570", 0), (0.6, "#2b3570", 0.35), (1, "#2b3570", 0.5)])))
    # two rows of far skyline silhouettes, back row lighter (further into the haze)
    for row, (base_top, var, col, win_op) in enumerate(((560, 260, "#1b2250", 0.22), (760, 240, "#121839", 0.35))):
        for x0, x1 in layout_row(rnd, 70, 190):
            top = base_top + rnd.randint(0, var)
            parts = [el("rect", x=x0, y=top, width=x1 - x0, height=BG_H - top, fill=col)]
            kind = rnd.random()
            if kind < 0.25 and not near_seam(x0 + (x1 - x0) * 0.25, x0 + (x1 - x0) * 0.75):
                # stepped top
                parts.append(el("rect", x=x0 + (x1 - x0) * 0.25, y=top - 40, width=(x1 - x0) * 0.5, height=41, fill=col))
            elif kind < 0.4 and not near_seam((x0 + x1) / 2 - 20, (x0 + x1) / 2 + 20):
                # spire with a red aircraft light
                mxx = (x0 + x1) / 2
                parts.append(el("path", d=poly_path([(mxx - 6, top), (mxx, top - 90), (mxx + 6, top)]), fill=col))
                parts.append(s.glow(mxx, top - 92, 16, PAL["hazard_red"], op=0.7))
            for wy in range(int(top) + 24, BG_H, 34):
                for wx in range(int(x0) + 12, int(x1) - 14, 22):
                    if rnd.random() < 0.16 and not near_seam(wx, wx + 8):
                        parts.append(el("rect", x=wx, y=wy, width=8, height=12, fill=PAL["window"],
                                        opacity=win_op))
            s.add(*wrapped(lambda dx, parts=parts: shifted(parts, dx), x0, x1))
    save(s, "bg_far.svg", merge=True)


NEON_SHAPES = ("cat", "fish", "cup", "heart", "moon", "arrow", "bolt")


def neon_shape(kind, cx, cy, size):
    """The outline of a neon sign's symbol as a path (signs carry symbols, never words)."""
    k = size / 100.0

    def P(points):
        return [(cx + x * k, cy + y * k) for x, y in points]

    if kind == "cat":
        return closed_curve(P([(-40, 30), (-44, -10), (-36, -48), (-16, -26), (16, -26), (36, -48), (44, -10),
                               (40, 30), (0, 44)]))
    if kind == "fish":
        return poly_path(P([(-45, 0), (-20, -26), (20, -26), (40, 0), (60, -24), (60, 24), (40, 0), (20, 26),
                            (-20, 26)]))
    if kind == "cup":
        return poly_path(P([(-36, -30), (28, -30), (22, 40), (-30, 40)])) + " " + arc_path(cx + 32 * k, cy, 16 * k,
                                                                                             -math.pi / 2, math.pi / 2)
    if kind == "heart":
        return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            num(cx), num(cy + 40 * k), num(cx - 70 * k), num(cy - 5 * k), num(cx - 30 * k), num(cy - 55 * k),
            num(cx), num(cy - 22 * k), num(cx + 30 * k), num(cy - 55 * k), num(cx + 70 * k), num(cy - 5 * k),
            num(cx), num(cy + 40 * k)))
    if kind == "moon":
        return ("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 1 %s %s Z" % (
            num(cx + 10 * k), num(cy - 44 * k), num(44 * k), num(44 * k), num(cx + 10 * k), num(cy + 44 * k),
            num(34 * k), num(34 * k), num(cx + 10 * k), num(cy - 44 * k)))
    if kind == "arrow":
        return poly_path(P([(-48, -12), (8, -12), (8, -34), (48, 0), (8, 34), (8, 12), (-48, 12)]))
    return poly_path(P([(10, -50), (-30, 8), (-2, 8), (-12, 50), (30, -10), (2, -10)]))


def neon_sign(s, cx, cy, w, h, colour, kind):
    """A dark board with a glowing symbol outline."""
    items = [el("rect", x=cx - w * 0.9, y=cy - h * 0.9, width=w * 1.8, height=h * 1.8,
                fill=s.rad(cx, cy, max(w, h) * 0.95, [(0, colour, 0.35), (0.5, colour, 0.12), (1, colour, 0)]))]
    items.append(el("rect", x=cx - w / 2, y=cy - h / 2, width=w, height=h, rx=10, fill="#10142b",
                    stroke=OUTLINE, stroke_width=6))
    items.append(el("rect", x=cx - w / 2 + 8, y=cy - h / 2 + 8, width=w - 16, height=h - 16, rx=6, fill="none",
                    stroke=colour, stroke_width=3, opacity=0.5))
    d = neon_shape(kind, cx, cy, min(w, h) * 0.62)
    items.append(el("path", d=d, fill="none", stroke=colour, stroke_width=14, opacity=0.35, stroke_linejoin="round",
                    stroke_linecap="round"))
    items.append(el("path", d=d, fill="none", stroke=tint(colour, 0.55), stroke_width=5, stroke_linejoin="round",
                    stroke_linecap="round"))
    return items


MOON_R = 420  # the glow's radius; the moon's own disc is 78


def make_bg_moon():
    """The night sky's moon with its wide glow, drawn over the far layer at a fixed place."""
    s = Svg(2 * MOON_R, 2 * MOON_R, "bg_moon")
    mx = my = MOON_R
    s.add(el("circle", cx=mx, cy=my, r=MOON_R, fill=s.rad(mx, my, MOON_R, [(0, "#c9d4ff", 0.35), (0.3, "#7d8fd8", 0.14),
                                                                           (1, "#4a5aa8", 0)])))
    s.add(el("circle", cx=mx, cy=my, r=78, fill=s.rad(mx - 25, my - 25, 100, [(0, "#ffffff"), (0.6, "#e6ebff"),
                                                                               (1, "#b8c2ec")])))
    for cx, cy, r in ((-22, -14, 14), (18, 22, 10), (26, -26, 7), (-12, 32, 6)):
        s.add(el("circle", cx=mx + cx, cy=my + cy, r=r, fill="#aeb8e6", opacity=0.55))
    save(s, "bg_moon.svg")


def make_bg_mid():
    s = Svg(BG_W, BG_H, "bg_mid")
    rnd = random.Random(77)
    cols = (PAL["bld_a"], PAL["bld_b"])
    spans = layout_row(rnd, 150, 300)
    neon_left = 7
    for i, (x0, x1) in enumerate(spans):
        w = x1 - x0
        top = rnd.randint(480, 900) if i % 3 else rnd.randint(820, 980)
        col = cols[i % 2]
        parts = [el("rect", x=x0, y=top, width=w, height=BG_H - top,
                    fill=s.lin(0, top, 0, BG_H, [(0, tint(col, 0.06)), (1, shade(col, 0.25))]))]
        # cornice / roof edge lit by the city glow
        parts.append(el("rect", x=x0 - 6, y=top - 10, width=w + 12, height=16, fill=PAL["bld_c"],
                        stroke=OUTLINE, stroke_width=4))
        # side shading to separate neighbours
        parts.append(el("rect", x=x1 - 16, y=top + 6, width=16, height=BG_H - top - 6, fill=shade(col, 0.3),
                        opacity=0.6))
        if True:
            roof = rnd.random()
            if near_seam(x0, x1):
                roof = 1.0  # roof props stay clear of the seam
            if roof < 0.35:
                # water tank on legs
                tx = x0 + rnd.uniform(30, w - 110)
                parts.append(el("path", d="M%s %s L%s %s M%s %s L%s %s" % (
                    num(tx + 10), num(top - 10), num(tx + 18), num(top - 60), num(tx + 70), num(top - 10),
                    num(tx + 62), num(top - 60)), stroke=OUTLINE, stroke_width=6))
                parts.append(el("rect", x=tx, y=top - 140, width=80, height=84, rx=8, fill=PAL["bld_c"],
                                stroke=OUTLINE, stroke_width=5))
                parts.append(el("path", d=poly_path([(tx - 6, top - 138), (tx + 40, top - 176), (tx + 86, top - 138)]),
                                fill=shade(PAL["bld_c"], 0.2), stroke=OUTLINE, stroke_width=5))
                for yy in (top - 118, top - 92):
                    parts.append(el("line", x1=tx, y1=yy, x2=tx + 80, y2=yy, stroke=shade(PAL["bld_c"], 0.35),
                                    stroke_width=4))
            elif roof < 0.6:
                ax = x0 + rnd.uniform(20, w - 20)
                ah = rnd.randint(90, 180)
                parts.append(el("line", x1=ax, y1=top - 10, x2=ax, y2=top - ah, stroke=OUTLINE, stroke_width=6))
                parts.append(el("line", x1=ax - 24, y1=top - ah * 0.7, x2=ax + 24, y2=top - ah * 0.7, stroke=OUTLINE,
                                stroke_width=4))
                parts.append(s.glow(ax, top - ah, 22, PAL["hazard_red"], op=0.9))
            elif roof < 0.8:
                ux = x0 + rnd.uniform(16, w - 90)
                parts.append(el("rect", x=ux, y=top - 56, width=74, height=48, rx=5, fill=PAL["bld_c"],
                                stroke=OUTLINE, stroke_width=5))
                parts.append(el("circle", cx=ux + 37, cy=top - 32, r=15, fill=shade(PAL["bld_c"], 0.4),
                                stroke=OUTLINE, stroke_width=3))
            # window grid
            cols_n = max(2, int((w - 40) // 46))
            gap = (w - 30) / cols_n
            for wy in range(int(top) + 40, BG_H - 20, 66):
                for c in range(cols_n):
                    wx = x0 + 14 + c * gap + (gap - 26) / 2
                    r = rnd.random()
                    if near_seam(wx, wx + 26):
                        continue
                    if r < 0.3:
                        parts.append(el("rect", x=wx, y=wy, width=26, height=36, rx=3, fill=PAL["window"],
                                        opacity=0.62))
                        parts.append(el("rect", x=wx, y=wy + 26, width=26, height=10, fill="#e0a95a", opacity=0.5))
                    elif r < 0.38:
                        parts.append(el("rect", x=wx, y=wy, width=26, height=36, rx=3, fill=PAL["neon_cyan"],
                                        opacity=0.35))
                    else:
                        parts.append(el("rect", x=wx, y=wy, width=26, height=36, rx=3, fill="#141c44", opacity=0.8))
            # neon sign hanging on the facade
            if neon_left > 0 and rnd.random() < 0.5 and w >= 180 and not near_seam(x0 + w / 2 - 130, x0 + w / 2 + 130):
                neon_left -= 1
                colour = PAL["neon_cyan"] if rnd.random() < 0.5 else PAL["neon_magenta"]
                kind = NEON_SHAPES[rnd.randrange(len(NEON_SHAPES))]
                scx = x0 + w / 2
                scy = top + rnd.randint(120, 320)
                parts.extend(neon_sign(s, scx, scy, 140, 120, colour, kind))
        s.add(*wrapped(lambda dx, parts=parts: shifted(parts, dx), x0 - 10, x1 + 10))
    save(s, "bg_mid.svg", merge=True)


def make_bg_near():
    s = Svg(BG_W, BG_H, "bg_near")
    rnd = random.Random(303)
    base = PAL["bld_a"]
    # overhead cables sagging in from the top edge
    for y0, sag, wdt in ((60, 90, 5), (20, 140, 4)):
        # each cable is periodic: sagging between poles every 1280 units
        for k in range(-1, 3):
            xa = k * 1280 + (0 if y0 == 60 else 640)
            d = "M%s %s Q%s %s %s %s" % (num(xa), num(y0), num(xa + 640), num(y0 + 2 * sag), num(xa + 1280), num(y0))
            s.add(el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=wdt, opacity=0.9))
    # wet street at the very bottom with neon reflections
    s.add(el("rect", x=0, y=1350, width=BG_W, height=90,
             fill=s.lin(0, 1350, 0, 1440, [(0, "#0f1533"), (1, "#182050")])))
    for i in range(22):
        x = rnd.uniform(SEAM + 20, BG_W - SEAM - 20)
        col = rnd.choice((PAL["neon_cyan"], PAL["neon_magenta"], PAL["window"]))
        wdt = rnd.uniform(10, 34)
        s.add(el("rect", x=x - wdt / 2, y=1356, width=wdt, height=84,
                 fill=s.lin(0, 1356, 0, 1440, [(0, col, 0.55), (1, col, 0)])))
        s.add(el("rect", x=x - wdt * 0.15, y=1362, width=wdt * 0.3, height=50, fill="#ffffff", opacity=0.18))
    # puddle glints
    for i in range(12):
        x = rnd.uniform(SEAM + 60, BG_W - SEAM - 60)
        s.add(el("ellipse", cx=x, cy=rnd.uniform(1380, 1425), rx=rnd.uniform(30, 70), ry=4, fill="#9fb6ff",
                 opacity=0.18))
    # rooftop blocks: a continuous ledge with varying heights
    spans = layout_row(rnd, 260, 520)
    for i, (x0, x1) in enumerate(spans):
        top = rnd.choice((1180, 1200, 1220, 1240))
        safe = not near_seam(x0, x1)
        if near_seam(x0, x1):
            top = 1210  # the same height on both sides of the seam
        w = x1 - x0
        parts = [el("rect", x=x0, y=top, width=w, height=1350 - top,
                    fill=s.lin(0, top, 0, 1350, [(0, base), (1, shade(base, 0.45))]))]
        parts.append(el("rect", x=x0 - 4, y=top - 14, width=w + 8, height=20, fill=PAL["bld_c"]))
        parts.append(el("rect", x=x0 - 4, y=top - 14, width=w + 8, height=5, fill="#5a6ab0", opacity=0.8))
        if safe:
            parts.append(el("line", x1=x0, y1=top - 14, x2=x0, y2=1350, stroke=OUTLINE, stroke_width=6))
            # railing on the roof edge
            ry = top - 70
            parts.append(el("rect", x=x0 + 10, y=ry, width=w - 20, height=8, rx=4, fill=PAL["bld_b"], stroke=OUTLINE,
                            stroke_width=4))
            for px in range(int(x0) + 16, int(x1) - 10, 48):
                parts.append(el("rect", x=px, y=ry, width=7, height=56, fill=PAL["bld_b"], stroke=OUTLINE,
                                stroke_width=3))
            # a vent pipe or an air unit
            r = rnd.random()
            if r < 0.5:
                px = x0 + rnd.uniform(40, w - 120)
                parts.append(el("path", d="M%s %s L%s %s Q%s %s %s %s L%s %s" % (
                    num(px), num(top - 14), num(px), num(top - 120), num(px), num(top - 150), num(px + 30),
                    num(top - 150), num(px + 60), num(top - 150)), fill="none", stroke=OUTLINE, stroke_width=26,
                    stroke_linecap="butt"))
                parts.append(el("path", d="M%s %s L%s %s Q%s %s %s %s L%s %s" % (
                    num(px), num(top - 14), num(px), num(top - 120), num(px), num(top - 150), num(px + 30),
                    num(top - 150), num(px + 60), num(top - 150)), fill="none", stroke=PAL["bld_c"],
                    stroke_width=16, stroke_linecap="butt"))
                parts.append(el("rect", x=px + 56, y=top - 166, width=16, height=32, rx=3, fill=PAL["bld_b"],
                                stroke=OUTLINE, stroke_width=4))
                # a wisp of steam
                parts.append(s.soft_ellipse(px + 100, top - 160, 50, 20, [(0, "#c9d2ec", 0.25), (1, "#c9d2ec", 0)]))
            else:
                ux = x0 + rnd.uniform(40, w - 150)
                parts.append(el("rect", x=ux, y=top - 96, width=110, height=82, rx=6, fill=PAL["bld_b"],
                                stroke=OUTLINE, stroke_width=5))
                parts.append(el("circle", cx=ux + 55, cy=top - 55, r=28, fill=shade(PAL["bld_b"], 0.4),
                                stroke=OUTLINE, stroke_width=4))
                parts.append(el("path", d="M%s %s L%s %s M%s %s L%s %s" % (
                    num(ux + 35), num(top - 55), num(ux + 75), num(top - 55), num(ux + 55), num(top - 75),
                    num(ux + 55), num(top - 35)), stroke=PAL["bld_c"], stroke_width=5))
            # lit skylight on the ledge face
            if rnd.random() < 0.6:
                lx = x0 + rnd.uniform(30, w - 90)
                parts.append(el("rect", x=lx, y=top + 30, width=60, height=34, rx=4, fill=PAL["window"],
                                opacity=0.75))
            # rain drips hanging from the ledge
            for k in range(3):
                dx = x0 + rnd.uniform(20, w - 20)
                parts.append(el("rect", x=dx, y=top + 6, width=3, height=rnd.uniform(14, 30), fill=PAL["rain"],
                                opacity=0.45))
        s.add(*wrapped(lambda dx, parts=parts: shifted(parts, dx), x0 - 4, x1 + 4))
    # a long pipe along the ledges, with joints
    for y, wdt in ((1290, 22),):
        s.add(el("rect", x=-10, y=y - wdt / 2 - 4, width=BG_W + 20, height=wdt + 8, fill=OUTLINE))
        s.add(el("rect", x=-10, y=y - wdt / 2, width=BG_W + 20, height=wdt,
                 fill=s.lin(0, y - wdt / 2, 0, y + wdt / 2, [(0, PAL["steel"]), (1, PAL["steel_dark"])])))
        for jx in range(SEAM + 80, BG_W - SEAM - 20, 320):
            s.add(el("rect", x=jx, y=y - wdt / 2 - 6, width=18, height=wdt + 12, rx=3, fill=PAL["steel_dark"],
                     stroke=OUTLINE, stroke_width=3))
    save(s, "bg_near.svg", merge=True)


def make_bad_overlay():
    s = Svg(BG_W, BG_H, "bad_overlay")
    green = PAL["bad"]
    half = BG_H / 2
    vign = s.rad(0, 0, half * math.sqrt(2), [(0, green, 0), (0.55, green, 0), (0.75, green, 0.14), (1, green, 0.42)])
    s.add(el("rect", x=-half, y=-half, width=BG_H, height=BG_H, fill=vign,
             transform="translate(%s %s) scale(%s 1)" % (num(BG_W / 2), num(half), num(BG_W / BG_H))))
    rnd = random.Random(9)
    # wobbly spirals hugging the corners and edges
    spots = [(130, 130, 1), (2430, 130, -1), (130, 1310, -1), (2430, 1310, 1), (1280, 40, 1), (1280, 1400, -1),
             (40, 720, 1), (2520, 720, -1), (640, 70, -1), (1920, 1370, 1), (1920, 70, 1), (640, 1370, -1)]
    for cx, cy, turn in spots:
        rmax = rnd.uniform(150, 230)
        sp = []
        for i in range(90):
            t = i / 89
            a = turn * t * 3 * 2 * math.pi + rnd.uniform(-0.02, 0.02)
            r = 10 + rmax * t + 10 * math.sin(t * 28)
            sp.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        s.add(el("path", d=open_curve(sp), fill="none", stroke=green, stroke_width=16, opacity=0.2,
                 stroke_linecap="round"))
        s.add(el("path", d=open_curve(sp), fill="none", stroke=tint(green, 0.4), stroke_width=5, opacity=0.22,
                 stroke_linecap="round"))
    save(s, "bad_overlay.svg")


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    make_cats()
    make_shield()
    make_magnet_zone()
    make_speed_trail()
    make_bullet()
    make_explosions()
    make_raindrop()
    make_crate()
    make_vent()
    make_antenna()
    make_barrier()
    make_lasers()
    make_drones()
    make_mines()
    make_investigators()
    make_oil_drones()
    make_oil_slick()
    make_pickups()
    make_bg_far()
    make_bg_moon()
    make_bg_mid()
    make_bg_near()
    make_bad_overlay()
    print("wrote %d files to %s" % (len(WRITTEN), os.path.relpath(OUT_DIR, ROOT)))


if __name__ == "__main__":
    main()
