#!/usr/bin/env python3
"""Writes the shop's sprites (SVG) under assets/sprites/ui/: the card frame, the coin-multiplier
picture, five coin packs, five crystal packs, and the shop, upgrade and cat icons of the menu
button and the tabs.

Run from anywhere:  python3 tools/make_art_shop.py [--out DIR]

The drawing helpers, the palette and the SVG rules are those of make_art_ui.py, so the shop
matches the rest of the interface; the output is the same from run to run.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art_ui as ui  # noqa: E402
from make_art_ui import PAL, el, g, pts, linear, radial, url, paw  # noqa: E402

OUT_W = ui.OUT_W
PACK = 256  # coin and crystal pack pictures are PACK x PACK


# ---------------------------------------------------------------------------
# Shared pieces: a coin and a gem that can be placed and scaled anywhere
# ---------------------------------------------------------------------------

def coin_defs():
    return [radial("coinFace", 0.38, 0.32, 0.75,
                   [(0, PAL["coin_light"]), (0.55, PAL["coin"]), (1, PAL["coin_deep"])]),
            linear("coinRim", 0, 0, 0, 1, [(0, PAL["coin_light"]), (1, PAL["coin_deep"])])]


def coin(cx, cy, r):
    """A coin with the embossed paw, seen from the front."""
    k = r / 54.0
    return g(
        el("circle", cx=cx, cy=cy + 2 * k, r=r, fill=PAL["outline"], opacity=0.45),
        el("circle", cx=cx, cy=cy, r=r, fill=url("coinRim"), stroke=PAL["outline"],
           stroke_width=OUT_W * k),
        el("circle", cx=cx, cy=cy, r=r * 0.8, fill=url("coinFace"), stroke=PAL["coin_deep"],
           stroke_width=3 * k),
        paw(cx + 2 * k, cy - 1 * k, 62 * k, PAL["coin_deep"]),
        paw(cx, cy - 2 * k, 62 * k, PAL["coin"]),
        el("path", d=(f"M{ui.num(cx - 34 * k)} {ui.num(cy - 20 * k)} "
                      f"A{ui.num(40 * k)} {ui.num(40 * k)} 0 0 1 {ui.num(cx - 6 * k)} {ui.num(cy - 42 * k)}"),
           fill="none", stroke="#ffffff", stroke_width=5 * k, stroke_linecap="round", opacity=0.7),
    )


def coin_edge(cx, cy, rx, ry):
    """A coin lying flat, seen from the side: one slice of a stack."""
    return g(
        el("ellipse", cx=cx, cy=cy + ry * 0.55, rx=rx, ry=ry, fill=PAL["coin_deep"],
           stroke=PAL["outline"], stroke_width=OUT_W * 0.8),
        el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=url("coinFace"), stroke=PAL["outline"],
           stroke_width=OUT_W * 0.8),
        el("ellipse", cx=cx, cy=cy, rx=rx * 0.72, ry=ry * 0.62, fill="none",
           stroke=PAL["coin_deep"], stroke_width=2.5),
    )


def stack(cx, base, n, rx=46, ry=15, step=15):
    """n flat coins piled up from `base` (the lowest coin's centre)."""
    return "".join(coin_edge(cx, base - i * step, rx, ry) for i in range(n))


def gem_defs():
    return [linear("gem", 0.3, 0.1, 0.65, 0.85, [(0, PAL["crystal_a"]), (0.25, PAL["crystal_a"]),
                                                (0.8, PAL["crystal_b"]), (1, PAL["crystal_b"])])]


def gem(cx, cy, s, tilt=0):
    """The crystal of the pickup, s units wide, centred on (cx, cy)."""
    k = s / 100.0

    def P(x, y):
        return (cx + (x - 64) * k, cy + (y - 64) * k)

    A, B, C, D, E = P(40, 20), P(88, 20), P(114, 50), P(64, 112), P(14, 50)
    G1, G2 = P(44, 50), P(84, 50)
    outline = pts([A, B, C, D, E])
    body = g(
        el("polygon", points=outline, fill=PAL["outline"], opacity=0.45,
           transform=f"translate(0 {ui.num(3 * k)})"),
        el("polygon", points=outline, fill=url("gem")),
        el("polygon", points=pts([E, A, G1]), fill="#ffffff", opacity=0.3),
        el("polygon", points=pts([B, C, G2]), fill=PAL["outline"], opacity=0.12),
        el("polygon", points=pts([G2, C, D]), fill=PAL["outline"], opacity=0.28),
        el("polyline", points=pts([E, G1, G2, C]), fill="none", stroke="#ffffff",
           stroke_width=2.5 * k, opacity=0.6),
        el("polyline", points=pts([A, G1, D, G2, B]), fill="none", stroke="#ffffff",
           stroke_width=2.5 * k, opacity=0.45, stroke_linejoin="round"),
        el("polygon", points=outline, fill="none", stroke=PAL["outline"], stroke_width=OUT_W * k,
           stroke_linejoin="round"),
        transform=f"rotate({ui.num(tilt)} {ui.num(cx)} {ui.num(cy)})" if tilt else None,
    )
    return body


def sparkle(cx, cy, r, opacity=1.0):
    q = r * 0.3
    return el("polygon", points=pts([(cx, cy - r), (cx + q, cy - q), (cx + r, cy), (cx + q, cy + q),
                                     (cx, cy + r), (cx - q, cy + q), (cx - r, cy), (cx - q, cy - q)]),
              fill="#ffffff", opacity=opacity)


def halo(gid, colour, cx, cy, r, peak=0.45):
    return el("circle", cx=cx, cy=cy, r=r, fill=url(gid)), ui.glow(gid, colour, 0.0, peak)


# ---------------------------------------------------------------------------
# The card frame: a raised tile of the panel's colours with a cyan rim
# ---------------------------------------------------------------------------

def card():
    w, h, r, b = 400, 560, ui.UI_RADIUS, 3
    defs = [linear("cardFace", 0, 0, 0, 1, [(0, "#1d2550"), (0.5, "#151b3c"), (1, "#10142b")]),
            linear("cardHi", 0, 0, 0, 1, [(0, "#ffffff", 0.12), (1, "#ffffff", 0)]),
            radial("cardSpot", 0.5, 0.3, 0.55, [(0, PAL["cyan"], 0.16), (1, PAL["cyan"], 0)])]
    body = [
        el("rect", x=b, y=b + 6, width=w - 2 * b, height=h - 2 * b - 6, rx=r, fill=PAL["outline"],
           opacity=0.5),
        el("rect", x=b / 2, y=b / 2, width=w - b, height=h - b - 6, rx=r, fill=url("cardFace"),
           fill_opacity=0.95),
        el("rect", x=b + 10, y=60, width=w - 2 * b - 20, height=280, rx=r, fill=url("cardSpot")),
        el("rect", x=b + 4, y=b + 4, width=w - 2 * b - 8, height=120, rx=r - 4, fill=url("cardHi")),
        el("line", x1=r + 10, y1=b + 7, x2=w - r - 10, y2=b + 7, stroke="#ffffff", stroke_width=2,
           stroke_opacity=0.25, stroke_linecap="round"),
        el("rect", x=b / 2, y=b / 2, width=w - b, height=h - b - 6, rx=r, fill="none",
           stroke=PAL["cyan"], stroke_width=b, stroke_opacity=0.7),
    ]
    return defs, body


# ---------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------

def multiply():
    """Coin multiplier: a coin sending out two more, with a multiplication cross."""
    defs = coin_defs()
    glow_el, glow_def = halo("multGlow", PAL["coin"], 64, 64, 62, 0.35)
    defs.append(glow_def)
    cx, cy, arm = 98, 98, 15
    body = [
        glow_el,
        coin(44, 40, 22),
        coin(84, 34, 18),
        coin(58, 74, 40),
        el("circle", cx=cx, cy=cy, r=24, fill=PAL["magenta"], stroke=PAL["outline"], stroke_width=OUT_W),
        el("line", x1=cx - arm * 0.7, y1=cy - arm * 0.7, x2=cx + arm * 0.7, y2=cy + arm * 0.7,
           stroke="#ffffff", stroke_width=7, stroke_linecap="round"),
        el("line", x1=cx + arm * 0.7, y1=cy - arm * 0.7, x2=cx - arm * 0.7, y2=cy + arm * 0.7,
           stroke="#ffffff", stroke_width=7, stroke_linecap="round"),
    ]
    return defs, body


def gold_pack(level):
    """Coin packs from a handful to a chest, growing with `level` (0..4)."""
    def build():
        defs = coin_defs()
        glow_el, glow_def = halo("packGlow", PAL["coin"], 128, 140, 118, 0.22 + 0.06 * level)
        defs.append(glow_def)
        body = [glow_el]
        if level == 0:
            body += [coin(96, 150, 44), coin(160, 138, 40), coin(128, 104, 46)]
        elif level == 1:
            body += [stack(92, 200, 4), stack(164, 204, 3), coin(128, 112, 48)]
        elif level == 2:
            body += [stack(74, 206, 5, 40, 13, 14), stack(128, 214, 7, 44, 14, 15),
                     stack(184, 208, 4, 40, 13, 14), coin(182, 104, 34)]
        elif level == 3:
            # a pouch tied with a cord, coins spilling in front
            sack = ("M76 226 C40 216 38 150 78 118 C88 110 92 98 86 86 L170 86 C164 98 168 110 178 118 "
                    "C218 150 216 216 180 226 Z")
            body += [
                el("path", d=sack, fill=PAL["outline"], opacity=0.45, transform="translate(0 4)"),
                el("path", d=sack, fill="#7a4b2a", stroke=PAL["outline"], stroke_width=OUT_W),
                el("path", d="M70 200 C80 150 100 130 120 122", fill="none", stroke="#a06a3e",
                   stroke_width=10, stroke_linecap="round", opacity=0.8),
                el("ellipse", cx=128, cy=84, rx=50, ry=14, fill=PAL["coin"], stroke=PAL["outline"],
                   stroke_width=4),
                el("path", d="M84 100 C110 112 146 112 172 100", fill="none", stroke=PAL["magenta"],
                   stroke_width=8, stroke_linecap="round"),
                paw(128, 150, 70, "#5d3820"),
                coin(62, 208, 30), coin(196, 212, 28), coin(128, 222, 26),
            ]
        else:
            # an open chest heaped with coins
            body += [
                el("rect", x=36, y=130, width=184, height=100, rx=14, fill=PAL["outline"], opacity=0.45,
                   transform="translate(0 4)"),
                el("path", d="M44 120 L212 120 L204 80 C200 60 56 60 52 80 Z", fill="#5d3820",
                   stroke=PAL["outline"], stroke_width=OUT_W, stroke_linejoin="round"),
                stack(84, 118, 3, 36, 12, 12), stack(128, 112, 5, 40, 13, 13), stack(172, 118, 3, 36, 12, 12),
                el("rect", x=36, y=124, width=184, height=104, rx=14, fill="#7a4b2a", stroke=PAL["outline"],
                   stroke_width=OUT_W),
                el("rect", x=36, y=150, width=184, height=14, fill=PAL["coin_deep"], stroke=PAL["outline"],
                   stroke_width=3),
                el("rect", x=114, y=144, width=28, height=34, rx=6, fill=PAL["coin"], stroke=PAL["outline"],
                   stroke_width=4),
                el("circle", cx=128, cy=160, r=5, fill=PAL["outline"]),
                coin(54, 214, 24), coin(206, 216, 22),
                sparkle(200, 70, 14), sparkle(60, 84, 10, 0.8),
            ]
        if level >= 1:
            body.append(sparkle(206, 80 if level < 4 else 40, 12, 0.9))
        return defs, body
    return build


def crystal_pack(level):
    """Crystal packs: one for a video, then more and bigger clusters (level 0..4)."""
    def build():
        defs = gem_defs()
        glow_el, glow_def = halo("packGlow", PAL["crystal_a"], 128, 136, 118, 0.22 + 0.06 * level)
        defs.append(glow_def)
        body = [glow_el]
        if level == 0:
            body += [gem(118, 126, 140)]
            # the video badge: this pack is paid by watching an ad
            body += [el("rect", x=150, y=168, width=84, height=60, rx=14, fill=PAL["magenta"],
                        stroke=PAL["outline"], stroke_width=OUT_W),
                     el("polygon", points=pts([(182, 182), (182, 214), (208, 198)]), fill="#ffffff")]
        elif level == 1:
            body += [gem(90, 150, 96, -14), gem(168, 146, 90, 12), gem(128, 110, 110)]
        elif level == 2:
            body += [gem(64, 170, 80, -18), gem(192, 168, 80, 16), gem(96, 128, 96, -8),
                     gem(162, 124, 96, 8), gem(128, 176, 90)]
        else:
            # a cluster growing out of dark rock, bigger at level 4
            rock = "M30 226 C36 190 70 176 128 176 C186 176 220 190 226 226 Z"
            body += [el("path", d=rock, fill="#2a2f4a", stroke=PAL["outline"], stroke_width=OUT_W)]
            spikes = [(84, 150, 84, -24), (172, 150, 84, 24), (128, 118, 120, 0)]
            if level == 4:
                spikes = [(56, 168, 70, -34), (200, 168, 70, 34)] + spikes + [(104, 174, 64, -10),
                                                                             (152, 176, 64, 10)]
            for x, y, s, t in spikes:
                body.append(gem(x, y, s, t))
        body.append(sparkle(198, 64, 12 + 2 * level, 0.9))
        if level >= 2:
            body.append(sparkle(56, 88, 10, 0.8))
        return defs, body
    return build


# ---------------------------------------------------------------------------
# Line icons of the menu button and the tabs (128 x 128, like the other icons)
# ---------------------------------------------------------------------------

def glyph_shop(c):
    """A shopping bag with a paw on it."""
    sw = 9
    bag = "M26 46 H102 L96 110 H32 Z"
    return (el("path", d=bag, fill=c["accent"], stroke=c["main"], stroke_width=sw, stroke_linejoin="round") +
            el("path", d="M46 50 V38 C46 26 54 18 64 18 C74 18 82 26 82 38 V50", fill="none",
               stroke=c["main"], stroke_width=sw - 1, stroke_linecap="round") +
            paw(64, 66, 40, c["main"]))


def glyph_upgrade(c):
    """A double chevron pointing up."""
    sw = 12
    return (el("polyline", points=pts([(28, 70), (64, 36), (100, 70)]), fill="none", stroke=c["accent"],
               stroke_width=sw, stroke_linecap="round", stroke_linejoin="round") +
            el("polyline", points=pts([(28, 102), (64, 68), (100, 102)]), fill="none", stroke=c["main"],
               stroke_width=sw, stroke_linecap="round", stroke_linejoin="round"))


def glyph_cat(c):
    """A cat's head."""
    head = ("M22 108 C14 86 18 62 28 46 L24 14 L52 34 C60 32 68 32 76 34 L104 14 L100 46 "
            "C110 62 114 86 106 108 Z")
    return (el("path", d=head, fill=c["accent"], stroke=c["main"], stroke_width=8, stroke_linejoin="round") +
            el("ellipse", cx=48, cy=72, rx=7, ry=9, fill=c["main"]) +
            el("ellipse", cx=80, cy=72, rx=7, ry=9, fill=c["main"]) +
            el("polygon", points=pts([(58, 88), (70, 88), (64, 95)]), fill=c["main"]))


def backdrop():
    """The shop's blocking area: solid night sky, tinted by the game to let a little menu through."""
    return [], [el("rect", x=0, y=0, width=16, height=16, fill=PAL["sky_top"])]


# ---------------------------------------------------------------------------

SPRITES = [
    ("shop_backdrop.svg", 16, 16, backdrop),
    ("shop_card.svg", 400, 560, card),
    ("shop_multiply.svg", ui.ICON, ui.ICON, multiply),
    ("icon_shop.svg", ui.ICON, ui.ICON, ui.line_icon(glyph_shop)),
    ("icon_upgrade.svg", ui.ICON, ui.ICON, ui.line_icon(glyph_upgrade)),
    ("icon_cat.svg", ui.ICON, ui.ICON, ui.line_icon(glyph_cat)),
] + [(f"shop_gold{i}.svg", PACK, PACK, gold_pack(i)) for i in range(5)] + \
    [(f"shop_cry{i}.svg", PACK, PACK, crystal_pack(i)) for i in range(5)]


def main(argv):
    return ui.write_sprites("make_art_shop", "Write Nightpaw's shop sprites.", SPRITES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
