#!/usr/bin/env python3
"""Writes the 44 room templates assets/rooms/room_NN.tmj as Tiled maps.

The rooms were first laid out here, in world units, because a table of
numbers is easier to keep passable and consistent than 26 hand-drawn maps.
Designers may edit the .tmj files in Tiled directly afterwards; re-running
this script overwrites those edits, so once a room has been touched in Tiled
treat the .tmj file as the source and leave this script alone for it.

    python3 tools/make_rooms.py [OUTDIR]     (default: assets/rooms)

World units: 32 px = 1 unit, the room is 28 x 10 units, its centre is the
origin, y points up. The character flies in the band -5 < y < 3.
"""
import json
import math
import os
import sys

PX = 32.0
ROOM_W, ROOM_H = 28, 10
BAND_LO, BAND_HI = -5.0, 3.0

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_rooms import tier_of  # noqa: E402  (the tiers of assets/rooms/schema.json)

# Beam thickness and pickup size in world units.
BEAM = 0.375
PICKUP = 0.8


def px_x(wx):
    return round((wx + ROOM_W / 2) * PX, 3)


def px_y(wy):
    return round((ROOM_H / 2 - wy) * PX, 3)


def tidy(v):
    """Whole numbers are written without a fraction, as Tiled writes them."""
    if isinstance(v, float) and v.is_integer():
        return int(v)
    return v


def fprop(name, value):
    return {"name": name, "type": "float", "value": tidy(float(value))}


def bprop(name, value):
    return {"name": name, "type": "bool", "value": value}


def sprop(name, value):
    return {"name": name, "type": "string", "value": value}


class Room:
    def __init__(self, rid):
        self.rid = rid
        self.objects = []
        self.next_id = 1

    # -- low level -------------------------------------------------------
    def _add(self, cls, name, left, bottom, w, h, props, rotation=0.0, point=False):
        oid = self.next_id
        self.next_id += 1
        obj = {
            "id": oid,
            "name": name,
            "type": cls,  # the kind, where every Tiled version reads it
            "x": px_x(left),
            "y": px_y(bottom + h),
            "width": round(w * PX, 3),
            "height": round(h * PX, 3),
            "rotation": rotation,
            "visible": True,
            "properties": sorted(props, key=lambda p: p["name"]),
        }
        if point:
            obj["point"] = True
            obj["x"], obj["y"] = px_x(left), px_y(bottom)
            obj["width"] = obj["height"] = 0
        for key in ("x", "y", "width", "height", "rotation"):
            obj[key] = tidy(float(obj[key]))
        self.objects.append(obj)
        return oid

    # -- hazards -----------------------------------------------------------
    def obstacle(self, sprite, left, bottom, w, h, damage, regular=True, rotation=0.0):
        props = [fprop("damage", damage), sprop("sprite", sprite)]
        if not regular:
            props.append(bprop("isRegularSpawn", False))
        return self._add("Obstacle", sprite, left, bottom, w, h, props, rotation)

    def ground(self, sprite, left, w, h, damage, regular=True):
        """An obstacle standing on the floor of the band."""
        return self.obstacle(sprite, left, BAND_LO, w, h, damage, regular)

    def hang(self, sprite, left, w, h, damage, regular=True):
        """An obstacle hanging from the top of the band."""
        return self.obstacle(sprite, left, BAND_HI - h, w, h, damage, regular)

    def _laser(self, name, left, bottom, w, h, time_max, active, damage, regular, rotation):
        props = [fprop("damage", damage), fprop("timeMax", time_max), bprop("isActive", active)]
        if not regular:
            props.append(bprop("isRegularSpawn", False))
        return self._add("Laser", name, left, bottom, w, h, props, rotation)

    def vbeam(self, x, lo, hi, time_max, active, damage=20, regular=True):
        """A vertical beam at world x from y=lo to y=hi."""
        return self._laser("vbeam", x - BEAM / 2, lo, BEAM, hi - lo, time_max, active,
                           damage, regular, 0.0)

    def hbeam(self, x0, x1, y, time_max, active, damage=20, regular=True):
        """A horizontal beam at world y from x=x0 to x=x1."""
        return self._laser("hbeam", x0, y - BEAM / 2, x1 - x0, BEAM, time_max, active,
                           damage, regular, 0.0)

    def tilted_beam(self, left, top, length, degrees, time_max, active, damage=20):
        """A beam of the given length whose top-left corner is at (left, top),
        turned clockwise by `degrees` about that corner as Tiled does."""
        return self._laser("tilted beam", left, top - BEAM, length, BEAM, time_max, active,
                           damage, True, float(degrees))

    def oil(self, left, bottom, w, h):
        return self._add("Oil", "oil", left, bottom, w, h, [])

    def mine(self, x, y, dir_x, dir_y, damage=15, wave=True, time_wave=1.0,
             delay_wave=0.0, speed=1.0, life=None):
        props = [fprop("damage", damage), fprop("dirX", dir_x), fprop("dirY", dir_y)]
        if wave:
            props.append(bprop("isWave", True))
            if time_wave != 1.0:
                props.append(fprop("timeWave", time_wave))
            if delay_wave != 0.0:
                props.append(fprop("delayTimeWave", delay_wave))
        if speed != 1.0:
            props.append(fprop("speed", speed))
        if life is not None:
            props.append(fprop("maxLifeTime", life))
        return self._add("Mover", "mine", x - 0.5, y - 0.5, 1.0, 1.0, props)

    def drone(self, x, y, dir_x, dir_y, time_attack, damage=15, speed=1.0):
        props = [fprop("damage", damage), fprop("dirX", dir_x), fprop("dirY", dir_y),
                 fprop("timeAttack", time_attack)]
        if speed != 1.0:
            props.append(fprop("speed", speed))
        return self._add("EdgeDrone", "edge drone", x - 0.6, y - 0.4, 1.2, 0.8, props)

    def trigger(self, left, actions, movers=(), width=1.5, name="trigger"):
        props = [sprop("actions", ";".join(actions))]
        if movers:
            props.append(sprop("movers", ",".join(str(m) for m in movers)))
        return self._add("Trigger", name, left, -5.0, width, ROOM_H, props)

    # -- pickups -----------------------------------------------------------
    def coin(self, x, y):
        return self._add("Bonus", "coin", x, y, 0, 0, [sprop("type", "money")], point=True)

    def pickup(self, kind, x, y):
        half = PICKUP / 2
        return self._add("Bonus", kind, x - half, y - half, PICKUP, PICKUP, [sprop("type", kind)])

    def coin_row(self, x0, x1, y, step=1.0):
        n = int(round((x1 - x0) / step))
        for i in range(n + 1):
            self.coin(x0 + i * step, y)

    def coin_arc(self, xc, yc, r, n, a0=150.0, a1=30.0):
        """n coins on an arc around (xc, yc) from angle a0 to a1 (degrees, 0 = right)."""
        for i in range(n):
            a = math.radians(a0 + (a1 - a0) * i / (n - 1))
            self.coin(round(xc + r * math.cos(a), 2), round(yc + r * math.sin(a), 2))

    def coin_wave(self, x0, x1, y, amp, period, step=1.0):
        n = int(round((x1 - x0) / step))
        for i in range(n + 1):
            x = x0 + i * step
            self.coin(x, round(y + amp * math.sin(2 * math.pi * (x - x0) / period), 2))

    # -- output ------------------------------------------------------------
    def to_map(self):
        return {
            "compressionlevel": -1,
            "height": ROOM_H,
            "infinite": False,
            "layers": [{
                "draworder": "topdown",
                "id": 1,
                "name": "objects",
                "objects": self.objects,
                "opacity": 1,
                "type": "objectgroup",
                "visible": True,
                "x": 0,
                "y": 0,
            }],
            "nextlayerid": 2,
            "nextobjectid": self.next_id,
            "orientation": "orthogonal",
            "properties": [
                {"name": "id", "type": "int", "value": self.rid},
                {"name": "tier", "type": "string", "value": tier_of(self.rid)},
            ],
            "renderorder": "right-down",
            "tiledversion": "1.10.2",
            "tileheight": int(PX),
            "tilesets": [],
            "tilewidth": int(PX),
            "type": "map",
            "version": "1.10",
            "width": ROOM_W,
        }


# ---------------------------------------------------------------------------
# The rooms. Obstacles stand on the floor (y=-5) or hang from the top of the
# band (y=3); the gaps between them change side only where there is room to
# steer across at camera speed.

def room_00(r):
    pass  # the run's opening room stays empty


def room_01(r):
    r.ground("crate", -7, 1.5, 1.5, 10)
    r.ground("antenna", 2, 0.6, 2, 10)
    r.ground("crate", 8, 1, 1, 10)
    r.coin_row(-12, -9, -2)
    r.coin_arc(-6.25, -3.0, 2.0, 5)
    r.coin_row(-1, 1, 0)
    r.coin_arc(2.3, -2.5, 1.6, 4)
    r.coin_row(5, 7, -4)
    r.pickup("health", 11, -1)


def room_02(r):
    r.hang("vent", -6, 2, 1.5, 10)
    r.ground("crate", -6, 1.5, 1.5, 10)
    r.ground("barrier", 5, 2, 1, 12)
    r.obstacle("crate", 5.5, -4, 1, 1, 10)
    r.coin_row(-11, -8, -1)
    r.coin_row(-6, -4, -1)
    r.coin_arc(6, -2.5, 1.6, 5)
    r.pickup("magnit", 0, 0)
    r.coin_row(10, 12, 0.5)


def room_03(r):
    r.ground("barrier", -9, 2, 1, 12)
    r.hang("barrier", -2, 2, 1, 12)
    r.ground("crate", -1.5, 1, 1, 10)
    r.ground("crate", 7, 2, 2, 15)
    r.ground("antenna", 11, 0.6, 2, 10)
    r.coin_wave(-12, 4, -1, 1.5, 8)
    r.pickup("speed", 9, 1)
    r.coin_row(12, 13, 0)


def room_04(r):
    for left in (-8, -4, 4, 8):
        r.ground("antenna", left, 0.6, 2, 10)
    r.hang("vent", 0, 1.5, 1.5, 10)
    r.coin_row(-10, 10, -2)
    r.pickup("crystal", 0.75, -0.5)
    r.pickup("time", 11, 1.5)


def room_05(r):
    r.ground("crate", -8, 2, 2, 15)
    r.obstacle("crate", -7.5, -3, 1, 1, 10)
    r.hang("vent", -1, 2, 2, 12)
    r.ground("crate", -1, 2, 1.5, 12)
    r.hang("barrier", 6, 2, 1, 12)
    r.ground("barrier", 9, 2, 1, 12)
    r.coin_arc(-7, -2, 2.2, 6, 160, 20)
    r.coin_row(-3, 3, -1.25)
    r.coin_row(6, 8, -2)
    r.pickup("invulnerability", 12, -1)


def room_06(r):
    r.ground("crate", -10, 1, 1, 10)
    r.ground("crate", -4, 1.5, 1.5, 12)
    r.hang("vent", 2, 2, 1.5, 12)
    r.ground("antenna", 8, 0.6, 2, 10)
    # a diamond of coins around the first crate
    r.coin_row(-12, -8, -2)
    r.coin_row(-11, -9, -1)
    r.coin(-10, 0)
    r.coin_arc(-3.25, -3.5, 2.0, 5)
    r.coin_row(1, 4, -1)
    r.pickup("random", 5.5, 0)
    r.coin_arc(8.3, -3, 1.6, 4)
    r.pickup("crystal", 11, 1)


def room_07(r):
    for left in (-9, -3, 3, 9):
        r.ground("barrier", left, 2, 1, 10)
        r.coin_arc(left + 1, -4, 1.6, 4)
    r.hang("vent", 0, 1.5, 1.2, 12)
    r.pickup("reversecontrol", 6, 1.5)
    r.coin_row(-12, -11, 0)


def room_08(r):
    r.ground("crate", -8, 2, 2, 15)
    r.hang("vent", -8, 2, 1.5, 10)
    r.ground("antenna", 0, 0.6, 2, 10)
    r.hang("antenna", 0, 0.6, 2, 10)
    r.ground("crate", 7, 1.5, 1.5, 12)
    r.coin_row(-11, -4, -1)
    r.coin_row(-1, 2, -1)
    r.pickup("badcontrol", 4.5, 0.5)
    r.coin_arc(7.75, -3.5, 1.8, 5)
    r.pickup("crystal", 11, 1.5)


def room_09(r):
    # first lasers: one from above, one from below, one lying flat
    r.ground("crate", -11, 1.5, 1.5, 15)
    r.vbeam(-4, -1, 3, 1.5, False)
    r.vbeam(4, -5, -0.5, 1.5, True)
    r.hbeam(8, 12, 0.5, 1.2, False)
    r.coin_row(-9, -7, -1)
    r.coin_row(-6, -2, -3)
    r.pickup("health", 0, -1)
    r.coin_row(2, 6, 1.5)
    r.coin_row(9, 12, -2)


def room_10(r):
    # zig-zag mines woken as the character passes the trigger
    a = r.mine(6, 0.5, -3, 1.5, time_wave=0.8, delay_wave=0.2)
    b = r.mine(10, -2.5, -3, 1.5, time_wave=0.8, delay_wave=0.2)
    r.trigger(-11, ["ActivateMoteEnemysMove"], [a, b], name="wake mines")
    r.ground("crate", -3, 1.5, 1.5, 15)
    r.hang("vent", 3, 2, 1.5, 15)
    r.coin_row(-13, -12, -1)
    r.pickup("magnit", -7, 1)
    r.coin_arc(-2.25, -3.5, 2, 5)
    r.coin_row(2, 6, -2)
    r.pickup("crystal", 12, -4)


def room_11(r):
    # static oil and one laser
    r.oil(-8, -1.5, 3, 0.8)
    r.coin_arc(-6.5, -1.1, 1.6, 5)
    r.vbeam(2, 0, 3, 1.8, True)
    r.oil(5, -3.8, 2.5, 0.7)
    r.ground("crate", 9, 1.5, 1.5, 15)
    r.coin_row(-12, -10, -3)
    r.coin_row(0, 4, -2)
    r.pickup("speed", 7, 1.5)
    r.coin_row(11, 13, -2)


def room_12(r):
    # a screen-edge drone, woken early so that it holds the edge for a while
    d = r.drone(12, 1, -8, 0, 3)
    r.trigger(-12, ["StartMove(%d)" % d], name="wake drone")
    r.ground("barrier", -5, 2, 1, 15)
    r.hang("vent", 3, 2, 1.5, 15)
    r.pickup("invulnerability", -8, 0)
    r.coin_arc(-4, -4, 1.8, 5)
    r.coin_row(1, 6, -1.5)
    r.coin_row(8, 10, 0)


def room_13(r):
    # two mines come up from below (the hunters wait for the hard rooms)
    a = r.mine(10, -3, -3, 1.2, time_wave=0.8, delay_wave=0.3)
    b = r.mine(12.5, -2.5, -3, 1.2, time_wave=0.8, delay_wave=0.3)
    r.trigger(-10, ["ActivateMoteEnemysMove"], [a, b], name="wake mines")
    r.ground("crate", -4, 2, 2, 15)
    r.hang("vent", 2, 1.5, 1.5, 15)
    r.ground("crate", 8, 1, 1, 15)
    r.coin_row(-13, -11, 0)
    r.coin_arc(-3, -3, 2.2, 5)
    r.pickup("time", 5, -1)
    r.coin_row(7, 12, 0.5)


def room_14(r):
    # gates in alternating phases, then mines that wake one second apart
    r.vbeam(-6, -1, 3, 1.2, True)
    r.vbeam(-2, -5, -1.5, 1.2, False)
    m = [r.mine(4, 2, -3, 1.2, time_wave=1.0, delay_wave=0.3),
         r.mine(8, -1, -3, 1.2, time_wave=1.0, delay_wave=0.3),
         r.mine(12, -3.5, -3, 1.2, time_wave=1.0, delay_wave=0.3)]
    r.trigger(-12, ["ActivateEnemysMoveWithDelay(1)"], m, name="wake mines one by one")
    r.ground("crate", 6, 1.5, 1.5, 15)
    r.coin_row(-9, -7, -3)
    r.coin_row(-4, -3, -3)
    r.coin_row(-1, 1, 0.5)
    r.pickup("health", 2.5, -1)
    r.pickup("crystal", 10, 1.5)


def room_15(r):
    # an edge drone over oil, with a flat beam and a top gate
    d = r.drone(12, -1, -7, 1, 4)
    r.trigger(-11, ["StartMove(%d)" % d], name="wake drone")
    r.oil(-6, -3, 3, 0.8)
    r.oil(3, 0.5, 2.5, 0.7)
    r.hbeam(-2, 2, -1, 1.0, False)
    r.vbeam(8, 0.5, 3, 1.0, True)
    r.coin_row(-13, -8, 0)
    r.coin_row(-5, -2, -2)
    r.pickup("random", 0, 1.5)
    r.coin_row(6, 10, -2.5)


def room_16(r):
    # the investigator and two mines at once; one crate only some runs
    a = r.mine(7, 1, -3.5, 1.5, time_wave=0.8, delay_wave=0.2)
    b = r.mine(11, -2, -3.5, 1.5, time_wave=0.8, delay_wave=0.2)
    r.trigger(-12, ["CallInvestigator", "ActivateMoteEnemysMove"], [a, b], name="ambush")
    r.ground("crate", -6, 2, 2, 15, regular=False)
    r.hang("barrier", -1, 2, 1, 15)
    r.ground("antenna", 5, 0.6, 2, 15)
    r.ground("crate", 10, 1.5, 1.5, 15)
    r.coin_row(-10, -7, 0)
    r.coin_row(-2, 1, -2)
    r.pickup("magnit", 3, 0.5)
    r.pickup("crystal", 8, -3.5)
    r.coin_row(12, 13, 0)


def room_17(r):
    # the oil drone joins a row of gates in alternating phases
    r.trigger(-12, ["CallOilDrone"], name="oil drone")
    r.vbeam(-7, -5, -1, 1.0, True)
    r.vbeam(-3, 0, 3, 1.0, False)
    r.vbeam(1, -5, -1, 1.0, True)
    r.vbeam(5, 0, 3, 1.0, False)
    r.ground("crate", 9, 2, 2, 20)
    r.hang("vent", 9, 2, 1.5, 20)
    r.coin_row(-11, -8, -0.5)
    r.coin_row(-6, 6, -0.5)
    r.pickup("health", 10, -0.75)
    r.coin_row(12, 13, -0.5)


def room_18(r):
    # three beams in turn, then four mines half a second apart
    r.hbeam(-9, -5, 1, 0.8, True)
    r.vbeam(-2, -2, 3, 0.8, False)
    r.vbeam(2, -5, -2.5, 0.8, True)
    m = [r.mine(6, 2, -4, 1.2, time_wave=0.7, delay_wave=0.2, damage=20),
         r.mine(8, 0, -4, 1.2, time_wave=0.7, delay_wave=0.2, damage=20),
         r.mine(10, -2, -4, 1.2, time_wave=0.7, delay_wave=0.2, damage=20),
         r.mine(12, -4, -4, 1.2, time_wave=0.7, delay_wave=0.2, damage=20)]
    r.trigger(-12.5, ["ActivateEnemysMoveWithDelay(0.5)"], m, name="wake mines one by one")
    r.coin_row(-9, -5, -1)
    r.coin_row(-3, -1, -3.5)
    r.pickup("magnit", 0, -3.5)
    r.coin_row(1, 3, 0)
    r.pickup("crystal", 4.5, 1.5)


def room_19(r):
    # investigator first, then an edge drone while the oil slows the character
    r.trigger(-12, ["CallInvestigator"], name="investigator")
    d = r.drone(13, 0, -8, 0, 4, damage=20)
    r.trigger(-2, ["StartMove(%d)" % d], name="wake drone")
    r.oil(-8, -2, 3.5, 0.8)
    r.oil(2, -4.2, 3, 0.8)
    r.oil(6, 1, 2.5, 0.6)
    r.ground("crate", -5, 2, 2, 20)
    r.hang("vent", 9, 2, 2, 20)
    r.coin_row(-11, -9, 0.5)
    r.coin_arc(-4, -3, 2.2, 5)
    r.pickup("speed", 1, 0)
    r.coin_row(3, 8, -1.5)
    r.coin_row(11, 13, -2)


def room_20(r):
    # tilted beams, with mines crossing under them
    r.tilted_beam(-9, 3, 3.5, 45, 1.2, True)
    r.tilted_beam(-1, -1.5, 3.0, -35, 1.2, False)
    r.tilted_beam(5, 3, 3.0, 60, 1.0, True)
    m = [r.mine(8, -3, -3, 1.5, time_wave=1.0, delay_wave=0.2, damage=20),
         r.mine(11, 0, -3, -1.5, time_wave=1.0, delay_wave=0.2, damage=20),
         r.mine(13, -1.5, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20)]
    r.trigger(-11, ["ActivateMoteEnemysMove"], m, name="wake mines")
    r.ground("barrier", -5, 2, 1, 20)
    r.coin_row(-13, -10, -2)
    r.coin_row(-8, -4, -3)
    r.pickup("invulnerability", -2, 1.5)
    r.coin_row(1, 4, 1)
    r.pickup("crystal", 7, -1)


def room_21(r):
    # oil drone and mines three quarters of a second apart; crates vary per run
    m = [r.mine(5, 1.5, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20),
         r.mine(9, -1, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20),
         r.mine(13, -3.5, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20)]
    r.trigger(-12, ["CallOilDrone", "ActivateEnemysMoveWithDelay(0.75)"], m, name="ambush")
    r.ground("crate", -8, 2, 2, 20, regular=False)
    r.obstacle("crate", -7.5, -3, 1, 1, 20, regular=False)
    r.hang("vent", -8, 2, 2, 20, regular=False)
    r.ground("barrier", -3, 2, 1, 20)
    r.hang("crate", 1, 1.5, 1.5, 20, regular=False)
    r.ground("crate", 7, 1.5, 1.5, 20)
    r.vbeam(11, 0.5, 3, 1.0, False)
    r.coin_row(-11, -9, -1)
    r.coin_row(-7, -5, -0.5)
    r.pickup("random", -4, 1)
    r.coin_row(-1, 3, -1.5)
    r.pickup("badcontrol", 3.2, 0.6)
    r.coin_row(10, 12, -2)


def room_22(r):
    # two edge drones, one after the other, with gates between them
    d1 = r.drone(12, 1.5, -8, -0.5, 3, damage=20)
    d2 = r.drone(13, -3, -8, 0.5, 3, damage=20)
    r.trigger(-12, ["StartMove(%d)" % d1], name="wake first drone")
    r.trigger(0, ["StartMove(%d)" % d2], name="wake second drone")
    r.vbeam(-7, -5, -1, 1.4, False)
    r.vbeam(-4, 0, 3, 1.4, True)
    r.hbeam(4, 8, -2, 1.4, False)
    r.ground("crate", 9, 2, 1.5, 20)
    r.coin_row(-10, -8, 0.5)
    r.coin_row(-6, -5, -0.5)
    r.pickup("health", -2.5, -3)
    r.coin_row(2, 8, 0)
    r.pickup("crystal", 11, -1)


def room_23(r):
    # a gauntlet of six gates in alternating phases, with the investigator
    r.trigger(-13, ["CallInvestigator"], name="investigator")
    for i, x in enumerate((-8, -5, -2, 1, 4, 7)):
        if i % 2 == 0:
            r.vbeam(x, -0.5, 3, 1.0, True)
        else:
            r.vbeam(x, -5, -1.5, 1.0, False)
    r.ground("crate", 10, 1.5, 1.5, 20)
    r.hang("vent", 11, 2, 1.5, 20, regular=False)
    r.coin_row(-11, 8, -1, 1.0)
    r.pickup("time", -6.5, 1.5)
    r.pickup("reversecontrol", 2.5, -3.5)
    r.coin_row(12, 13, -1)


def room_24(r):
    # oil drone and mines, then an edge drone over a field of beams
    m = [r.mine(4, 2, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20, speed=1.2),
         r.mine(8, -1, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20, speed=1.2),
         r.mine(12, -4, -3.5, 1.5, time_wave=0.8, delay_wave=0.2, damage=20, speed=1.2)]
    r.trigger(-13, ["CallOilDrone", "ActivateEnemysMoveWithDelay(0.6)"], m, name="ambush")
    d = r.drone(13, 0.5, -9, 0, 3, damage=20)
    r.trigger(-1, ["StartMove(%d)" % d], name="wake drone")
    r.vbeam(-8, -5, -1.5, 0.9, True)
    r.vbeam(-5, 0, 3, 0.9, False)
    r.hbeam(1, 5, -2.5, 0.9, True)
    r.ground("crate", -3, 1.5, 1.5, 20, regular=False)
    r.hang("vent", -3, 1.5, 2, 20)
    r.hang("barrier", 6, 2, 1, 20)
    r.ground("barrier", 9, 2, 1, 20, regular=False)
    r.coin_row(-11, -9, -1)
    r.coin_row(-7, -6, -1)
    r.pickup("crystal", -2.25, 0.5)
    r.coin_row(0, 5, -1)
    r.pickup("health", 7, -1)
    r.coin_row(10, 12, 0)


def room_25(r):
    # everything at once: investigator, mines, oil drone, an edge drone, gates
    m = [r.mine(3, 2, -4, 1.5, time_wave=0.7, delay_wave=0.2, damage=20, speed=1.2),
         r.mine(6, -0.5, -4, 1.5, time_wave=0.7, delay_wave=0.2, damage=20, speed=1.2),
         r.mine(9, -3, -4, 1.5, time_wave=0.7, delay_wave=0.2, damage=20, speed=1.2),
         r.mine(12, 1, -4, -1.5, time_wave=0.7, delay_wave=0.2, damage=20, speed=1.2)]
    r.trigger(-13, ["CallInvestigator", "ActivateEnemysMoveWithDelay(0.5)"], m, name="ambush")
    d = r.drone(13, -1, -9, 1, 3, damage=20, speed=1.2)
    r.trigger(-3, ["CallOilDrone", "StartMove(%d)" % d], name="oil drone and edge drone")
    r.vbeam(-10, -0.5, 3, 0.8, True)
    r.vbeam(-7, -5, -1.5, 0.8, False)
    r.vbeam(0, -0.5, 3, 0.8, False)
    r.vbeam(3.5, -5, -1.5, 0.8, True)
    r.ground("crate", -5, 1.5, 1.5, 20)
    r.obstacle("crate", -4.75, -3.5, 1, 1, 20)
    r.hang("vent", -5, 1.5, 2, 20, regular=False)
    r.ground("antenna", 7, 0.6, 2, 20)
    r.hang("barrier", 9, 2, 1, 20, regular=False)
    r.oil(-2.5, -4.2, 3, 0.7)
    r.oil(9, -2.5, 3, 0.7)
    r.coin_row(-12, -11, -1)
    r.coin_row(-9, -8, -1)
    r.pickup("random", -4.25, 0)
    r.coin_row(-2, 2, -1.5)
    r.pickup("crystal", 5, -1)
    r.coin_row(8, 11, 0.5)


# ---------------------------------------------------------------------------
# Where the cat rests when nobody steers (camera space, as laid out by the play
# scene): crates across that height hit a player who does not steer, and are
# easy to slip past for one who does.

LANE_Y = -1.0
LANE_CRATE = 0.6


def world_span_x(obj):
    """The object's x range in world units (a point is its position)."""
    left = obj["x"] / PX - ROOM_W / 2
    return left, left + obj["width"] / PX


def block_lane(r, xs, damage):
    """Crates centred on the resting height at world x in `xs`, with coins just above them that
    draw a steering player over; coins they would cover go, power-ups on that height move up."""
    half = LANE_CRATE / 2
    keep = []
    for o in r.objects:
        if o["type"] == "Bonus":
            x0, x1 = world_span_x(o)
            cx = (x0 + x1) / 2
            cy = ROOM_H / 2 - (o["y"] + o["height"] / 2) / PX
            if abs(cy - LANE_Y) < half + PICKUP / 2 + 0.2:
                near = any(abs(cx - x) < 2.5 for x in xs)
                if o["properties"][0]["value"] == "money":
                    if near:
                        continue
                else:
                    o["y"] = tidy(float(o["y"] - 1.6 * PX))  # above the resting height
        keep.append(o)
    r.objects = keep
    for x in xs:
        r.obstacle("crate", x - half, LANE_Y - half, LANE_CRATE, LANE_CRATE, damage)
        r.coin_row(x - 1, x + 1, LANE_Y + 1.6)


# ---------------------------------------------------------------------------
# Rooms past the speed cap (expert 26..31, shared with master 28..31, master
# 32..37, shared with elite; legend 38..43, the last three of them only
# legend's): the game no longer gets faster there, so the rooms get denser:
# shorter laser phases, faster mines that wake in quick succession, hunters
# called in at the room's start, and more damage per hit.

def gates(r, xs, phase, damage, first_on=True, reach=0.0):
    """Vertical gates alternating top and bottom, in alternating phases; `reach` lengthens every
    gate into the band, so the gaps the cat threads get narrower."""
    for i, x in enumerate(xs):
        top = i % 2 == 0
        on = first_on if i % 2 == 0 else not first_on
        if top:
            r.vbeam(x, -0.5 - reach, 3, phase, on, damage)
        else:
            r.vbeam(x, -5, -1.5 + reach, phase, on, damage)


def mine_wave(r, xs, ys, dir_x, damage, speed, delay, trigger_at=-12.5, extra=()):
    m = [r.mine(x, y, dir_x, 1.5 if i % 2 == 0 else -1.5, time_wave=0.7, delay_wave=0.2,
                damage=damage, speed=speed) for i, (x, y) in enumerate(zip(xs, ys))]
    r.trigger(trigger_at, list(extra) + ["ActivateEnemysMoveWithDelay(%s)" % delay], m, name="mine wave")
    return m


def late_room(r, kind, damage, speed, phase, hunters, reach=0.0, second_wave=False):
    """One of six layouts past the speed cap; `hunters` lists the Call... actions of its start,
    `reach` narrows its gates and `second_wave` sends a second wave of mines from the room's
    middle."""
    if second_wave:
        mine_wave(r, (12, 13.5), (-2.2, 1.8), -5, damage, speed, 0.25, trigger_at=-1)
    if kind == 0:
        # gates with mines flying through them
        gates(r, (-9, -5, -1, 3, 7), phase, damage, reach=reach)
        mine_wave(r, (6, 9, 12), (2, -1, -4), -4, damage, speed, 0.4, extra=hunters)
        r.coin_row(-12, -10, -1)
        r.coin_row(-8, 6, -1, 2.0)
        r.pickup("crystal", 10, 1.5)
        r.coin_row(11, 13, 0)
    elif kind == 1:
        # two edge drones and a flat beam over oil
        d1 = r.drone(12, 1.5, -9, -0.5, 3, damage=damage, speed=speed)
        d2 = r.drone(13, -3, -9, 0.5, 3, damage=damage, speed=speed)
        r.trigger(-13, list(hunters) + ["StartMove(%d)" % d1], name="first drone")
        r.trigger(-2, ["StartMove(%d)" % d2], name="second drone")
        r.oil(-9, -4.2, 3, 0.8)
        r.hbeam(-5, -1, 0, phase, True, damage)
        r.hbeam(3, 7, -2, phase, False, damage)
        r.ground("crate", 9, 1.5, 1.5, damage)
        r.hang("vent", 9, 1.5, 1.5, damage)
        r.coin_row(-12, -10, 1)
        r.coin_row(-4, -2, -2.5)
        r.pickup("health", 0, 1.5)
        r.coin_row(4, 6, 0.5)
    elif kind == 2:
        # a crate field with mines from both heights and the oil drone
        mine_wave(r, (3, 6, 9, 12), (2, -3.5, 1, -2), -4, damage, speed, 0.5, extra=hunters)
        r.ground("crate", -9, 1.5, 2, damage)
        r.hang("vent", -6, 1.5, 2, damage)
        r.ground("antenna", -3, 0.6, 2.5, damage)
        r.hang("barrier", 0, 2, 1.2, damage)
        r.ground("crate", 4, 1.5, 1.5, damage)
        r.hang("crate", 8, 1.5, 1.5, damage)
        r.coin_row(-12, -10, -1)
        r.coin_arc(-6, -2, 2.0, 5)
        r.pickup("random", 2, -1)
        r.coin_row(10, 13, -1)
    elif kind == 3:
        # tilted beams with an edge drone and mines under them
        r.tilted_beam(-10, 3, 3.5, 45, phase, True, damage)
        r.tilted_beam(-3, -1.5, 3.0, -35, phase, False, damage)
        r.tilted_beam(4, 3, 3.0, 60, phase, True, damage)
        d = r.drone(13, 0, -9, 1, 3, damage=damage, speed=speed)
        r.trigger(-1, ["StartMove(%d)" % d], name="wake drone")
        mine_wave(r, (8, 11), (-3, 0.5), -3.5, damage, speed, 0.3, extra=hunters)
        r.ground("barrier", -6, 2, 1, damage)
        r.coin_row(-13, -11, -2)
        r.coin_row(-8, -5, -3.5)
        r.pickup("invulnerability", 1, -3)
        r.coin_row(10, 12, 2)
    elif kind == 4:
        # a gauntlet of seven gates in quick phases
        gates(r, (-10, -7, -4, -1, 2, 5, 8), phase, damage, first_on=False, reach=reach)
        r.ground("crate", 11, 1.5, 1.5, damage)
        r.hang("vent", 11, 1.5, 1.5, damage)
        if hunters:
            r.trigger(-13, list(hunters), name="hunters")
        r.coin_row(-12, 9, -1, 1.5)
        r.pickup("time", -5.5, 1.5)
        r.pickup("reversecontrol", 3.5, -3.5)
        r.coin_row(12.5, 13, -1)
    else:
        # everything at once
        mine_wave(r, (2, 5, 8, 11, 13), (2, -0.5, -3, 1, -4), -4.5, damage, speed, 0.35, extra=hunters)
        d = r.drone(13, -1, -9, 1, 3, damage=damage, speed=speed)
        r.trigger(-3, ["StartMove(%d)" % d], name="edge drone")
        gates(r, (-10, -7, 0, 3.5), phase, damage, reach=reach)
        r.ground("crate", -5, 1.5, 1.5, damage)
        r.hang("vent", -5, 1.5, 2, damage)
        r.ground("antenna", 7, 0.6, 2, damage)
        r.oil(-2.5, -4.2, 3, 0.7)
        r.coin_row(-12, -11, -1)
        r.coin_row(-9, -8, -1)
        r.pickup("health", -3, 0)
        r.coin_row(1, 2, -1)
        r.pickup("crystal", -1, 1.5)
        r.coin_row(9, 10, -1)


def expert(kind, hunters):
    return lambda r: late_room(r, kind, 20, 1.1, 1.2, hunters)


def master(kind, hunters):
    return lambda r: late_room(r, kind, 50, 1.7, 0.8, hunters)


room_26 = expert(0, ["CallInvestigator"])
room_27 = expert(1, ["CallOilDrone"])
room_28 = expert(2, ["CallOilDrone"])
room_29 = expert(3, ["CallInvestigator"])
room_30 = expert(4, ["CallInvestigator"])
room_31 = expert(5, ["CallOilDrone"])
room_32 = master(0, ["CallInvestigator", "CallOilDrone"])
room_33 = master(1, ["CallInvestigator"])
room_34 = master(2, ["CallInvestigator", "CallOilDrone"])
room_35 = master(3, ["CallOilDrone"])
room_36 = master(4, ["CallInvestigator", "CallOilDrone"])
room_37 = master(5, ["CallInvestigator", "CallOilDrone"])


def drop_coins_on_beams(r):
    """Coins a lengthened gate now covers go (upright beams only: the gates)."""
    beams = [world_span_x(o) + (ROOM_H / 2 - (o["y"] + o["height"]) / PX, ROOM_H / 2 - o["y"] / PX)
             for o in r.objects if o["type"] == "Laser" and o["rotation"] == 0]
    margin = PICKUP / 2

    def buried(o):
        if o["type"] != "Bonus" or o["properties"][0]["value"] != "money":
            return False
        x, y = o["x"] / PX - ROOM_W / 2, ROOM_H / 2 - o["y"] / PX
        return any(x0 - margin < x < x1 + margin and y0 - margin < y < y1 + margin
                   for x0, x1, y0, y1 in beams)
    r.objects = [o for o in r.objects if not buried(o)]


def legend(kind):
    # The longest runs: both hunters at every room's start, a second wave of mines, narrower
    # gates, the quickest lasers, faster mines and drones, heavier hits.
    def build(r):
        late_room(r, kind, 100, 2.0, 0.8, ["CallInvestigator", "CallOilDrone"], reach=0.5,
                  second_wave=True)
        drop_coins_on_beams(r)
    return build


room_38 = legend(0)
room_39 = legend(1)
room_40 = legend(2)
room_41 = legend(3)
room_42 = legend(4)
room_43 = legend(5)

# Which resting-height crates each easy room gets (world x), and how much they hurt.
LANE = {1: (-3,), 2: (2.5,), 3: (-5,), 4: (-6,), 5: (3.5,), 6: (-7,), 7: (-6,), 8: (3.5,),
        9: (-8,), 10: (-8,), 11: (-3,), 12: (-9,), 13: (-7,)}
LANE_DAMAGE = 20
# The damage of everything else in the early rooms, as a share of what the room's table says: a
# player who steers clumsily is let through the first minute or two.
DAMAGE_SCALE = {rid: 0.3 for rid in range(1, 14)}
# The hard rooms, a little gentler than first laid out (the two deadliest the most), so that the
# damage goes on rising past the speed cap instead of peaking before it.
DAMAGE_SCALE.update({rid: 0.6 for rid in range(14, 24)})
DAMAGE_SCALE.update({24: 0.5, 25: 0.5})


def scale_damage(r, factor):
    for o in r.objects:
        for p in o["properties"]:
            if p["name"] == "damage":
                p["value"] = tidy(float(round(p["value"] * factor, 2)))


def tuned(build, rid):
    def built(r):
        build(r)
        if rid in DAMAGE_SCALE:
            scale_damage(r, DAMAGE_SCALE[rid])
        if rid in LANE:
            block_lane(r, LANE[rid], LANE_DAMAGE if rid <= 8 else LANE_DAMAGE / 2)
    return built


ROOMS = [globals()["room_%02d" % i] for i in range(44)]
ROOMS = [tuned(b, i) for i, b in enumerate(ROOMS)]


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "rooms")
    os.makedirs(out_dir, exist_ok=True)
    for rid, build in enumerate(ROOMS):
        room = Room(rid)
        build(room)
        path = os.path.join(out_dir, "room_%02d.tmj" % rid)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(room.to_map(), f, indent=1, sort_keys=True)
            f.write("\n")
    print("wrote %d rooms to %s" % (len(ROOMS), os.path.normpath(out_dir)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
