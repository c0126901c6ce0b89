#!/usr/bin/env python3
"""Checks the room templates (Tiled .tmj maps) before they go into the game.

    python3 tools/check_rooms.py assets/rooms [--summary]

Every room_NN.tmj in the folder is read and checked against the room format
described in docs/rooms.md: map fields, the "id" and "tier" map properties,
the object classes and their properties (names, types, values), object ids
and the ids that triggers refer to, and the passability rule (at every x a
gap of at least 1.4 units stays free of obstacles and lasers). On top of the
format it checks a few layout rules that catch designer slips: objects
inside the room, pickups reachable and not buried in a hazard, every mover
and drone woken by something, the contents allowed per tier, and, across
the whole set, coins in every non-empty room and every pickup kind present.

One line per problem, "FILE: object ID (CLASS): what is wrong". Exit status
1 if there is any problem, else "rooms ok: N files" and exit status 0.
--summary also prints one line per room with what it holds.
"""
import json
import math
import os
import re
import sys

PX = 32.0                       # pixels per world unit
ROOM_W_PX, ROOM_H_PX = 896.0, 320.0
BAND_LO, BAND_HI = -5.0, 3.0    # where the character can fly, world y
MIN_GAP = 1.4                   # free height needed at every x, world units
SAMPLE_STEP = 0.1               # x sampling of the passability rule
EPS = 1e-6
ROOM_COUNT = 44
PICKUP_RADIUS = 0.4

REQ = object()  # marks a required property

# The room format shared with the game's loader (which compiles the same file in).
SCHEMA_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "rooms", "schema.json")


def load_schema(path=SCHEMA_PATH):
    with open(path, encoding="utf-8") as f:
        schema = json.load(f)

    def props(raw):
        return {name: (entry["type"], REQ if entry.get("required") else entry["default"]) for name, entry in raw.items()}

    classes = {cls: props(raw) for cls, raw in schema["classes"].items()}
    one_of = {(cls, name): tuple(entry["oneOf"]) for cls, raw in schema["classes"].items()
              for name, entry in raw.items() if "oneOf" in entry}
    return schema, classes, props(schema["mapProperties"]), one_of


SCHEMA, CLASSES, MAP_PROPERTIES, ONE_OF = load_schema()
OBSTACLE_SPRITES = ONE_OF[("Obstacle", "sprite")]
BONUS_TYPES = ONE_OF[("Bonus", "type")]
TIERS = [(t["name"], t["firstId"], t["lastId"]) for t in SCHEMA["tiers"]]

ROTATABLE = ("Obstacle", "Laser")
BLOCKING = ("Obstacle", "Laser")
EASY_ALLOWED = ("Obstacle", "Bonus")

OBJECT_FIELDS = ("id", "name", "x", "y", "width", "height", "rotation", "visible")
UNSUPPORTED_SHAPES = ("ellipse", "polygon", "polyline", "text", "gid", "template")

FILE_RE = re.compile(r"^room_(\d\d)\.tmj$")
SIMPLE_ACTIONS = ("ActivateMoteEnemysMove", "CallInvestigator", "CallOilDrone")
DELAY_RE = re.compile(r"^ActivateEnemysMoveWithDelay\(([0-9]+(?:\.[0-9]+)?)\)$")
START_RE = re.compile(r"^StartMove\(([0-9]+)\)$")
IDS_RE = re.compile(r"^[0-9]+(?:,[0-9]+)*$")


def tier_of(rid):
    """The names of the tiers drawing template rid, joined by "-" ("medium-hard")."""
    return "-".join(name for name, first, last in TIERS if first <= rid <= last)


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_num(v):
    return (is_int(v) or isinstance(v, float)) and math.isfinite(v)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Obj:
    """One object of a room, with its properties resolved to values."""

    def __init__(self, oid, cls):
        self.id = oid
        self.cls = cls
        self.props = {}
        self.x = self.y = self.w = self.h = 0.0
        self.rotation = 0.0
        self.point = False
        self.geometry_ok = False

    def corners_px(self):
        """The four corners in px, turned clockwise about the top-left corner."""
        a = math.radians(self.rotation)
        c, s = math.cos(a), math.sin(a)
        pts = []
        for u, v in ((0, 0), (self.w, 0), (self.w, self.h), (0, self.h)):
            pts.append((self.x + u * c - v * s, self.y + u * s + v * c))
        return pts

    def world_box(self):
        """Axis-aligned bounding box in world units: (x0, x1, y0, y1)."""
        pts = self.corners_px()
        xs = [p[0] / PX - ROOM_W_PX / PX / 2 for p in pts]
        ys = [ROOM_H_PX / PX / 2 - p[1] / PX for p in pts]
        return min(xs), max(xs), min(ys), max(ys)

    def centre_px(self):
        if self.point:
            return self.x, self.y
        pts = self.corners_px()
        return (pts[0][0] + pts[2][0]) / 2, (pts[0][1] + pts[2][1]) / 2

    def centre_world(self):
        cx, cy = self.centre_px()
        return cx / PX - ROOM_W_PX / PX / 2, ROOM_H_PX / PX / 2 - cy / PX

    def circle_touches(self, cx, cy, r):
        """True when a circle (px) overlaps this object's rotated rectangle."""
        a = math.radians(self.rotation)
        c, s = math.cos(a), math.sin(a)
        dx, dy = cx - self.x, cy - self.y
        u = dx * c + dy * s
        v = -dx * s + dy * c
        nu = min(max(u, 0.0), self.w)
        nv = min(max(v, 0.0), self.h)
        return math.hypot(u - nu, v - nv) < r - EPS


class Checker:
    def __init__(self):
        self.problems = []
        self.narrowest = 0.0
        self.narrowest_by_room = {}  # room id -> narrowest free gap, units

    def problem(self, fname, where, text):
        self.problems.append("%s: %s: %s" % (fname, where, text))

    # -- properties --------------------------------------------------------
    def read_properties(self, fname, where, raw, schema):
        """Validates a Tiled properties array against schema; returns values
        with defaults filled in (missing required ones are left out)."""
        values = {}
        if raw is None:
            raw = []
        if not isinstance(raw, list):
            self.problem(fname, where, "\"properties\" must be an array")
            raw = []
        for i, p in enumerate(raw):
            if not isinstance(p, dict) or not isinstance(p.get("name"), str):
                self.problem(fname, where, "property #%d is not a {name, type, value} entry" % (i + 1))
                continue
            name = p["name"]
            if name not in schema:
                self.problem(fname, where, "unknown property \"%s\"" % name)
                continue
            if name in values:
                self.problem(fname, where, "property \"%s\" is given twice" % name)
                continue
            want = schema[name][0]
            ptype, value = p.get("type"), p.get("value")
            ok = False
            if want == "float":
                ok = (ptype == "float" and is_num(value)) or (ptype == "int" and is_int(value))
            elif want == "int":
                ok = ptype == "int" and is_int(value)
            elif want == "bool":
                ok = ptype == "bool" and isinstance(value, bool)
            elif want == "string":
                ok = ptype == "string" and isinstance(value, str)
            if not ok:
                self.problem(fname, where, "property \"%s\" must be of type %s (found type %s, value %s)"
                             % (name, want, json.dumps(ptype), json.dumps(value)))
                continue
            values[name] = float(value) if want == "float" else value
        for name, (_, default) in schema.items():
            if name in values:
                continue
            if default is REQ:
                self.problem(fname, where, "missing required property \"%s\"" % name)
            else:
                values[name] = default
        return values

    # -- one file ----------------------------------------------------------
    def check_file(self, path):
        """Returns (id from the file name, list of Obj) or None if unreadable."""
        fname = os.path.basename(path)
        m = FILE_RE.match(fname)
        if not m:
            self.problem(fname, "file", "room files are named room_NN.tmj with NN from 00 to %02d" % (ROOM_COUNT - 1))
            return None
        rid = int(m.group(1))
        if rid >= ROOM_COUNT:
            self.problem(fname, "file", "room id %d is outside 0..%d" % (rid, ROOM_COUNT - 1))
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, UnicodeDecodeError) as e:
            self.problem(fname, "file", "cannot be read: %s" % e)
            return None
        except json.JSONDecodeError as e:
            self.problem(fname, "file", "not valid JSON: line %d column %d: %s" % (e.lineno, e.colno, e.msg))
            return None
        if not isinstance(data, dict):
            self.problem(fname, "map", "the file must hold one JSON object")
            return None

        self.check_map_fields(fname, data)
        props = self.read_properties(fname, "map", data.get("properties"), MAP_PROPERTIES)
        if "id" in props and props["id"] != rid:
            self.problem(fname, "map", "property \"id\" is %d but the file name says %d" % (props["id"], rid))
        if "tier" in props and rid < ROOM_COUNT and props["tier"] != tier_of(rid):
            self.problem(fname, "map", "property \"tier\" is \"%s\"; room %d is \"%s\""
                         % (props["tier"], rid, tier_of(rid)))

        layers = data.get("layers")
        if not isinstance(layers, list) or len(layers) != 1 or not isinstance(layers[0], dict):
            self.problem(fname, "map", "\"layers\" must hold exactly one object layer named \"objects\"")
            return rid, []
        layer = layers[0]
        if layer.get("type") != "objectgroup" or layer.get("name") != "objects":
            self.problem(fname, "layer", "the only layer must be an \"objectgroup\" named \"objects\" (found %s %s)"
                         % (json.dumps(layer.get("type")), json.dumps(layer.get("name"))))
        lid = layer.get("id")
        nli = data.get("nextlayerid")
        if not is_int(lid) or lid < 1:
            self.problem(fname, "layer", "\"id\" must be a positive integer")
        elif not is_int(nli) or nli <= lid:
            self.problem(fname, "map", "\"nextlayerid\" must be an integer above the layer id %d" % lid)
        raw_objects = layer.get("objects")
        if not isinstance(raw_objects, list):
            self.problem(fname, "layer", "\"objects\" must be an array")
            return rid, []

        objects = []
        seen = set()
        for i, raw in enumerate(raw_objects):
            o = self.check_object(fname, i, raw, seen)
            if o is not None:
                objects.append(o)
        noi = data.get("nextobjectid")
        top = max(seen) if seen else 0
        if not is_int(noi) or noi <= top:
            self.problem(fname, "map", "\"nextobjectid\" must be an integer above the highest object id %d" % top)

        by_id = {o.id: o for o in objects}
        self.check_triggers(fname, objects, by_id)
        self.check_layout(fname, rid, objects)
        self.check_passable(fname, objects)
        self.narrowest_by_room[rid] = self.narrowest
        return rid, objects

    def check_map_fields(self, fname, data):
        expected = {
            "type": "map", "orientation": "orthogonal", "renderorder": "right-down",
            "infinite": False, "tilewidth": 32, "tileheight": 32, "width": 28, "height": 10,
        }
        for key, want in expected.items():
            got = data.get(key)
            if got != want or type(got) is not type(want):
                self.problem(fname, "map", "\"%s\" must be %s (found %s)"
                             % (key, json.dumps(want), json.dumps(got)))

    def check_object(self, fname, index, raw, seen):
        if not isinstance(raw, dict):
            self.problem(fname, "object #%d" % (index + 1), "is not a JSON object")
            return None
        oid = raw.get("id")
        if not is_int(oid) or oid < 1:
            self.problem(fname, "object #%d" % (index + 1), "\"id\" must be a positive integer (found %s)"
                         % json.dumps(oid))
            return None
        if oid in seen:
            self.problem(fname, "object %d" % oid, "id is used by more than one object")
            return None
        seen.add(oid)

        # The kind: Tiled 1.8 (Debian 12's package) keeps it under "type", Tiled 1.9 and later
        # under "class" (or "type" again with the project's compatibility version 1.8); an empty
        # string means none.
        cls = raw.get("class")
        kind = raw.get("type")
        if isinstance(cls, str) and cls and isinstance(kind, str) and kind and cls != kind:
            self.problem(fname, "object %d (%s)" % (oid, cls),
                         "\"class\" is \"%s\" but \"type\" is \"%s\": the two name the same kind; keep one"
                         % (cls, kind))
            return None
        if not (isinstance(cls, str) and cls):
            cls = kind if isinstance(kind, str) and kind else cls
        where = "object %d (%s)" % (oid, cls if isinstance(cls, str) and cls else "no class")
        if not isinstance(cls, str) or cls not in CLASSES:
            self.problem(fname, where, "unknown class %s; use one of %s" % (json.dumps(cls), ", ".join(CLASSES)))
            return None
        o = Obj(oid, cls)

        for key in OBJECT_FIELDS:
            if key not in raw:
                self.problem(fname, where, "missing field \"%s\"" % key)
        for key in UNSUPPORTED_SHAPES:
            if key in raw:
                self.problem(fname, where, "\"%s\" objects are not supported: use a rectangle%s"
                             % (key, " or a point" if cls == "Bonus" else ""))
        if not isinstance(raw.get("name", ""), str):
            self.problem(fname, where, "\"name\" must be a string")
        if raw.get("visible", True) is not True:
            self.problem(fname, where, "hidden objects are not allowed: show it or delete it")

        geo_ok = True
        for key in ("x", "y", "width", "height", "rotation"):
            v = raw.get(key, 0)
            if not is_num(v):
                self.problem(fname, where, "\"%s\" must be a number (found %s)" % (key, json.dumps(v)))
                geo_ok = False
        point = raw.get("point", False)
        if not isinstance(point, bool):
            self.problem(fname, where, "\"point\" must be true or false")
            geo_ok = False
            point = False
        if geo_ok:
            o.x, o.y = float(raw.get("x", 0)), float(raw.get("y", 0))
            o.w, o.h = float(raw.get("width", 0)), float(raw.get("height", 0))
            o.rotation = float(raw.get("rotation", 0))
            o.point = point
            if point:
                if cls != "Bonus":
                    self.problem(fname, where, "only Bonus objects may be points")
                    geo_ok = False
                elif o.w != 0 or o.h != 0:
                    self.problem(fname, where, "a point object must have width and height 0")
            elif o.w <= 0 or o.h <= 0:
                self.problem(fname, where, "width and height must be above 0")
                geo_ok = False
            if o.rotation != 0 and cls not in ROTATABLE:
                self.problem(fname, where, "only Obstacle and Laser may be rotated (rotation %s)" % fmt(o.rotation))
                o.rotation = 0.0
        o.geometry_ok = geo_ok
        if geo_ok:
            self.check_geometry(fname, where, o)

        o.props = self.read_properties(fname, where, raw.get("properties"), CLASSES[cls])
        self.check_values(fname, where, o)
        return o

    def check_geometry(self, fname, where, o):
        pts = [o.centre_px()] if o.point else o.corners_px()
        if any(px < -EPS or px > ROOM_W_PX + EPS or py < -EPS or py > ROOM_H_PX + EPS for px, py in pts):
            self.problem(fname, where, "lies partly outside the room (0..896 x 0..320 px)")
        wu, hu = o.w / PX, o.h / PX
        if o.cls == "Trigger":
            if abs(o.y) > EPS or abs(o.h - ROOM_H_PX) > EPS:
                self.problem(fname, where, "triggers must be full height (y 0, height 320 px) so the character always passes through")
            if not 1 - EPS <= wu <= 2 + EPS:
                self.problem(fname, where, "triggers must be 1 to 2 units wide (32..64 px), found %s px" % fmt(o.w))
        elif o.cls == "Laser":
            if min(wu, hu) > 0.6 + EPS:
                self.problem(fname, where, "a beam is 0.3..0.5 units thick; this box is %s x %s units"
                             % (fmt(wu), fmt(hu)))
        elif o.cls == "Bonus" and not o.point:
            if max(wu, hu) > 1.5 + EPS:
                self.problem(fname, where, "a pickup box is at most 1.5 units across (pickups are 0.8)")
        elif o.cls == "Oil":
            if not (1 - EPS <= wu <= 5 + EPS and 0.3 - EPS <= hu <= 1.5 + EPS):
                self.problem(fname, where, "an oil slick is about 2..4 x 0.6..1 units; this one is %s x %s"
                             % (fmt(wu), fmt(hu)))

    def check_values(self, fname, where, o):
        p = o.props
        if o.cls in ("Obstacle", "Laser", "Mover", "EdgeDrone") and "damage" in p and p["damage"] <= 0:
            self.problem(fname, where, "damage must be above 0 (found %s)" % fmt(p["damage"]))
        if o.cls == "Obstacle" and "sprite" in p:
            if p["sprite"] not in OBSTACLE_SPRITES:
                self.problem(fname, where, "sprite \"%s\" is not one of %s" % (p["sprite"], ", ".join(OBSTACLE_SPRITES)))
            elif o.geometry_ok:
                wu, hu = o.w / PX, o.h / PX
                if p["sprite"] == "antenna":
                    ok = 0.3 - EPS <= wu <= 1 + EPS and 1 - EPS <= hu <= 3 + EPS
                else:
                    ok = 0.5 - EPS <= wu <= 2.5 + EPS and 0.5 - EPS <= hu <= 2.5 + EPS
                if not ok:
                    self.problem(fname, where, "a %s of %s x %s units is out of size (crate, vent, barrier about 1..2 units a side; antenna about 0.6 x 2)"
                                 % (p["sprite"], fmt(wu), fmt(hu)))
        if o.cls == "Laser" and "timeMax" in p and not 0.8 - EPS <= p["timeMax"] <= 2 + EPS:
            self.problem(fname, where, "timeMax must be 0.8..2 seconds (found %s)" % fmt(p["timeMax"]))
        if o.cls == "Bonus" and "type" in p and p["type"] not in BONUS_TYPES:
            self.problem(fname, where, "type \"%s\" is not one of %s" % (p["type"], ", ".join(BONUS_TYPES)))
        if o.cls in ("Mover", "EdgeDrone"):
            if "dirX" in p and "dirY" in p and p["dirX"] == 0 and p["dirY"] == 0:
                self.problem(fname, where, "dirX and dirY are both 0: it would never move")
            for key in ("speed", "maxLifeTime", "timeWave"):
                if key in p and p[key] <= 0:
                    self.problem(fname, where, "%s must be above 0 (found %s)" % (key, fmt(p[key])))
            for key in ("delayTimeWave", "timeAttack"):
                if key in p and p[key] < 0:
                    self.problem(fname, where, "%s must not be negative (found %s)" % (key, fmt(p[key])))
            if o.cls == "Mover" and p.get("sprite") == "":
                self.problem(fname, where, "sprite must not be empty (leave it out for the default \"mine\")")

    # -- triggers and wake-ups -------------------------------------------
    def check_triggers(self, fname, objects, by_id):
        woken = set()
        for o in objects:
            if o.cls != "Trigger":
                continue
            where = "object %d (Trigger)" % o.id
            actions = o.props.get("actions")
            movers_text = o.props.get("movers", "")
            activates = False
            if isinstance(actions, str):
                if actions == "":
                    self.problem(fname, where, "actions is empty: the trigger would do nothing")
                for entry in actions.split(";") if actions else []:
                    if entry in SIMPLE_ACTIONS:
                        activates |= entry == "ActivateMoteEnemysMove"
                        continue
                    m = DELAY_RE.match(entry)
                    if m:
                        activates = True
                        if float(m.group(1)) <= 0:
                            self.problem(fname, where, "the delay of %s must be above 0" % entry)
                        continue
                    m = START_RE.match(entry)
                    if m:
                        target = by_id.get(int(m.group(1)))
                        if target is None:
                            self.problem(fname, where, "%s names object %s, which is not in this room" % (entry, m.group(1)))
                        elif target.cls not in ("Mover", "EdgeDrone"):
                            self.problem(fname, where, "%s names object %d, which is %s; it must be a Mover or EdgeDrone"
                                         % (entry, target.id, a_class(target.cls)))
                        else:
                            woken.add(target.id)
                        continue
                    self.problem(fname, where, "unknown action \"%s\" (actions are separated by \";\" without spaces: %s, ActivateEnemysMoveWithDelay(SECONDS), StartMove(OBJECTID))"
                                 % (entry, ", ".join(SIMPLE_ACTIONS)))
            listed = []
            if isinstance(movers_text, str) and movers_text != "":
                if not IDS_RE.match(movers_text):
                    self.problem(fname, where, "movers \"%s\" must be object ids separated by \",\" without spaces" % movers_text)
                else:
                    listed = [int(t) for t in movers_text.split(",")]
            if len(set(listed)) != len(listed):
                self.problem(fname, where, "movers lists an id more than once")
            for mid in listed:
                target = by_id.get(mid)
                if target is None:
                    self.problem(fname, where, "movers names object %d, which is not in this room" % mid)
                elif target.cls != "Mover":
                    self.problem(fname, where, "movers names object %d, which is %s; only Mover objects belong there"
                                 % (mid, a_class(target.cls)))
                elif activates:
                    woken.add(mid)
            if activates and not listed:
                self.problem(fname, where, "an Activate... action needs the movers it wakes in \"movers\"")
            if listed and not activates and isinstance(actions, str):
                self.problem(fname, where, "\"movers\" is set but no Activate... action wakes them")
        for o in objects:
            if o.cls in ("Mover", "EdgeDrone") and not o.props.get("isActivate") and o.id not in woken:
                self.problem(fname, "object %d (%s)" % (o.id, o.cls),
                             "is never woken: list it in a trigger (movers or StartMove) or set isActivate")

    # -- layout rules -------------------------------------------------------
    def check_layout(self, fname, rid, objects):
        tier = tier_of(rid) if rid < ROOM_COUNT else None
        if tier == "empty" and objects:
            self.problem(fname, "map", "room 0 opens every run and must stay empty (%d objects)" % len(objects))
        if tier == "easy":
            for o in objects:
                if o.cls not in EASY_ALLOWED:
                    self.problem(fname, "object %d (%s)" % (o.id, o.cls), "easy rooms hold only obstacles and pickups")
        if tier not in (None, "empty") and not any(o.cls == "Bonus" and o.props.get("type") == "money" for o in objects):
            self.problem(fname, "map", "every non-empty room needs coins (Bonus type money)")

        # a pickup must not sit inside a hazard, nor under a mine or drone
        # waiting at its start
        blockers = [o for o in objects if o.cls in BLOCKING + ("Mover", "EdgeDrone") and o.geometry_ok]
        for o in objects:
            if o.cls != "Bonus" or not o.geometry_ok:
                continue
            where = "object %d (Bonus)" % o.id
            wx, wy = o.centre_world()
            if not BAND_LO < wy < BAND_HI:
                self.problem(fname, where, "at y %s it is out of the character's reach (band -5..3)" % fmt(wy))
            cx, cy = o.centre_px()
            for b in blockers:
                if b.circle_touches(cx, cy, PICKUP_RADIUS * PX):
                    self.problem(fname, where, "overlaps %s %d" % (b.cls, b.id))

    def check_passable(self, fname, objects):
        boxes = [(o.id,) + o.world_box() for o in objects if o.cls in BLOCKING and o.geometry_ok]
        steps = int(round(ROOM_W_PX / PX / SAMPLE_STEP))
        runs = []  # [x_first, x_last, best_gap, ids, last sample]
        self.narrowest = BAND_HI - BAND_LO
        for i in range(steps + 1):
            x = round(-ROOM_W_PX / PX / 2 + i * SAMPLE_STEP, 6)
            spans, ids = [], set()
            for oid, x0, x1, y0, y1 in boxes:
                if x0 - EPS <= x <= x1 + EPS:
                    lo, hi = max(y0, BAND_LO), min(y1, BAND_HI)
                    if hi > lo:
                        spans.append((lo, hi))
                        ids.add(oid)
            gap = largest_gap(spans)
            self.narrowest = min(self.narrowest, gap)
            if gap + EPS >= MIN_GAP:
                continue
            if runs and runs[-1][4] == i - 1:
                run = runs[-1]
                run[1], run[2], run[4] = x, min(run[2], gap), i
                run[3] |= ids
            else:
                runs.append([x, x, gap, ids, i])
        for x0, x1, gap, ids, _ in runs:
            span = "x %s" % fmt(x0) if x0 == x1 else "x %s..%s" % (fmt(x0), fmt(x1))
            who = ("object %s" if len(ids) == 1 else "objects %s") % ", ".join(str(i) for i in sorted(ids))
            self.problem(fname, who,
                         "block the way at %s: the widest free gap is %s units, %s are needed"
                         % (span, fmt(gap), fmt(MIN_GAP)))


def check_project(checker, folder):
    """The Tiled project's classes (what the editor offers) must be the schema's: the same
    classes, property names and types, and the schema's defaults for optional properties."""
    path = os.path.join(folder, "rooms.tiled-project")
    if not os.path.exists(path):
        return
    fname = os.path.basename(path)
    try:
        with open(path, encoding="utf-8") as f:
            project = json.load(f)
    except (OSError, ValueError) as e:
        checker.problem(fname, "file", "cannot be read: %s" % e)
        return
    types = {t.get("name"): t for t in project.get("propertyTypes", []) if t.get("type") == "class"}
    for cls, props in CLASSES.items():
        if cls not in types:
            checker.problem(fname, "class %s" % cls, "is in assets/rooms/schema.json but not in the project")
            continue
        members = {m.get("name"): m for m in types[cls].get("members", [])}
        if set(members) != set(props):
            checker.problem(fname, "class %s" % cls, "has properties %s; the schema has %s"
                            % (", ".join(sorted(members)) or "none", ", ".join(sorted(props)) or "none"))
        for name, (ptype, default) in props.items():
            m = members.get(name)
            if m is None:
                continue
            if m.get("type") != ptype:
                checker.problem(fname, "class %s" % cls, "property %s is %s; the schema says %s"
                                % (name, json.dumps(m.get("type")), ptype))
            elif default is not REQ and m.get("value") != default:
                checker.problem(fname, "class %s" % cls, "property %s defaults to %s; the schema says %s"
                                % (name, json.dumps(m.get("value")), json.dumps(default)))
    for cls in types:
        if cls not in CLASSES:
            checker.problem(fname, "class %s" % cls, "is not a class of assets/rooms/schema.json")


def a_class(cls):
    return ("an " if cls[0] in "AEIOU" else "a ") + cls


def largest_gap(spans):
    """Widest free stretch of the band left by the given (lo, hi) spans."""
    best, y = 0.0, BAND_LO
    for lo, hi in sorted(spans):
        if lo > y:
            best = max(best, lo - y)
        y = max(y, hi)
    return max(best, BAND_HI - y)


def summary_line(rid, objects, narrowest):
    count = {}
    for o in objects:
        key = o.cls
        if o.cls == "Bonus":
            kind = o.props.get("type")
            key = "coin" if kind == "money" else str(kind)
        count[key] = count.get(key, 0) + 1
    actions = set()
    for o in objects:
        if o.cls == "Trigger" and isinstance(o.props.get("actions"), str):
            for entry in o.props["actions"].split(";"):
                actions.add(entry.split("(")[0])
    hazards = ", ".join("%d %s" % (count[k], k) for k in ("Obstacle", "Laser", "Mover", "EdgeDrone", "Oil") if k in count)
    pickups = ", ".join("%d %s" % (v, k) for k, v in sorted(count.items())
                        if k not in CLASSES)
    irregular = sum(1 for o in objects if o.props.get("isRegularSpawn") is False)
    extra = "; %d only some runs" % irregular if irregular else ""
    calls = "; " + ", ".join(sorted(a for a in actions if a.startswith("Call"))) if any(a.startswith("Call") for a in actions) else ""
    return "room %02d %-11s narrowest gap %s | hazards: %s%s%s | pickups: %s" % (
        rid, tier_of(rid), fmt(narrowest), hazards or "none", extra, calls, pickups or "none")


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    flags = [a for a in argv[1:] if a.startswith("--")]
    if len(args) != 1 or any(f not in ("--summary",) for f in flags):
        print("usage: check_rooms.py ROOMS_DIR [--summary]", file=sys.stderr)
        return 2
    folder = args[0]
    checker = Checker()
    try:
        names = sorted(n for n in os.listdir(folder) if n.endswith(".tmj"))
    except OSError as e:
        print("%s: cannot list the folder: %s" % (folder, e.strerror))
        return 1

    rooms = {}
    for name in names:
        result = checker.check_file(os.path.join(folder, name))
        if result is not None:
            rooms[result[0]] = result[1]
    for rid in range(ROOM_COUNT):
        if rid not in rooms and not any(FILE_RE.match(n) and int(FILE_RE.match(n).group(1)) == rid for n in names):
            checker.problem("room_%02d.tmj" % rid, "file", "missing: the game needs rooms 00 to %02d" % (ROOM_COUNT - 1))
    if all(rid in rooms for rid in range(ROOM_COUNT)):
        present = {o.props.get("type") for objs in rooms.values() for o in objs if o.cls == "Bonus"}
        for kind in BONUS_TYPES:
            if kind not in present:
                checker.problem(folder, "set", "no room holds a \"%s\" pickup; every kind must appear somewhere" % kind)

    check_project(checker, folder)

    if "--summary" in flags:
        for rid in sorted(rooms):
            if rid < ROOM_COUNT:
                print(summary_line(rid, rooms[rid], checker.narrowest_by_room.get(rid, 0.0)))
    for line in checker.problems:
        print(line)
    if checker.problems:
        print("%d problem%s in %s" % (len(checker.problems), "" if len(checker.problems) == 1 else "s", folder),
              file=sys.stderr)
        return 1
    print("rooms ok: %d files" % len(names))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
