#!/usr/bin/env python3
"""Writes the rating button's star icon (assets/sprites/ui/icon_star.svg).

Run from anywhere:  python3 tools/make_art_rating.py [--out DIR]

It draws in the style of the other menu icons (tools/make_art_ui.py): a light
line-art glyph with a cyan fill and a soft drop shadow, 128 x 128 units, and it
stays inside what the game's SVG reader draws.  The output is the same on every run.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art_ui as ui  # noqa: E402  (the shared helpers and palette)


def star_points(cx, cy, r_out, r_in, tips=5):
    out = []
    for i in range(tips * 2):
        r = r_out if i % 2 == 0 else r_in
        out.append(ui.polar(cx, cy, r, -90 + i * 180.0 / tips))
    return out


def glyph_star(c):
    cx, cy = 64, 68
    body = star_points(cx, cy, 50, 21)
    # a short gloss stroke along the upper-left arm reads as a faceted badge at small sizes
    a, b = ui.polar(cx, cy, 30, -162), ui.polar(cx, cy, 13, -126)
    return (ui.el("polygon", points=ui.pts(body), fill=c["accent"], stroke=c["main"],
                  stroke_width=ui.ICON_SW - 1, stroke_linejoin="round") +
            ui.el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=c["main"], stroke_width=5,
                  stroke_linecap="round", opacity=0.7) +
            # two sparkles beside the star: "rate us" rather than "favourite"
            ui.el("path", d="M108 14 L111 22 L119 25 L111 28 L108 36 L105 28 L97 25 L105 22 Z",
                  fill=c["main"]) +
            ui.el("circle", cx=20, cy=20, r=5, fill=c["main"]))


SPRITES = [
    ("icon_star.svg", ui.ICON, ui.ICON, ui.line_icon(glyph_star)),
]


def main(argv):
    return ui.write_sprites("make_art_rating", "Write the rating button's icon.", SPRITES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
