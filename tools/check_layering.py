#!/usr/bin/env python3
"""Checks that every #include under a source tree follows the layering of the game.

    python3 tools/check_layering.py SRC_DIR

Every "..." include is rooted at SRC_DIR ("platform/Rect.h", "world/Gun.h"). Each file
belongs to a folder (its first path part; backends/headless, backends/sdl and backends/local
each count as one), and each folder may include only the folders its arrow allows (ARROWS
below). Among the game folders and scenes/, which see each other, the folder graph must have no
circle, except through the run controller: core/GameController.* calls the character, the
windows, the ads, the sound and the tutorial by name, so its includes do not count as arrows
out of core/.

One line per problem, "FILE:LINE: what is wrong", then the allowed arrows. Exit status 1 if
there is any problem, else "layering ok: N files, M includes" and exit status 0.
"""
import os
import re
import sys

GAME = ("core", "world", "controls", "economy", "progression", "services", "screens", "media")
BACKENDS = ("backends/headless", "backends/sdl", "backends/local", "backends/libav", "backends/web")

# folder -> the folders it may include (besides itself). The one table of allowed arrows.
ARROWS = {
    "platform": (),
    "engine": ("platform",),
    **{b: ("platform", "engine") + tuple(o for o in BACKENDS if o != b) for b in BACKENDS},
    **{g: ("platform",) + tuple(o for o in GAME if o != g) for g in GAME},
    "scenes": ("platform",) + GAME,
    "app": ("platform", "engine", "scenes") + GAME + BACKENDS,
}

# Files whose includes may close a circle between game folders: the run controller.
CIRCLE_EXEMPT = re.compile(r"^core/GameController\.(h|cpp)$")

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")


def folder_of(rel):
    """The layering folder of a path rooted at the source tree, or None."""
    parts = rel.split("/")
    if parts[0] == "backends" and len(parts) > 2:
        return "backends/" + parts[1]
    if parts[0] in ARROWS and len(parts) > 1:
        return parts[0]
    return None


def arrows_text():
    lines = ["allowed arrows (a folder includes itself and these):"]
    shown = {}
    for folder, allowed in ARROWS.items():
        key = folder
        if folder in GAME:
            key = "core, world, controls, economy, progression, services, screens, media"
            allowed = ("platform", "each other (no circles, except from core/GameController.*)")
        elif folder in BACKENDS:
            key = "backends/{headless,sdl,local}"
            allowed = ("platform", "engine", "each other")
        if key in shown:
            continue
        shown[key] = True
        lines.append("  %s -> %s" % (key, ", ".join(allowed) if allowed else "nothing else"))
    return "\n".join(lines)


def read_includes(root):
    """[(file rel path, line number, included path)] for every quoted include."""
    found = []
    files = 0
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCE_EXT):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            files += 1
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE_RE.match(line)
                    if m:
                        found.append((rel, number, m.group(1)))
    return files, found


def find_circles(edges):
    """Strongly connected folder groups of more than one folder, each as a sorted list."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def check(root):
    """(problems, files, includes) for the tree at root."""
    files, includes = read_includes(root)
    problems = []
    folder_edges = {}  # (from, to) -> first (file, line) that makes it
    for rel, number, target in includes:
        src = folder_of(rel)
        if src is None:
            continue  # a file outside the layered folders (none today)
        dst = folder_of(target)
        where = "%s/%s:%d" % (root.rstrip("/"), rel, number)
        if dst is None:
            if os.path.exists(os.path.join(os.path.dirname(os.path.join(root, rel)), target)):
                problems.append('%s: includes "%s" relative to its own folder; includes are rooted at '
                                'src/ (write "%s/%s")' % (where, target, os.path.dirname(rel), target))
            else:
                problems.append('%s: includes "%s", which is not under a layered folder of src/ (%s)'
                                % (where, target, ", ".join(sorted(ARROWS))))
            continue
        if dst == src:
            continue
        if dst not in ARROWS[src]:
            problems.append('%s: includes "%s": %s/ must not include %s/ (%s/ may include %s)'
                            % (where, target, src, dst, src,
                               ", ".join(a + "/" for a in ARROWS[src]) or "only itself"))
            continue
        if src in GAME + ("scenes",) and dst in GAME + ("scenes",) and not CIRCLE_EXEMPT.match(rel):
            folder_edges.setdefault((src, dst), (where, target))
    for group in find_circles(folder_edges.keys()):
        members = set(group)
        lines = ["%s: includes \"%s\" (%s/ -> %s/)" % (folder_edges[e][0], folder_edges[e][1], e[0], e[1])
                 for e in sorted(folder_edges) if e[0] in members and e[1] in members]
        problems.append("folders %s include each other in a circle; only core/GameController.* may close "
                        "one. Break one of these includes:\n  %s"
                        % (", ".join(g + "/" for g in group), "\n  ".join(lines)))
    return problems, files, len(includes)


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_layering.py SRC_DIR", file=sys.stderr)
        return 2
    problems, files, includes = check(argv[1])
    for p in problems:
        print(p)
    if problems:
        print(arrows_text())
        print("%d layering problem%s in %s" % (len(problems), "" if len(problems) == 1 else "s", argv[1]),
              file=sys.stderr)
        return 1
    print("layering ok: %d files, %d includes" % (files, includes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
