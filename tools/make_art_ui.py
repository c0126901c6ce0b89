#!/usr/bin/env python3
"""Writes Nightpaw's UI sprites (SVG) under assets/sprites/ui/.

Run from anywhere:  python3 tools/make_art_ui.py [--out DIR]

Every file is rewritten on each run and the output is byte-for-byte the same
from run to run (the scattered details use a fixed-seed generator).

The SVG stays inside what SDL_image's nanosvg reader draws: path, rect (rx),
circle, ellipse, line, polyline, polygon, linear and radial gradients, fill,
stroke, opacity and transform.  No text, <use>, clipping, masks, filters or
<style>: glows are radial gradients that fade to transparent, and all words
on screen are drawn by the game with DejaVu Sans.
"""

import argparse
import math
import os
import random
import sys

# ---------------------------------------------------------------------------
# Palette
# ---------------------------------------------------------------------------

PAL = {
    # interface
    "panel": "#10142b",
    "cyan": "#38e1ff",
    "cyan_light": "#9ef3ff",
    "cyan_mid": "#1fb8e6",
    "cyan_deep": "#0a7fb0",
    "cyan_lip": "#075a80",
    "text": "#f4f6ff",
    "disabled": "#6b7390",
    "outline": "#0b0e1a",
    "black": "#000000",
    # night city
    "sky_top": "#060a1c",
    "sky": "#0b1026",
    "sky_low": "#141a3a",
    "bld_far": "#161d42",
    "bld_mid": "#1f2a5a",
    "bld_mid2": "#27325f",
    "bld_near": "#33407a",
    "window": "#ffd27a",
    "magenta": "#ff4fd8",
    "moon": "#f3eed6",
    "moon_shade": "#d9d2b4",
    "rain": "#a9ccff",
    "roof": "#0a0d1f",
    "cat": "#04050d",
    # hazards and pickups
    "hot": "#ff8a1f",
    "hot_light": "#ffb45c",
    "hot_deep": "#d9600a",
    "red": "#ff4a3d",
    "coin": "#ffcc33",
    "coin_light": "#ffe680",
    "coin_deep": "#c98b10",
    "crystal_a": "#7cf7ff",
    "crystal_b": "#a67bff",
    "health": "#4cdf6b",
    "health_light": "#9af5ab",
    "health_deep": "#2a9e47",
    "magnet": "#e8413c",
    "magnet_light": "#ff8a80",
    "steel": "#c9d0dc",
    "steel_dark": "#8a93a6",
    "shield": "#4aa8ff",
    "shield_light": "#a8d6ff",
    "speed": "#ffe14d",
    "slow": "#b07cff",
    "slow_light": "#e2ccff",
    "slow_deep": "#7a4fd0",
    "ad_card": "#5b6780",
    "ad_card_deep": "#3c4559",
}

UI_RADIUS = 24  # corner radius of panels and buttons, in reference-canvas units


# ---------------------------------------------------------------------------
# SVG writing helpers
# ---------------------------------------------------------------------------

def num(v):
    """Formats a coordinate compactly and identically on every run."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def el(tag, *children, **attrs):
    """One element. Keyword names map snake_case to SVG's hyphenated names."""
    parts = [tag]
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, (int, float)):
            value = num(value)
        parts.append(f'{name}="{value}"')
    head = " ".join(parts)
    if not children:
        return f"<{head}/>"
    return f"<{head}>" + "".join(children) + f"</{tag}>"


def g(*children, **attrs):
    return el("g", *children, **attrs)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def stops(ramp):
    """ramp: list of (offset, colour) or (offset, colour, opacity)."""
    out = []
    for s in ramp:
        offset, colour = s[0], s[1]
        opacity = s[2] if len(s) > 2 else 1
        out.append(el("stop", offset=offset, stop_color=colour,
                      stop_opacity=opacity if opacity != 1 else None))
    return "".join(out)


def pct(v):
    return num(v * 100) + "%"


# Gradients in the shape's own box are written in percentages: the game's SVG
# reader takes bare numbers there as absolute units, so "0.5" would not mean
# half of the shape.  The focal point is always given, because that reader
# does not default it to the centre.

def linear(gid, x1, y1, x2, y2, ramp, user=False):
    f = (lambda v: v) if user else pct
    return el("linearGradient", stops(ramp), id=gid, x1=f(x1), y1=f(y1), x2=f(x2), y2=f(y2),
              gradientUnits="userSpaceOnUse" if user else None)


def radial(gid, cx, cy, r, ramp, user=False):
    f = (lambda v: v) if user else pct
    return el("radialGradient", stops(ramp), id=gid, cx=f(cx), cy=f(cy), r=f(r),
              fx=f(cx), fy=f(cy), gradientUnits="userSpaceOnUse" if user else None)


def url(gid):
    return f"url(#{gid})"


def document(w, h, defs, body):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">')
    inner = ""
    if defs:
        inner += "<defs>" + "".join(defs) + "</defs>"
    inner += "\n".join(body)
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + head + "\n" + inner + "\n</svg>\n"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def annulus_path(cx, cy, r_out, r_in):
    """A ring as one path: outer circle clockwise, inner counter-clockwise,
    so it is hollow under both fill rules."""
    return (f"M{num(cx + r_out)} {num(cy)} "
            f"A{num(r_out)} {num(r_out)} 0 1 1 {num(cx - r_out)} {num(cy)} "
            f"A{num(r_out)} {num(r_out)} 0 1 1 {num(cx + r_out)} {num(cy)} Z "
            f"M{num(cx + r_in)} {num(cy)} "
            f"A{num(r_in)} {num(r_in)} 0 1 0 {num(cx - r_in)} {num(cy)} "
            f"A{num(r_in)} {num(r_in)} 0 1 0 {num(cx + r_in)} {num(cy)} Z")


def glow(gid, colour, inner=0.0, peak=0.6):
    """Radial gradient for a soft glow fading to transparent at its edge."""
    return radial(gid, 0.5, 0.5, 0.5, [(0, colour, peak), (inner, colour, peak),
                                       (1, colour, 0)])


# ---------------------------------------------------------------------------
# Shared shapes
# ---------------------------------------------------------------------------

def paw(cx, cy, s, fill, opacity=None, stroke=None, sw=0):
    """A paw print centred on (cx, cy); s is its overall width."""
    k = s / 100.0
    line = {"stroke": stroke, "stroke_width": sw} if stroke else {}
    parts = [
        # main pad: a soft rounded triangle
        el("path", d=(f"M{num(cx)} {num(cy + 2 * k)} "
                      f"C{num(cx + 22 * k)} {num(cy + 2 * k)} {num(cx + 36 * k)} {num(cy + 24 * k)} "
                      f"{num(cx + 34 * k)} {num(cy + 36 * k)} "
                      f"C{num(cx + 32 * k)} {num(cy + 48 * k)} {num(cx + 14 * k)} {num(cy + 44 * k)} "
                      f"{num(cx)} {num(cy + 44 * k)} "
                      f"C{num(cx - 14 * k)} {num(cy + 44 * k)} {num(cx - 32 * k)} {num(cy + 48 * k)} "
                      f"{num(cx - 34 * k)} {num(cy + 36 * k)} "
                      f"C{num(cx - 36 * k)} {num(cy + 24 * k)} {num(cx - 22 * k)} {num(cy + 2 * k)} "
                      f"{num(cx)} {num(cy + 2 * k)} Z"), fill=fill, **line),
    ]
    for dx, dy, rx, ry, rot in ((-40, -2, 11, 14, -25), (-15, -24, 11.5, 15, -8),
                                (15, -24, 11.5, 15, 8), (40, -2, 11, 14, 25)):
        parts.append(el("ellipse", cx=cx + dx * k, cy=cy + dy * k, rx=rx * k, ry=ry * k,
                        fill=fill, **line,
                        transform=f"rotate({num(rot)} {num(cx + dx * k)} {num(cy + dy * k)})"))
    return g(*parts, opacity=opacity)


def bolt(cx, cy, h, fill, stroke=None, sw=0):
    """A lightning bolt h units tall."""
    base = [(0.10, -1.0), (0.58, -1.0), (0.18, -0.18), (0.52, -0.18),
            (-0.28, 1.0), (-0.02, 0.14), (-0.42, 0.14)]
    k = h / 2.0
    return el("polygon", points=pts([(cx + x * k, cy + y * k) for x, y in base]),
              fill=fill, stroke=stroke, stroke_width=sw if stroke else None,
              stroke_linejoin="round" if stroke else None)


def crescent_path(cx, cy, r1, ox, oy, r2):
    """Crescent: the disc (cx, cy, r1) minus the disc (cx+ox, cy+oy, r2)."""
    d = math.hypot(ox, oy)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r1 * r1 - a * a, 0.0))
    ux, uy = ox / d, oy / d
    mx, my = cx + ux * a, cy + uy * a
    p1 = (mx - uy * h, my + ux * h)
    p2 = (mx + uy * h, my - ux * h)
    return (f"M{num(p1[0])} {num(p1[1])} "
            f"A{num(r1)} {num(r1)} 0 1 1 {num(p2[0])} {num(p2[1])} "
            f"A{num(r2)} {num(r2)} 0 0 0 {num(p1[0])} {num(p1[1])} Z")


def gear_points(cx, cy, r_out, r_in, teeth, top_half=0.26, root_half=0.40):
    """Outline of a gear; the *_half values are fractions of one tooth pitch."""
    step = 360.0 / teeth
    out = []
    for i in range(teeth):
        c = -90 + i * step
        out.append(polar(cx, cy, r_in, c - step * root_half))
        out.append(polar(cx, cy, r_out, c - step * top_half))
        out.append(polar(cx, cy, r_out, c + step * top_half))
        out.append(polar(cx, cy, r_in, c + step * root_half))
    return out


def crosshair(cx, cy, r, sw, colour, gap_in=None, tick_out=None):
    """Circle with four ticks crossing it."""
    gap_in = gap_in if gap_in is not None else r * 0.55
    tick_out = tick_out if tick_out is not None else r * 1.45
    parts = [el("circle", cx=cx, cy=cy, r=r, fill="none", stroke=colour, stroke_width=sw)]
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        parts.append(el("line", x1=cx + dx * gap_in, y1=cy + dy * gap_in,
                        x2=cx + dx * tick_out, y2=cy + dy * tick_out,
                        stroke=colour, stroke_width=sw, stroke_linecap="round"))
    return "".join(parts)


def hourglass(cx, cy, s, c):
    """Hourglass s units tall; c maps 'frame', 'glass', 'sand', 'edge' to colours."""
    k = s / 100.0

    def P(x, y):
        return f"{num(cx + x * k)} {num(cy + y * k)}"

    glass = (f"M{P(-28, -38)} C{P(-28, -12)} {P(-6, -8)} {P(-6, 0)} "
             f"C{P(-6, 8)} {P(-28, 12)} {P(-28, 38)} L{P(28, 38)} "
             f"C{P(28, 12)} {P(6, 8)} {P(6, 0)} C{P(6, -8)} {P(28, -12)} {P(28, -38)} Z")
    sand_top = f"M{P(-20, -22)} L{P(20, -22)} C{P(14, -12)} {P(4, -8)} {P(0, -4)} C{P(-4, -8)} {P(-14, -12)} {P(-20, -22)} Z"
    sand_bottom = f"M{P(-24, 36)} C{P(-18, 20)} {P(-6, 16)} {P(0, 14)} C{P(6, 16)} {P(18, 20)} {P(24, 36)} Z"
    return "".join([
        el("path", d=glass, fill=c["glass"], fill_opacity=0.45, stroke=c["edge"],
           stroke_width=10 * k, stroke_linejoin="round"),
        el("path", d=glass, fill="none", stroke=c["frame"], stroke_width=5 * k,
           stroke_linejoin="round"),
        el("path", d=sand_top, fill=c["sand"]),
        el("path", d=sand_bottom, fill=c["sand"]),
        el("line", x1=cx, y1=cy - 2 * k, x2=cx, y2=cy + 14 * k, stroke=c["sand"],
           stroke_width=3 * k, stroke_linecap="round"),
        el("rect", x=cx - 38 * k, y=cy - 50 * k, width=76 * k, height=13 * k, rx=5 * k,
           fill=c["frame"], stroke=c["edge"], stroke_width=4 * k),
        el("rect", x=cx - 38 * k, y=cy + 37 * k, width=76 * k, height=13 * k, rx=5 * k,
           fill=c["frame"], stroke=c["edge"], stroke_width=4 * k),
    ])


def rounded_glass(x, y, w, h, r, gid_face, gid_gloss, lip=None, lip_colour=None,
                  stroke=None, sw=0):
    """A pill/rounded face with an optional darker lip below and a top gloss."""
    parts = []
    if lip:
        parts.append(el("rect", x=x, y=y + lip, width=w, height=h, rx=r, fill=lip_colour))
    parts.append(el("rect", x=x, y=y, width=w, height=h, rx=r, fill=url(gid_face),
                    stroke=stroke, stroke_width=sw if stroke else None))
    inset = max(sw, 4) + 2
    parts.append(el("rect", x=x + inset, y=y + inset, width=w - 2 * inset,
                    height=h * 0.46, rx=max(r - inset, 2), fill=url(gid_gloss)))
    return "".join(parts)


# ---------------------------------------------------------------------------
# Icons (128 × 128): light glyphs with a soft drop shadow so they read on the
# cyan buttons as well as on the dark ones
# ---------------------------------------------------------------------------

ICON = 128
ICON_SW = 10  # main stroke width of the line-art glyphs


def glyph_colours(shadow):
    if shadow:
        return {"main": PAL["outline"], "accent": PAL["outline"]}
    return {"main": PAL["text"], "accent": PAL["cyan"]}


def with_shadow(draw):
    """Draws a line-art glyph twice: a dark copy shifted down, then the glyph."""
    return [g(draw(glyph_colours(True)), transform="translate(0 4)", opacity=0.4),
            draw(glyph_colours(False))]


def line_icon(draw):
    def build():
        return [], with_shadow(draw)
    return build


def glyph_pause(c):
    return (el("rect", x=34, y=26, width=22, height=76, rx=7, fill=c["main"]) +
            el("rect", x=72, y=26, width=22, height=76, rx=7, fill=c["main"]))


def glyph_play(c):
    return el("polygon", points=pts([(42, 26), (104, 64), (42, 102)]), fill=c["main"],
              stroke=c["main"], stroke_width=12, stroke_linejoin="round")


def glyph_home(c):
    sw = ICON_SW
    return (el("rect", x=54, y=72, width=20, height=34, rx=4, fill=c["accent"]) +
            el("path", d="M32 58 V104 H96 V58", fill="none", stroke=c["main"],
               stroke_width=sw, stroke_linecap="round", stroke_linejoin="round") +
            el("polyline", points=pts([(18, 64), (64, 24), (110, 64)]), fill="none",
               stroke=c["main"], stroke_width=sw, stroke_linecap="round",
               stroke_linejoin="round") +
            el("line", x1=88, y1=30, x2=88, y2=44, stroke=c["main"], stroke_width=sw,
               stroke_linecap="round"))


def glyph_video(c):
    # the dark screen keeps the cyan play mark visible on the cyan button face
    return (el("rect", x=14, y=22, width=100, height=72, rx=12, fill=PAL["outline"],
               fill_opacity=0.45 if c["main"] != PAL["outline"] else 0,
               stroke=c["main"], stroke_width=9) +
            el("polygon", points=pts([(54, 42), (82, 58), (54, 74)]), fill=c["accent"],
               stroke=c["accent"], stroke_width=8, stroke_linejoin="round") +
            el("line", x1=64, y1=94, x2=64, y2=106, stroke=c["main"], stroke_width=8) +
            el("line", x1=42, y1=108, x2=86, y2=108, stroke=c["main"], stroke_width=8,
               stroke_linecap="round"))


def glyph_share(c):
    a, b, d = (36, 64), (92, 30), (92, 98)
    return (el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=c["main"], stroke_width=8) +
            el("line", x1=a[0], y1=a[1], x2=d[0], y2=d[1], stroke=c["main"], stroke_width=8) +
            el("circle", cx=a[0], cy=a[1], r=16, fill=c["accent"], stroke=c["main"],
               stroke_width=6) +
            el("circle", cx=b[0], cy=b[1], r=15, fill=c["main"]) +
            el("circle", cx=d[0], cy=d[1], r=15, fill=c["main"]))


def glyph_close(c):
    return (el("line", x1=34, y1=34, x2=94, y2=94, stroke=c["main"], stroke_width=15,
               stroke_linecap="round") +
            el("line", x1=94, y1=34, x2=34, y2=94, stroke=c["main"], stroke_width=15,
               stroke_linecap="round"))


def glyph_cup(c):
    sw = 9
    return (el("path", d="M38 22 H90 V46 C90 70 78 82 64 82 C50 82 38 70 38 46 Z",
               fill=c["accent"], stroke=c["main"], stroke_width=sw, stroke_linejoin="round") +
            el("path", d="M38 32 H22 C22 50 28 58 42 62", fill="none", stroke=c["main"],
               stroke_width=sw - 1, stroke_linecap="round", stroke_linejoin="round") +
            el("path", d="M90 32 H106 C106 50 100 58 86 62", fill="none", stroke=c["main"],
               stroke_width=sw - 1, stroke_linecap="round", stroke_linejoin="round") +
            el("line", x1=64, y1=84, x2=64, y2=98, stroke=c["main"], stroke_width=sw + 2) +
            el("rect", x=38, y=96, width=52, height=14, rx=5, fill=c["main"]) +
            el("path", d="M52 36 V46 C52 54 56 62 62 66", fill="none", stroke=c["main"],
               stroke_width=5, stroke_linecap="round", opacity=0.7))


def glyph_crown(c):
    body = [(20, 94), (18, 40), (44, 64), (64, 28), (84, 64), (110, 40), (108, 94)]
    return (el("polygon", points=pts(body), fill=c["accent"], stroke=c["main"],
               stroke_width=9, stroke_linejoin="round") +
            el("rect", x=16, y=92, width=96, height=16, rx=5, fill=c["main"]) +
            el("circle", cx=18, cy=36, r=8, fill=c["main"]) +
            el("circle", cx=64, cy=24, r=8, fill=c["main"]) +
            el("circle", cx=110, cy=36, r=8, fill=c["main"]) +
            el("circle", cx=64, cy=76, r=7, fill=c["main"]))


def glyph_shot(c):
    return crosshair(64, 64, 36, 9, c["main"], gap_in=44, tick_out=58) + \
        bolt(64, 64, 46, c["accent"], c["accent"], 3)


def glyph_retry(c):
    cx, cy, r = 64, 64, 38
    a0, a1 = -62, 238  # arc runs clockwise and leaves a gap at the top
    s, e = polar(cx, cy, r, a0), polar(cx, cy, r, a1)
    d = (f"M{num(s[0])} {num(s[1])} A{r} {r} 0 1 1 {num(e[0])} {num(e[1])}")
    t = math.radians(a1)
    tx, ty = -math.sin(t), math.cos(t)  # direction of travel at the arc's end
    nx, ny = -ty, tx
    ex, ey = polar(cx, cy, r, a1 - 8)
    tip = (ex + tx * 24, ey + ty * 24)
    head = [tip, (ex + nx * 18, ey + ny * 18), (ex - nx * 18, ey - ny * 18)]
    return (el("path", d=d, fill="none", stroke=c["main"], stroke_width=ICON_SW + 1,
               stroke_linecap="round") +
            el("polygon", points=pts(head), fill=c["main"], stroke=c["main"],
               stroke_width=5, stroke_linejoin="round"))


def glyph_settings(c):
    return (el("polygon", points=pts(gear_points(64, 64, 52, 40, 8)), fill="none",
               stroke=c["main"], stroke_width=9, stroke_linejoin="round") +
            el("circle", cx=64, cy=64, r=15, fill="none", stroke=c["main"], stroke_width=9))


# Coloured icons: pickup-coloured glyphs with a dark outline, for the HUD
# counters and the power-up buttons.

OUT_W = 5  # outline width of the coloured icons


def icon_coin():
    defs = [radial("coinFace", 0.38, 0.32, 0.75,
                   [(0, PAL["coin_light"]), (0.55, PAL["coin"]), (1, PAL["coin_deep"])]),
            linear("coinRim", 0, 0, 0, 1, [(0, PAL["coin_light"]), (1, PAL["coin_deep"])])]
    body = [
        el("circle", cx=64, cy=66, r=54, fill=PAL["outline"], opacity=0.45),
        el("circle", cx=64, cy=64, r=54, fill=url("coinRim"), stroke=PAL["outline"],
           stroke_width=OUT_W),
        el("circle", cx=64, cy=64, r=43, fill=url("coinFace"), stroke=PAL["coin_deep"],
           stroke_width=3),
        paw(66, 63, 62, PAL["coin_deep"]),
        paw(64, 61, 62, "#fff1b8"),
        paw(64, 62, 62, PAL["coin"]),
        el("path", d="M30 44 A40 40 0 0 1 58 22", fill="none", stroke="#ffffff",
           stroke_width=5, stroke_linecap="round", opacity=0.7),
    ]
    return defs, body


def icon_crystal():
    A, B, C, D, E = (40, 20), (88, 20), (114, 50), (64, 112), (14, 50)
    G1, G2 = (44, 50), (84, 50)
    defs = [linear("gem", 0.3, 0.1, 0.65, 0.85, [(0, PAL["crystal_a"]), (0.25, PAL["crystal_a"]),
                                                (0.8, PAL["crystal_b"]), (1, PAL["crystal_b"])])]
    outline = pts([A, B, C, D, E])
    body = [
        el("polygon", points=outline, fill=PAL["outline"], opacity=0.45,
           transform="translate(0 3)"),
        el("polygon", points=outline, fill=url("gem")),
        el("polygon", points=pts([E, A, G1]), fill="#ffffff", opacity=0.3),
        el("polygon", points=pts([A, B, G2, G1]), fill="#ffffff", opacity=0.1),
        el("polygon", points=pts([B, C, G2]), fill=PAL["outline"], opacity=0.12),
        el("polygon", points=pts([E, G1, D]), fill="#ffffff", opacity=0.08),
        el("polygon", points=pts([G2, C, D]), fill=PAL["outline"], opacity=0.28),
        el("polyline", points=pts([E, G1, G2, C]), fill="none", stroke="#ffffff",
           stroke_width=2.5, opacity=0.6),
        el("polyline", points=pts([A, G1, D, G2, B]), fill="none", stroke="#ffffff",
           stroke_width=2.5, opacity=0.45, stroke_linejoin="round"),
        el("polygon", points=outline, fill="none", stroke=PAL["outline"], stroke_width=OUT_W,
           stroke_linejoin="round"),
        # sparkle
        el("polygon", points=pts([(34, 28), (37, 36), (45, 39), (37, 42), (34, 50),
                                  (31, 42), (23, 39), (31, 36)]), fill="#ffffff"),
    ]
    return defs, body


HEART = ("M64 110 C40 94 14 74 14 48 C14 30 28 18 42 18 C52 18 60 24 64 34 "
         "C68 24 76 18 86 18 C100 18 114 30 114 48 C114 74 88 94 64 110 Z")


def icon_heart():
    defs = [linear("heartFace", 0, 0, 0, 1, [(0, PAL["health_light"]), (0.45, PAL["health"]),
                                              (1, PAL["health_deep"])])]
    body = [
        el("path", d=HEART, fill=PAL["outline"], opacity=0.45, transform="translate(0 3)"),
        el("path", d=HEART, fill=url("heartFace"), stroke=PAL["outline"], stroke_width=OUT_W,
           stroke_linejoin="round"),
        el("path", d="M26 46 C26 36 32 30 40 29", fill="none", stroke="#ffffff",
           stroke_width=6, stroke_linecap="round", opacity=0.75),
        # the healing cross of the health pickup
        el("rect", x=56, y=44, width=16, height=40, rx=4, fill="#ffffff", opacity=0.92),
        el("rect", x=44, y=56, width=40, height=16, rx=4, fill="#ffffff", opacity=0.92),
    ]
    return defs, body


MAGNET_U = "M36 26 V62 A28 28 0 0 0 92 62 V26"


def icon_magnet():
    body = [
        el("path", d=MAGNET_U, fill="none", stroke=PAL["outline"], stroke_width=34,
           opacity=0.45, transform="translate(0 3)"),
        el("path", d=MAGNET_U, fill="none", stroke=PAL["outline"], stroke_width=34),
        el("path", d=MAGNET_U, fill="none", stroke=PAL["magnet"], stroke_width=24),
        el("path", d="M30 40 V62 A34 34 0 0 0 60 96", fill="none", stroke=PAL["magnet_light"],
           stroke_width=5, stroke_linecap="round", opacity=0.9),
    ]
    for x in (36, 92):
        body.append(el("rect", x=x - 17, y=10, width=34, height=26, rx=3, fill=PAL["steel"],
                       stroke=PAL["outline"], stroke_width=OUT_W))
        body.append(el("rect", x=x - 11, y=15, width=8, height=16, rx=2, fill="#ffffff",
                       opacity=0.7))
    return [], body


SHIELD_EMBLEM = "M64 36 L86 44 V62 C86 76 76 86 64 92 C52 86 42 76 42 62 V44 Z"


def icon_shield():
    defs = [radial("bubble", 0.5, 0.5, 0.5, [(0, PAL["shield"], 0.25), (0.7, PAL["shield"], 0.5),
                                              (1, PAL["shield_light"], 0.95)])]
    body = [
        el("circle", cx=64, cy=64, r=54, fill=PAL["outline"], opacity=0.3),
        el("circle", cx=64, cy=64, r=52, fill=url("bubble"), stroke=PAL["shield"],
           stroke_width=6),
        el("circle", cx=64, cy=64, r=56, fill="none", stroke=PAL["outline"], stroke_width=3),
        el("path", d=SHIELD_EMBLEM, fill="#ffffff", opacity=0.95, stroke=PAL["outline"],
           stroke_width=3, stroke_linejoin="round"),
        el("path", d="M64 44 L78 49 V62 C78 71 72 78 64 83 Z", fill=PAL["shield"], opacity=0.55),
        el("path", d="M26 50 A40 40 0 0 1 50 24", fill="none", stroke="#ffffff",
           stroke_width=6, stroke_linecap="round", opacity=0.85),
        el("circle", cx=60, cy=20, r=3.5, fill="#ffffff", opacity=0.85),
    ]
    return defs, body


def icon_slowtime():
    body = [
        g(hourglass(64, 64, 100, {"frame": PAL["outline"], "glass": PAL["outline"],
                                  "sand": PAL["outline"], "edge": PAL["outline"]}),
          transform="translate(0 3)", opacity=0.4),
        hourglass(64, 64, 100, {"frame": PAL["slow"], "glass": PAL["slow_light"],
                                "sand": PAL["slow_light"], "edge": PAL["outline"]}),
    ]
    return [], body


# ---------------------------------------------------------------------------
# Panels, buttons and HUD pieces
# ---------------------------------------------------------------------------

def panel_defs(prefix, strength):
    return [linear(prefix + "Hi", 0, 0, 0, 1, [(0, "#ffffff", 0.10 * strength),
                                                (0.5, "#ffffff", 0.03 * strength),
                                                (1, "#ffffff", 0)])]


def panel():
    w, h, r, b = 1200, 800, UI_RADIUS, 3
    defs = panel_defs("panel", 1.0) + [
        linear("panelGlow", 0, 0, 0, 1, [(0, PAL["cyan"], 0.10), (1, PAL["cyan"], 0)])]
    body = [
        el("rect", x=b / 2, y=b / 2, width=w - b, height=h - b, rx=r, fill=PAL["panel"],
           fill_opacity=0.85),
        el("rect", x=b + 4, y=b + 4, width=w - 2 * b - 8, height=160, rx=r - 4,
           fill=url("panelHi")),
        el("rect", x=b + 4, y=h - 130, width=w - 2 * b - 8, height=126, rx=r - 4,
           fill=url("panelGlow"), transform=f"rotate(180 {w / 2} {h - 67})"),
        el("line", x1=r + 10, y1=b + 7, x2=w - r - 10, y2=b + 7, stroke="#ffffff",
           stroke_width=2, stroke_opacity=0.25, stroke_linecap="round"),
        el("rect", x=b / 2, y=b / 2, width=w - b, height=h - b, rx=r, fill="none",
           stroke=PAL["cyan"], stroke_width=b),
    ]
    return defs, body


def panel_small():
    w, h, r, b = 600, 200, 40, 3
    defs = panel_defs("chip", 0.8)
    body = [
        el("rect", x=b / 2, y=b / 2, width=w - b, height=h - b, rx=r, fill=PAL["panel"],
           fill_opacity=0.6),
        el("rect", x=b + 4, y=b + 4, width=w - 2 * b - 8, height=70, rx=r - 6,
           fill=url("chipHi")),
        el("rect", x=b / 2, y=b / 2, width=w - b, height=h - b, rx=r, fill="none",
           stroke=PAL["cyan"], stroke_width=b, stroke_opacity=0.55),
    ]
    return defs, body


def gloss_def(gid, strength=0.45):
    return linear(gid, 0, 0, 0, 1, [(0, "#ffffff", strength), (1, "#ffffff", 0.04)])


def button():
    w, h, r, lip = 480, 150, 36, 10
    defs = [linear("btnFace", 0, 0, 0, 1, [(0, "#6ff0ff"), (0.45, PAL["cyan_mid"]),
                                            (1, PAL["cyan_deep"])]),
            gloss_def("btnGloss", 0.5)]
    body = [
        el("rect", x=4, y=lip + 2, width=w - 8, height=h - lip - 6, rx=r, fill=PAL["outline"],
           opacity=0.5),
        rounded_glass(4, 2, w - 8, h - lip - 6, r, "btnFace", "btnGloss", lip=lip - 4,
                      lip_colour=PAL["cyan_lip"]),
        el("rect", x=4, y=2, width=w - 8, height=h - lip - 6, rx=r, fill="none",
           stroke=PAL["cyan_light"], stroke_width=3, stroke_opacity=0.8),
    ]
    return defs, body


def button_dark():
    w, h, r, b = 480, 150, 36, 4
    defs = [linear("btnDarkFace", 0, 0, 0, 1, [(0, "#1c2448"), (1, PAL["panel"])]),
            gloss_def("btnDarkGloss", 0.12)]
    body = [
        el("rect", x=4, y=10, width=w - 8, height=h - 16, rx=r, fill=PAL["outline"],
           opacity=0.5),
        el("rect", x=4, y=4, width=w - 8, height=h - 14, rx=r, fill=url("btnDarkFace"),
           fill_opacity=0.92),
        el("rect", x=10, y=10, width=w - 20, height=(h - 14) * 0.45, rx=r - 6,
           fill=url("btnDarkGloss")),
        el("rect", x=4, y=4, width=w - 8, height=h - 14, rx=r, fill="none",
           stroke=PAL["cyan"], stroke_width=b),
    ]
    return defs, body


def round_base(size, face_id, ring_colour, ring_w, extra_defs, glow_colour=None):
    c = size / 2
    r = c - 10
    body = []
    defs = list(extra_defs)
    if glow_colour:
        defs.append(glow("rbGlow", glow_colour, inner=0.78, peak=0.35))
        body.append(el("circle", cx=c, cy=c, r=c, fill=url("rbGlow")))
    body += [
        el("circle", cx=c, cy=c + 5, r=r, fill=PAL["outline"], opacity=0.55),
        el("circle", cx=c, cy=c, r=r, fill=url(face_id)),
        el("ellipse", cx=c, cy=c - r * 0.45, rx=r * 0.72, ry=r * 0.42, fill=url("rbGloss")),
        el("circle", cx=c, cy=c, r=r - ring_w / 2, fill="none", stroke=ring_colour,
           stroke_width=ring_w),
    ]
    return defs, body


def button_round():
    defs = [radial("rbFace", 0.5, 0.35, 0.7, [(0, "#26305e"), (1, PAL["panel"])]),
            gloss_def("rbGloss", 0.14)]
    return round_base(180, "rbFace", PAL["cyan"], 5, defs, glow_colour=PAL["cyan"])


def powerup_button():
    defs = [radial("rbFace", 0.5, 0.35, 0.7, [(0, "#2b3566"), (1, "#0d1124")]),
            gloss_def("rbGloss", 0.16)]
    d, body = round_base(180, "rbFace", PAL["text"], 7, defs)
    # a thin cyan inner ring sets the power-up buttons apart from the plain round ones
    body.append(el("circle", cx=90, cy=90, r=68, fill="none", stroke=PAL["cyan"],
                   stroke_width=2.5, stroke_opacity=0.7))
    body.append(el("circle", cx=90, cy=90, r=80, fill="none", stroke=PAL["steel_dark"],
                   stroke_width=2, stroke_opacity=0.8))
    return d, body


def shot_button():
    c = 110
    r = 96
    defs = [radial("shotFace", 0.4, 0.32, 0.75, [(0, PAL["hot_light"]), (0.55, PAL["hot"]),
                                                  (1, PAL["hot_deep"])]),
            gloss_def("shotGloss", 0.45),
            glow("shotGlow", PAL["hot"], inner=0.8, peak=0.4)]
    glyph_dark = crosshair(c, c + 4, 44, 11, PAL["outline"], gap_in=52, tick_out=70)
    glyph = crosshair(c, c, 44, 11, "#ffffff", gap_in=52, tick_out=70)
    body = [
        el("circle", cx=c, cy=c, r=c, fill=url("shotGlow")),
        el("circle", cx=c, cy=c + 6, r=r, fill=PAL["outline"], opacity=0.6),
        el("circle", cx=c, cy=c, r=r, fill=url("shotFace"), stroke=PAL["outline"],
           stroke_width=6),
        el("ellipse", cx=c, cy=c - 46, rx=66, ry=38, fill=url("shotGloss")),
        el("circle", cx=c, cy=c, r=r - 10, fill="none", stroke="#ffffff", stroke_width=3,
           stroke_opacity=0.35),
        g(glyph_dark, opacity=0.35),
        glyph,
        bolt(c, c + 3, 58, PAL["outline"], PAL["outline"], 8),
        bolt(c, c, 58, PAL["speed"], PAL["speed"], 2),
    ]
    return defs, body


def stick_base():
    c = 200
    defs = [radial("stickFill", 0.5, 0.5, 0.5, [(0, PAL["panel"], 0.05), (0.8, PAL["panel"], 0.3),
                                                 (1, PAL["panel"], 0.45)]),
            glow("stickRingGlow", PAL["cyan"], inner=0.86, peak=0.18)]
    body = [
        el("circle", cx=c, cy=c, r=196, fill=url("stickRingGlow")),
        el("circle", cx=c, cy=c, r=182, fill=url("stickFill")),
        el("circle", cx=c, cy=c, r=182, fill="none", stroke=PAL["cyan"], stroke_width=8,
           stroke_opacity=0.45),
        el("circle", cx=c, cy=c, r=120, fill="none", stroke=PAL["cyan"], stroke_width=2,
           stroke_opacity=0.2),
    ]
    # direction chevrons just inside the ring
    for deg in (-90, 0, 90, 180):
        tip = polar(c, c, 166, deg)
        left = polar(c, c, 146, deg - 7)
        right = polar(c, c, 146, deg + 7)
        body.append(el("polyline", points=pts([left, tip, right]), fill="none",
                       stroke=PAL["text"], stroke_width=6, stroke_opacity=0.4,
                       stroke_linecap="round", stroke_linejoin="round"))
    return defs, body


def stick_knob():
    c = 80
    defs = [glow("knobGlow", PAL["cyan"], inner=0.55, peak=0.55),
            radial("knobFace", 0.4, 0.35, 0.7, [(0, "#d8fbff"), (0.5, PAL["cyan"]),
                                                 (1, PAL["cyan_deep"])]),
            gloss_def("knobGloss", 0.6)]
    body = [
        el("circle", cx=c, cy=c, r=c, fill=url("knobGlow")),
        el("circle", cx=c, cy=c + 3, r=50, fill=PAL["outline"], opacity=0.4),
        el("circle", cx=c, cy=c, r=50, fill=url("knobFace"), stroke="#ffffff",
           stroke_width=3, stroke_opacity=0.8),
        el("ellipse", cx=c, cy=c - 24, rx=32, ry=18, fill=url("knobGloss")),
    ]
    return defs, body


BAR_W, BAR_H, BAR_INSET = 640, 64, 7


def bar_frame():
    r = BAR_H / 2
    defs = [linear("barTrack", 0, 0, 0, 1, [(0, "#05060d"), (1, "#161b36")])]
    body = [
        el("rect", x=1.5, y=1.5, width=BAR_W - 3, height=BAR_H - 3, rx=r - 1.5,
           fill=PAL["outline"], fill_opacity=0.9, stroke=PAL["text"], stroke_width=3,
           stroke_opacity=0.35),
        el("rect", x=BAR_INSET, y=BAR_INSET, width=BAR_W - 2 * BAR_INSET,
           height=BAR_H - 2 * BAR_INSET, rx=r - BAR_INSET, fill=url("barTrack")),
    ]
    return defs, body


def bar_fill():
    i = BAR_INSET
    w, h = BAR_W - 2 * i, BAR_H - 2 * i
    r = h / 2
    defs = [linear("barFace", 0, 0, 0, 1, [(0, PAL["health_light"]), (0.42, PAL["health"]),
                                            (1, PAL["health_deep"])])]
    body = [
        el("rect", x=i, y=i, width=w, height=h, rx=r, fill=url("barFace")),
        el("rect", x=i + 14, y=i + 5, width=w - 28, height=9, rx=4.5, fill="#ffffff",
           opacity=0.45),
    ]
    return defs, body


RING_C, RING_OUT, RING_IN = 150, 138, 100


def ring():
    c = RING_C
    k0, k1 = RING_IN / RING_OUT, 1.0
    mid = (k0 + k1) / 2
    defs = [radial("ringTube", c, c, RING_OUT,
                   [(0, PAL["cyan_deep"]), (k0, PAL["cyan_deep"]),
                    (k0 + (mid - k0) * 0.4, PAL["cyan"]), (mid, PAL["cyan_light"]),
                    (k1 - (k1 - mid) * 0.4, PAL["cyan"]), (k1, PAL["cyan_mid"])], user=True)]
    body = [
        el("path", d=annulus_path(c, c, RING_OUT, RING_IN), fill=url("ringTube"),
           fill_rule="evenodd"),
        el("circle", cx=c, cy=c, r=RING_OUT - 1.5, fill="none", stroke="#ffffff",
           stroke_width=3, stroke_opacity=0.35),
    ]
    return defs, body


def ring_back():
    c = RING_C
    body = [
        el("circle", cx=c, cy=c, r=RING_IN - 4, fill=PAL["panel"], fill_opacity=0.55),
        el("path", d=annulus_path(c, c, RING_OUT + 4, RING_IN - 4), fill=PAL["outline"],
           fill_opacity=0.75, fill_rule="evenodd"),
        el("path", d=annulus_path(c, c, RING_OUT, RING_IN), fill=PAL["cyan"],
           fill_opacity=0.14, fill_rule="evenodd"),
        el("circle", cx=c, cy=c, r=RING_OUT + 2.5, fill="none", stroke=PAL["cyan"],
           stroke_width=2, stroke_opacity=0.35),
        el("circle", cx=c, cy=c, r=RING_IN - 2.5, fill="none", stroke=PAL["cyan"],
           stroke_width=2, stroke_opacity=0.35),
    ]
    return [], body


def logo_mark():
    c = 200
    defs = [glow("logoGlow", PAL["cyan"], inner=0.35, peak=0.3),
            linear("moonFace", 0.1, 0.1, 0.9, 0.9, [(0, "#fff8de"), (0.6, PAL["window"]),
                                                     (1, "#e8a94a")]),
            linear("pawFace", 0, 0, 0, 1, [(0, "#c9f7ff"), (1, PAL["cyan"])])]
    moon = crescent_path(190, 200, 160, 70, -40, 140)
    body = [
        el("circle", cx=c, cy=c, r=200, fill=url("logoGlow")),
        el("path", d=moon, fill=PAL["outline"], opacity=0.5, transform="translate(0 6)"),
        el("path", d=moon, fill=url("moonFace"), stroke=PAL["outline"], stroke_width=6,
           stroke_linejoin="round"),
        el("path", d="M74 150 A130 130 0 0 1 150 60", fill="none", stroke="#ffffff",
           stroke_width=8, stroke_linecap="round", opacity=0.55),
        el("circle", cx=92, cy=250, r=10, fill="#e0a84c", opacity=0.6),
        el("circle", cx=118, cy=300, r=6, fill="#e0a84c", opacity=0.6),
        paw(250, 176, 140, PAL["outline"], opacity=0.5),
        paw(248, 170, 140, PAL["outline"], stroke=PAL["outline"], sw=10),
        paw(248, 170, 140, url("pawFace")),
    ]
    return defs, body


def blocker():
    return [], [el("rect", x=0, y=0, width=16, height=16, fill=PAL["black"], fill_opacity=0.5)]


def test_ad():
    w, h = 1600, 900
    defs = [linear("adCard", 0, 0, 0, 1, [(0, PAL["ad_card"]), (1, PAL["ad_card_deep"])]),
            linear("adGloss", 0, 0, 0, 1, [(0, "#ffffff", 0.14), (1, "#ffffff", 0)]),
            radial("adPlay", 0.5, 0.4, 0.6, [(0, "#ffffff", 0.95), (1, "#dfe5f2", 0.9)])]
    body = [
        el("rect", x=2, y=2, width=w - 4, height=h - 4, rx=UI_RADIUS, fill=url("adCard")),
        el("rect", x=8, y=8, width=w - 16, height=260, rx=UI_RADIUS - 6, fill=url("adGloss")),
        el("rect", x=2, y=2, width=w - 4, height=h - 4, rx=UI_RADIUS, fill="none",
           stroke="#8d99b3", stroke_width=4),
        # blank label plate for the game's "test ad" caption
        el("rect", x=48, y=44, width=300, height=76, rx=38, fill=PAL["outline"],
           fill_opacity=0.35),
        # big play glyph
        el("circle", cx=w / 2, cy=396, r=170, fill=PAL["outline"], opacity=0.25),
        el("circle", cx=w / 2, cy=390, r=170, fill=url("adPlay")),
        el("polygon", points=pts([(w / 2 - 48, 310), (w / 2 + 78, 390), (w / 2 - 48, 470)]),
           fill=PAL["ad_card_deep"], stroke=PAL["ad_card_deep"], stroke_width=24,
           stroke_linejoin="round"),
        # progress-bar track
        el("rect", x=160, y=720, width=w - 320, height=40, rx=20, fill=PAL["outline"],
           fill_opacity=0.45, stroke="#ffffff", stroke_width=3, stroke_opacity=0.3),
    ]
    return defs, body


# ---------------------------------------------------------------------------
# Menu background (2560 × 1440)
# ---------------------------------------------------------------------------

MENU_W, MENU_H = 2560, 1440
MOON = (2090, 520, 250)  # centre x, centre y, radius
CAT_ROOF_Y = 1010        # the rooftop the cat sits on
CAT_X = 2070


def building(x, top, w, colour, rng, window_p, window_size, bottom=MENU_H, ledge=None):
    parts = [el("rect", x=x, y=top, width=w, height=bottom - top, fill=colour)]
    if ledge:
        parts.append(el("rect", x=x - 6, y=top - 10, width=w + 12, height=12, fill=ledge))
    ww, wh, gap_x, gap_y = window_size
    cols = int((w - gap_x) // (ww + gap_x))
    if cols <= 0:
        return "".join(parts)
    margin = (w - cols * ww - (cols - 1) * gap_x) / 2
    y = top + gap_y
    while y + wh < bottom - 20:
        for ci in range(cols):
            if rng.random() < window_p:
                parts.append(el("rect", x=x + margin + ci * (ww + gap_x), y=y, width=ww,
                                height=wh, fill=PAL["window"],
                                opacity=round(0.35 + rng.random() * 0.55, 2)))
        y += wh + gap_y
    return "".join(parts)


def neon_sign(x, y, w, h, colour, gid):
    """An unlettered neon sign: a glowing frame with a picture in neon tube:
    a fish on a wide sign, a stack of dots on a tall one."""
    parts = [
        el("ellipse", cx=x + w / 2, cy=y + h / 2, rx=w * 1.1, ry=h * 0.9, fill=url(gid)),
        el("rect", x=x, y=y, width=w, height=h, rx=10, fill=PAL["outline"], fill_opacity=0.7,
           stroke=colour, stroke_width=6),
    ]
    cx, cy = x + w / 2, y + h / 2
    tube = {"fill": "none", "stroke": colour, "stroke_width": 4, "stroke_linejoin": "round"}
    if w >= h:
        f = min(w, h * 2.2) / 100.0
        parts.append(el("ellipse", cx=cx - 6 * f, cy=cy, rx=26 * f, ry=13 * f, **tube))
        parts.append(el("polygon", points=pts([(cx + 18 * f, cy), (cx + 34 * f, cy - 12 * f),
                                               (cx + 34 * f, cy + 12 * f)]), **tube))
        parts.append(el("circle", cx=cx - 20 * f, cy=cy - 3 * f, r=2.5 * f, fill=colour))
    else:
        n = 3
        step = (h - 40) / n
        for i in range(n):
            parts.append(el("circle", cx=cx, cy=y + 20 + step * (i + 0.5), r=min(w * 0.22, step * 0.32),
                            **tube))
    return "".join(parts)


def cat_silhouette(x, ground, s, fill, eye=None):
    """A big cat sitting in profile, facing left, its bottom centre at (x, ground)."""
    k = s / 100.0

    def X(v):
        return x + v * k

    def Y(v):
        return ground + v * k

    def P(a, b):
        return f"{num(X(a))} {num(Y(b))}"

    parts = [
        # tail curling along the roof and up at the tip
        el("path", d=f"M{P(50, -10)} C{P(96, -2)} {P(128, -4)} {P(138, -28)} "
                     f"C{P(148, -52)} {P(134, -70)} {P(122, -62)}",
           fill="none", stroke=fill, stroke_width=13 * k, stroke_linecap="round"),
        # body in one outline: chest, neck, back, the round haunch, the ground
        el("path", d=(f"M{P(-50, 0)} C{P(-52, -44)} {P(-62, -104)} {P(-56, -138)} "
                      f"C{P(-52, -160)} {P(-46, -170)} {P(-40, -180)} "
                      f"L{P(-8, -184)} C{P(4, -160)} {P(16, -128)} {P(38, -104)} "
                      f"C{P(70, -76)} {P(82, -36)} {P(70, -10)} "
                      f"C{P(66, -2)} {P(58, 0)} {P(48, 0)} Z"), fill=fill),
        # front paws
        el("ellipse", cx=X(-48), cy=Y(-4), rx=12 * k, ry=6 * k, fill=fill),
        el("ellipse", cx=X(-26), cy=Y(-4), rx=11 * k, ry=6 * k, fill=fill),
        # head
        el("ellipse", cx=X(-30), cy=Y(-198), rx=31 * k, ry=27 * k, fill=fill),
        el("ellipse", cx=X(-55), cy=Y(-189), rx=12 * k, ry=10 * k, fill=fill),  # muzzle
        el("ellipse", cx=X(-12), cy=Y(-180), rx=14 * k, ry=14 * k, fill=fill),  # nape
        # ears
        el("polygon", points=pts([(X(-52), Y(-212)), (X(-46), Y(-250)), (X(-26), Y(-222))]),
           fill=fill, stroke=fill, stroke_width=3 * k, stroke_linejoin="round"),
        el("polygon", points=pts([(X(-22), Y(-222)), (X(-8), Y(-254)), (X(0), Y(-210))]),
           fill=fill, stroke=fill, stroke_width=3 * k, stroke_linejoin="round"),
    ]
    if eye:
        parts.append(el("ellipse", cx=X(-46), cy=Y(-200), rx=5.5 * k, ry=3 * k, fill=eye,
                        transform=f"rotate(-12 {num(X(-46))} {num(Y(-200))})"))
        parts.append(el("ellipse", cx=X(-45), cy=Y(-200), rx=1.3 * k, ry=2.6 * k,
                        fill=PAL["cat"]))
    return "".join(parts)


def menu_bg():
    rng = random.Random(20260611)
    W, H = MENU_W, MENU_H
    mx, my, mr = MOON
    defs = [
        linear("sky", 0, 0, 0, 1, [(0, PAL["sky_top"]), (0.45, PAL["sky"]),
                                   (0.8, PAL["sky_low"]), (1, "#1b2350")]),
        radial("moonGlow", mx, my, mr * 2.6, [(0, "#d6e6ff", 0.35), (0.38, "#9fbcff", 0.16),
                                              (1, "#9fbcff", 0)], user=True),
        radial("moonFace", 0.42, 0.38, 0.65, [(0, "#fffbea"), (0.7, PAL["moon"]),
                                               (1, PAL["moon_shade"])]),
        glow("neonCyan", PAL["cyan"], inner=0.1, peak=0.28),
        glow("neonMagenta", PAL["magenta"], inner=0.1, peak=0.28),
        radial("dimLeft", 0.5, 0.5, 0.5, [(0, "#03050d", 0.72), (0.55, "#03050d", 0.5),
                                          (1, "#03050d", 0)]),
        linear("dimEdge", 0, 0, 1, 0, [(0, "#03050d", 0.55), (0.55, "#03050d", 0)]),
        linear("haze", 0, 0, 0, 1, [(0, "#2a3570", 0), (1, "#2a3570", 0.45)]),
        linear("cloud", 0, 0, 1, 0, [(0, "#10173a", 0), (0.3, "#10173a", 0.85),
                                     (0.7, "#10173a", 0.85), (1, "#10173a", 0)]),
        linear("roofEdge", 0, 0, 0, 1, [(0, "#2b3668"), (1, PAL["roof"])]),
    ]
    body = [el("rect", x=0, y=0, width=W, height=H, fill=url("sky"))]

    # stars
    for _ in range(90):
        sx, sy = rng.random() * W, rng.random() * 620
        body.append(el("circle", cx=round(sx, 1), cy=round(sy, 1),
                       r=round(1.2 + rng.random() * 1.8, 2), fill="#dfe8ff",
                       opacity=round(0.25 + rng.random() * 0.5, 2)))

    # moon with glow and a few soft craters
    body.append(el("circle", cx=mx, cy=my, r=mr * 2.6, fill=url("moonGlow")))
    body.append(el("circle", cx=mx, cy=my, r=mr, fill=url("moonFace")))
    for dx, dy, rr in ((-90, -70, 42), (60, -110, 26), (80, 40, 56), (-40, 120, 30),
                       (-130, 40, 20), (130, -30, 18)):
        body.append(el("circle", cx=mx + dx, cy=my + dy, r=rr, fill=PAL["moon_shade"],
                       opacity=0.55))

    # thin clouds drifting over the moon
    for cx, cy, rx, ry, op in ((1930, 610, 430, 14, 0.8), (2290, 455, 320, 9, 0.6),
                               (1450, 340, 420, 20, 0.5), (640, 250, 520, 22, 0.45),
                               (2200, 720, 380, 12, 0.7)):
        body.append(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=url("cloud"), opacity=op))

    # far skyline
    x = -20
    while x < W:
        w = rng.randint(90, 200)
        top = rng.randint(720, 900)
        body.append(building(x, top, w, PAL["bld_far"], rng, 0.12, (10, 16, 14, 22)))
        if rng.random() < 0.25:  # antenna
            ax = x + w * rng.uniform(0.3, 0.7)
            body.append(el("line", x1=round(ax, 1), y1=top, x2=round(ax, 1), y2=top - rng.randint(40, 110),
                           stroke=PAL["bld_far"], stroke_width=5))
        x += w + rng.randint(-10, 16)
    body.append(el("rect", x=0, y=780, width=W, height=H - 780, fill=url("haze")))

    # mid buildings with lit windows
    mids = []
    x = -40
    while x < W:
        w = rng.randint(170, 300)
        top = rng.randint(880, 1080)
        mids.append((x, top, w))
        x += w + rng.randint(20, 70)
    for i, (bx, top, w) in enumerate(mids):
        colour = PAL["bld_mid"] if i % 2 == 0 else PAL["bld_mid2"]
        body.append(building(bx, top, w, colour, rng, 0.32, (18, 26, 16, 24), ledge=PAL["bld_near"]))

    # neon signs hanging off a few mid buildings
    def mid_at(px):
        return next(b for b in mids if b[0] <= px < b[0] + b[2] + 70)

    for px, dy, sw, sh, colour, gid in ((1330, 50, 60, 180, PAL["magenta"], "neonMagenta"),
                                        (1560, 90, 150, 60, PAL["cyan"], "neonCyan"),
                                        (380, 70, 56, 150, PAL["cyan"], "neonCyan"),
                                        (900, 120, 130, 54, PAL["magenta"], "neonMagenta")):
        bx, top, w = mid_at(px)
        sx = min(max(px, bx + 10), bx + w - sw - 10)
        body.append(neon_sign(sx, top + dy, sw, sh, colour, gid))

    # near rooftops along the bottom
    body.append(el("polygon", points=pts([(0, 1250), (420, 1250), (420, 1225), (760, 1225),
                                          (760, 1270), (1240, 1270), (1240, 1300), (1700, 1300),
                                          (1700, H), (0, H)]), fill=PAL["roof"]))
    body.append(el("polyline", points=pts([(0, 1250), (420, 1250), (420, 1225), (760, 1225),
                                           (760, 1270), (1240, 1270), (1240, 1300), (1700, 1300)]),
                   fill="none", stroke="#2b3668", stroke_width=4))
    # water tank on a near roof
    body.append(el("rect", x=520, y=1110, width=120, height=100, rx=8, fill=PAL["roof"]))
    body.append(el("polygon", points=pts([(510, 1112), (580, 1074), (650, 1112)]), fill=PAL["roof"]))
    for lx in (535, 625):
        body.append(el("line", x1=lx, y1=1205, x2=lx, y2=1228, stroke=PAL["roof"], stroke_width=8))

    # the cat's building, right
    roof_x = 1640
    body.append(el("rect", x=roof_x, y=CAT_ROOF_Y, width=W - roof_x, height=H - CAT_ROOF_Y,
                   fill=PAL["roof"]))
    body.append(el("rect", x=roof_x - 16, y=CAT_ROOF_Y - 8, width=W - roof_x + 16, height=22,
                   fill=url("roofEdge")))
    for wy in range(CAT_ROOF_Y + 70, H - 40, 110):
        for wx in range(roof_x + 50, W - 40, 110):
            if rng.random() < 0.3:
                body.append(el("rect", x=wx, y=wy, width=34, height=54, fill=PAL["window"],
                               opacity=round(0.2 + rng.random() * 0.3, 2)))
    # antenna on the cat's roof
    body.append(el("line", x1=2440, y1=CAT_ROOF_Y, x2=2440, y2=CAT_ROOF_Y - 300,
                   stroke=PAL["roof"], stroke_width=10))
    body.append(el("line", x1=2400, y1=CAT_ROOF_Y - 220, x2=2480, y2=CAT_ROOF_Y - 220,
                   stroke=PAL["roof"], stroke_width=8))
    body.append(el("line", x1=2412, y1=CAT_ROOF_Y - 270, x2=2468, y2=CAT_ROOF_Y - 270,
                   stroke=PAL["roof"], stroke_width=8))
    body.append(el("circle", cx=2440, cy=CAT_ROOF_Y - 306, r=9, fill=PAL["red"]))
    body.append(el("circle", cx=2440, cy=CAT_ROOF_Y - 306, r=30, fill=url("neonMagenta")))

    # the cat: a moonlit rim first, then the silhouette with one glowing eye
    cat_size = 195
    body.append(g(cat_silhouette(CAT_X + 6, CAT_ROOF_Y, cat_size, "#9fb6ff"), opacity=0.35,
                  transform="translate(0 -5)"))
    body.append(cat_silhouette(CAT_X, CAT_ROOF_Y, cat_size, PAL["cat"], eye="#d7ff6a"))

    # rain
    for _ in range(260):
        rx0 = rng.random() * (W + 300)
        ry0 = rng.random() * (H + 100) - 100
        length = 40 + rng.random() * 90
        body.append(el("line", x1=round(rx0, 1), y1=round(ry0, 1),
                       x2=round(rx0 - length * 0.22, 1), y2=round(ry0 + length, 1),
                       stroke=PAL["rain"], stroke_width=round(1.5 + rng.random() * 1.5, 2),
                       stroke_opacity=round(0.12 + rng.random() * 0.25, 2),
                       stroke_linecap="round"))

    # keep the centre-left calm and dark for the title and buttons
    body.append(el("rect", x=0, y=0, width=W, height=H, fill=url("dimEdge")))
    body.append(el("ellipse", cx=900, cy=720, rx=1250, ry=900, fill=url("dimLeft")))
    return defs, body


# ---------------------------------------------------------------------------
# The sprite table: file name, width, height, builder
# ---------------------------------------------------------------------------

SPRITES = [
    ("panel.svg", 1200, 800, panel),
    ("panel_small.svg", 600, 200, panel_small),
    ("button.svg", 480, 150, button),
    ("button_dark.svg", 480, 150, button_dark),
    ("button_round.svg", 180, 180, button_round),
    ("icon_pause.svg", ICON, ICON, line_icon(glyph_pause)),
    ("icon_play.svg", ICON, ICON, line_icon(glyph_play)),
    ("icon_home.svg", ICON, ICON, line_icon(glyph_home)),
    ("icon_video.svg", ICON, ICON, line_icon(glyph_video)),
    ("icon_share.svg", ICON, ICON, line_icon(glyph_share)),
    ("icon_close.svg", ICON, ICON, line_icon(glyph_close)),
    ("icon_cup.svg", ICON, ICON, line_icon(glyph_cup)),
    ("icon_crown.svg", ICON, ICON, line_icon(glyph_crown)),
    ("icon_shot.svg", ICON, ICON, line_icon(glyph_shot)),
    ("icon_retry.svg", ICON, ICON, line_icon(glyph_retry)),
    ("icon_settings.svg", ICON, ICON, line_icon(glyph_settings)),
    ("icon_coin.svg", ICON, ICON, icon_coin),
    ("icon_crystal.svg", ICON, ICON, icon_crystal),
    ("icon_heart.svg", ICON, ICON, icon_heart),
    ("icon_magnit.svg", ICON, ICON, icon_magnet),
    ("icon_shield.svg", ICON, ICON, icon_shield),
    ("icon_slowtime.svg", ICON, ICON, icon_slowtime),
    ("stick_base.svg", 400, 400, stick_base),
    ("stick_knob.svg", 160, 160, stick_knob),
    ("bar_frame.svg", BAR_W, BAR_H, bar_frame),
    ("bar_fill.svg", BAR_W, BAR_H, bar_fill),
    ("ring.svg", 300, 300, ring),
    ("ring_back.svg", 300, 300, ring_back),
    ("shot_button.svg", 220, 220, shot_button),
    ("powerup_button.svg", 180, 180, powerup_button),
    ("menu_bg.svg", MENU_W, MENU_H, menu_bg),
    ("logo_mark.svg", 400, 400, logo_mark),
    ("blocker.svg", 16, 16, blocker),
    ("test_ad.svg", 1600, 900, test_ad),
]

# Elements the game's SVG reader ignores or that would smuggle in text.
FORBIDDEN = ("<text", "<use", "<clipPath", "<mask", "<filter", "<style", "<image",
             "<tspan", "clip-path=", "mask=", "filter=", "style=")


def render(name, w, h, build):
    defs, body = build()
    svg = document(w, h, defs, body)
    for bad in FORBIDDEN:
        if bad in svg:
            raise ValueError(f"{name}: uses {bad!r}, which the game's SVG reader does not draw")
    return svg



def write_sprites(tool, description, sprites, argv):
    """The command line of an art script: renders every (name, w, h, build) of `sprites` into
    --out (default assets/sprites/ui) and says how many it wrote."""
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(os.path.dirname(here), "assets", "sprites", "ui")
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--out", default=default_out, help="output folder (default: %(default)s)")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, w, h, build in sprites:
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(render(name, w, h, build))
    print(f"{tool}: wrote {len(sprites)} sprite(s) to {args.out}")
    return 0

def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(os.path.dirname(here), "assets", "sprites", "ui")
    ap = argparse.ArgumentParser(description="Write Nightpaw's UI sprites.")
    ap.add_argument("--out", default=default_out, help="output folder (default: %(default)s)")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, w, h, build in SPRITES:
        svg = render(name, w, h, build)
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(svg)
    print(f"make_art_ui: wrote {len(SPRITES)} sprites to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
