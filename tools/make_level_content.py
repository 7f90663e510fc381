#!/usr/bin/env python3
"""Writes the ten store levels and the goods catalogue under content/.

The stores and their 92 goods are listed once, below; the level layout lives in the prefabs
this script writes (content/prefabs/level*.json), and each screen is one use of
prefabs/level.json with the store's parameters. Run it after changing a table, then commit the
JSON it writes:

    python3 tools/make_level_content.py
"""
import json
import os
import re
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "content")


def engine_constant(header, name):
    """A whole-number constant of the engine, read from its one home so the two never differ."""
    with open(os.path.join(HERE, "..", header)) as f:
        found = re.search(r"\b%s = (\d+);" % name, f.read())
    if not found:
        raise SystemExit("%s no longer defines %s" % (header, name))
    return int(found.group(1))


PIXELS_PER_UNIT = engine_constant("engine/ui/screen_mapping.hpp", "kCanvasPixelsPerUnit")

# Geometry shared by the prefabs (canvas pixels, PIXELS_PER_UNIT to a world unit, origin at the
# centre).
STRIP_Y = 70
GOOD_SPACING = 256  # between neighbouring goods on the shelf
GOOD_MARGIN = 128  # first and last good from the ends of the aisle
# One walk tap moves the aisle by exactly one good, so the goods in view always stand at the
# same five places on screen and none is ever cut in half by the screen's edge.
WALK_STEP = GOOD_SPACING / PIXELS_PER_UNIT  # world units


def strip_width(goods):
    """The aisle holds its goods with a margin at each end: 10 goods make two screens."""
    return 2 * GOOD_MARGIN + (goods - 1) * GOOD_SPACING
CART_AT = [-180, -216]  # world (-2.5, -3): the cart on the floor and on its checkout holder
TRAY_AT = [216, 36]  # world (3, 0.5): where scanned items wait, laid out in rows of five
SHOPPER_AT = [-350, -165]  # the shopper behind the cart, on the floor and at the checkout

# Drop points inside the cart, relative to its centre: a 3 x 2 heap over the basket.
DROP_POINTS = [[-70, 30], [0, 30], [70, 30], [-70, 100], [0, 100], [70, 100]]
# Where the items are laid out side by side (ItemGrid; "play": "itemsApart"), (centre, size)
# from their holder: in the cart on the floor (below the shelf), in the cart at the checkout
# (piled up to the checkout figure, where the child taps them) and on the desk.
CART_AREA = ([0, 75], [280, 170])
CART_AREA_AT_CHECKOUT = ([-40, 140], [380, 300])
DESK_AREA = ([10, 10], [470, 190])

# Goods that share a picture differ by a tint and a badge in the corner: a shape on a dark disc,
# so that it stands out from the tile to every eye, whatever colours it sees.
PLAIN = {"tint": "#FFFFFF", "badge": "", "badgeColor": "#FFFFFF00", "badgeDisc": "#FFFFFF00"}
BADGE_DISC = "#4A3426"


def marked(tint, badge):
    return {"tint": tint, "badge": badge, "badgeColor": "#FFFFFF", "badgeDisc": BADGE_DISC}


PINK, BLUE, GOLD, MINT = "#FFB3D1", "#A8D8FF", "#FFE08A", "#B9F0C8"
HEART, STAR, SPARK = "heart", "star", "sparkles"

# name, title, sign, colour family (floor, wall, shelf, plank, tile), goods: (picture, tint, badge)
# No good looks like a control of the game (the bag to fill is shopping_bags, the cart, the coin,
# the card), and none is a religious object.
# Each store's name for the grown-up, as its key in the language catalogues (content/lang/*.po).
STORE_TITLE_KEYS = ["store.handbags", "store.casual", "store.shoes", "store.party_dresses",
                    "store.makeup", "store.shoes_dresses", "store.jewellery_purses",
                    "store.jewellery", "store.wedding", "store.hats"]

STORES = [
    ("handbagStorebtn", "Handbags", "handbag",
     ["#FDE7EF", "#F8BBD0", "#F3C6D6", "#C98FA6", "#FFF6FA"],
     ["handbag", "purse", "clutch", "backpack", "briefcase", "luggage", "umbrella",
      ("handbag", PINK, HEART), ("purse", BLUE, STAR), ("backpack", GOLD, SPARK)]),
    ("casualdressStorebtn", "Casual clothes", "tshirt",
     ["#E4F4FD", "#B3E5FC", "#C5E3F3", "#7FAFC9", "#F4FBFF"],
     ["tshirt", "blouse", "jeans", "shorts", "coat", "socks", "scarf", "gloves",
      ("tshirt", PINK, HEART), ("jeans", GOLD, STAR)]),
    ("shoesStorebtn", "Shoes", "sneaker",
     ["#FFF1E0", "#FFE0B2", "#F6D3A8", "#C89A66", "#FFF9F1"],
     ["sneaker", "mans_shoe", "high_heel", "sandal", "boot", "flat_shoe", "thong_sandal",
      "hiking_boot", "ballet_shoes"]),
    ("partydressStorebtn", "Party dresses", "dress",
     ["#F4E8F7", "#E1BEE7", "#DCC3E3", "#A585AE", "#FBF5FC"],
     ["dress", "sari", "kimono", "ribbon", "swimsuit", "fan",
      ("dress", PINK, HEART), ("kimono", GOLD, STAR), ("ribbon", BLUE, SPARK)]),
    ("makeupStorebtn", "Make-up", "lipstick",
     ["#FDEBEC", "#FFCDD2", "#F4CDD1", "#C7949A", "#FFF7F8"],
     ["lipstick", "nail_polish", "kiss", "mirror", "lotion", "comb", "soap",
      ("lipstick", GOLD, STAR), ("lotion", PINK, HEART)]),
    ("shoes/dressStorebtn", "Shoes and dresses", "high_heel",
     ["#EAF6EA", "#C8E6C9", "#CBE3CC", "#8DB590", "#F6FCF6"],
     ["high_heel", "dress", "sandal", "blouse", "flat_shoe", "boot",
      ("dress", MINT, STAR), ("high_heel", GOLD, HEART), ("sandal", BLUE, SPARK)]),
    ("jewellery/purseStorebtn", "Jewellery and purses", "ring",
     ["#FFFCE6", "#FFF9C4", "#F3EBB4", "#C7B86E", "#FFFEF5"],
     ["ring", "purse", "glasses", "gem", "handbag", "watch",
      ("ring", PINK, HEART), ("purse", MINT, STAR), ("gem", GOLD, SPARK)]),
    ("jewelleryStorebtn", "Jewellery", "gem",
     ["#E6F8FA", "#B2EBF2", "#C0E6EB", "#7CB2BA", "#F5FDFE"],
     ["ring", "gem", "glasses", "crown", "watch",
      ("ring", GOLD, STAR), ("gem", PINK, HEART), ("crown", BLUE, SPARK), ("glasses", MINT, STAR)]),
    ("weddingdressStorebtn", "Wedding", "bride",
     ["#FEF3F7", "#FCE4EC", "#F2DCE3", "#C4A2AE", "#FFFAFC"],
     ["bride", "dress", "bouquet", "wedding", "white_heart", "cake", "ring",
      ("dress", "#FFF4F8", HEART), ("bouquet", GOLD, STAR)]),
    ("hatsStorebtn", "Hats", "top_hat",
     ["#F3EEEC", "#D7CCC8", "#DCD0CB", "#A08E86", "#FCFAF9"],
     ["top_hat", "sun_hat", "cap", "helmet", "grad_cap", "crown",
      ("top_hat", PINK, HEART), ("sun_hat", BLUE, STAR), ("cap", GOLD, SPARK)]),
]

EXPECTED_COUNTS = [10, 10, 9, 9, 9, 9, 9, 9, 9, 9]  # goods 1-10, 11-20, … 84-92


def cart_item_name(n):
    # Good 58's template name ends in a blank, so its cart item is "p58Image (Clone)". This is the
    # one place that says so: the game knows its checkout items by the cartbag templates' names.
    return "p58Image " if n == 58 else "p%dImage" % n


def catalogue():
    """All 92 goods in order: dicts with n, picture, tint, badge, badgeColor, store index."""
    goods, n = [], 1
    for s, store in enumerate(STORES):
        assert len(store[4]) == EXPECTED_COUNTS[s], store[1]
        for entry in store[4]:
            if isinstance(entry, str):
                look = dict(PLAIN)
                picture = entry
            else:
                picture, tint, badge = entry
                look = marked(tint, badge)
            goods.append(dict(n=n, picture=picture, store=s, **look))
            n += 1
    assert n - 1 == 92
    return goods


# ---------------------------------------------------------------------------------------------
# Small helpers for the object trees.

def obj(name, rect=None, components=None, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if rect is not None:
        o["rect"] = rect
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def at(x, y, w, h, **extra):
    r = {"pos": [x, y], "size": [w, h]}
    r.update(extra)
    return r


def image(color=None, picture=None, shape=None, radius=None, ray=None, aspect=None):
    c = {"type": "Image"}
    if color is not None:
        c["color"] = color
    if picture is not None:
        c["picture"] = picture
    if shape is not None:
        c["shape"] = shape
    if radius is not None:
        c["cornerRadius"] = radius
    if ray is not None:
        c["raycastTarget"] = ray
    if aspect:
        c["preserveAspect"] = True
    return c


def answers(motion, sound):
    """A thing that is not a control answers a touch with a motion and a small sound
    (game/effects/touch_answer.hpp); its picture takes the pointer for it."""
    return [button(["TouchAnswer.Answer"]), {"type": "TouchAnswer", "motion": motion, "sound": sound}]


def picture(name, pic, x, y, size, color=None):
    return obj(name, at(x, y, size, size), [image(color=color, picture=pic, ray=False, aspect=True)])


def text(value, size, color="#4A3426"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": True}


def message_text(key, size, color="#4A3426"):
    """A text the language's catalogue writes (content/lang/*.po)."""
    return {"type": "Text", "message": key, "fontSize": size, "color": color, "bold": True}


def animator(states, default=None, on=None):
    c = {"type": "Animator"}
    if on is not None:
        c["playerEnabled"] = on
    if default:
        c["defaultState"] = default
    c["states"] = states
    return c


def state(duration, tracks, loop=False):
    s = {"duration": duration}
    if loop:
        s["loop"] = True
    s["tracks"] = tracks
    return s


def track(prop, keys, path=None, ease=None):
    t = {"property": prop}
    if path:
        t["path"] = path
    if ease:
        t["ease"] = ease
    t["keys"] = keys
    return t


PULSE = {"pulse": state(1.6, [track("scale", [[0, [1, 1]], [0.8, [1.06, 1.06]], [1.6, [1, 1]]])],
                        loop=True)}


def item_grid(area, roomy=None, roomy_under=None):
    c = {"type": "ItemGrid", "areaCentre": area[0], "areaSize": area[1]}
    if roomy:
        c.update({"roomyCentre": roomy[0], "roomySize": roomy[1], "roomyUnder": roomy_under})
    return c


def button(calls):
    return {"type": "Button", "onClick": calls}


def round_button(name, x, y, size, color, pic, calls, active=None, anchor=None, pulse=False):
    rect = at(x, y, size, size)
    if anchor:
        rect["anchor"] = anchor
    comps = [image(color=color, shape="circle"), button(calls)]
    if pulse:
        comps.append(animator(PULSE, default="pulse"))
    return obj(name, rect, comps, [picture("Picture", pic, 0, 0, int(size * 0.66))], active=active)


def dim_layer(name, panel_size, panel_pos, children):
    """A pad: a soft veil that swallows taps, with a rounded card in the middle."""
    return obj(name, {"stretch": True}, [image(color="#5A463A40")], [
        obj("Panel", at(panel_pos[0], panel_pos[1], panel_size[0], panel_size[1]),
            [image(color="#FFFDF8", shape="rounded", radius=48)], children)], active=False)


# ---------------------------------------------------------------------------------------------
# Fragments of the goods and of the pads.

def badge_child(size):
    mark = int(size * 0.72)
    return obj("Badge", {"anchor": [1, 1], "pos": [-size // 2 + 6, -size // 2 + 6],
                         "size": [size, size]},
               [image(color="${badgeDisc}", shape="circle", ray=False)],
               [obj("Mark", at(0, 0, mark, mark),
                    [image(color="${badgeColor}", picture="${badge}", ray=False, aspect=True)])])


def badge_fade(keys):
    """The badge fades with its good: the disc and the shape on it."""
    return [track("alpha", keys, path="Badge"), track("alpha", keys, path="Badge/Mark")]


def good_button_prefab():
    # A display tile on the shelf; the tile is the button, the good sits on it.
    # A drag to the cart picks it as a tap does (GoodDrag).
    return obj("purseButton${n}", at("${x}", 30, 180, 180), [
        image(color="${tile}", shape="rounded", radius=40),
        button([{"method": "HandbagStore.OnBagsButtons", "arg": "${n}"}]),
        {"type": "GoodDrag", "good": "${n}", "picture": "shoppingPanel/scroll/purseButton${n}/Picture",
         "cart": "shoppingPanel/shoppingCart", "above": "shoppingPanel/Drops"},
    ], [
        obj("Picture", at(0, 0, 150, 150),
            [image(color="${tint}", picture="${picture}", ray=False, aspect=True)]),
        badge_child(60),
    ])


def good_pick_prefab():
    # The good dropping into the cart the moment it is tapped: falls, shrinks and fades.
    return obj("pick${n}", at(0, 0, 130, 130), [
        image(color="${tint}", picture="${picture}", ray=False, aspect=True),
        animator({"drop": state(0.3, [
            track("offset", [[0, [0, 170]], [0.3, [0, 0]]], ease="easeIn"),
            track("scale", [[0, [1, 1]], [0.3, [0.6, 0.6]]]),
            track("alpha", [[0, 1], [0.2, 1], [0.3, 0]])] +
            badge_fade([[0, 1], [0.2, 1], [0.3, 0]]))}, default="drop"),
    ], [badge_child(48)])


def good_cart_item_prefab():
    # The good in the cart, dragged over the scanner and into the bag at the checkout.
    # A tap carries it where a drag would (ApplicatorListener.OnTap).
    return obj("${name}", at(0, 0, 120, 120), [
        image(color="${tint}", picture="${picture}", aspect=True),
        button(["ApplicatorListener.OnTap"]),
        {"type": "ApplicatorListener"},
        {"type": "BoxShape", "shapeEnabled": False},
        animator({
            # played while the scanner reads it
            "scan": state(0.6, [track("rotation", [[0, 0], [0.3, 8], [0.6, 0]])], loop=True),
            # sinks into the bag where it was let go, and stays there
            "shoppingbag": state(0.6, [
                track("offset", [[0, [0, 0]], [0.6, [0, -40]]], ease="easeIn"),
                track("scale", [[0, [1, 1]], [0.6, [0.2, 0.2]]]),
                track("alpha", [[0, 1], [0.4, 1], [0.6, 0]])] +
                badge_fade([[0, 1], [0.4, 1], [0.6, 0]])),
        }, default="scan", on=False),
    ], [badge_child(48)])


LIST_SLOTS = 9  # the longest list


def list_slot_prefab():
    # One place on the picture list: empty until a good flies in, then its picture and a tick.
    return obj("slot${i}", at(0, 0, 58, 58),
               [image(color="#FFFFFFCC", shape="rounded", radius=16, ray=False)], [
        obj("Picture", at(0, 0, 50, 50), [image(color="#FFFFFF", picture="cart", ray=False,
                                                aspect=True)], active=False),
        obj("Badge", {"anchor": [1, 1], "pos": [-8, -8], "size": [24, 24]},
            [image(color="#FFFFFF00", shape="circle", ray=False)],
            [obj("Mark", at(0, 0, 17, 17), [image(color="#FFFFFF00", picture="star", ray=False,
                                                 aspect=True)])], active=False),
        obj("Tick", {"anchor": [1, 0], "pos": [-6, 6], "size": [26, 26]},
            [image(picture="check", ray=False, aspect=True)], active=False),
    ])


def coin_prefab():
    return obj("coin${i}", at("${x}", "${y}", 130, 130), [
        image(picture="coin", aspect=True),
        button(["PaymentMethod.onCash"]),
        {"type": "PaymentMethod", "paidMark": "checkoutPanel/OnCash/Panel/Paid",
         "till": "checkoutPanel/OnCash/Panel/till"},
        animator({
            # a paid coin hops and is gone (every tap counts)
            "paid": state(0.5, [
                track("scale", [[0, [1, 1]], [0.15, [1.2, 1.2]], [0.5, [0.1, 0.1]]]),
                track("offset", [[0, [0, 0]], [0.5, [0, 60]]]),
                track("alpha", [[0, 1], [0.3, 1], [0.5, 0]])]),
            # a coin in the till (one by one): PaymentMethod moves it there; this only marks it
            # as used, touching nothing the move needs
            "till": state(0.3, [track("alpha", [[0, 1], [0.3, 1]])]),
        }, default="paid", on=False),
    ])


def key_prefab():
    return obj("${key}", at("${x}", "${y}", 124, 124), [
        image(color="${color}", shape="rounded", radius=30),
        button([{"method": "PaymentMethod.onterminal", "arg": "${key}"}]),
    ], [obj("Label", at(0, 0, 120, 120), [text("${key}", 64)])])


def shelf_bay_prefab():
    return obj("Bay${x}", at("${x}", 0, SHELF_BAY[0], SHELF_BAY[1]),
               [image(color="${shelf}", picture="shelf_bay", ray=False)])


def dot_prefab():
    return obj("Dot${i}", at("${x}", 0, 30, 30), [image(color="${color}", shape="circle", ray=False)])


# ---------------------------------------------------------------------------------------------
# The level.

DIGIT_ROWS = [["1", "2", "3", "4", "5"], ["6", "7", "8", "9", "0"]]
KEY_XS = [-390, -234, -78, 78, 234, 390]
KEY_YS = [-70, -200]



# --- the drawn characters: pictures of content/art/ (drawings.json) as parts of one body,
# moved by the body's Animator (game/store/character_moves.hpp) ------------------------------

def part(name, pic, x, y, w, h, pivot=None, rotation=None, children=None, color=None, ray=None):
    """One picture of a body; a limb hangs from its pivot at the top (pivot [0.5, 1])."""
    rect = at(x, y, w, h)
    if pivot:
        rect["pivot"] = pivot
    o = obj(name, rect, [image(color=color, picture=pic, ray=ray)], children)
    if rotation:
        o["rotation"] = rotation
    return o


def eyes(y, apart, first_blink):
    """Two eyes that blink now and then (their own animator: a body's moves never stop it)."""
    blink = state(3.6, [track("scale", [[0, [1, 1]], [first_blink, [1, 1]],
                                        [first_blink + 0.08, [1, 0.1]],
                                        [first_blink + 0.18, [1, 1]], [3.6, [1, 1]]])], loop=True)
    return obj("Eyes", at(0, y, 2 * apart + 12, 14), [animator({"blink": blink}, default="blink")], [
        obj("EyeLeft", at(-apart, 0, 9, 12), [image(color="#3A2A20", shape="circle", ray=False)]),
        obj("EyeRight", at(apart, 0, 9, 12), [image(color="#3A2A20", shape="circle", ray=False)])])


def swing(path, amount, times):
    """A limb's turn, there and back, over the given key times (first and last at rest)."""
    keys, sign = [[times[0], 0]], 1
    for t in times[1:-1]:
        keys.append([t, amount * sign])
        sign = -sign
    keys.append([times[-1], 0])
    return track("rotation", keys, path=path)


def breathe(seconds, extra=()):
    """A breath in and out, then a rest: while nothing moves the web page repaints nothing."""
    return state(seconds, [
        track("scale", [[0, [1, 1]], [0.7, [1.025, 1.04]], [1.4, [1, 1]], [seconds, [1, 1]]],
              path="Rig/Body"),
    ] + list(extra), loop=True)


def hop(path, height, up, down, seconds):
    return track("offset", [[0, [0, 0]], [up, [0, height]], [down, [0, 0]], [seconds, [0, 0]]],
                 path=path)


def raise_arms(start, top, end, amount=60):
    return [track("rotation", [[start, 0], [top, amount], [end - 0.2, amount], [end, 0]], path=p)
            for p in ("Rig/ArmBack", "Rig/ArmFront")]


# The shopper's arms rest forward, on the cart's handle.
SHOPPER_ARMS = (104, 116)
SHOPPER_MOVES = {
    "idle": breathe(3.0),
    # one tap on a walk arrow: two strides while the aisle moves on
    "characterWalk": state(0.8, [
        swing("Rig/LegBack", -20, [0, 0.2, 0.4, 0.6, 0.8]),
        swing("Rig/LegFront", 20, [0, 0.2, 0.4, 0.6, 0.8]),
        swing("Rig/ArmBack", 8, [0, 0.2, 0.4, 0.6, 0.8]),
        swing("Rig/ArmFront", -8, [0, 0.2, 0.4, 0.6, 0.8]),
        track("offset", [[0, [0, 0]], [0.2, [0, 7]], [0.4, [0, 0]], [0.6, [0, 7]], [0.8, [0, 0]]],
              path="Rig")]),
    # a good landed in the cart
    "cheer": state(0.9, [hop("Rig", 18, 0.2, 0.45, 0.9), swing("Rig/Head", 6, [0, 0.3, 0.6, 0.9])]
                   + raise_arms(0, 0.2, 0.9)),
    # every good in the bag: a happy hop, again and again, until home
    "jump": state(1.6, [hop("Rig", 40, 0.25, 0.5, 1.6)] + raise_arms(0, 0.2, 0.7), loop=True),
}


def shopper(name, x, y, moves, arms=SHOPPER_ARMS):
    """The girl who shops, from her shoes to her pigtails, pushing the cart to her right."""
    rig = obj("Rig", {"stretch": True}, children=[
        part("ArmBack", "shopper_arm", -30, 32, 26, 86, pivot=[0.5, 1], rotation=arms[0]),
        part("LegBack", "shopper_leg", -14, -58, 36, 92, pivot=[0.5, 1]),
        part("LegFront", "shopper_leg", 14, -58, 36, 92, pivot=[0.5, 1]),
        part("Body", "shopper_body", 0, -11, 100, 110),
        part("Head", "shopper_head", 0, 94, 110, 110, children=[eyes(-3, 15, 2.9)]),
        part("ArmFront", "shopper_arm", 30, 32, 26, 86, pivot=[0.5, 1], rotation=arms[1]),
    ])
    return obj(name, at(x, y, 150, 300), answers("giggle", "giggle") + [
        animator(SHOPPER_MOVES, default="idle"), dict({"type": "CharacterMoves", "level": "."}, **moves)],
        [rig])


def smile(alpha):
    return track("alpha", [[0, alpha], [1, alpha]], path="Rig/Head/Smile")


CASHIER_MOVES = {
    "idle": breathe(3.4, [smile(0)]),
    # an item over the scanner: the beep, a big smile and a reach towards it
    "scan": state(1.0, [
        track("alpha", [[0, 0], [0.1, 1], [0.8, 1], [1.0, 0]], path="Rig/Head/Smile"),
        swing("Rig/Head", -6, [0, 0.25, 0.6, 1.0]),
        track("rotation", [[0, 0], [0.2, 55], [0.6, 55], [1.0, 0]], path="Rig/ArmFront")]),
    # every good in the bag: goodbye
    "wave": state(2.0, [
        smile(1),
        track("rotation", [[0, 0], [0.3, 150], [0.6, 120], [0.9, 150], [1.2, 120], [1.5, 150],
                           [2.0, 0]], path="Rig/ArmFront"),
        swing("Rig/Head", 5, [0, 0.5, 1.5, 2.0])], loop=True),
}


def cashier(x, y):
    """The cashier behind her desk (the desk, drawn after her, hides her below the waist)."""
    rig = obj("Rig", {"stretch": True}, children=[
        part("ArmBack", "cashier_arm", -58, -20, 30, 84, pivot=[0.5, 1], rotation=-8),
        part("Body", "cashier_body", 0, -70, 140, 120),
        part("Head", "cashier_head", 0, 50, 120, 120, children=[
            eyes(-4, 17, 1.7),
            part("Smile", "cashier_smile", 0, -29, 40, 24, ray=False)]),
        part("ArmFront", "cashier_arm", 58, -20, 30, 84, pivot=[0.5, 1], rotation=8),
    ])
    return obj("Cashier", at(x, y, 160, 260), answers("wave", "giggle") + [
        animator(CASHIER_MOVES, default="idle"),
        {"type": "CharacterMoves", "level": ".", "onScan": "scan", "onAllDone": "wave"}], [rig])


CASHIER_AT = [-330, 110]
DESK_TOP = -110  # the checkout counter's top edge, from the screen's middle
COUNTER_PANELS = 11  # 256 pixels each: the widest screen (2560) and a little more
SHELF_BAY = [256, 260]


def counter_front():
    """The checkout counter's front, panel after panel along the bottom band."""
    return [obj("Panel%d" % i, {"anchor": [0.5, 1], "pivot": [0.5, 1],
                               "pos": [(i - COUNTER_PANELS // 2) * 256, 0], "size": [256, 210]},
                [image(color="${plank}", picture="counter_panel", ray=False)])
            for i in range(COUNTER_PANELS)]


def checkout_backdrop():
    # the drawn scenery comes on with the checkout: under the shopping floor nobody sees it
    scenery = ["Checkout/BackScenery", "Checkout/FrontScenery"]
    shown = {"type": "ShownFrom", "level": ".", "from": "scanning", "objects": scenery}
    return obj("Checkout", {"stretch": True}, [shown], children=[
        obj("Background", {"stretch": True}, [image(color="${floor}")]),
        obj("Wall", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200]},
            [image(color="${wall}", ray=False)]),
        # the cashier at her desk with the till, on the left behind the conveyor
        obj("BackScenery", {"stretch": True}, children=[
            cashier(*CASHIER_AT),
            obj("CashierDesk", at(CASHIER_AT[0] - 30, -42, 640, 124),
                [image(color="${plank}", shape="rounded", radius=18, ray=False)],
                [obj("Edge", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "size": [0, 16]},
                     [image(color="${shelf}", shape="rounded", radius=8, ray=False)])]),
            obj("Till", at(CASHIER_AT[0] - 200, 95, 150, 150),
                [image(picture="till", ray=False, aspect=True)])], active=False),
        # the counter's top stays under the scanner on any screen; its front reaches the bottom
        obj("Desk", {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0.5, 1],
                     "pos": [0, DESK_TOP], "size": [0, DESK_TOP]},
            [image(color="${plank}", ray=False)]),
        obj("DeskTop", {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0],
                        "pos": [0, DESK_TOP - 20], "size": [0, 26]},
            [image(color="${shelf}", ray=False)]),
        obj("FrontScenery", {"stretch": True}, children=[
            # the counter's front in panels, under its top's edge
            obj("CounterFront", {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0.5, 1],
                                 "pos": [0, DESK_TOP - 20], "size": [0, DESK_TOP - 20]},
                children=counter_front()),
            # the conveyor where the scanned goods wait in their two rows
            obj("Conveyor", at(TRAY_AT[0] + 10, TRAY_AT[1] - 16, 500, 160),
                [image(picture="conveyor", ray=False)])], active=False),
        obj("shoppingbagImage", at(440, -170, 230, 230), [
            image(picture="shopping_bags", aspect=True),
            {"type": "BoxShape"}, {"type": "Body"}] + answers("squash", "boing")),

        obj("GetObject", at(TRAY_AT[0], TRAY_AT[1], 10, 10), [item_grid(DESK_AREA)]),
    ])


def shopping_panel():
    walk_fwd = [{"target": ".", "method": "HandbagStore.MoveForward"},
                {"target": "shoppingPanel/Wallpaper", "method": "Scroll.MoveForward"}]
    walk_back = [{"target": ".", "method": "HandbagStore.MoveBackward"},
                 {"target": "shoppingPanel/Wallpaper", "method": "Scroll.MoveBackward"}]
    travel = "${halfTravel}"  # the aisle's centre stands this far right of the screen's at the start
    s_cart = "shoppingPanel/shoppingCart/"
    # the cart's picture turned round, its handle towards the shopper
    basket = obj("Basket", at(-10, 8, 250, 220),
                 [image(picture="cart", aspect=True)] + answers("squash", "tok"))
    basket["scale"] = [-1, 1]
    cart_children = [basket]
    for k, (x, y) in enumerate(DROP_POINTS):
        cart_children.append(obj("bagExactPoint" + ("" if k == 0 else str(k + 1)), at(x, y, 10, 10)))
    cart_children.append(obj("ShoppingCart", at(0, 0, 10, 10),
                             [item_grid(CART_AREA, CART_AREA_AT_CHECKOUT, "checkoutPanel/billingCart")]))
    return obj("shoppingPanel", {"stretch": True}, children=[
        obj("Background", {"stretch": True}, [image(color="${floor}")]),
        # a band of dots that drifts a little as the shopper walks
        # (a border between the store's sign and the shelf, clear of the sign's pictures)
        obj("Wallpaper", at(288, 229, 2400, 40), [{"type": "Scroll", "speed": 1.2}], [
            {"use": "prefabs/level_dot.json",
             "repeat": [{"i": i, "x": -1125 + 150 * i, "color": "${wall}"} for i in range(16)]}]),
        # the store's name, for the grown-up beside the child
        obj("Sign", at(0, 232, 520, 60), children=[
            picture("Left", "${sign}", -200, 0, 44),
            obj("Title", at(0, 0, 400, 80), [message_text("${title}", 34)]),
            picture("Right", "${sign}", 200, 0, 44)]),
        obj("Floor", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 200]},
            [image(color="${wall}", ray=False)]),
        obj("scroll", at(travel, STRIP_Y, "${strip}", 260), children=[
            # a bay of shelving behind each good, in the store's shelf colour
            {"use": "prefabs/level_shelf_bay.json", "with": {"shelf": "${shelf}"},
             "repeat": "${bays}"},
            {"use": "prefabs/level_good_button.json", "with": {"tile": "${tile}"},
             "repeat": "${goods}"},
        ]),
        obj("pointA", at("${halfTravelBack}", STRIP_Y, 10, 10)),
        obj("pointB", at(travel, STRIP_Y, 10, 10)),
        obj("tasktext", {"anchor": [0, 1], "pivot": [0, 1], "pos": [24, -20], "size": [300, 140]},
            [image(color="#FFFFFF", shape="rounded", radius=40)] + answers("pop", "pop"), [
                picture("Cart", "cart", -70, 0, 110),
                obj("taskText", at(70, 0, 140, 130), [text("", 88)])]),
        obj("finaltext", at(0, 70, 300, 300),
            [image(color="#FFFFFFE6", shape="circle", ray=False), animator(PULSE, default="pulse")],
            [picture("Check", "check", 0, 0, 220)], active=False),
        round_button("nextbtn", -90, -150, 140, "#FFFFFF", "right_arrow", walk_fwd,
                     anchor=[1, 0.5]),
        round_button("prevbtn", 90, -150, 140, "#FFFFFF", "left_arrow", walk_back,
                     anchor=[0, 0.5], active=False),
        shopper("character", *SHOPPER_AT, {"onGood": "cheer"}),
        obj("shoppingCart", at(CART_AT[0], CART_AT[1], 250, 220), children=cart_children),
        obj("Drops", {"stretch": True}),
        # the shopping list in pictures: a slot for each good to find, filled as it lands (last,
        # so that a good flies into it over everything on the floor)
        obj("pictureList", at(-25, 296, 570, 66), [{
            "type": "PictureList", "level": ".", "cart": s_cart + "ShoppingCart",
            "slots": {"pattern": "shoppingPanel/pictureList/slot${N}", "var": "N", "from": 1,
                      "to": LIST_SLOTS}}],
            [{"use": "prefabs/level_list_slot.json",
              "repeat": [{"i": i + 1} for i in range(LIST_SLOTS)]}]),
    ])


def payment_choice():
    return dim_layer("paymentSelection", [900, 420], [0, -40], [
        round_button("cashButton", -220, 0, 300, "#FFE9A8", "coin", ["HandbagStore.onCashbtn"],
                     pulse=True),
        round_button("cardButton", 220, 0, 300, "#CDEBFF", "card", ["HandbagStore.onCardbtn"],
                     pulse=True),
    ])


TILL_AT = [370, -15]


def cash_pad():
    """Ten coins and the till they fly into, one by one ("play": "coinsOneByOne")."""
    coins = [{"i": i + 1, "x": -440 + 150 * (i % 5), "y": 80 if i < 5 else -110} for i in range(10)]
    till = obj("till", at(TILL_AT[0], TILL_AT[1], 240, 240),
               [image(picture="till", ray=False, aspect=True)])
    return dim_layer("OnCash", [1040, 460], [0, -40], [
        till, {"use": "prefabs/level_coin.json", "repeat": coins}, paid_mark()])


def card_pad():
    keys = []
    for r, row in enumerate(DIGIT_ROWS):
        for c, key in enumerate(row):
            keys.append({"key": key, "x": KEY_XS[c], "y": KEY_YS[r], "color": "${shelf}"})
    pad = "checkoutPanel/OnTerminal/Panel/keyPad/"
    keypad = obj("keyPad", {"stretch": True}, [{
        "type": "PaymentMethod",
        "Inputfield": pad + "displayBox/display",
        "GetImages": [pad + k for row in DIGIT_ROWS for k in row] + [pad + "clearKey", pad + "enterKey"],
        "paidMark": "checkoutPanel/OnTerminal/Panel/Paid",
    }], [
        obj("displayBox", at(385, 125, 330, 120),
            [image(color="#E8F5E9", shape="rounded", radius=24, ray=False)],
            [obj("display", at(0, 0, 310, 110), [text("$0", 56, "#1B5E20")])]),
        {"use": "prefabs/level_key.json", "repeat": keys},
        obj("clearKey", at(KEY_XS[5], KEY_YS[0], 124, 124),
            [image(color="#FFD7C4", shape="rounded", radius=30), button(["PaymentMethod.clearbtn"])],
            [picture("Picture", "back", 0, 0, 80)]),
        obj("enterKey", at(KEY_XS[5], KEY_YS[1], 124, 124),
            [image(color="#B9E6BC", shape="rounded", radius=30), button(["PaymentMethod.enter"])],
            [picture("Picture", "check", 0, 0, 80)]),
    ], active=False)
    terminal_light = "checkoutPanel/OnTerminal/Panel/terminal (1)/Light"
    # the reader's key tray: its keys come up once the card touches the reader
    tray = obj("KeyTray", at(0, -135, 1010, 290),
               [image(color="${shelf}80", shape="rounded", radius=44, ray=False)],
               [obj("Edge", at(0, -118, 960, 24),
                    [image(color="${plank}", shape="rounded", radius=12, ray=False)])])
    return dim_layer("OnTerminal", [1160, 560], [0, -60], [
        tray,
        obj("cardImage", at(-380, 115, 250, 200), [
            image(picture="card", aspect=True),
            button(["ApplicatorListener.OnTap"]),
            {"type": "ApplicatorListener", "obj": terminal_light},
            {"type": "BoxShape", "shapeEnabled": False}]),
        obj("terminal (1)", at(10, 115, 230, 220), [
            image(picture="card_terminal"), {"type": "BoxShape"}, {"type": "Body"}]
            + answers("squash", "tok"),
            [obj("Light", at(0, -55, 56, 56), [
                 image(color="#A5D6A7", shape="circle", ray=False),
                 animator({"glow": state(1.2, [
                     track("scale", [[0, [1, 1]], [0.6, [1.25, 1.25]], [1.2, [1, 1]]]),
                     track("tint", [[0, [1, 1, 1, 1]], [0.6, [0.6, 1, 0.6, 1]],
                                    [1.2, [1, 1, 1, 1]]])], loop=True)},
                     default="glow", on=False)])]),
        keypad,
        paid_mark(),
    ])


def hand_hint():
    """The pointing hand, above everything: it finds the next useful thing itself."""
    pad = "checkoutPanel/OnTerminal/Panel/"
    return obj("Hint", at(0, 0, 100, 100), [
        image(color="#FFFFFF00", picture="pointing_hand", ray=False, aspect=True),
        {"type": "HandHint", "level": ".",
         "scanner": "checkoutPanel/scannerImage", "bag": "Checkout/shoppingbagImage",
         "cashButton": "checkoutPanel/paymentSelection/Panel/cashButton",
         "cardButton": "checkoutPanel/paymentSelection/Panel/cardButton",
         "card": pad + "cardImage", "terminal": pad + "terminal (1)",
         "digitKey": pad + "keyPad/1", "enterKey": pad + "keyPad/enterKey",
         "coins": {"pattern": "checkoutPanel/OnCash/Panel/coin${N}", "var": "N", "from": 1, "to": 10},
         "ghost": "HintGhost"},
    ])


def paid_mark():
    """The tick a finished payment shows on its pad, pulsing, until the final panel opens."""
    return obj("Paid", at(0, 0, 260, 260),
               [image(color="#FFFFFFF2", shape="circle", ray=False), animator(PULSE, default="pulse")],
               [picture("Check", "check", 0, 0, 190)], active=False)


def checkout_panel():
    return obj("checkoutPanel", {"stretch": True}, children=[
        # the shopper came along with her cart
        # (beside it: the cart's goods pile up towards the cashier)
        shopper("Shopper", -480, SHOPPER_AT[1], {}, arms=(10, -10)),
        # where the cashier stood before she had a body (Checkout/Cashier): a drag may bend over it
        obj("_charac", at(-230, 175, 200, 200)),
        obj("scannerImage", at(80, -170, 170, 150), answers("squash", "tok") + [
            image(color="#455A64", shape="rounded", radius=30),
            {"type": "BoxShape"}, {"type": "Body"},
            animator({"scanner": state(0.8, [
                track("tint", [[0, [1, 1, 1, 1]], [0.2, [0.5, 1.6, 0.6, 1]], [0.8, [1, 1, 1, 1]]],
                      path="Light"),
                track("scale", [[0, [1, 1]], [0.2, [1.15, 1.4]], [0.8, [1, 1]]], path="Light")])}),
        ], [obj("Glass", at(0, 12, 130, 80),
                [image(color="#263238", shape="rounded", radius=18, ray=False)]),
            obj("Light", at(0, 50, 120, 20),
                [image(color="#81C784", shape="rounded", radius=10, ray=False)])]),
        obj("billingCart", at(CART_AT[0], CART_AT[1], 10, 10)),
        payment_choice(),
        cash_pad(),
        card_pad(),
    ], active=False)


def with_punch(o):
    o["components"].append({"type": "ActionManager", "actionType": "PUNCH"})
    return o


def final_panel():
    return obj("finalPanel", {"stretch": True}, children=[
        obj("Cheer", {"stretch": True}, children=[
            obj("star1", at(-470, 230, 120, 120),
                [image(picture="glowing_star", ray=False, aspect=True),
                 {"type": "ActionManager", "actionType": "PUNCH"}]),
            obj("sparkles", at(-250, 270, 110, 110),
                [image(picture="sparkles", ray=False, aspect=True),
                 {"type": "ActionManager", "actionType": "ROTATE"}]),
            obj("star2", at(-40, 230, 120, 120),
                [image(picture="star", ray=False, aspect=True),
                 {"type": "ActionManager", "actionType": "PUNCH"}]),
            obj("party", at(-500, 60, 120, 120), [image(picture="party", ray=False, aspect=True)]),
        ]),
        # the shopper beside the home button, hopping for joy once everything is in the bag
        shopper("Shopper", -40, -195, {"onAllDone": "jump"}, arms=(10, -10)),
        with_punch(round_button("homebtn", -300, -90, 260, "#43B649", "home",
                                ["HandbagStore.${home}"], active=False, pulse=True)),
    ], active=False)


def leave_choice():
    """The back key's question inside a store: stay (the cart) or leave (the door). A tap
    anywhere else on the veil stays too."""
    panel = dim_layer("leavePanel", [900, 420], [0, -20], [
        round_button("stayButton", -220, 0, 300, "#D9F0DC", "cart", ["LeaveChoice.OnStay"],
                     pulse=True),
        round_button("leaveButton", 220, 0, 240, "#F3E5DC", "door", ["LeaveChoice.OnLeave"]),
    ])
    panel["components"].append(button(["LeaveChoice.OnStay"]))
    return obj("leaveChoice", {"stretch": True},
               [{"type": "LeaveChoice", "panel": "leaveChoice/leavePanel"}], [panel])


def level_prefab():
    s = "shoppingPanel/"
    store = {
        "type": "HandbagStore",
        "GetImages": {"pattern": s + "scroll/purseButton${N}", "var": "N",
                      "from": "${first}", "to": "${last}"},
        "bagExactPoint": s + "shoppingCart/bagExactPoint",
    }
    for k in range(2, 7):
        store["bagExactPoint%d" % k] = s + "shoppingCart/bagExactPoint%d" % k
    store.update({
        "cartParent": s + "Drops",
        "cartParent1": s + "shoppingCart/ShoppingCart",
        "pointA": s + "pointA",
        "pointB": s + "pointB",
        "taskText": s + "tasktext/taskText",
        "GetText": "Earnings/GetText",
        "speed": WALK_STEP,
        "earning": 0,
        "cashCount": 0,
        "itemCount": 0,
        "scroll": s + "scroll",
        "shoppingPanel": "shoppingPanel",
        "checkoutPanel": "checkoutPanel",
        "shoppingCart": s + "shoppingCart",
        "billingCart": "checkoutPanel/billingCart",
        "tasktext": s + "tasktext",
        "finaltext": s + "finaltext",
        "character": s + "character",
        "prevbtn": s + "prevbtn",
        "GetObject": "Checkout/GetObject",
        "ShoppingCart": s + "shoppingCart/ShoppingCart",
        "finalPanel": "finalPanel",
        "_charac": "checkoutPanel/_charac",
        "paymentSelection": "checkoutPanel/paymentSelection",
        "OnCash": "checkoutPanel/OnCash",
        "OnTerminal": "checkoutPanel/OnTerminal",
        "keyPad": "checkoutPanel/OnTerminal/Panel/keyPad",
        "scanner": "checkoutPanel/scannerImage",
        "shoppingBag": "Checkout/shoppingbagImage",
        "card": "checkoutPanel/OnTerminal/Panel/cardImage",
        "terminal": "checkoutPanel/OnTerminal/Panel/terminal (1)",
        "homebtn": "finalPanel/homebtn",
        "bag": {"pattern": "template:Goods/Picks/pick${N}", "var": "N", "from": 1, "to": 92},
        "cartbag": ["template:Goods/CartItems/" + cart_item_name(n) for n in range(1, 93)],
        "nextbtn": s + "nextbtn",
    })
    earnings = obj("Earnings", {"anchor": [1, 1], "pivot": [1, 1], "pos": [-24, -20],
                                "size": [350, 110]},
                   [image(color="#FFFFFF", shape="rounded", radius=36)] + answers("pop", "chime"), [
                       picture("Money", "dollar", -122, 0, 80),
                       obj("GetText", at(47, 0, 250, 100), [text("$0.00", 52)])])
    guide = {"type": "VoiceGuide", "store": "${store}", "hint": "Hint", "leaveChoice": "leaveChoice"}
    return obj("${name}", {"size": [1280, 720]}, [{"type": "Canvas"}, store, guide], [
        checkout_backdrop(),  # stays on through checkout and the final panel: bag, scanned items
        shopping_panel(),
        checkout_panel(),
        earnings,  # above the pads' veil, under the final panel's cheer
        final_panel(),
        obj("HintGhost", at(0, 0, 120, 120),
            [image(color="#FFFFFF00", picture="cart", ray=False, aspect=True)]),
        hand_hint(),
        leave_choice(),  # over everything, the hand included
    ])


# ---------------------------------------------------------------------------------------------

def goods_catalogue(goods):
    def look(g, with_n=True):
        return {**({"n": g["n"]} if with_n else {}), "picture": g["picture"], "tint": g["tint"], "badge": g["badge"],
                "badgeColor": g["badgeColor"], "badgeDisc": g["badgeDisc"]}
    return {
        "name": "Goods",
        "children": [
            {"name": "Picks", "children": [
                {"use": "prefabs/level_good_pick.json", "repeat": [look(g) for g in goods]}]},
            {"name": "CartItems", "children": [
                {"use": "prefabs/level_good_cart_item.json",
                 "repeat": [dict(look(g, with_n=False), name=cart_item_name(g["n"])) for g in goods]}]},
        ],
    }




def level_screen(s, goods):
    _, title, sign, colors, _ = STORES[s]
    mine = [g for g in goods if g["store"] == s]
    width = strip_width(len(mine))
    travel = (width - 1280) // 2
    on_shelf = [{"n": g["n"], "x": -width // 2 + GOOD_MARGIN + i * GOOD_SPACING,
                 "picture": g["picture"], "tint": g["tint"], "badge": g["badge"],
                 "badgeColor": g["badgeColor"], "badgeDisc": g["badgeDisc"]}
                for i, g in enumerate(mine)]
    floor, wall, shelf, plank, tile = colors
    return {"use": "prefabs/level.json", "with": {
        "name": "Level%d" % s, "store": s,
        "home": "onhomebtn" if s == 0 else "onhomebtn%d" % s,
        "floor": floor, "wall": wall, "shelf": shelf, "plank": plank, "tile": tile,
        "title": STORE_TITLE_KEYS[s], "sign": sign,
        "first": mine[0]["n"], "last": mine[-1]["n"],
        "strip": width, "halfTravel": travel, "halfTravelBack": -travel,
        "goods": on_shelf,
        "bays": [{"x": g["x"]} for g in on_shelf],
    }}


def dump(v, ind=0, width=100):
    s = json.dumps(v, ensure_ascii=False)
    if len(s) + ind <= width or not isinstance(v, (list, dict)) or not v:
        return s
    # a parameter set (a good, a coin, a key) stays on one line however long it is
    if isinstance(v, dict) and not any(isinstance(x, (list, dict)) for x in v.values()):
        return s
    pad = " " * (ind + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(x, ind + 2, width)
                 for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * ind + "}"
    items = [pad + dump(x, ind + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * ind + "]"


def write(path, value, header):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        for line in textwrap.wrap(header + " Written by tools/make_level_content.py.", 97):
            f.write("// " + line + "\n")
        f.write(dump(value) + "\n")


def main():
    goods = catalogue()
    write("templates/goods.json", goods_catalogue(goods),
          "The 92 goods: the pick that drops into the cart, and the item that goes through the checkout.")
    write("prefabs/level.json", level_prefab(),
          "One store level: the checkout behind, the shopping floor, the earnings, the checkout panel, the final panel.")
    write("prefabs/level_good_button.json", good_button_prefab(), "A good on the shelf.")
    write("prefabs/level_good_pick.json", good_pick_prefab(), "A good dropping into the cart.")
    write("prefabs/level_good_cart_item.json", good_cart_item_prefab(), "A good in the cart.")
    write("prefabs/level_coin.json", coin_prefab(), "A coin of the cash pad.")
    write("prefabs/level_list_slot.json", list_slot_prefab(), "A place on the picture list.")
    write("prefabs/level_key.json", key_prefab(), "A digit key of the card terminal.")
    write("prefabs/level_dot.json", dot_prefab(), "A dot of the drifting wallpaper band.")
    write("prefabs/level_shelf_bay.json", shelf_bay_prefab(), "A bay of shelving behind a good.")
    for s in range(len(STORES)):
        write("screens/level%d.json" % s, level_screen(s, goods),
              "Store %d, %s." % (s + 1, STORES[s][1].lower()))


if __name__ == "__main__":
    main()
