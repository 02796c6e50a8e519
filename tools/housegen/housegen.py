#!/usr/bin/env python3
"""Writes assets/house/house.template.yaml, the gameplay house, from the plan below.

The house is two storeys of a 24 m x 14 m block (six rooms south and six north of a 2 m corridor
on each floor) and a stair hall to the east. Each room is an object at its south-west corner
holding its kit pieces (floor, ceiling, furniture, lights, props) in room coordinates, so the
generated file reads room by room. Walls are listed per floor as runs of kit pieces along the
grid lines. Change the plan here and run `tools/housegen/housegen.py` to rewrite the file; the
generated file is committed.

Coordinates: x east, z north, y up, metres. Floors are 3 m apart; walls are 2.8 m high.
"""
import math
import os
import sys

STOREY = 3.0
ROOM_W, ROOM_D, CORRIDOR = 4.0, 6.0, 2.0
ROOMS_PER_SIDE = 6
BLOCK_W = ROOM_W * ROOMS_PER_SIDE          # 24
SOUTH_Z0, CORR_Z0, NORTH_Z0 = 0.0, 6.0, 8.0
BLOCK_D = NORTH_Z0 + ROOM_D                # 14
HALL_X0, HALL_X1, HALL_Z0, HALL_Z1 = 24.0, 34.0, 4.0, 10.0
STAIR_FOOT_X, STAIR_Z = 26.0, 5.1          # the flight climbs east, 2 m wide (z 4.1 to 6.1)
STAIR_TOP_X = STAIR_FOOT_X + 5.8           # where the ramp meets the upper floor
GALLERY_Z0 = 6.3                           # the upper floor of the hall starts north of the flight

KIT = "kit"
T = {
    "floor": f"{KIT}/structure/floor", "ceiling": f"{KIT}/structure/ceiling", "wall": f"{KIT}/structure/wall",
    "door": f"{KIT}/structure/wall_doorway", "window": f"{KIT}/structure/wall_window",
    "stairs": f"{KIT}/structure/stairs", "railing": f"{KIT}/structure/railing",
    "bed": f"{KIT}/furniture/bed", "wardrobe": f"{KIT}/furniture/wardrobe", "table": f"{KIT}/furniture/table",
    "chair": f"{KIT}/furniture/chair", "shelves": f"{KIT}/furniture/shelves", "sofa": f"{KIT}/furniture/sofa",
    "bath": f"{KIT}/furniture/bath", "cabinet": f"{KIT}/furniture/cabinet_drawers",
    "fireplace": f"{KIT}/furniture/fireplace",
    "lamp": f"{KIT}/lights/ceiling_lamp", "wall_lamp": f"{KIT}/lights/wall_lamp", "candle": f"{KIT}/lights/candle",
    "flicker": f"{KIT}/lights/flickering_lamp",
    "books": f"{KIT}/props/books", "bottles": f"{KIT}/props/bottles", "frame": f"{KIT}/props/frame",
    "toys": f"{KIT}/props/toys", "stain": f"{KIT}/props/stain", "scratches": f"{KIT}/props/scratches",
    "blood": f"{KIT}/props/blood",
}

# Rooms: name, then furnishing as (piece, l, d, facing, height) in door-relative coordinates:
# l runs along the corridor (0 at the room's west wall, 4 at its east wall), d from the corridor
# wall (0) to the outer wall (6). Facing: "door" (towards the corridor), "out", "west", "east".
# The doorway is at l = 2 on the corridor wall, so the middle of d < 1.5 stays clear.
GROUND_SOUTH = [
    ("Kitchen", [("table", 2, 3.6, "door"), ("chair", 0.75, 3.6, "east"), ("chair", 3.25, 3.6, "west"),
                 ("cabinet", 0.55, 5.5, "door"), ("shelves", 3.4, 5.6, "door"), ("bottles", 3.4, 5.6, "door", 1.21),
                 ("stain", 2.5, 2.5, "door"), ("lamp", 2, 3, "door", 2.75)]),
    ("Dining Room", [("table", 2, 3.5, "west"), ("chair", 1.5, 2.7, "out"), ("chair", 2.5, 2.7, "out"),
                     ("chair", 1.5, 4.3, "door"), ("chair", 2.5, 4.3, "door"), ("frame", 0.12, 3.5, "east", 1.6),
                     ("candle", 2, 3.5, "door", 0.755)]),
    # The sofa stands off-centre so that the way to the fireplace stays open past its west end.
    ("Living Room", [("sofa", 2.6, 3.2, "out"), ("fireplace", 2, 5.65, "door"), ("shelves", 0.3, 4.6, "east"),
                     ("books", 0.3, 4.6, "east", 1.21), ("frame", 2, 5.88, "door", 1.8), ("wall_lamp", 3.9, 3, "west", 1.9)]),
    ("Study", [("table", 2, 4.4, "door"), ("chair", 2, 3.7, "out"), ("shelves", 0.3, 5.0, "east"),
               ("books", 0.3, 5.0, "east", 0.61), ("books", 0.3, 5.0, "east", 1.21), ("candle", 2.4, 4.4, "door", 0.755),
               ("scratches", 3.88, 2.5, "west", 1.0)]),
    ("Laundry", [("cabinet", 0.6, 5.5, "door"), ("cabinet", 1.6, 5.5, "door"), ("bottles", 0.6, 5.5, "door", 0.93),
                 ("stain", 2.5, 4, "door"), ("flicker", 2, 3, "door", 2.75)]),
    ("Storage", [("shelves", 0.6, 5.6, "door"), ("shelves", 1.7, 5.6, "door"), ("shelves", 3.6, 4.0, "west"),
                 ("bottles", 0.6, 5.6, "door", 0.61), ("toys", 3, 2.5, "door"), ("blood", 2.4, 4.5, "door")]),
]
GROUND_NORTH = [
    ("Pantry", [("shelves", 0.3, 3.5, "east"), ("shelves", 3.7, 3.5, "west"), ("bottles", 0.3, 3.5, "east", 0.61),
                ("bottles", 3.7, 3.5, "west", 1.21), ("cabinet", 2, 5.5, "door")]),
    ("Parlour", [("sofa", 2, 5.2, "door"), ("frame", 2, 5.88, "door", 1.7), ("wall_lamp", 3.9, 3.5, "west", 1.9),
                 ("chair", 3.3, 3.5, "west")]),
    ("Music Room", [("table", 2.5, 4.5, "door"), ("chair", 1.4, 4.5, "east"), ("frame", 0.12, 3, "east", 1.6),
                    ("candle", 2.5, 4.5, "door", 0.755), ("scratches", 2, 2.5, "door")]),
    ("Bathroom", [("bath", 2.8, 5.4, "door"), ("cabinet", 0.55, 5.5, "door"), ("stain", 2.8, 4.3, "door"),
                  ("blood", 2.9, 5.4, "door", 0.58), ("flicker", 2, 3, "door", 2.75)]),
    ("Servants' Room", [("bed", 0.65, 4.8, "door"), ("wardrobe", 3.3, 5.55, "door"), ("chair", 3.3, 3, "west")]),
    ("Boiler Room", [("cabinet", 3.4, 5.5, "door"), ("scratches", 2, 5.88, "door", 1.0), ("blood", 1.5, 4, "door"),
                     ("stain", 2.5, 3, "door")]),
]
UPPER_SOUTH = [
    ("Master Bedroom", [("bed", 2, 4.9, "door"), ("wardrobe", 0.45, 3, "east"), ("cabinet", 3.45, 5.5, "door"),
                        ("candle", 3.45, 5.5, "door", 0.925), ("frame", 2, 5.88, "door", 1.6), ("lamp", 2, 3, "door", 2.75)]),
    ("Nursery", [("bed", 0.65, 4.8, "door"), ("toys", 2.6, 3.8, "door"), ("shelves", 3.6, 4.8, "west"),
                 ("toys", 3.6, 4.8, "west", 0.61), ("scratches", 2.5, 5.88, "door", 1.2)]),
    ("Guest Room", [("bed", 3.3, 4.8, "door"), ("wardrobe", 0.45, 4.6, "east"), ("chair", 2, 5.5, "door"),
                    ("stain", 1.5, 3, "door")]),
    ("Upstairs Bathroom", [("bath", 2, 5.4, "door"), ("cabinet", 3.45, 3, "west"), ("blood", 1.2, 3.5, "door"),
                           ("flicker", 2, 3, "door", 2.75)]),
    ("Library", [("shelves", 0.3, 3, "east"), ("shelves", 0.3, 4.5, "east"), ("shelves", 3.7, 3, "west"),
                 ("shelves", 3.7, 4.5, "west"), ("books", 0.3, 3, "east", 1.21), ("books", 0.3, 4.5, "east", 0.61),
                 ("books", 3.7, 3, "west", 0.61), ("books", 3.7, 4.5, "west", 1.21), ("table", 2, 5.2, "door"),
                 ("chair", 2, 4.5, "out"), ("candle", 2.3, 5.2, "door", 0.755)]),
    ("Sewing Room", [("table", 2, 5.2, "door"), ("chair", 2, 4.5, "out"), ("cabinet", 0.55, 3, "east"),
                     ("frame", 3.88, 3, "west", 1.6)]),
]
UPPER_NORTH = [
    ("Children's Room", [("bed", 0.65, 4.8, "door"), ("bed", 3.35, 4.8, "door"), ("toys", 2, 4.2, "door"),
                         ("scratches", 2, 5.88, "door", 1.1)]),
    ("Playroom", [("toys", 1.2, 3, "door"), ("toys", 2.8, 4.5, "door"), ("shelves", 2, 5.6, "door"),
                  ("toys", 2, 5.6, "door", 1.21), ("blood", 2, 3.5, "door")]),
    ("Bedroom", [("bed", 2, 4.9, "door"), ("wardrobe", 3.45, 3, "west"), ("wall_lamp", 0.1, 4, "east", 1.9)]),
    ("Attic Store", [("shelves", 0.6, 5.6, "door"), ("shelves", 1.7, 5.6, "door"), ("cabinet", 3.45, 4.5, "west"),
                     ("bottles", 1.7, 5.6, "door", 1.21), ("stain", 2.5, 3, "door")]),
    ("Dressing Room", [("wardrobe", 0.45, 3.5, "east"), ("wardrobe", 3.55, 3.5, "west"), ("chair", 2, 5.5, "door"),
                       ("frame", 2, 5.88, "door", 1.6)]),
    ("Clown's Room", [("chair", 2, 4.5, "door"), ("candle", 1, 5.4, "door"), ("candle", 3, 5.4, "door"),
                      ("candle", 2, 5.6, "door"), ("blood", 2, 3.5, "door"), ("scratches", 0.12, 3, "east", 1.2),
                      ("scratches", 3.88, 4, "west", 1.0)]),
]
# Rooms whose doorway from the corridor has a door the player opens (the others stand open).
DOORS = {"Study", "Storage", "Bathroom", "Servants' Room", "Boiler Room", "Master Bedroom", "Nursery",
         "Upstairs Bathroom", "Library", "Children's Room", "Clown's Room"}
# Rooms joined to a neighbour by a doorway in the partition east of them (index of the western room).
GROUND_SIDE_DOORS = {"south": [1, 3], "north": [0, 4]}
UPPER_SIDE_DOORS = {"south": [2], "north": [2]}


def fmt(v):
    v = round(v, 3)
    return str(int(v)) if v == int(v) else str(v)


def vec(*vs):
    return "[" + ", ".join(fmt(v) for v in vs) + "]"


class Writer:
    def __init__(self):
        self.lines = []

    def add(self, indent, text):
        self.lines.append("  " * indent + text)

    def piece(self, indent, kind, name, pos, yaw=0.0, scale=None, rot=None):
        self.add(indent, f"- template: {T[kind]}.template.yaml")
        self.add(indent + 1, f"name: {name}")
        parts = [f"position: {vec(*pos)}"]
        if rot is not None:
            parts.append(f"rotation: {vec(*rot)}")
        elif yaw:
            parts.append(f"rotation: {vec(0, yaw, 0)}")
        if scale:
            parts.append(f"scale: {vec(*scale)}")
        self.add(indent + 1, "transform: {" + ", ".join(parts) + "}")


def wall_run(w, indent, name, axis, fixed, start, pattern, y, counter):
    """Pieces along a grid line: axis "x" runs east at z = fixed, "z" runs north at x = fixed.
    pattern: list of ("wall", length), ("door",), ("window",), ("gap", length)."""
    at = start
    for item in pattern:
        kind = item[0]
        length = item[1] if len(item) > 1 else 2.0
        mid = at + length / 2
        if kind != "gap":
            counter[0] += 1
            label = {"wall": "Wall", "door": "Doorway", "window": "Window"}[kind]
            pos = (mid, y, fixed) if axis == "x" else (fixed, y, mid)
            yaw = 0 if axis == "x" else 90
            scale = (length, 1, 1) if kind == "wall" and length != 1 else None
            w.piece(indent, kind, f"{name} {label} {counter[0]}", pos, yaw, scale)
        at += length


def outer_room_run(sides):
    # A 4 m outer stretch of a room: wall, window, wall.
    return [("wall", 1), ("window",), ("wall", 1)]


def floor_walls(w, indent, storey, side_doors, ground):
    y = storey * STOREY
    n = [0]
    w.add(indent, "- name: Walls")
    w.add(indent + 1, "children:")
    ci = indent + 2
    # Outer south and north walls: a window in every room.
    for z, label in ((SOUTH_Z0, "South"), (BLOCK_D, "North")):
        pattern = []
        for _ in range(ROOMS_PER_SIDE):
            pattern += outer_room_run(None)
        wall_run(w, ci, label, "x", z, 0, pattern, y, n)
    # West end: windows in the end rooms; the front door (ground) or a window (upper) at the corridor.
    wall_run(w, ci, "West", "z", 0, SOUTH_Z0, [("wall", 2), ("window",), ("wall", 2)], y, n)
    wall_run(w, ci, "West", "z", 0, CORR_Z0, [("door",) if ground else ("window",)], y, n)
    if ground:
        # The front door stays shut: nobody leaves the house.
        w.add(ci, "- name: Front Door")
        w.add(ci + 1, "transform: {position: " + vec(0, 1.1, CORR_Z0 + 1) + ", scale: [0.08, 2.2, 1.2]}")
        w.add(ci + 1, "layer: 11")
        w.add(ci + 1, "components:")
        w.add(ci + 2, "- {type: MeshRenderer, primitive: Box, material: asset:materials/dark_wood.asset.yaml}")
        w.add(ci + 2, "- {type: BoxCollider}")
        w.add(ci + 2, "- {type: NavMeshSource, area: Not Walkable}")
    wall_run(w, ci, "West", "z", 0, NORTH_Z0, [("wall", 2), ("window",), ("wall", 2)], y, n)
    # East end: solid, open at the corridor into the stair hall.
    wall_run(w, ci, "East", "z", BLOCK_W, SOUTH_Z0, [("wall", 6), ("gap", 2), ("wall", 6)], y, n)
    # Corridor walls: a doorway into every room.
    for z, label in ((CORR_Z0, "Corridor South"), (NORTH_Z0, "Corridor North")):
        pattern = []
        for _ in range(ROOMS_PER_SIDE):
            pattern += [("wall", 1), ("door",), ("wall", 1)]
        wall_run(w, ci, label, "x", z, 0, pattern, y, n)
    # Partitions between neighbouring rooms, some with a doorway (loops to run round).
    for i in range(1, ROOMS_PER_SIDE):
        x = i * ROOM_W
        for side, z0 in (("south", SOUTH_Z0), ("north", NORTH_Z0)):
            pattern = [("wall", 2), ("door",), ("wall", 2)] if (i - 1) in side_doors[side] else [("wall", 6)]
            wall_run(w, ci, f"Partition {side.title()}", "z", x, z0, pattern, y, n)


def facing_yaw(side, facing):
    # Door-relative facing to a yaw: the kit's pieces face local +z.
    toward_door = 1.0 if side == "south" else -1.0
    d = {"door": (0, toward_door), "out": (0, -toward_door), "west": (-1, 0), "east": (1, 0)}[facing]
    return math.degrees(math.atan2(d[0], d[1])) % 360


def room(w, indent, name, side, index, storey, furnishing, top_floor):
    x0 = index * ROOM_W
    z0 = SOUTH_Z0 if side == "south" else NORTH_Z0
    y = storey * STOREY
    w.add(indent, f"- name: {name}")
    w.add(indent + 1, "transform: {position: " + vec(x0, y, z0) + "}")
    w.add(indent + 1, "children:")
    ci = indent + 2
    w.piece(ci, "floor", "Floor", (ROOM_W / 2, 0, ROOM_D / 2), scale=(ROOM_W, 1, ROOM_D))
    w.piece(ci, "ceiling", "Ceiling", (ROOM_W / 2, 2.75, ROOM_D / 2), scale=(ROOM_W, 1, ROOM_D))
    if name in DOORS:
        door(w, ci, (ROOM_W / 2, 0, ROOM_D if side == "south" else 0), side, name)
    counts = {}
    for item in furnishing:
        kind, l, d, facing = item[:4]
        h = item[4] if len(item) > 4 else 0.0
        lz = ROOM_D - d if side == "south" else d
        counts[kind] = counts.get(kind, 0) + 1
        label = kind.replace("_", " ").title().replace(" ", "")
        label = {"Lamp": "CeilingLamp", "Flicker": "FlickeringLamp", "Cabinet": "Cabinet"}.get(label, label)
        nm = label if counts[kind] == 1 else f"{label}{counts[kind]}"
        yaw = facing_yaw(side, facing)
        if kind in ("stain", "scratches", "blood") and h > 0:
            # Decals on a wall stand up: turned to lie flat against the wall they face away from.
            w.piece(ci, kind, nm, (l, h, lz), rot=(-90, yaw, 0))
        else:
            w.piece(ci, kind, nm, (l, h, lz), yaw)


def door_event(room_name):
    """The shared event that opens a room's door: levels live in their own templates and cannot
    name the house's objects, so they invoke this asset instead."""
    slug = "".join(ch if ch.isalnum() else "_" for ch in room_name.lower().replace("'", ""))
    return f"asset:data/doors/open_{slug}.asset.yaml"


def door(w, indent, at, side, room_name):
    # The world kit's door, its leaf sized to the kit's 1.2 m doorway and hinged on a jamb so that
    # it swings into the room; using it opens it, and so does its room's shared event.
    w.add(indent, "- template: templates/world/door.template.yaml")
    south = side == "south"
    w.add(indent + 1, "name: Door")
    w.add(indent + 1, "transform: {position: " + vec(at[0] + (0.6 if south else -0.6), at[1], at[2]) +
          (", rotation: [0, 180, 0]" if south else "") + "}")
    w.add(indent + 1, "components: [{type: ZenkEventListener, zenkEvent: " + door_event(room_name) +
          ", response: {target: ., call: Door.Open}}]")
    w.add(indent + 1, "overrides:")
    w.add(indent + 2, "- path: ./Leaf")
    w.add(indent + 3, "components: [{type: Interactable, onInteract: {target: .., call: Door.Open}}]")
    w.add(indent + 2, "- path: ./Leaf/Panel")
    w.add(indent + 3, "transform: {position: [0.6, 1.1, 0], scale: [1.2, 2.2, 0.05]}")
    w.add(indent + 3, "components: [{type: BoxCollider, size: [1, 1, 1]}]")


def corridor(w, indent, storey, lamps):
    y = storey * STOREY
    w.add(indent, "- name: Corridor")
    w.add(indent + 1, "transform: {position: " + vec(0, y, CORR_Z0) + "}")
    w.add(indent + 1, "children:")
    ci = indent + 2
    w.piece(ci, "floor", "Floor", (BLOCK_W / 2, 0, CORRIDOR / 2), scale=(BLOCK_W, 1, CORRIDOR))
    w.piece(ci, "ceiling", "Ceiling", (BLOCK_W / 2, 2.75, CORRIDOR / 2), scale=(BLOCK_W, 1, CORRIDOR))
    for i, (kind, x) in enumerate(lamps):
        w.piece(ci, kind, f"{'FlickeringLamp' if kind == 'flicker' else 'CeilingLamp'}{i + 1}", (x, 2.75, 1))
    w.piece(ci, "frame", "Frame1", (7, 1.6, 0.12), 0)
    w.piece(ci, "frame", "Frame2", (15, 1.6, 1.88), 180)
    w.piece(ci, "blood", "Blood", (19, 0, 1.1), 0)


def storey_block(w, indent, storey, name, south, north, side_doors, lamps):
    ground = storey == 0
    w.add(indent, f"- name: {name}")
    w.add(indent + 1, "children:")
    ci = indent + 2
    corridor(w, ci, storey, lamps)
    for i, (rname, furn) in enumerate(south):
        room(w, ci, rname, "south", i, storey, furn, not ground)
    for i, (rname, furn) in enumerate(north):
        room(w, ci, rname, "north", i, storey, furn, not ground)
    floor_walls(w, ci, storey, side_doors, ground)


def stair_hall(w, indent):
    w.add(indent, "- name: Stair Hall")
    w.add(indent + 1, "children:")
    ci = indent + 2
    hw, hd = HALL_X1 - HALL_X0, HALL_Z1 - HALL_Z0
    cx, cz = (HALL_X0 + HALL_X1) / 2, (HALL_Z0 + HALL_Z1) / 2
    w.piece(ci, "floor", "Floor", (cx, 0, cz), scale=(hw, 1, hd))
    # The flight along the south wall, climbing east; beneath its top and the landing, a dark
    # nook reached from the hall's east end.
    w.piece(ci, "stairs", "Stairs", (STAIR_FOOT_X, 0, STAIR_Z), 90)
    # Upper floor: the landing at the top of the flight and the gallery over the north half.
    lw = HALL_X1 - STAIR_TOP_X
    w.piece(ci, "floor", "Landing", (STAIR_TOP_X + lw / 2, STOREY, (HALL_Z0 + GALLERY_Z0) / 2),
            scale=(lw, 1, GALLERY_Z0 - HALL_Z0))
    w.piece(ci, "floor", "Gallery", (cx, STOREY, (GALLERY_Z0 + HALL_Z1) / 2), scale=(hw, 1, HALL_Z1 - GALLERY_Z0))
    w.piece(ci, "ceiling", "Ceiling", (cx, STOREY + 2.75, cz), scale=(hw, 1, hd))
    rl = STAIR_TOP_X - HALL_X0
    w.piece(ci, "railing", "Banister", (HALL_X0 + rl / 2, STOREY, GALLERY_Z0), scale=(rl, 1, 1))
    n = [0]
    w.add(ci, "- name: Walls")
    w.add(ci + 1, "children:")
    wi = ci + 2
    for storey in (0, 1):
        y = storey * STOREY
        wall_run(w, wi, "South", "x", HALL_Z0, HALL_X0, [("wall", 3), ("window",), ("wall", 5)], y, n)
        wall_run(w, wi, "North", "x", HALL_Z1, HALL_X0, [("wall", 4), ("window",), ("wall", 4)], y, n)
        wall_run(w, wi, "East", "z", HALL_X1, HALL_Z0, [("wall", 2), ("window",), ("wall", 2)], y, n)
    # Under the gallery's edge: the flight's side wall, open at both ends.
    wall_run(w, wi, "Stair Side", "x", GALLERY_Z0 - 0.1, STAIR_FOOT_X + 0.5,
             [("wall", STAIR_TOP_X - STAIR_FOOT_X - 0.5)], 0, n)
    w.piece(ci, "flicker", "FlickeringLamp", (29, STOREY + 2.75, 8))
    w.piece(ci, "candle", "Candle", (33.6, 0, 5.0))
    w.piece(ci, "chair", "Chair", (33.3, STOREY, 9.3), 200)
    w.piece(ci, "blood", "Blood", (32.5, 0, 5.3))
    w.piece(ci, "scratches", "Scratches", (HALL_X1 - 0.12, 1.0, 5.2), rot=(-90, 270, 0))
    w.piece(ci, "frame", "Frame", (27, STOREY + 1.6, HALL_Z1 - 0.12), 180)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "house", "house.template.yaml")
    w = Writer()
    w.lines += [
        "# Generated by tools/housegen/housegen.py from its plan; change the plan and run it again.",
        "# The gameplay house: two storeys of twelve rooms each either side of a corridor (x 0 to 24,",
        "# z 0 to 14; the ground floor at y 0, the upper at y 3) and a stair hall to the east (x 24 to 34,",
        "# z 4 to 10) whose flight climbs east along its south wall to a landing and a gallery. The front",
        "# door is at the west end of the ground corridor. Every room is an object at its south-west",
        "# corner holding its kit pieces in room coordinates. The navigation mesh is baked at load from",
        "# the pieces' colliders (the agent of the player's and the clown's size) and cached.",
        "name: House",
        "components:",
        "  - type: NavMeshSurface",
        "    settings: {agentRadius: 0.35, agentHeight: 1.8, agentClimb: 0.4, agentSlope: 45, cellSize: 0.1, cellHeight: 0.05}",
        "children:",
    ]
    storey_block(w, 1, 0, "Ground Floor", GROUND_SOUTH, GROUND_NORTH, GROUND_SIDE_DOORS,
                 [("lamp", 4), ("flicker", 13), ("lamp", 21)])
    storey_block(w, 1, 1, "Upper Floor", UPPER_SOUTH, UPPER_NORTH, UPPER_SIDE_DOORS,
                 [("flicker", 6), ("lamp", 17)])
    stair_hall(w, 1)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("\n".join(w.lines) + "\n")
    for name in sorted(DOORS):
        event = os.path.join(root, "assets", door_event(name)[len("asset:"):])
        os.makedirs(os.path.dirname(event), exist_ok=True)
        with open(event, "w") as f:
            f.write(f"# Generated by tools/housegen/housegen.py: invoked, it opens the door of the {name.lower()}.\n"
                    "type: ZenkEvent\n")
    print(f"wrote {os.path.relpath(out, root)} ({len(w.lines)} lines)")


if __name__ == "__main__":
    sys.exit(main())
