#!/usr/bin/env python3
"""Writes assets/levels/level_NN.template.yaml (the forty levels) from the plans at the bottom.

A level is a chain of objectives in named rooms of the house (tools/housegen/housegen.py gives
the rooms and their furniture). Each objective is one step kind of the small library below: it
places its props from the puzzle templates of assets/templates/world, says what the quest line
reads while it is current, what the hint and the path line point at, and what completes it.

How a chain is wired, for every level alike:
- Step objects Step1..StepN each carry a QuestData and a one-shot ToggleEvent. Whatever
  completes an objective (a trigger, a pick-up, a panel's success hook) toggles its step, so an
  objective completes once even when its prop is used again (a note read twice).
- Starting step k sets the quest text and position, moves the path line on to the target and
  switches on what the player acts on. Until then the prop is there but inert (its Interactable
  off, its trigger inactive), so nothing can be done out of order.
- Completing step k runs its effects (a door opens, a key appears) and starts step k + 1; the
  last one hides the path line and finishes the level.

Run `tools/levelgen/levelgen.py` to rewrite the files (and the level list's template names); the
generated files are committed. `--table` prints the table of every level's objectives and puzzles.

Coordinates as in the house: x east, z north, y up, metres; the upper floor is at y = 3.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "housegen"))
import housegen as H  # noqa: E402


def fmt(v):
    v = round(v, 3)
    return str(int(v)) if v == int(v) else str(v)


def vec(*vs):
    return "[" + ", ".join(fmt(v) for v in vs) + "]"


def q(text):
    assert '"' not in text, text
    return '"' + text + '"'


# ---------------------------------------------------------------------------------------------
# The house's rooms and the spots in them where props may stand.

class Room:
    def __init__(self, name, storey, side, index, furnishing):
        self.name, self.storey, self.side, self.index = name, storey, side, index
        self.furnishing = furnishing
        self.x0 = index * H.ROOM_W
        self.z0 = H.SOUTH_Z0 if side == "south" else H.NORTH_Z0
        self.y = storey * H.STOREY
        self.has_door = name in H.DOORS

    @property
    def label(self):
        return "the " + {"Storage": "storage room"}.get(self.name, self.name.lower())

    def at(self, l, d, h=0.0):
        """Door-relative room coordinates (as in housegen's plan) to world coordinates."""
        z = self.z0 + (H.ROOM_D - d if self.side == "south" else d)
        return (self.x0 + l, self.y + h, z)

    @property
    def inward_yaw(self):
        # Wall-mounted templates face their local -z: into a south room that is -z, north +z.
        return 0 if self.side == "south" else 180

    def piece(self, kind):
        for item in self.furnishing:
            if item[0] == kind:
                return item
        return None

    # Spots, each (position, yaw).
    def entry(self):
        return self.at(2, 1.6), 0

    def floor(self):
        # Beside the way in, away from the hinge of the door (south doors hinge at l 2.6, north at 1.4).
        return self.at(1.0 if self.side == "south" else 3.0, 1.4), 0

    def wall(self, depth):
        """On the corridor wall inside the room, clear of the doorway and the door's swing."""
        x, y, z = self.at(0.6 if self.side == "south" else 3.4, 0.1)
        z += -depth / 2 if self.side == "south" else depth / 2
        return (x, y, z), self.inward_yaw

    def corridor_wall(self, depth):
        """On the corridor side of the room's corridor wall, beside its doorway."""
        x = self.x0 + (0.7 if self.side == "south" else 3.3)
        z = H.CORR_Z0 + 0.1 + depth / 2 if self.side == "south" else H.NORTH_Z0 - 0.1 - depth / 2
        # Facing into the corridor: +z from the south wall, -z from the north wall.
        return (x, self.y, z), 180 if self.side == "south" else 0

    def surface(self):
        """The top of the room's table or cabinet, at its corridor-side edge."""
        for kind, top in (("table", 0.755), ("cabinet", 0.925)):
            item = self.piece(kind)
            if not item:
                continue
            l, d, facing = item[1], item[2], item[3]
            if kind == "table":
                if facing in ("west", "east"):
                    return self.at(l, d - 0.45, top), 0
                return self.at(l - 0.35, d - 0.2, top), 0
            # Cabinets stand against a wall; their top is 0.5 m deep.
            if facing == "door":
                return self.at(l, d - 0.1, top), 0
            return self.at(l + (0.1 if facing == "east" else -0.1), d, top), 0
        raise ValueError(f"{self.name} has no table or cabinet")


ROOMS = {}
for storey, south, north in ((0, H.GROUND_SOUTH, H.GROUND_NORTH), (1, H.UPPER_SOUTH, H.UPPER_NORTH)):
    for side, rooms in (("south", south), ("north", north)):
        for i, (name, furn) in enumerate(rooms):
            ROOMS[name] = Room(name, storey, side, i, furn)

# Rooms whose only way in is their corridor doorway and that have no door of their own: a level
# may lock them with a door of its own.
LOCKABLE = {"Kitchen", "Music Room", "Sewing Room", "Playroom", "Dressing Room"}

# Places outside the rooms: (position, yaw for a wall mount, floor).
PLACES = {
    "Stair Nook": ((33, 0, 5.2), 0, 0),          # under the landing, the way out of level 1
    "Landing": ((33, 3, 5.2), 0, 1),
    "Gallery": ((29, 3, 8.8), 0, 1),
    "Stair Hall": ((29, 0, 8.5), 0, 0),
    "Front Door": ((1.2, 0, 7), 0, 0),
    "Ground Corridor": ((12, 0, 7), 0, 0),
    "Upper Corridor": ((12, 3, 7), 0, 1),
}
# Wall mounts outside the rooms: the landing's east wall and the hall's north wall, both floors.
HALL_WALLS = {
    "Landing": lambda depth: ((33.9 - depth / 2, 3, 5.0), 90),
    "Stair Hall": lambda depth: ((31.5, 0, 9.9 - depth / 2), 0),
    "Gallery": lambda depth: ((31.5, 3, 9.9 - depth / 2), 0),
}


def storey_of(pos):
    return 1 if pos[1] > 1.5 else 0


def room_at(pos):
    for r in ROOMS.values():
        if r.storey == storey_of(pos) and r.x0 <= pos[0] < r.x0 + H.ROOM_W and r.z0 <= pos[2] < r.z0 + H.ROOM_D:
            return r.name
    return None


# ---------------------------------------------------------------------------------------------
# The level being written and its steps.

class Step:
    def __init__(self, kind, text, target, pos):
        self.kind, self.text, self.target, self.pos = kind, text, target, pos
        self.gate = []      # bindings that make the prop usable when the step starts
        self.effects = []   # bindings run when it completes, before the next step starts
        self.number = 0
        self.outside = False  # worked from the corridor (a lock beside a room's doorway)

    @property
    def toggle(self):
        return "{target: /Step%d, call: ToggleEvent.Toggle}" % self.number


class Level:
    def __init__(self, number, story):
        self.number, self.story = number, story
        self.rng = random.Random(1000 + number)
        self.props = []      # YAML blocks, each a list of lines at the children's indent
        self.steps = []
        self.names = set()
        self.codes = []      # codes given by notes, taken by the next lock
        self.keys = []       # keys picked up and not yet used
        self.used = {}       # (place, spot kind) -> props already there
        self.opened = {}     # room -> number of the step after which its level door is open
        self.candle = None
        self.pending_door = None  # (name, room) of a level door a later lock step opens

    def name(self, base):
        base = "".join(ch for ch in base.title() if ch.isalnum())
        n, i = base, 2
        while n in self.names:
            n, i = f"{base}{i}", i + 1
        self.names.add(n)
        return n

    def step(self, kind, text, target, pos):
        s = Step(kind, text, target, pos)
        self.steps.append(s)
        s.number = len(self.steps)
        return s

    def prop(self, lines):
        self.props.append(lines)

    def spot(self, where, kind):
        """spot(), moved along when the same surface or floor already holds a prop."""
        pos, yaw = spot(where, kind)
        if kind in ("surface", "floor"):
            n = self.used.get((where, kind), 0)
            self.used[(where, kind)] = n + 1
            if kind == "surface":
                # Along the table (1.4 m long), or a little along a cabinet (0.9 m).
                r = room_of(where)
                assert n < 2, f"{where}: two props on its surface already"
                pos = (pos[0] + (0.7 if r.piece("table") else 0.3) * n, pos[1], pos[2])
            elif where in ROOMS:
                deeper = 0.8 * n if room_of(where).side == "south" else -0.8 * n
                pos = (pos[0], pos[1], pos[2] - deeper)
        return pos, yaw


def room_of(name):
    if name not in ROOMS:
        raise KeyError(f"no room named {name}")
    return ROOMS[name]


def spot(name, where):
    """A named place: a room's spot kind, or a place outside the rooms."""
    if name in PLACES:
        return PLACES[name][0], PLACES[name][1]
    r = room_of(name)
    return getattr(r, where)()


def place_label(name):
    return room_of(name).label if name in ROOMS else "the " + name.lower()


def template(path, name, pos, yaw=0, extra=()):
    t = "{position: " + vec(*pos) + (", rotation: " + vec(0, yaw, 0) if yaw else "") + "}"
    return [f"- template: templates/world/{path}.template.yaml", f"  name: {name}", f"  transform: {t}", *extra]


# Step kinds. Each places what it needs and returns nothing; the plan reads as the chain.

def go(where, text, spot_kind="entry"):
    """Walk into a place."""
    def build(lv):
        pos, _ = lv.spot(where, spot_kind)
        name = lv.name(where + " Way")
        s = lv.step("go", text, f"/{name}", pos)
        lv.prop([f"- name: {name}", "  active: false", "  transform: {position: " + vec(*pos) + "}",
                 "  components:",
                 # Centred just above the floor, tall enough for the player and short of the storey above.
                 "    - {type: BoxCollider, isTrigger: true, center: [0, 0.25, 0], size: [1.6, 2.5, 1.6]}",
                 "    - {type: ZenkTrigger, triggerOnce: true, targetTag: Player, onTriggerEnter: " + s.toggle + "}"])
        s.gate.append(f"{{target: /{name}, call: GameObject.SetActive, arg: true}}")
        s.effects.append(f"{{target: /{name}, call: GameObject.SetActive, arg: false}}")
    return build


def enable(path, on=True):
    return f"{{target: {path}, call: Interactable.SetEnabled, arg: {'true' if on else 'false'}}}"


def key(where, what, spot_kind="surface"):
    """Pick up a key lying on a table, a cabinet or the floor."""
    def build(lv):
        pos, _ = lv.spot(where, spot_kind)
        name = lv.name(what)
        s = lv.step("key", f"Take {what} from {place_label(where)}", f"/{name}", pos)
        lv.prop(template("key", name, pos, 0, [
            "  components: [{type: Interactable, enabled: false, item: {id: %s, name: Key}, onPickedUp: %s}]"
            % (name.lower(), s.toggle)]))
        s.gate.append(enable(f"/{name}"))
        lv.keys.append(what)
    return build


def locked_door(where, opened_by="key"):
    """A door of the level's own in a room's doorway; opened with the key last taken (an act
    objective on the door), or left for a later lock step to open ("keypad", "dialpad", "fuse")."""
    def build(lv):
        r = room_of(where)
        assert where in LOCKABLE, where
        name = lv.name(where + " Door")
        door_x = r.x0 + 2 + (0.6 if r.side == "south" else -0.6)
        door_z = H.CORR_Z0 if r.side == "south" else H.NORTH_Z0
        pos = (door_x, r.y, door_z)
        lines = template("door", name, pos, 180 if r.side == "south" else 0, [
            "  overrides:",
            "    - path: ./Leaf",
            "      components: [{type: Interactable, enabled: false, onInteract: %s}]" % (
                "[{target: /%s, call: Door.Open}, STEP]" % name if opened_by == "key" else "[]"),
            "    - path: ./Leaf/Panel",
            "      transform: {position: [0.6, 1.1, 0], scale: [1.2, 2.2, 0.05]}",
            "      components: [{type: BoxCollider, size: [1, 1, 1]}]"])
        if opened_by == "key":
            what = lv.keys.pop()
            s = lv.step("door", f"Unlock the door of {r.label} with {what}", f"/{name}/Leaf", pos)
            lines = [ln.replace("STEP", s.toggle) for ln in lines]
            s.gate.append(enable(f"/{name}/Leaf"))
            s.effects.append(enable(f"/{name}/Leaf", False))
            lv.opened[where] = s.number
        else:
            lv.pending_door = (name, where)
        lv.prop(lines)
    return build


def opens_pending_door(lv, s):
    door = lv.pending_door
    if door:
        s.effects.append(f"{{target: /{door[0]}, call: Door.Open}}")
        lv.opened[door[1]] = s.number
        lv.pending_door = None


def note(where, text, gives="keypad", spot_kind="surface", title=None):
    """Read a note; `text` holds {code}, the code of the next lock (`gives`: keypad or dialpad)."""
    def build(lv):
        pos, _ = lv.spot(where, spot_kind)
        name = lv.name((title or "Note") + " " + where)
        if gives == "keypad":
            code = "".join(str(lv.rng.randrange(10)) for _ in range(4))
        elif gives == "dialpad":
            code = "".join(str(lv.rng.randrange(1, 10)) for _ in range(4))
        else:
            code = None
        if code:
            lv.codes.append((gives, code))
        body = text.format(code=code) if code else text
        s = lv.step("note", f"Read the {title or 'note'} in {place_label(where)}", f"/{name}/Paper", pos)
        lv.prop(template("note", name, (pos[0], pos[1] + 0.005, pos[2]), 0, [
            f"  components: [{{type: Note, onCloseEvent: {s.toggle}}}]",
            "  overrides:",
            "    - path: ./Paper",
            "      transform: {rotation: " + vec(0, lv.rng.choice((0, 15, -20, 170)), 0) + "}",
            "      components: [{type: Interactable, enabled: false}]",
            "    - path: ./NoteCanvas/NoteUI/Text",
            f"      components: [{{type: Text, text: {q(body)}}}]"]))
        s.gate.append(enable(f"/{name}/Paper"))
    return build


def mount(where, depth, mount_kind):
    if where in HALL_WALLS:
        return HALL_WALLS[where](depth)
    r = room_of(where)
    return r.corridor_wall(depth) if mount_kind == "corridor" else r.wall(depth)


def keypad(where, what, mount_kind="wall"):
    """Type the code the last note gave into a keypad on a wall; success opens the level's
    pending door, if there is one."""
    def build(lv):
        kind, code = lv.codes.pop()
        assert kind == "keypad", (lv.number, kind)
        pos, yaw = mount(where, 0.1, mount_kind)
        name = lv.name("Keypad " + where)
        s = lv.step("keypad", f"Enter the code on the keypad {what}", f"/{name}/Model",
                    (pos[0], pos[1] + 1.5, pos[2]))
        s.outside = mount_kind == "corridor"
        # Only the model turns to face the room: the panel is a screen canvas and stays upright.
        lv.prop(template("keypad", name, pos, 0, [
            "  overrides:",
            "    - path: ./Model",
            "      transform: {position: [0, 1.5, 0], rotation: " + vec(0, yaw, 0) + "}",
            "      components: [{type: Interactable, enabled: false}]",
            "    - path: ./KeyPadCanvas",
            f"      components: [{{type: KeyPadController, autoGenerate: false, validCode: {q(code)}, onSuccessEvent: {s.toggle}}}]",
            # The code is found on a note, not on the wall.
            "    - path: ./Clue",
            "      active: false"]))
        s.gate.append(enable(f"/{name}/Model"))
        s.effects.append(enable(f"/{name}/Model", False))
        opens_pending_door(lv, s)
    return build


def dialpad(where, what, mount_kind="wall"):
    """Press the dial-pad code the last note gave; success opens the level's pending door."""
    def build(lv):
        kind, code = lv.codes.pop()
        assert kind == "dialpad", (lv.number, kind)
        pos, yaw = mount(where, 0.1, mount_kind)
        name = lv.name("Dial Pad " + where)
        s = lv.step("dialpad", f"Press the code on the dial pad {what}", f"/{name}/Lock",
                    (pos[0], pos[1] + 1.5, pos[2]))
        s.outside = mount_kind == "corridor"
        sequence = ", ".join(str(int(c) - 1) for c in code)  # the button labelled 1 is dial 0
        lv.prop(template("dial_pad", name, pos, 0, [
            "  overrides:",
            "    - path: ./Lock",
            "      transform: {position: [0, 1.5, 0], rotation: " + vec(0, yaw, 0) + "}",
            "      components: [{type: LockActivator, enabled: false}]",
            "    - path: ./PadCanvas",
            "      components: [{type: QeltDialPad, sequence: [%s], rounds: 1, showUserInput: true, OnCodeCorrect: %s}]"
            % (sequence, s.toggle)]))
        s.gate.append(enable(f"/{name}/Lock"))
        opens_pending_door(lv, s)
    return build


def drawer(where, holds):
    """Open a drawer on a table or cabinet; inside lies the next step's key (made by `holds`)."""
    def build(lv):
        pos, _ = lv.spot(where, "surface")
        lv.drawer_at = pos
        name = lv.name("Drawer " + where)
        # The drawer's box is 0.6 m above its origin: stand it on the surface.
        root = (pos[0], pos[1] + 0.1 - 0.6, pos[2])
        s = lv.step("drawer", f"Open the drawer in {place_label(where)}", f"/{name}/Box", (pos[0], pos[1] + 0.1, pos[2]))
        # It slides out along its +z: toward the corridor side of the room.
        yaw = 0 if where not in ROOMS or room_of(where).side == "south" else 180
        lv.prop(template("drawer", name, root, yaw, [
            "  overrides:",
            "    - path: ./Box",
            f"      components: [{{type: Interactable, enabled: false, onInteract: [{{target: /{name}, call: Drawer.Open}}, {s.toggle}]}}]"]))
        s.gate.append(enable(f"/{name}/Box"))
        s.effects.append(enable(f"/{name}/Box", False))
        # What it holds lies in front of it, shown when it opens.
        before = len(lv.props)
        holds(lv)
        item = lv.props[before]
        iname = item[1].split(": ")[1]
        lv.props[before] = [item[0], item[1], "  active: false", *item[2:]]
        s.effects.append(f"{{target: /{iname}, call: GameObject.SetActive, arg: true}}")
    return build


def drawer_key(where, what):
    """The key lying beside the drawer, for drawer()."""
    def build(lv):
        pos = lv.drawer_at
        name = lv.name(what)
        p = (pos[0] + 0.3, pos[1], pos[2])
        s = lv.step("key", f"Take {what} from the drawer", f"/{name}", p)
        lv.prop(template("key", name, p, 0, [
            "  components: [{type: Interactable, enabled: false, item: {id: %s, name: Key}, onPickedUp: %s}]"
            % (name.lower(), s.toggle)]))
        s.gate.append(enable(f"/{name}"))
        lv.keys.append(what)
    return build


def police(where, spider_first=False):
    """The police officer gives his key (a pick-up); with `spider_first`, a spider is on him and
    must be killed first."""
    def build(lv):
        r = room_of(where)
        pos = r.at(2, 2.6)
        name = lv.name("Officer " + where)
        extra = ["  overrides:",
                 "    - path: ./LibraryKey",
                 "      components: [{type: Interactable, enabled: false, item: {id: %s, name: Officer's Key}, onPickedUp: KEYSTEP}]"
                 % (name.lower() + "_key")]
        if spider_first:
            sname = lv.name("Spider " + where)
            sp = (pos[0] + 0.45, pos[1] + 0.25, pos[2])
            s = lv.step("spider", f"Kill the spider on the officer in {r.label}", f"/{sname}/Spider", sp)
            lv.prop(template("spider", sname, sp, 0, [
                "  overrides:",
                "    - path: ./Spider",
                f"      components: [{{type: Interactable, enabled: false, onInteract: [{{target: /{sname}/Spider, call: Spider.KillSpider}}, {s.toggle}]}}]",
                "    - path: ./SpiderDead",
                "      components: [{type: Interactable, enabled: false}]"]))
            s.gate.append(enable(f"/{sname}/Spider"))
            s.effects += [f"{{target: /{name}, call: Police.SetAttackStatus, arg: false}}",
                          f"{{target: /{name}, call: Police.GiveKey}}"]
        else:
            s = lv.step("police", f"Talk to the officer in {r.label}", f"/{name}/Body", (pos[0], pos[1] + 0.9, pos[2]))
            extra += ["    - path: ./Body",
                      "      layer: 10",
                      "      components: [{type: Interactable, kind: Use, interactionDistance: 2, enabled: false, onInteract: %s}]"
                      % s.toggle]
            s.gate.append(enable(f"/{name}/Body"))
            s.effects += [enable(f"/{name}/Body", False), f"{{target: /{name}, call: Police.GiveKey}}"]
        k = lv.step("key", f"Take the key the officer holds out in {r.label}", f"/{name}/LibraryKey",
                    (pos[0] + 0.5, pos[1] + 0.05, pos[2] + 0.4))
        extra = [ln.replace("KEYSTEP", k.toggle) for ln in extra]
        k.gate.append(enable(f"/{name}/LibraryKey"))
        lv.prop(template("police", name, pos, 180 if r.side == "south" else 0, extra))
        if spider_first:
            lv.start_effects = getattr(lv, "start_effects", []) + [
                f"{{target: /{name}, call: Police.SetAttackStatus, arg: true}}"]
        lv.keys.append("the officer's key")
    return build


def ritual_candle(where):
    """The ritual candle on a table or cabinet; placed with the level, lit by light_candle()."""
    def build(lv):
        pos, _ = lv.spot(where, "surface")
        name = lv.name("Ritual Candle")
        lv.candle = (name, where, (pos[0] + 0.2, pos[1] + 0.025, pos[2]))
        c = lv.candle[2]
        lv.prop(template("candle", name, c, 0, [
            "  components: [{type: Candle, onSuccess: LIGHT}]",
            "  overrides:",
            "    - path: ./Wax",
            "      components: [{type: Interactable, enabled: false, onInteract: [{target: /%s, call: Candle.Action}]}]" % name,
            "    - path: ./SpiderPlace",
            "      components: [{type: PutBackPlace, onPutBack: [{target: /%s, call: Candle.PlaceSpider}, SPIDER]}]" % name,
            "    - path: ./RatPlace",
            "      components: [{type: PutBackPlace, onPutBack: [{target: /%s, call: Candle.PlaceRat}, RAT]}]" % name]))
        lv.candle_block = len(lv.props) - 1
    return build


def _candle_hook(lv, marker, binding):
    block = lv.props[lv.candle_block]
    lv.props[lv.candle_block] = [ln.replace(marker, binding) for ln in block]


def spider(where):
    """Kill a spider, carry its body to the ritual candle and put it on its place."""
    def build(lv):
        pos, _ = lv.spot(where, "floor")
        sp = (pos[0], pos[1] + 0.25, pos[2])
        name = lv.name("Spider " + where)
        cname, croom, cpos = lv.candle
        k = lv.step("spider", f"Kill the spider in {room_of(where).label}", f"/{name}/Spider", sp)
        c = lv.step("carry", "Pick up the dead spider", f"/{name}/SpiderDead", sp)
        p = lv.step("put", f"Put the dead spider on the candle in {place_label(croom)}", f"/{cname}/SpiderPlace",
                    (cpos[0] - 0.2, cpos[1], cpos[2]))
        lv.prop(template("spider", name, sp, 0, [
            "  overrides:",
            "    - path: ./Spider",
            f"      components: [{{type: Interactable, enabled: false, onInteract: [{{target: /{name}/Spider, call: Spider.KillSpider}}, {k.toggle}]}}]",
            "    - path: ./SpiderDead",
            f"      components: [{{type: Interactable, enabled: false, onPickedUp: {c.toggle}}}]"]))
        k.gate.append(enable(f"/{name}/Spider"))
        c.gate.append(enable(f"/{name}/SpiderDead"))
        # Once on its place the body stays there.
        p.effects.append(enable(f"/{name}/SpiderDead", False))
        _candle_hook(lv, "SPIDER", p.toggle)
    return build


def rat(where):
    """Carry a dead rat to the ritual candle and put it on its place."""
    def build(lv):
        pos, _ = lv.spot(where, "floor")
        name = lv.name("Rat " + where)
        cname, croom, cpos = lv.candle
        c = lv.step("carry", f"Pick up the dead rat in {room_of(where).label}", f"/{name}", pos)
        p = lv.step("put", f"Put the dead rat on the candle in {place_label(croom)}", f"/{cname}/RatPlace",
                    (cpos[0] + 0.2, cpos[1], cpos[2]))
        lv.prop(template("rat", name, pos, lv.rng.choice((30, 110, 250)), [
            f"  components: [{{type: Interactable, enabled: false, onPickedUp: {c.toggle}}}]"]))
        c.gate.append(enable(f"/{name}"))
        p.effects.append(enable(f"/{name}", False))
        _candle_hook(lv, "RAT", p.toggle)
    return build


def rat_already_placed():
    """The rat already lies on the candle (short rituals of the first nights)."""
    def build(lv):
        cname, _, cpos = lv.candle
        name = lv.name("Rat On The Candle")
        lv.prop(template("rat", name, (cpos[0] + 0.2, cpos[1], cpos[2]), 90, [
            "  components: [{type: Interactable, enabled: false}]"]))
        lv.start_effects = getattr(lv, "start_effects", []) + [f"{{target: /{cname}, call: Candle.PlaceRat}}"]
        _candle_hook(lv, ", RAT", "")
    return build


def light_candle():
    """Light the ritual candle once the spider and the rat are on it."""
    def build(lv):
        cname, croom, cpos = lv.candle
        s = lv.step("candle", f"Light the ritual candle in {place_label(croom)}", f"/{cname}/Wax",
                    (cpos[0], cpos[1] + 0.15, cpos[2]))
        _candle_hook(lv, "LIGHT", s.toggle)
        s.gate.append(enable(f"/{cname}/Wax"))
        s.effects.append(f"{{target: /{cname}/Flame, call: GameObject.SetActive, arg: true}}")
    return build


def fireplace():
    """Light the two candles in the living room's fireplace; the second shows what lay in the ashes."""
    def build(lv):
        r = room_of("Living Room")
        fx, fy, fz = r.at(2, 5.65)
        name = lv.name("Hearth Candles")
        # On the kit fireplace's mantel (its top at 1.19 m), toward the room.
        c1 = lv.step("fire", "Light the first candle on the living room mantel", f"/{name}/Candle1",
                     (fx - 0.5, fy + 1.29, fz + 0.1))
        c2 = lv.step("fire", "Light the second candle on the living room mantel", f"/{name}/Candle2",
                     (fx + 0.5, fy + 1.29, fz + 0.1))
        lv.prop(template("fireplace", name, (fx, fy, fz), 0, [
            f"  components: [{{type: FirePlace, onSuccessEvent: {c2.toggle}}}]",
            "  overrides:",
            # The house's fireplace is the hearth; these are only its candles.
            "    - path: ./Hearth",
            "      active: false",
            "    - path: ./Candle1",
            "      transform: {position: [-0.5, 1.29, 0.1]}",
            f"      components: [{{type: Interactable, enabled: false, onInteract: [{{target: /{name}, call: FirePlace.FireCandle1}}, {{target: /{name}/Candle1/Flame, call: GameObject.SetActive, arg: true}}, {c1.toggle}]}}]",
            "    - path: ./Candle2",
            "      transform: {position: [0.5, 1.29, 0.1]}",
            f"      components: [{{type: Interactable, enabled: false, onInteract: [{{target: /{name}, call: FirePlace.FireCandle2}}, {{target: /{name}/Candle2/Flame, call: GameObject.SetActive, arg: true}}]}}]"]))
        c1.gate.append(enable(f"/{name}/Candle1"))
        c1.effects.append(enable(f"/{name}/Candle1", False))
        c2.gate.append(enable(f"/{name}/Candle2"))
        c2.effects.append(enable(f"/{name}/Candle2", False))
        opens_pending_door(lv, c2)
    return build


def fuse(where, box_where, mount_kind="wall", spot_kind="surface"):
    """Carry a fuse to a fuse box and put it in; the power opens the level's pending door."""
    def build(lv):
        pos, _ = lv.spot(where, spot_kind)
        fname = lv.name("Fuse " + where)
        bpos, yaw = mount(box_where, 0.15, mount_kind)
        bname = lv.name("Fuse Box " + box_where)
        c = lv.step("carry", f"Find the fuse in {place_label(where)}", f"/{fname}", (pos[0], pos[1] + 0.06, pos[2]))
        # The slot is 0.1 m in front of the box, 1.4 m up.
        fx = bpos[0] - 0.1 * math.sin(math.radians(yaw))
        fz = bpos[2] - 0.1 * math.cos(math.radians(yaw))
        p = lv.step("put", f"Put the fuse in the fuse box {'by' if mount_kind == 'corridor' else 'in'} {place_label(box_where)}",
                    f"/{bname}/Slot", (fx, bpos[1] + 1.4, fz))
        p.outside = mount_kind == "corridor"
        lv.prop(template("fuse", fname, (pos[0], pos[1] + 0.06, pos[2]), 0, [
            f"  components: [{{type: Interactable, enabled: false, onPickedUp: {c.toggle}}}]"]))
        lv.prop(template("fuse_box", bname, bpos, yaw, [
            "  overrides:",
            "    - path: ./Slot",
            f"      components: [{{type: PutBackPlace, onPutBack: [{{target: /{bname}, call: FuseBox.placeBattery}}, {p.toggle}]}}]"]))
        c.gate.append(enable(f"/{fname}"))
        # The fuse goes into the box: the one carried is put away.
        p.effects.append(f"{{target: /{fname}, call: GameObject.SetActive, arg: false}}")
        opens_pending_door(lv, p)
    return build


def teleporter(a, b, text):
    """Step into a strange mirror in room `a`; it puts the player in room `b`."""
    def build(lv):
        pa, _ = spot(a, "entry")
        pb, _ = spot(b, "entry")
        name = lv.name("Mirror " + a)
        s = lv.step("teleport", text, f"/{name}/PortalA", pa)
        # PortalB's exit is 1.5 m behind it (local -z): put the exit on the room's entry spot.
        rel = (pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2] + 1.5)
        lv.prop(template("teleporter_pair", name, pa, 0, [
            "  overrides:",
            "    - path: ./PortalA",
            "      active: false",
            f"      components: [{{type: ZenkTrigger, triggerOnce: true, targetTag: Player, onTriggerEnter: {s.toggle}}}]",
            "    - path: ./PortalB",
            "      transform: {position: " + vec(*rel) + "}",
            # The way back is not offered: its portal stays shut.
            "      active: false",
            "    - path: ./Wall",
            "      active: false"]))
        s.gate.append(f"{{target: /{name}/PortalA, call: GameObject.SetActive, arg: true}}")
        s.effects.append(f"{{target: /{name}/PortalA, call: GameObject.SetActive, arg: false}}")
    return build


# ---------------------------------------------------------------------------------------------
# Writing a level.

def write_level(number, story, chain):
    lv = Level(number, story)
    for build in chain:
        build(lv)
    assert not lv.codes, f"level {number}: a note's code is never used"
    assert not lv.pending_door, f"level {number}: a locked door is never opened"
    # A level door is shut from the start: nothing before its opening may be behind it.
    for s in lv.steps:
        r = room_at(s.pos)
        if s.kind != "door" and r in lv.opened and s.number <= lv.opened[r]:
            raise ValueError(f"level {number}: objective {s.number} is in {r}, still locked then")
    # A trigger must not catch the player where the objective before it was done: each
    # objective is its own act.
    for prev, s in zip(lv.steps, lv.steps[1:]):
        if s.kind in ("go", "teleport") and storey_of(prev.pos) == storey_of(s.pos):
            # Within reach of the last target (2 m), plus the trigger's half width and the
            # player's radius; a door, or a lock beside it, is worked from the corridor, outside
            # the room it shuts.
            outside = prev.kind == "door" or prev.outside
            if math.dist((prev.pos[0], prev.pos[2]), (s.pos[0], s.pos[2])) < (1.5 if outside else 3.2):
                raise ValueError(f"level {number}: objective {s.number} is a trigger next to objective {prev.number}")
    texts = [s.text for s in lv.steps]
    assert len(set(texts)) == len(texts), f"level {number}: two objectives read the same"
    # With full hands the crosshair only finds places to put things, so no door can be opened on
    # the way: the pick-up opens the house door of the room the thing goes into. (The player got
    # into the pick-up's own room with free hands; a level's own door is open before its room is used.)
    for c, p in zip(lv.steps, lv.steps[1:]):
        if c.kind == "carry":
            assert p.kind == "put", f"level {number}: objective {c.number} carries to no place"
            r = room_at(p.pos)
            if r and ROOMS[r].has_door:
                c.effects.append(f"{{target: {H.door_event(r)}, call: ZenkEvent.Invoke}}")

    def begin(s):
        return [f"{{target: /Step{s.number}, call: QuestData.UpdateQuest, arg: {q(s.text)}}}",
                f"{{target: /Step{s.number}, call: QuestData.UpdateQuestPosition, arg: {s.target}}}",
                f"{{target: /PathLine, call: mapPathCreator.SetTarget, arg: {s.target}}}", *s.gate]

    out = [f"# Generated by tools/levelgen/levelgen.py from its plan; change the plan and run it again."]
    out += ["# Level %d: %s" % (number, line) if i == 0 else "# " + line for i, line in enumerate(wrap(story, 94))]
    out.append("# Objectives:")
    for s in lv.steps:
        out.append(f"#   {s.number}. {s.text} ({'upper' if storey_of(s.pos) else 'ground'} floor)")
    out += [f"name: Level{number:02d}", "components:", "  - type: Level", "    onLevelStart:"]
    for b in getattr(lv, "start_effects", []) + begin(lv.steps[0]):
        out.append("      - " + b)
    out.append("children:")
    for i, s in enumerate(lv.steps):
        nxt = lv.steps[i + 1] if i + 1 < len(lv.steps) else None
        out += [f"  - name: Step{s.number}", "    components:",
                f"      - {{type: ToggleEvent, triggerOnce: true, onToggle: {{target: /Step{s.number}, call: QuestData.QuestComplete}}}}",
                "      - type: QuestData", "        onCompleteEvent:"]
        done = s.effects + (begin(nxt) if nxt else ["{target: /PathLine, call: mapPathCreator.HideLine}",
                                                    "{target: /, call: Level.FinishLevel}"])
        out += ["          - " + b for b in done]
    for block in lv.props:
        for ln in block:
            assert not any(m in ln for m in ("SPIDER", "RAT]", "LIGHT", "STEP", "KEYSTEP")), (number, ln)
            out.append("  " + ln)
    out += ["  # The way to the current objective drawn on the navigation mesh, faint so that it guides",
            "  # without lighting up the dark.",
            "  - template: templates/path_line.template.yaml",
            "    name: PathLine",
            "    overrides:",
            "      - path: ./Guide",
            "        components: [{type: LineRenderer, startWidth: 0.03, endWidth: 0.03, startColor: [1, 0.8, 0.3, 0.35], endColor: [1, 0.8, 0.3, 0.35]}]",
            "      - path: ./Road",
            "        components: [{type: LineRenderer, startWidth: 0.12, endWidth: 0.12, startColor: [1, 0.8, 0.3, 0.12], endColor: [1, 0.8, 0.3, 0.12]}]"]
    path = os.path.join(ROOT, "assets", "levels", f"level_{number:02d}.template.yaml")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    return lv


def wrap(text, width):
    words, lines, line = text.split(), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = (line + " " + w).strip()
    if line:
        lines.append(line)
    return lines


def write_level_list(count):
    path = os.path.join(ROOT, "assets", "data", "levels.asset.yaml")
    lines = open(path).read().split("\n")
    out = []
    for ln in lines:
        if "levelTemplate: asset:levels/" in ln and "levelName: Level " in ln:
            n = int(ln.split("levelName: Level ")[1].split(",")[0])
            if n <= count:
                head, _ = ln.split("levelTemplate: ")
                ln = head + f"levelTemplate: asset:levels/level_{n:02d}.template.yaml}}"
        out.append(ln)
    text = "\n".join(out)
    text = text.replace("# level unlocks the next (kept in the settings store, applied over these values). Levels\n"
                        "# without their own template yet play the first level's.\n",
                        "# level unlocks the next (kept in the settings store, applied over these values). Each\n"
                        "# level's template is written by tools/levelgen/levelgen.py.\n")
    with open(path, "w") as f:
        f.write(text)

# ---------------------------------------------------------------------------------------------
# The plans: (level, its story, its chain). Group 1 (1-7) keeps to one floor with three or four
# objectives; group 2 (8-26) has five to seven over both floors; group 3 (27-40) eight or more,
# sending the player to and fro through the clown's ring.

PLANS = [
    # ---- Group 1: Baby nights.
    (1, "The way out. The player starts at the shut front door and is sent up to the library, where "
        "a note tells of the hatch above the landing and its code; the keypad on the gallery takes "
        "it, and climbing out finishes the night.", [
        go("Library", "Search the library upstairs"),
        note("Library", "Whoever finds this: the clown keeps the doors, but the hatch above the landing "
                        "still opens. Its keypad on the gallery wall takes {code}. Do not let him hear you."),
        keypad("Gallery", "on the gallery wall", "hall"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (2, "The music room window. A key on the study table opens the locked music room, whose window "
        "has no bars.", [
        key("Study", "the brass key"),
        locked_door("Music Room"),
        go("Music Room", "Climb out of the music room window"),
    ]),
    (3, "The officer. A police officer hides in the storage room with the kitchen key; the back "
        "door is in the kitchen.", [
        police("Storage"),
        locked_door("Kitchen"),
        go("Kitchen", "Slip out through the kitchen's back door"),
    ]),
    (4, "The first ritual. The candle on the dining table already has its rat; the spider lives in "
        "the laundry. Put it on the candle and light it to keep the clown away.", [
        ritual_candle("Dining Room"),
        rat_already_placed(),
        spider("Laundry"),
        light_candle(),
    ]),
    (5, "The cold hearth. A note in the study gives the dial-pad code of the living room's "
        "fireplace; with it open, light its two candles.", [
        note("Study", "The fireplace will not light until the dial pad by the living room door is "
                      "pressed in this order: {code}. Then light both candles on the mantel.", gives="dialpad"),
        dialpad("Living Room", "beside the living room door"),
        fireplace(),
    ]),
    (6, "The playroom. Its door only opens with the power on: the fuse lies in the upstairs "
        "bathroom, the fuse box is beside the playroom.", [
        locked_door("Playroom", opened_by="fuse"),
        fuse("Upstairs Bathroom", "Playroom", mount_kind="corridor"),
        go("Playroom", "Hide in the playroom"),
    ]),
    (7, "The cracked mirror. The mirror in the pantry leads to the boiler room, whose cabinet hides "
        "the key to the kitchen.", [
        teleporter("Pantry", "Boiler Room", "Step into the cracked mirror in the pantry"),
        drawer("Boiler Room", drawer_key("Boiler Room", "the kitchen key")),
        locked_door("Kitchen"),
    ]),
    # ---- Group 2: Ghost nights, over both floors.
    (8, "The nursery. An officer hiding in the nursery has the kitchen key; a note in the kitchen "
        "gives the code of the keypad in the stair hall, which opens the nook under the landing.", [
        police("Nursery"),
        locked_door("Kitchen"),
        note("Kitchen", "The cook wrote it on the back of a bill: the stair hall keypad is {code}."),
        keypad("Stair Hall", "on the stair hall wall", "hall"),
        go("Stair Nook", "Crawl out through the nook under the landing"),
    ]),
    (9, "The music room. The library keeps the dial-pad code of the music room's door; inside "
        "hangs the key of the kitchen, whose back door leads out.", [
        note("Library", "The music room is locked by a dial pad. Press {code} and never tell him.", gives="dialpad"),
        locked_door("Music Room", opened_by="dialpad"),
        dialpad("Music Room", "beside the music room door", "corridor"),
        key("Music Room", "the kitchen key"),
        locked_door("Kitchen"),
        go("Kitchen", "Get out through the kitchen's back door"),
    ]),
    (10, "The guest room mirror. It leads down to the boiler room, whose cabinet drawer hides the "
         "key of the playroom upstairs.", [
        teleporter("Guest Room", "Boiler Room", "Step into the mirror in the guest room"),
        drawer("Boiler Room", drawer_key("Boiler Room", "the playroom key")),
        locked_door("Playroom"),
        go("Playroom", "Hide in the playroom"),
    ]),
    (11, "Scratching in the storage room. A spider nests there; its body and the rat already on the "
         "library candle make the ritual.", [
        ritual_candle("Library"),
        rat_already_placed(),
        go("Storage", "Find what is scratching in the storage room"),
        spider("Storage"),
        light_candle(),
    ]),
    (12, "No power. The sewing room's door is electric: the fuse lies in the pantry. Inside, a note "
         "gives the code of the gallery keypad that opens the hatch.", [
        locked_door("Sewing Room", opened_by="fuse"),
        fuse("Pantry", "Sewing Room", mount_kind="corridor"),
        go("Sewing Room", "Search the sewing room"),
        note("Sewing Room", "The hatch above the landing answers to the gallery keypad: {code}."),
        keypad("Gallery", "on the gallery wall", "hall"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (13, "The servants' room. A spider has the officer pinned; freed, he gives the key of the "
         "dressing room, where a letter gives the dial pad's code.", [
        police("Servants' Room", spider_first=True),
        locked_door("Dressing Room"),
        note("Dressing Room", "Letter to my sister: the dial pad in here opens with {code}.", gives="dialpad",
             spot_kind="floor", title="letter"),
        dialpad("Dressing Room", "in the dressing room"),
        go("Stair Nook", "Run for the nook under the landing"),
    ]),
    (14, "The warm hearth. Lighting the fireplace's candles unbolts the music room; its key opens "
         "the playroom upstairs.", [
        locked_door("Music Room", opened_by="fire"),
        fireplace(),
        go("Music Room", "See what the fire unbolted in the music room"),
        key("Music Room", "the playroom key"),
        locked_door("Playroom"),
        go("Playroom", "Hide in the playroom"),
    ]),
    (15, "The sewing room. A small key from the bathroom opens it; its keypad wakes the mirror in "
         "the upstairs bathroom, which leads down to the laundry and its drawer.", [
        key("Bathroom", "the small iron key"),
        locked_door("Sewing Room"),
        note("Sewing Room", "Seamstress's note: the keypad by the door is {code}. The mirror listens to it."),
        keypad("Sewing Room", "in the sewing room"),
        teleporter("Upstairs Bathroom", "Laundry", "Step into the mirror in the upstairs bathroom"),
        drawer("Laundry", drawer_key("Laundry", "the front door key")),
    ]),
    (16, "The parlour. The officer there has the playroom key; the fuse in the playroom feeds the "
         "box in the attic store, and the hatch opens.", [
        police("Parlour"),
        locked_door("Playroom"),
        fuse("Playroom", "Attic Store", spot_kind="floor"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (17, "The kitchen ritual. The candle is on the kitchen table; the rat is in the nursery and "
         "the spider in the laundry.", [
        ritual_candle("Kitchen"),
        rat("Nursery"),
        spider("Laundry"),
        light_candle(),
    ]),
    (18, "The children's mirror. It leads down to the pantry, where a note gives the code of the "
         "music room's keypad; the music room holds the kitchen key.", [
        teleporter("Children's Room", "Pantry", "Step into the mirror in the children's room"),
        note("Pantry", "Music room keypad, for when the children hide: {code}."),
        locked_door("Music Room", opened_by="keypad"),
        keypad("Music Room", "by the music room door", "corridor"),
        key("Music Room", "the kitchen key"),
        locked_door("Kitchen"),
    ]),
    (19, "The rusty key. It lies in the guest room and opens the dressing room; a letter there "
         "gives the stair hall dial pad, which lets the fire be lit.", [
        key("Guest Room", "the rusty key", spot_kind="floor"),
        locked_door("Dressing Room"),
        note("Dressing Room", "The stair hall dial pad: {code}. Then the candles in the fireplace.", gives="dialpad",
             spot_kind="floor", title="letter"),
        dialpad("Stair Hall", "in the stair hall", "hall"),
        fireplace(),
    ]),
    (20, "The boiler room fuse. The kitchen's door is electric; inside lies the attic key, which "
         "opens the playroom.", [
        locked_door("Kitchen", opened_by="fuse"),
        fuse("Boiler Room", "Kitchen", mount_kind="corridor"),
        go("Kitchen", "Search the kitchen"),
        key("Kitchen", "the attic key"),
        locked_door("Playroom"),
        go("Playroom", "Hide in the playroom"),
    ]),
    (21, "The bedroom. A spider is on the officer upstairs; his key opens the music room, where a "
         "note gives its keypad's code, and the nook lets the player out.", [
        police("Bedroom", spider_first=True),
        locked_door("Music Room"),
        note("Music Room", "Sheet music, and on the margin the keypad code: {code}."),
        keypad("Music Room", "in the music room"),
        go("Stair Nook", "Crawl out through the nook under the landing"),
    ]),
    (22, "The attic store. Its dial pad wakes the mirror in the bedroom next door, which leads down "
         "to the living room's fireplace.", [
        note("Attic Store", "Attic dial pad: {code}. The mirror goes down to the fire.", gives="dialpad"),
        dialpad("Attic Store", "in the attic store"),
        teleporter("Bedroom", "Living Room", "Step into the mirror in the bedroom next door"),
        fireplace(),
    ]),
    (23, "The children's room. Something crawls in there: a spider for the candle in the music "
         "room, whose rat is already in place.", [
        ritual_candle("Music Room"),
        rat_already_placed(),
        go("Children's Room", "Look in the children's room"),
        spider("Children's Room"),
        light_candle(),
    ]),
    (24, "The pantry key. It opens the kitchen, where the fuse for the sewing room lies; a note in "
         "the sewing room gives the code of the hatch's keypad on the gallery.", [
        key("Pantry", "the pantry key"),
        locked_door("Kitchen"),
        locked_door("Sewing Room", opened_by="fuse"),
        fuse("Kitchen", "Sewing Room", mount_kind="corridor"),
        note("Sewing Room", "The keypad for the hatch, on the gallery wall: {code}."),
        keypad("Gallery", "on the gallery wall", "hall"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (25, "The storage mirror. It leads up to the master bedroom and its officer, whose key opens "
         "the dressing room and its dial pad.", [
        teleporter("Storage", "Master Bedroom", "Step into the mirror in the storage room"),
        police("Master Bedroom"),
        locked_door("Dressing Room"),
        note("Dressing Room", "Dressing room dial pad: {code}.", gives="dialpad", spot_kind="floor"),
        dialpad("Dressing Room", "in the dressing room"),
    ]),
    (26, "The diary. The study diary gives the playroom keypad's code; the spider inside goes on "
         "the library candle, beside its rat.", [
        ritual_candle("Library"),
        rat_already_placed(),
        note("Study", "Diary, last page: the playroom keypad is {code}. The spider lives in there.", title="diary"),
        locked_door("Playroom", opened_by="keypad"),
        keypad("Playroom", "by the playroom door", "corridor"),
        spider("Playroom"),
        light_candle(),
    ]),

    # ---- Group 3: NightMare nights, long walks through the clown's ring.
    (27, "The long way round. The storage officer's key opens the sewing room; its dial pad wakes "
         "the mirror in the guest room, which leads to the pantry; the fire drives the clown back while the player runs up to hide.", [
        police("Storage"),
        locked_door("Sewing Room"),
        note("Sewing Room", "Dial pad, sewing room: {code}.", gives="dialpad"),
        dialpad("Sewing Room", "in the sewing room"),
        teleporter("Guest Room", "Pantry", "Step into the mirror in the guest room"),
        fireplace(),
        go("Master Bedroom", "Hide in the master bedroom until dawn"),
    ]),
    (28, "The study ritual. The rat is in the attic store, the spider in the guest room, the "
         "candle in the study; then the bathroom key opens the kitchen's back door.", [
        ritual_candle("Study"),
        rat("Attic Store"),
        spider("Guest Room"),
        light_candle(),
        key("Bathroom", "the back door key"),
        locked_door("Kitchen"),
        go("Kitchen", "Get out through the kitchen's back door"),
    ]),
    (29, "Three locks. The library key opens the music room, whose note opens the dressing room's "
         "keypad; the fuse there feeds the boiler room, and the hatch opens.", [
        key("Library", "the music room key"),
        locked_door("Music Room"),
        note("Music Room", "The dressing room keypad upstairs: {code}."),
        locked_door("Dressing Room", opened_by="keypad"),
        keypad("Dressing Room", "by the dressing room door", "corridor"),
        go("Dressing Room", "Search the dressing room"),
        fuse("Dressing Room", "Boiler Room", spot_kind="floor"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (30, "The laundry mirror. It leads up to the children's room, where a spider has the officer; "
         "his key opens the kitchen and its drawer, a note there gives the gallery dial pad.", [
        teleporter("Laundry", "Children's Room", "Step into the mirror in the laundry"),
        police("Children's Room", spider_first=True),
        locked_door("Kitchen"),
        drawer("Kitchen", drawer_key("Kitchen", "the hatch key")),
        note("Kitchen", "The dial pad on the gallery: {code}. The hatch key turns after it.", gives="dialpad"),
        dialpad("Gallery", "on the gallery wall", "hall"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (31, "The nursery fuse. It powers the kitchen's door; the kitchen key there opens the sewing "
         "room, whose note gives the stair hall keypad.", [
        locked_door("Kitchen", opened_by="fuse"),
        fuse("Nursery", "Kitchen", mount_kind="corridor", spot_kind="floor"),
        go("Kitchen", "Search the kitchen"),
        key("Kitchen", "the sewing room key"),
        locked_door("Sewing Room"),
        note("Sewing Room", "Stair hall keypad: {code}. It opens the nook."),
        keypad("Stair Hall", "on the stair hall wall", "hall"),
        go("Stair Nook", "Crawl out through the nook under the landing"),
    ]),
    (32, "The music room ritual. The parlour officer's key opens the dressing room and its spider; "
         "the rat is in the boiler room; the candle waits in the music room.", [
        ritual_candle("Music Room"),
        police("Parlour"),
        locked_door("Dressing Room"),
        spider("Dressing Room"),
        rat("Boiler Room"),
        light_candle(),
    ]),
    (33, "The pantry note. Its dial pad opens the kitchen; the kitchen drawer holds the playroom "
         "key; the playroom mirror leads down to the laundry; the fire keeps the clown off while the player runs up to hide.", [
        note("Pantry", "Kitchen dial pad: {code}.", gives="dialpad"),
        locked_door("Kitchen", opened_by="dialpad"),
        dialpad("Kitchen", "by the kitchen door", "corridor"),
        drawer("Kitchen", drawer_key("Kitchen", "the playroom key")),
        locked_door("Playroom"),
        teleporter("Playroom", "Laundry", "Step into the mirror in the playroom"),
        fireplace(),
        go("Children's Room", "Hide under the beds in the children's room"),
    ]),
    (34, "The dressing room officer. The servants' key opens his hiding place; a spider is on "
         "him; his key opens the music room and its keypad.", [
        key("Servants' Room", "the dressing room key", spot_kind="floor"),
        locked_door("Dressing Room"),
        police("Dressing Room", spider_first=True),
        locked_door("Music Room"),
        note("Music Room", "Keypad, music room: {code}."),
        keypad("Music Room", "in the music room"),
        go("Stair Nook", "Crawl out through the nook under the landing"),
    ]),
    (35, "The far corners. The rat lies in the boiler room, the spider in the kitchen, the "
         "candle in the sewing room; its note gives the gallery dial pad.", [
        ritual_candle("Sewing Room"),
        spider("Kitchen"),
        rat("Boiler Room"),
        light_candle(),
        note("Sewing Room", "Gallery dial pad: {code}. Then the nook.", gives="dialpad"),
        dialpad("Gallery", "on the gallery wall", "hall"),
        go("Stair Nook", "Run for the nook under the landing"),
    ]),
    (36, "Fire and power. The fire unbolts the music room; its note opens the playroom keypad; the "
         "fuse in the playroom feeds the box in the boiler room, and the hatch opens.", [
        locked_door("Music Room", opened_by="fire"),
        fireplace(),
        go("Music Room", "See what the fire unbolted in the music room"),
        note("Music Room", "Playroom keypad: {code}."),
        locked_door("Playroom", opened_by="keypad"),
        keypad("Playroom", "by the playroom door", "corridor"),
        fuse("Playroom", "Boiler Room", spot_kind="floor"),
        go("Landing", "Climb out through the hatch above the landing"),
    ]),
    (37, "The study mirror. From the clown's room the player is sent down to it; it leads up to the library, whose keypad and drawer give the dressing "
         "room key; the officer there has the kitchen key, and the back door leads out.", [
        go("Clown's Room", "Find the clown's room upstairs"),
        teleporter("Study", "Library", "Step into the mirror in the study"),
        note("Library", "Library keypad: {code}. It unlocks the drawer."),
        keypad("Library", "in the library"),
        drawer("Library", drawer_key("Library", "the dressing room key")),
        locked_door("Dressing Room"),
        police("Dressing Room"),
        locked_door("Kitchen"),
        go("Kitchen", "Get out through the kitchen's back door"),
    ]),
    (38, "The attic fuse. It powers the music room, where the candle waits; the spider is in the "
         "servants' room; the music room key opens the sewing room.", [
        ritual_candle("Music Room"),
        rat_already_placed(),
        locked_door("Music Room", opened_by="fuse"),
        fuse("Attic Store", "Music Room", mount_kind="corridor"),
        spider("Servants' Room"),
        light_candle(),
        key("Music Room", "the sewing room key"),
        locked_door("Sewing Room"),
        go("Sewing Room", "Hide in the sewing room"),
    ]),
    (39, "The guest room officer. His key opens the kitchen, whose note opens the playroom dial "
         "pad; the playroom mirror leads down to the storage room and its fuse.", [
        police("Guest Room"),
        locked_door("Kitchen"),
        note("Kitchen", "Playroom dial pad: {code}.", gives="dialpad"),
        locked_door("Playroom", opened_by="dialpad"),
        dialpad("Playroom", "by the playroom door", "corridor"),
        teleporter("Playroom", "Storage", "Step into the mirror in the playroom"),
        fuse("Storage", "Laundry", spot_kind="floor"),
        go("Stair Nook", "Crawl out through the nook under the landing"),
    ]),
    (40, "The last night. The study note opens the music room; its key opens the dressing room "
         "and its spider; the laundry rat; the library candle; the fire; and the nook.", [
        ritual_candle("Library"),
        note("Study", "Music room keypad: {code}. After that, only the ritual and the fire.", title="diary"),
        locked_door("Music Room", opened_by="keypad"),
        keypad("Music Room", "by the music room door", "corridor"),
        key("Music Room", "the clown's key"),
        locked_door("Dressing Room"),
        spider("Dressing Room"),
        rat("Laundry"),
        light_candle(),
        fireplace(),
        go("Stair Nook", "Crawl out through the nook under the landing"),
    ]),
]


PUZZLES = {"go": "walk", "key": "key", "door": "locked door", "note": "note", "keypad": "keypad",
           "dialpad": "dial pad", "drawer": "drawer", "police": "police officer", "spider": "spider",
           "candle": "ritual candle", "fire": "fireplace", "teleport": "teleporter"}


def puzzle_of(step):
    if step.kind in ("carry", "put"):
        return "fuse box" if "fuse" in step.text else "ritual candle"
    return PUZZLES[step.kind]


def table(levels):
    """The level table for the notes: objectives in order and the puzzles they use."""
    rows = ["| Level | Objectives (in order; G ground, U upper floor) | Puzzles |", "|---|---|---|"]
    for lv in levels:
        objectives = "; ".join(f"{s.number}. {s.text} ({'U' if storey_of(s.pos) else 'G'})" for s in lv.steps)
        used = []
        for s in lv.steps:
            if puzzle_of(s) not in used:
                used.append(puzzle_of(s))
        rows.append(f"| {lv.number} | {objectives} | {', '.join(used)} |")
    return "\n".join(rows)


def main():
    args = sys.argv[1:]
    want_table = "--table" in args
    only = [int(a) for a in args if a != "--table"]
    levels = []
    for number, story, chain in PLANS:
        if only and number not in only:
            continue
        lv = write_level(number, story, chain)
        levels.append(lv)
        if not want_table:
            print(f"level {number:2d}: {len(lv.steps)} objectives")
    write_level_list(max(n for n, _, _ in PLANS))
    if want_table:
        print(table(levels))


if __name__ == "__main__":
    sys.exit(main())
