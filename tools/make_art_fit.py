#!/usr/bin/env python3
"""Writes the UI sprites of the phone-shape widgets (SVG) under assets/sprites/ui/.

Run from anywhere:  python3 tools/make_art_fit.py [--out DIR]

cooldown_disc  the shot button's cooldown: a dark disc the size of the button's face
               (220 x 220, face radius 96), drawn as a radial fill that empties clockwise
               while the gun reloads.

The output is byte-for-byte the same from run to run, and stays inside what SDL_image's
nanosvg reader draws (circles, radial gradients, fill and opacity).
"""

import argparse
import os
import sys


def cooldown_disc():
    c, r = 110, 97
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="220" height="220" viewBox="0 0 220 220">\n'
        '<defs><radialGradient id="cooldownShade" cx="50%" cy="50%" r="50%">'
        '<stop offset="0" stop-color="#0b0e1a" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#0b0e1a" stop-opacity="0.75"/></radialGradient></defs>\n'
        f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#cooldownShade)"/>\n'
        '</svg>\n'
    )


SPRITES = [("cooldown_disc", cooldown_disc)]


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sprites", "ui"))
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, build in SPRITES:
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(build())
    print(f"make_art_fit: wrote {len(SPRITES)} sprites to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
