#!/usr/bin/env python3
"""Writes the sprites of the tutorial hint, the settings window and the story slides (SVG)
under assets/sprites/ui/.

Run from anywhere:  python3 tools/make_art_screens.py [--out DIR]

The output is byte-for-byte the same from run to run.  Like tools/make_art_ui.py it stays inside
what SDL_image's nanosvg reader draws (no text, <use>, clipping, masks or filters); every word on
these screens is drawn by the game in labels.
"""

import argparse
import os
import random

PANEL = "#10142b"
CYAN = "#38e1ff"
TEXT = "#f4f6ff"
OUTLINE = "#0b0e1a"
DISABLED = "#6b7390"
SKY = ("#060a1c", "#0b1026", "#141a3a")
BUILDINGS = ("#161d42", "#1f2a5a", "#27325f", "#33407a")
WINDOW = "#ffd27a"
MAGENTA = "#ff4fd8"
MOON = "#f3eed6"
HOT = "#ff8a1f"
RED = "#ff4a3d"
COIN = "#ffcc33"
STEEL = "#8a93a6"
STEEL_DARK = "#3b4256"


def doc(w, h, body, defs=""):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def tutorial_hand():
    # A pointing hand seen from the back, with the drag's two arcs beside the fingertip.
    body = (
        '<path d="M150 40 A70 70 0 0 1 250 90" fill="none" stroke="#38e1ff" stroke-width="10" stroke-linecap="round" opacity="0.9"/>'
        '<path d="M150 14 A100 100 0 0 1 276 84" fill="none" stroke="#38e1ff" stroke-width="7" stroke-linecap="round" opacity="0.5"/>'
        '<polygon points="244,74 262,98 234,102" fill="#38e1ff"/>'
        '<g stroke="#0b0e1a" stroke-width="10" stroke-linejoin="round">'
        '<rect x="100" y="60" width="56" height="150" rx="28" fill="#f4f6ff"/>'
        '<rect x="150" y="140" width="50" height="96" rx="25" fill="#f4f6ff"/>'
        '<rect x="192" y="156" width="46" height="88" rx="23" fill="#f4f6ff"/>'
        '<rect x="50" y="170" width="50" height="90" rx="25" fill="#f4f6ff" transform="rotate(-28 75 215)"/>'
        '<path d="M84 200 L240 200 L236 256 Q226 296 180 296 L124 296 Q86 290 84 250 Z" fill="#f4f6ff"/>'
        '</g>'
        '<rect x="108" y="206" width="120" height="70" rx="20" fill="#f4f6ff"/>'
        '<rect x="116" y="72" width="24" height="30" rx="10" fill="#cfd6ee"/>'
        '<circle cx="128" cy="66" r="20" fill="#38e1ff" opacity="0.35"/>'
    )
    return doc(300, 300, body)


def tutorial_caption():
    defs = ('<linearGradient id="hi" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.12"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>'
            '</linearGradient>')
    body = (f'<rect x="3" y="3" width="1494" height="294" rx="30" fill="{PANEL}" fill-opacity="0.9"/>'
            '<rect x="10" y="10" width="1480" height="110" rx="24" fill="url(#hi)"/>'
            f'<rect x="3" y="3" width="1494" height="294" rx="30" fill="none" stroke="{CYAN}" stroke-width="6"/>'
            f'<rect x="40" y="270" width="1420" height="8" rx="4" fill="{MAGENTA}" opacity="0.6"/>')
    return doc(1500, 300, body, defs)


def slider_back():
    return doc(800, 60, f'<rect x="3" y="12" width="794" height="36" rx="18" fill="{OUTLINE}" stroke="{DISABLED}" stroke-width="4"/>')


def slider_fill():
    defs = (f'<linearGradient id="f" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{CYAN}"/>'
            f'<stop offset="1" stop-color="{MAGENTA}"/></linearGradient>')
    return doc(800, 60, '<rect x="3" y="12" width="794" height="36" rx="18" fill="url(#f)"/>', defs)


def slider_handle():
    # A glowing paw badge the player grabs.
    defs = (f'<radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0.55" stop-color="{CYAN}" stop-opacity="0.6"/>'
            f'<stop offset="1" stop-color="{CYAN}" stop-opacity="0"/></radialGradient>')
    body = ('<circle cx="64" cy="64" r="62" fill="url(#g)"/>'
            f'<circle cx="64" cy="64" r="42" fill="{TEXT}" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<ellipse cx="64" cy="74" rx="14" ry="11" fill="{PANEL}"/>'
            f'<circle cx="48" cy="56" r="6" fill="{PANEL}"/><circle cx="58" cy="48" r="6" fill="{PANEL}"/>'
            f'<circle cx="70" cy="48" r="6" fill="{PANEL}"/><circle cx="80" cy="56" r="6" fill="{PANEL}"/>')
    return doc(128, 128, body, defs)


def toggle_box():
    return doc(128, 128, f'<rect x="8" y="8" width="112" height="112" rx="24" fill="{OUTLINE}" stroke="{CYAN}" stroke-width="8"/>')


def toggle_mark():
    body = (f'<polyline points="30,66 54,92 100,36" fill="none" stroke="{OUTLINE}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<polyline points="30,66 54,92 100,36" fill="none" stroke="{CYAN}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')
    return doc(128, 128, body)


def dot(active):
    if active:
        return doc(64, 64, f'<circle cx="32" cy="32" r="26" fill="{CYAN}" stroke="{OUTLINE}" stroke-width="5"/>')
    return doc(64, 64, f'<circle cx="32" cy="32" r="18" fill="{DISABLED}" stroke="{OUTLINE}" stroke-width="5"/>')


def arrow(right):
    pts = "44,24 92,64 44,104" if right else "84,24 36,64 84,104"
    body = (f'<polyline points="{pts}" fill="none" stroke="{OUTLINE}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<polyline points="{pts}" fill="none" stroke="{TEXT}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')
    return doc(128, 128, body)


def icon_story():
    # An open book with a small moon over it.
    body = (f'<g stroke="{OUTLINE}" stroke-width="12" stroke-linejoin="round" opacity="0.4" transform="translate(0 4)">'
            '<path d="M64 44 Q40 30 14 36 L14 104 Q40 98 64 110 Q88 98 114 104 L114 36 Q88 30 64 44 Z" fill="none"/></g>'
            f'<path d="M64 44 Q40 30 14 36 L14 104 Q40 98 64 110 Q88 98 114 104 L114 36 Q88 30 64 44 Z" fill="none" stroke="{TEXT}" stroke-width="9" stroke-linejoin="round"/>'
            f'<line x1="64" y1="46" x2="64" y2="106" stroke="{TEXT}" stroke-width="7"/>'
            f'<circle cx="92" cy="20" r="12" fill="{TEXT}"/><circle cx="86" cy="16" r="10" fill="#1f2a5a"/>')
    return doc(128, 128, body)


def cat(x, y, s, colour="#04050d", eye=COIN):
    # Side view of a running cat (body, head, ears, tail, legs), facing right, about 200*s wide.
    def p(v):
        return f"{v:.1f}"
    return (f'<g transform="translate({p(x)} {p(y)}) scale({s})">'
            f'<ellipse cx="0" cy="0" rx="70" ry="32" fill="{colour}"/>'
            f'<circle cx="78" cy="-24" r="30" fill="{colour}"/>'
            f'<polygon points="60,-46 66,-80 84,-52" fill="{colour}"/><polygon points="84,-52 100,-78 102,-40" fill="{colour}"/>'
            f'<path d="M-66 -8 Q-120 -40 -110 -90" fill="none" stroke="{colour}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M40 20 L74 52" stroke="{colour}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M20 20 L-4 56" stroke="{colour}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M-40 18 L-80 44" stroke="{colour}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M-54 14 L-40 56" stroke="{colour}" stroke-width="16" stroke-linecap="round"/>'
            f'<ellipse cx="90" cy="-28" rx="7" ry="9" fill="{eye}"/>'
            '</g>')


def city(rng, w, h, ground):
    out = []
    for layer, (colour, tall, wmin) in enumerate(((BUILDINGS[0], 0.55, 90), (BUILDINGS[1], 0.42, 110), (BUILDINGS[3], 0.3, 130))):
        x = -20
        while x < w:
            bw = rng.randint(wmin, wmin + 120)
            top = int(ground - h * tall * rng.uniform(0.5, 1.0))
            out.append(f'<rect x="{x}" y="{top}" width="{bw}" height="{ground - top}" fill="{colour}"/>')
            if layer > 0:
                for wy in range(top + 20, ground - 30, 44):
                    for wx in range(x + 16, x + bw - 24, 36):
                        if rng.random() < 0.35:
                            out.append(f'<rect x="{wx}" y="{wy}" width="16" height="22" fill="{WINDOW}" opacity="{0.5 + 0.5 * rng.random():.2f}"/>')
            x += bw + rng.randint(0, 20)
    return "".join(out)


def sky_defs():
    return (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY[0]}"/>'
            f'<stop offset="0.6" stop-color="{SKY[1]}"/><stop offset="1" stop-color="{SKY[2]}"/></linearGradient>'
            f'<radialGradient id="moonglow" cx="50%" cy="50%" r="50%"><stop offset="0.3" stop-color="{MOON}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{MOON}" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="neon" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="{MAGENTA}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{MAGENTA}" stop-opacity="0"/></radialGradient>')


def rain(rng, w, h, n):
    return "".join(
        f'<line x1="{x}" y1="{y}" x2="{x - 10}" y2="{y + 36}" stroke="#a9ccff" stroke-width="3" opacity="0.35"/>'
        for x, y in ((rng.randint(0, w), rng.randint(0, h)) for _ in range(n)))


def drone(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<rect x="-60" y="-6" width="120" height="12" rx="6" fill="{STEEL_DARK}"/>'
            f'<ellipse cx="-60" cy="-14" rx="34" ry="6" fill="{STEEL}"/><ellipse cx="60" cy="-14" rx="34" ry="6" fill="{STEEL}"/>'
            f'<ellipse cx="0" cy="10" rx="34" ry="26" fill="{STEEL}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<circle cx="0" cy="14" r="11" fill="{RED}"/>'
            f'<path d="M-6 36 L-120 240 L120 240 L6 36 Z" fill="{RED}" opacity="0.15"/></g>')


def story_page(index):
    rng = random.Random(40 + index)
    w, h = 1600, 900
    ground = 760 if index != 2 else 700
    parts = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    parts.append('<circle cx="1260" cy="180" r="220" fill="url(#moonglow)"/>'
                 f'<circle cx="1260" cy="180" r="80" fill="{MOON}"/>')
    parts.append(city(rng, w, h, ground))
    parts.append('<circle cx="300" cy="420" r="160" fill="url(#neon)"/>')
    parts.append(f'<rect x="240" y="400" width="120" height="40" rx="10" fill="none" stroke="{MAGENTA}" stroke-width="8"/>')
    parts.append(f'<rect x="0" y="{ground}" width="{w}" height="{h - ground}" fill="#0a0d1f"/>')
    if index == 0:
        # A quiet night: the cat sits on a rooftop edge and looks over the city.
        parts.append(f'<rect x="520" y="560" width="420" height="{ground - 560}" fill="#0a0d1f"/>')
        parts.append('<g transform="translate(760 560)"><ellipse cx="0" cy="-50" rx="44" ry="56" fill="#04050d"/>'
                     '<circle cx="0" cy="-128" r="36" fill="#04050d"/><polygon points="-30,-150 -22,-190 -4,-160" fill="#04050d"/>'
                     '<polygon points="4,-160 22,-190 30,-150" fill="#04050d"/>'
                     '<path d="M40 -10 Q110 -10 100 -80" fill="none" stroke="#04050d" stroke-width="16" stroke-linecap="round"/>'
                     f'<ellipse cx="-12" cy="-130" rx="6" ry="8" fill="{COIN}"/><ellipse cx="14" cy="-130" rx="6" ry="8" fill="{COIN}"/></g>')
    elif index == 1:
        # The drones come with their searchlights.
        parts.append(drone(520, 220, 1.0) + drone(1000, 300, 0.8))
        parts.append(cat(800, 720, 0.7))
    else:
        # The run: the cat dashes along the road after a trail of coins.
        parts.append(cat(520, 640, 1.1))
        for i in range(5):
            cx = 860 + i * 150
            parts.append(f'<circle cx="{cx}" cy="{600 - (i % 2) * 40}" r="34" fill="{COIN}" stroke="{OUTLINE}" stroke-width="6"/>')
        parts.append(f'<rect x="0" y="{ground}" width="{w}" height="10" fill="{CYAN}" opacity="0.5"/>')
    parts.append(rain(rng, w, h, 90))
    # The lower band darkens so that the page's text label reads over it.
    parts.append(f'<rect x="0" y="{h - 190}" width="{w}" height="190" fill="{PANEL}" fill-opacity="0.8"/>')
    return doc(w, h, "".join(parts), sky_defs())


SPRITES = {
    "tutorial_hand": tutorial_hand,
    "tutorial_caption": tutorial_caption,
    "slider_back": slider_back,
    "slider_fill": slider_fill,
    "slider_handle": slider_handle,
    "toggle_box": toggle_box,
    "toggle_mark": toggle_mark,
    "dot_on": lambda: dot(True),
    "dot_off": lambda: dot(False),
    "arrow_left": lambda: arrow(False),
    "arrow_right": lambda: arrow(True),
    "icon_story": icon_story,
    "story_page0": lambda: story_page(0),
    "story_page1": lambda: story_page(1),
    "story_page2": lambda: story_page(2),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "sprites", "ui"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SPRITES.items():
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(make())
    print(f"wrote {len(SPRITES)} sprites to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
