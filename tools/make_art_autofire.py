#!/usr/bin/env python3
"""Writes the automatic-fire toggle's art (assets/sprites/ui/icon_autofire.svg and
assets/sprites/ui/autofire_on.svg).

Run from anywhere:  python3 tools/make_art_autofire.py [--out DIR]

The icon is a burst of three bullets in the line-art style of the other icons
(tools/make_art_ui.py): light glyph, cyan accent, soft drop shadow, 128 x 128 units.
The "on" ring is drawn over the toggle's round button while automatic fire is on: a hot
orange ring with a glow, the colour of the shot button it stands in for.  Everything
stays inside what the game's SVG reader draws; the output is the same on every run.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art_ui as ui  # noqa: E402  (the shared helpers and palette)


def bullet(x, y, length, h, fill, **extra):
    """A bullet lying along the x axis, its rounded back at x and its nose at x + length."""
    r = h / 2
    nose = h * 0.9
    d = (f"M{ui.num(x + r)} {ui.num(y - r)} H{ui.num(x + length - nose)} "
         f"Q{ui.num(x + length)} {ui.num(y - r * 0.2)} {ui.num(x + length)} {ui.num(y)} "
         f"Q{ui.num(x + length)} {ui.num(y + r * 0.2)} {ui.num(x + length - nose)} {ui.num(y + r)} "
         f"H{ui.num(x + r)} A{ui.num(r)} {ui.num(r)} 0 0 1 {ui.num(x + r)} {ui.num(y - r)} Z")
    return ui.el("path", d=d, fill=fill, **extra)


def glyph_autofire(c):
    # three bullets one behind the other, the leading one in the accent colour: fire that keeps
    # coming without a tap; short speed strokes behind each
    parts = []
    for i, (x, y) in enumerate([(8, 40), (30, 64), (52, 88)]):
        lead = i == 2
        parts.append(ui.el("line", x1=x - 4, y1=y, x2=x + 6, y2=y, stroke=c["main"],
                           stroke_width=5, stroke_linecap="round", opacity=0.6))
        parts.append(bullet(x + 10, y, 58, 20, c["accent"] if lead else c["main"],
                            opacity=None if lead else 0.85))
    return "".join(parts)


def autofire_on():
    c = 90
    defs = [ui.glow("afGlow", ui.PAL["hot"], inner=0.72, peak=0.55)]
    body = [
        ui.el("circle", cx=c, cy=c, r=c, fill=ui.url("afGlow")),
        ui.el("circle", cx=c, cy=c, r=c - 14, fill="none", stroke=ui.PAL["hot"], stroke_width=9),
        ui.el("circle", cx=c, cy=c, r=c - 14, fill="none", stroke=ui.PAL["speed"], stroke_width=2.5,
              stroke_opacity=0.8),
    ]
    return defs, body


SPRITES = [
    ("icon_autofire.svg", ui.ICON, ui.ICON, ui.line_icon(glyph_autofire)),
    ("autofire_on.svg", 180, 180, autofire_on),
]


def main(argv):
    return ui.write_sprites("make_art_autofire", "Write the automatic-fire toggle's art.", SPRITES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
