#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes pool-test.json: a bank, a pool (one water region of the grid) with an oxygen pocket, a low bank and a tall wall whose top
edge is a "Corner" piece, then the way on to a level exit. Run it from this folder after a change."""
import json

# Cell (c, r) covers x -6+c .. -5+c and y -6+r .. -5+r.
COLUMNS, ROWS = 36, 12


def height(c):
    """Top of the ground in column c (the pool's floor is at -5)."""
    x = -6 + c
    if x < 4:
        return 0       # the start bank
    if x < 14:
        return -5      # the pool, water up to -1
    if x < 20:
        return 1       # the low bank the swimmer climbs onto
    return 6           # the tall wall and the way on


rows = []
for r in reversed(range(ROWS)):
    top = -6 + r + 1
    row = ""
    for c in range(COLUMNS):
        h = height(c)
        if top > h:
            row += "~" if h == -5 and top <= -1 else "."
        else:
            row += "s" if top == h else "S"
    rows.append(row)


def box(name, position, size, color, order, **extra):
    renderer = {"type": "MeshRenderer", "shape": "Box", "size": size, "material": {"color": color},
                "sortingOrder": order}
    renderer.update(extra)
    return {"name": name, "transform": {"position": position}, "components": [renderer]}


scene = {
    "comment": "Swimming and the corner hang, played headless by pool-test.txt: into the pool, across "
               "it, out onto the low bank, up the tall wall by its corner and on to the exit. "
               "Written by make-pool-test.py.",
    "objects": [
        {"template": "managers"},
        {"id": "sceneServices", "template": "services"},
        {"id": "start", "name": "StartPoint", "transform": {"position": [-3, 0]}},
        {"id": "levelManager", "name": "LevelManager",
         "components": [{"type": "LevelManager", "player": "player", "startPoint": "start",
                         "respawnDelay": 0.6, "fallDeathHeight": -8}]},
        {"id": "camera", "name": "Main Camera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "viewHeight": 11, "background": "#8fd3f4", "target": "player",
                         "followOffset": [0, 1.0], "damping": 0.12, "useBounds": True,
                         "boundsMin": [-6, -6], "boundsMax": [30, 12]}]},
        {"id": "player", "template": "player", "transform": {"position": [-3, 0.375]}},
        {"id": "bubble", "name": "Oxygen", "tag": "Oxygen", "layer": "Trigger",
         "transform": {"position": [9, -4.4]},
         "components": [
             {"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": True},
             {"type": "MeshRenderer", "shape": "Circle", "size": [0.6, 0.6], "material": {"color": "#d8f4ff"},
              "outlineColor": "#1f4e79", "outlineWidth": 0.03, "sortingOrder": 21}]},
        {"id": "corner", "name": "Corner", "tag": "Corner", "layer": "Ground", "transform": {"position": [20.2, 6.1]},
         "components": [
             {"type": "BoxCollider2D", "size": [0.4, 0.2]},
             {"type": "MeshRenderer", "shape": "Box", "size": [0.4, 0.2], "material": {"color": "#e0b040"},
              "outlineColor": "#5a4010", "outlineWidth": 0.03, "sortingOrder": 1}]},
        {"id": "finish", "name": "Finish", "layer": "Trigger", "transform": {"position": [26, 6]},
         "components": [
             {"type": "BoxCollider2D", "size": [1.6, 3.4], "offset": [0, 1.7], "isTrigger": True},
             {"type": "LevelExit", "targetScene": "pool-ashore", "activateOnTouch": True}],
         "children": [box("Flag", [0, 1.7], [0.3, 3.4], "#f4f6fb", 2)]},
    ],
    "tiles": {
        "id": "ground", "origin": [-5.5, -5.5], "cellSize": 1, "solidLayer": "Ground", "solidTag": "Ground",
        "name": "Ground", "rows": rows,
        "legend": {"S": {"template": "meadow-rock", "solid": True}, "s": {"template": "meadow-rock-top", "solid": True},
                   "~": {"template": "water-tile", "region": "water"}},
    },
}

def write(file, doc):
    """One object per line and one tile row per line, as the bundled scenes are laid out."""
    lines = ["{", '  "comment": ' + json.dumps(doc["comment"]) + ",", '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o) for o in doc["objects"]))
    if "tiles" not in doc:
        lines += ["  ]", "}"]
    else:
        tiles = dict(doc["tiles"])
        grid_rows = tiles.pop("rows")
        lines += ["  ],", '  "tiles": {']
        lines += ["    " + json.dumps(k) + ": " + json.dumps(v) + "," for k, v in tiles.items()]
        lines.append('    "rows": [')
        lines.append(",\n".join("      " + json.dumps(row) for row in grid_rows))
        lines += ["    ]", "  }", "}"]
    with open(file, "w") as out:
        out.write("\n".join(lines) + "\n")


write("pool-test.json", scene)
write("pool-ashore.json", {"comment": "Where pool-test's exit leads.",
                          "objects": [{"id": "camera", "components": [{"type": "Camera"}]}]})
