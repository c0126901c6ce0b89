#!/usr/bin/env python3
"""Writes the sprites of the daily quest and daily reward windows (SVG) under
assets/sprites/ui/: the five quest-kind icons, the check mark, the menu badge,
the two menu button icons, the three reward-card pictures, the card frames and
the reward cards' effect layers.

Run from anywhere:  python3 tools/make_art_daily.py [--out DIR]

Same rules and helpers as tools/make_art_ui.py (whose palette and SVG writer it
reuses): only what SDL_image's nanosvg reader draws, no text, byte-for-byte the
same output on every run.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art_ui as ui  # noqa: E402  (the shared palette and SVG writer)

from make_art_ui import (PAL, el, g, pts, linear, radial, url, glow, polar,  # noqa: E402
                         paw, bolt, crosshair, with_shadow, gloss_def, num)

Q = 256        # quest-kind icons and card pictures are drawn on a 256 canvas
OUT = 8        # their outline width
CARD_W, CARD_H = 640, 1000


def shadowed(shape_tag, **attrs):
    """A shape with a soft dark copy 5 units below it."""
    shadow = dict(attrs)
    shadow.pop("stroke", None)
    shadow.pop("stroke_width", None)
    shadow["fill"] = PAL["outline"]
    shadow["opacity"] = 0.45
    shadow["transform"] = "translate(0 5)"
    return el(shape_tag, **shadow) + el(shape_tag, **attrs)


def disc_back(gid, colour):
    """The round glowing plate every quest-kind icon sits on."""
    defs = [radial(gid, 0.5, 0.38, 0.62, [(0, "#2c3870"), (1, PAL["panel"])]),
            glow(gid + "Glow", colour, inner=0.7, peak=0.45)]
    body = [el("circle", cx=128, cy=128, r=128, fill=url(gid + "Glow")),
            el("circle", cx=128, cy=134, r=104, fill=PAL["outline"], opacity=0.5),
            el("circle", cx=128, cy=128, r=104, fill=url(gid)),
            el("circle", cx=128, cy=128, r=101, fill="none", stroke=colour, stroke_width=6)]
    return defs, body


# ---------------------------------------------------------------------------
# Quest-kind icons
# ---------------------------------------------------------------------------

def quest_distance():
    """Kind 0, total distance: a road running to the horizon with a marker pin."""
    defs, body = disc_back("qdBack", PAL["cyan"])
    defs.append(linear("qdRoad", 0, 0, 0, 1, [(0, "#3a4680"), (1, "#1b2248")]))
    road = [(112, 70), (144, 70), (206, 196), (50, 196)]
    body += [
        el("polygon", points=pts(road), fill=url("qdRoad"), stroke=PAL["outline"],
           stroke_width=OUT, stroke_linejoin="round"),
    ]
    for y0, y1, w in ((82, 100, 4), (116, 142, 6), (160, 192, 8)):
        body.append(el("line", x1=128, y1=y0, x2=128, y2=y1, stroke=PAL["window"],
                       stroke_width=w, stroke_linecap="round"))
    # the pin
    pin = "M170 40 C150 40 140 54 140 68 C140 88 170 112 170 112 C170 112 200 88 200 68 C200 54 190 40 170 40 Z"
    body += [el("path", d=pin, fill=PAL["outline"], opacity=0.45, transform="translate(0 5)"),
             el("path", d=pin, fill=PAL["magenta"], stroke=PAL["outline"], stroke_width=6,
                stroke_linejoin="round"),
             el("circle", cx=170, cy=68, r=11, fill=PAL["text"])]
    return defs, body


def quest_runs():
    """Kind 1, finished runs: a chequered finish flag with paw prints running to it."""
    defs, body = disc_back("qrBack", PAL["window"])
    body.append(el("line", x1=92, y1=52, x2=92, y2=208, stroke=PAL["outline"], stroke_width=16,
                   stroke_linecap="round"))
    body.append(el("line", x1=92, y1=52, x2=92, y2=208, stroke=PAL["steel"], stroke_width=9,
                   stroke_linecap="round"))
    x0, y0, cell = 98, 58, 22
    cells = []
    for row in range(3):
        for col in range(4):
            wave = 4 * math.sin((col + 1) * 1.3)
            colour = PAL["text"] if (row + col) % 2 == 0 else "#1b2248"
            cells.append(el("rect", x=x0 + col * cell, y=y0 + row * cell + wave, width=cell,
                            height=cell, fill=colour))
    body.append(el("rect", x=x0 - 2, y=y0 - 2, width=4 * cell + 4, height=3 * cell + 8,
                   rx=4, fill=PAL["outline"], opacity=0.45, transform="translate(0 5)"))
    body += cells
    body.append(el("rect", x=x0, y=y0 - 2, width=4 * cell, height=3 * cell + 8, rx=3, fill="none",
                   stroke=PAL["outline"], stroke_width=5))
    body.append(paw(150, 168, 34, PAL["window"]))
    body.append(paw(190, 150, 30, PAL["window"], opacity=0.7))
    return defs, body


def quest_powerups():
    """Kind 2, power-ups picked up: a bolt badge ringed by small pickup dots."""
    defs, body = disc_back("qpBack", PAL["speed"])
    defs.append(radial("qpBadge", 0.4, 0.32, 0.7, [(0, "#fff3a8"), (0.6, PAL["speed"]),
                                                  (1, "#c9a210")]))
    body += [shadowed("circle", cx=128, cy=128, r=58, fill=url("qpBadge"),
                      stroke=PAL["outline"], stroke_width=OUT),
             bolt(128, 128, 82, PAL["outline"]),
             bolt(126, 124, 82, "#ffffff")]
    for deg, colour in ((-150, PAL["health"]), (-30, PAL["shield"]), (30, PAL["slow"]),
                        (150, PAL["magnet"]), (90, PAL["hot"])):
        x, y = polar(128, 128, 84, deg)
        body.append(shadowed("circle", cx=round(x, 1), cy=round(y, 1), r=14, fill=colour,
                             stroke=PAL["outline"], stroke_width=4))
    return defs, body


def coin(cx, cy, rx, ry, face="coinFaceD"):
    """One coin seen at a slant: an edge and a face ellipse."""
    return (el("ellipse", cx=cx, cy=cy + 8, rx=rx, ry=ry, fill=PAL["coin_deep"],
               stroke=PAL["outline"], stroke_width=5) +
            el("rect", x=cx - rx, y=cy, width=2 * rx, height=8, fill=PAL["coin_deep"]) +
            el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=url(face), stroke=PAL["outline"],
               stroke_width=5) +
            el("ellipse", cx=cx, cy=cy, rx=rx * 0.68, ry=ry * 0.62, fill="none",
               stroke=PAL["coin_deep"], stroke_width=3))


def coin_defs():
    return [radial("coinFaceD", 0.38, 0.3, 0.8, [(0, PAL["coin_light"]), (0.6, PAL["coin"]),
                                                  (1, PAL["coin_deep"])])]


def quest_coins():
    """Kind 3, coins collected: a stack of paw coins."""
    defs, body = disc_back("qcBack", PAL["coin"])
    defs += coin_defs()
    for i in range(5):
        body.append(coin(112, 184 - i * 20, 56, 20))
    body.append(coin(178, 176, 36, 14))
    body.append(coin(178, 160, 36, 14))
    body.append(paw(112, 99, 36, PAL["coin_deep"]))
    return defs, body


def quest_hazards():
    """Kind 4, hazards destroyed: a burst with a crosshair over it."""
    defs, body = disc_back("qhBack", PAL["red"])
    defs.append(radial("qhBurst", 0.5, 0.5, 0.5, [(0, "#fff1b8"), (0.35, PAL["hot_light"]),
                                                 (0.75, PAL["hot"]), (1, PAL["red"])]))
    star = []
    for i in range(20):
        r = 74 if i % 2 == 0 else 40
        star.append(polar(128, 128, r, -90 + i * 18))
    body += [el("polygon", points=pts(star), fill=PAL["outline"], opacity=0.45,
                transform="translate(0 5)"),
             el("polygon", points=pts(star), fill=url("qhBurst"), stroke=PAL["outline"],
                stroke_width=6, stroke_linejoin="round")]
    body.append(crosshair(128, 128, 46, 14, PAL["outline"], gap_in=26, tick_out=88))
    body.append(crosshair(128, 128, 46, 7, PAL["text"], gap_in=26, tick_out=88))
    return defs, body


# ---------------------------------------------------------------------------
# Check mark, badge, menu button icons
# ---------------------------------------------------------------------------

def icon_check():
    defs = [radial("chkFace", 0.4, 0.32, 0.75, [(0, PAL["health_light"]), (0.55, PAL["health"]),
                                                (1, PAL["health_deep"])])]
    tick = pts([(36, 68), (56, 88), (94, 44)])
    body = [shadowed("circle", cx=64, cy=64, r=54, fill=url("chkFace"), stroke=PAL["outline"],
                     stroke_width=6),
            el("polyline", points=tick, fill="none", stroke=PAL["outline"], stroke_width=20,
               stroke_linecap="round", stroke_linejoin="round", transform="translate(0 3)",
               opacity=0.5),
            el("polyline", points=tick, fill="none", stroke="#ffffff", stroke_width=14,
               stroke_linecap="round", stroke_linejoin="round")]
    return defs, body


def badge():
    defs = [radial("bdgFace", 0.4, 0.3, 0.75, [(0, "#ff8a7d"), (0.55, PAL["red"]), (1, "#b8231a")]),
            glow("bdgGlow", PAL["red"], inner=0.75, peak=0.5)]
    body = [el("circle", cx=48, cy=48, r=48, fill=url("bdgGlow")),
            shadowed("circle", cx=48, cy=48, r=34, fill=url("bdgFace"), stroke=PAL["text"],
                     stroke_width=5),
            el("rect", x=43, y=26, width=10, height=28, rx=5, fill="#ffffff"),
            el("circle", cx=48, cy=65, r=6, fill="#ffffff")]
    return defs, body


def glyph_quests(c):
    """A clipboard with ticked lines."""
    parts = [el("rect", x=26, y=22, width=76, height=90, rx=10, fill="none", stroke=c["main"],
                stroke_width=9),
             el("rect", x=46, y=14, width=36, height=18, rx=6, fill=c["main"])]
    for i, y in enumerate((52, 72, 92)):
        parts.append(el("polyline", points=pts([(38, y), (44, y + 6), (54, y - 5)]), fill="none",
                        stroke=c["accent"], stroke_width=6, stroke_linecap="round",
                        stroke_linejoin="round"))
        parts.append(el("line", x1=62, y1=y, x2=90, y2=y, stroke=c["main"], stroke_width=7,
                        stroke_linecap="round"))
    return "".join(parts)


def glyph_gift(c):
    """A gift box with a bow."""
    return (el("rect", x=22, y=56, width=84, height=56, rx=8, fill="none", stroke=c["main"],
               stroke_width=9) +
            el("rect", x=16, y=40, width=96, height=20, rx=6, fill=c["main"]) +
            el("rect", x=57, y=40, width=14, height=72, fill=c["accent"]) +
            el("path", d="M64 40 C50 16 28 22 36 36 C40 42 52 40 64 40 Z", fill="none",
               stroke=c["main"], stroke_width=7, stroke_linejoin="round") +
            el("path", d="M64 40 C78 16 100 22 92 36 C88 42 76 40 64 40 Z", fill="none",
               stroke=c["main"], stroke_width=7, stroke_linejoin="round"))


def line_icon(draw):
    def build():
        return [], with_shadow(draw)
    return build


# ---------------------------------------------------------------------------
# Reward-card pictures
# ---------------------------------------------------------------------------

def gem(cx, cy, s, gid):
    """A faceted crystal s units wide, like the HUD crystal."""
    k = s / 100.0

    def P(x, y):
        return (cx + (x - 64) * k, cy + (y - 64) * k)
    A, B, C, D, E = P(40, 20), P(88, 20), P(114, 50), P(64, 112), P(14, 50)
    G1, G2 = P(44, 50), P(84, 50)
    outline = pts([A, B, C, D, E])
    return "".join([
        el("polygon", points=outline, fill=PAL["outline"], opacity=0.45, transform="translate(0 5)"),
        el("polygon", points=outline, fill=url(gid)),
        el("polygon", points=pts([E, A, G1]), fill="#ffffff", opacity=0.3),
        el("polygon", points=pts([G2, C, D]), fill=PAL["outline"], opacity=0.28),
        el("polyline", points=pts([E, G1, G2, C]), fill="none", stroke="#ffffff",
           stroke_width=3 * k, opacity=0.6),
        el("polyline", points=pts([A, G1, D, G2, B]), fill="none", stroke="#ffffff",
           stroke_width=3 * k, opacity=0.45, stroke_linejoin="round"),
        el("polygon", points=outline, fill="none", stroke=PAL["outline"], stroke_width=6,
           stroke_linejoin="round"),
    ])


def gem_def(gid):
    return linear(gid, 0.3, 0.1, 0.65, 0.85, [(0, PAL["crystal_a"]), (0.25, PAL["crystal_a"]),
                                             (0.8, PAL["crystal_b"]), (1, PAL["crystal_b"])])


def reward_simple():
    """The coin card: a heap of paw coins."""
    defs = coin_defs() + [glow("rsGlow", PAL["coin"], inner=0.3, peak=0.35)]
    body = [el("ellipse", cx=128, cy=150, rx=128, ry=100, fill=url("rsGlow"))]
    for cx, cy in ((84, 196), (172, 196), (128, 204), (104, 172), (152, 172), (128, 146)):
        body.append(coin(cx, cy, 46, 17))
    body.append(coin(128, 100, 64, 64))  # the standing coin
    body.append(paw(128, 98, 58, PAL["coin_deep"]))
    return defs, body


def reward_small():
    """The small crystal card: two crystals."""
    defs = [gem_def("rsmGem"), glow("rsmGlow", PAL["crystal_a"], inner=0.3, peak=0.4)]
    body = [el("circle", cx=128, cy=136, r=120, fill=url("rsmGlow")),
            gem(92, 150, 110, "rsmGem"),
            gem(156, 118, 140, "rsmGem")]
    return defs, body


def reward_big():
    """The big crystal card: an open chest heaped with crystals."""
    defs = [gem_def("rbgGem"), glow("rbgGlow", PAL["crystal_b"], inner=0.35, peak=0.5),
            linear("rbgWood", 0, 0, 0, 1, [(0, "#8a5a2e"), (1, "#4a2c14")]),
            linear("rbgLid", 0, 0, 0, 1, [(0, "#a56c38"), (1, "#5e3818")])]
    body = [el("circle", cx=128, cy=118, r=128, fill=url("rbgGlow")),
            # lid, tipped back
            el("path", d="M40 112 L60 56 H196 L216 112 Z", fill=url("rbgLid"), stroke=PAL["outline"],
               stroke_width=OUT, stroke_linejoin="round"),
            gem(90, 110, 80, "rbgGem"), gem(166, 108, 84, "rbgGem"), gem(128, 96, 96, "rbgGem"),
            # box
            shadowed("rect", x=34, y=120, width=188, height=98, rx=12, fill=url("rbgWood"),
                     stroke=PAL["outline"], stroke_width=OUT),
            el("rect", x=34, y=120, width=188, height=20, fill=PAL["coin_deep"], stroke=PAL["outline"],
               stroke_width=5),
            el("rect", x=112, y=132, width=32, height=40, rx=6, fill=PAL["coin"], stroke=PAL["outline"],
               stroke_width=5),
            el("circle", cx=128, cy=150, r=6, fill=PAL["outline"])]
    for x in (62, 194):
        body.append(el("rect", x=x - 8, y=120, width=16, height=98, fill=PAL["coin_deep"],
                       stroke=PAL["outline"], stroke_width=4))
    return defs, body


# ---------------------------------------------------------------------------
# Card frames and the reward cards' effect layers (640 × 1000 unless noted)
# ---------------------------------------------------------------------------

def card_frame():
    """The dark frame every quest and reward card stands on."""
    w, h, r, b = CARD_W, CARD_H, 28, 4
    defs = [linear("cfHi", 0, 0, 0, 1, [(0, "#ffffff", 0.08), (0.4, "#ffffff", 0.02), (1, "#ffffff", 0)])]
    body = [el("rect", x=b, y=b + 6, width=w - 2 * b, height=h - 2 * b - 6, rx=r, fill=PAL["outline"],
               opacity=0.5),
            el("rect", x=b, y=b, width=w - 2 * b, height=h - 2 * b - 6, rx=r, fill="#151a36"),
            el("rect", x=b + 6, y=b + 6, width=w - 2 * b - 12, height=260, rx=r - 6, fill=url("cfHi")),
            el("rect", x=b, y=b, width=w - 2 * b, height=h - 2 * b - 6, rx=r, fill="none",
               stroke=PAL["cyan"], stroke_width=b, stroke_opacity=0.7)]
    return defs, body


def card_back():
    """The card body: deep night blue with a faint city-light glow at the bottom."""
    w, h = 600, 960
    defs = [linear("cbFace", 0, 0, 0, 1, [(0, "#1f2a5a"), (0.6, "#141a3a"), (1, "#0b1026")]),
            radial("cbLow", 0.5, 1.0, 0.7, [(0, PAL["magenta"], 0.22), (1, PAL["magenta"], 0)])]
    return defs, [el("rect", x=0, y=0, width=w, height=h, rx=22, fill=url("cbFace")),
                  el("rect", x=0, y=0, width=w, height=h, rx=22, fill=url("cbLow"))]


def card_surface():
    """The plain card's face: a brushed steel sheen over the body."""
    w, h = 600, 960
    defs = [linear("csFace", 0, 0, 1, 1, [(0, PAL["steel"], 0.24), (0.45, PAL["steel"], 0.06),
                                         (0.55, "#ffffff", 0.16), (1, PAL["steel"], 0.04)])]
    body = [el("rect", x=0, y=0, width=w, height=h, rx=22, fill=url("csFace"))]
    for i in range(9):
        y = 60 + i * 104
        body.append(el("line", x1=30, y1=y, x2=w - 30, y2=y, stroke="#ffffff", stroke_width=2,
                       stroke_opacity=0.05))
    return defs, body


def card_header_effect():
    """A cyan glow band behind a crystal card's title (600 × 170)."""
    defs = [glow("chGlow", PAL["cyan"], inner=0.1, peak=0.55)]
    return defs, [el("ellipse", cx=300, cy=85, rx=300, ry=85, fill=url("chGlow")),
                  el("line", x1=80, y1=150, x2=520, y2=150, stroke=PAL["cyan"], stroke_width=4,
                     stroke_opacity=0.8, stroke_linecap="round")]


def card_radiance():
    """Rays behind the big card's picture (620 × 620), with the card's own dark under them."""
    c = 310
    defs = [radial("crBase", 0.5, 0.5, 0.5, [(0, "#3a2a7a"), (0.7, "#1a1840"), (1, "#1a1840", 0)]),
            radial("crFade", 0.5, 0.5, 0.5, [(0, PAL["crystal_b"], 0), (0.25, PAL["crystal_b"], 0),
                                            (1, "#151a36", 1)])]
    body = [el("circle", cx=c, cy=c, r=c, fill=url("crBase"))]
    for i in range(16):
        a0, a1 = -90 + i * 22.5 - 5, -90 + i * 22.5 + 5
        p0, p1 = polar(c, c, c, a0), polar(c, c, c, a1)
        body.append(el("polygon", points=pts([(c, c), p0, p1]),
                       fill=PAL["crystal_a"] if i % 2 == 0 else PAL["crystal_b"], fill_opacity=0.35))
    body.append(el("circle", cx=c, cy=c, r=c, fill=url("crFade")))
    return defs, body


def sparkle(cx, cy, s, colour, opacity):
    k = s / 2
    p = [(cx, cy - k), (cx + k * 0.22, cy - k * 0.22), (cx + k, cy), (cx + k * 0.22, cy + k * 0.22),
         (cx, cy + k), (cx - k * 0.22, cy + k * 0.22), (cx - k, cy), (cx - k * 0.22, cy - k * 0.22)]
    return el("polygon", points=pts(p), fill=colour, fill_opacity=opacity)


# The card's "every day" line and its amount, in the stars picture's own units: no sparkle there,
# so none reads as part of a number.
DAILY_LINES = (90, 510, 515, 790)  # x0, x1, y0, y1


def card_stars():
    """Sparkles scattered over a crystal card (600 × 820) below its title, thicker near the picture."""
    rng = random.Random(1405)
    defs = []
    body = []
    x0, x1, y0, y1 = DAILY_LINES
    placed = 0
    while placed < 26:
        x = rng.uniform(30, 570)
        y = rng.uniform(170, 790)  # clear of the title band at the top
        if x0 < x < x1 and y0 < y < y1:
            continue
        placed += 1
        near = math.hypot(x - 300, y - 300) < 260
        s = rng.uniform(16, 34) if near else rng.uniform(10, 22)
        colour = "#ffffff" if rng.random() < 0.6 else PAL["crystal_a"]
        body.append(sparkle(round(x, 1), round(y, 1), round(s, 1), colour,
                            round(rng.uniform(0.5, 0.95), 2)))
    return defs, body


def quest_bar_fill():
    """The quests' progress fill: the bar frame's inner track in cyan."""
    w, h, i = ui.BAR_W, ui.BAR_H, ui.BAR_INSET
    defs = [linear("qbFace", 0, 0, 0, 1, [(0, ui.PAL["cyan_light"]), (0.42, ui.PAL["cyan"]),
                                           (1, ui.PAL["cyan_deep"])])]
    return defs, [el("rect", x=i, y=i, width=w - 2 * i, height=h - 2 * i, rx=(h - 2 * i) / 2,
                     fill=url("qbFace")),
                  el("rect", x=i + 14, y=i + 5, width=w - 2 * i - 28, height=9, rx=4.5,
                     fill="#ffffff", opacity=0.45)]


SPRITES = [
    ("quest_distance.svg", Q, Q, quest_distance),
    ("quest_runs.svg", Q, Q, quest_runs),
    ("quest_powerups.svg", Q, Q, quest_powerups),
    ("quest_coins.svg", Q, Q, quest_coins),
    ("quest_hazards.svg", Q, Q, quest_hazards),
    ("quest_bar_fill.svg", ui.BAR_W, ui.BAR_H, quest_bar_fill),
    ("icon_check.svg", 128, 128, icon_check),
    ("badge.svg", 96, 96, badge),
    ("icon_quests.svg", ui.ICON, ui.ICON, line_icon(glyph_quests)),
    ("icon_gift.svg", ui.ICON, ui.ICON, line_icon(glyph_gift)),
    ("reward_simple.svg", Q, Q, reward_simple),
    ("reward_small.svg", Q, Q, reward_small),
    ("reward_big.svg", Q, Q, reward_big),
    ("card_frame.svg", CARD_W, CARD_H, card_frame),
    ("card_back.svg", 600, 960, card_back),
    ("card_surface.svg", 600, 960, card_surface),
    ("card_header_effect.svg", 600, 170, card_header_effect),
    ("card_radiance.svg", 620, 620, card_radiance),
    ("card_stars.svg", 600, 820, card_stars),
]


def main(argv):
    return ui.write_sprites("make_art_daily", "Write the daily quest and reward sprites.", SPRITES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
