#!/usr/bin/env python3
"""Refuses an include that goes against the order of the layers.

The order is the one the architecture page draws (docs/architecture.md,
the block under "## Layers"): each folder of src/ includes only itself and
the folders drawn below it. An include of a folder that the page does not
draw is refused too, so that a new folder is placed on the map before it is
used. Prints each include that breaks the order and exits 1; exits 0 when
there is none.

    tools/check-layers.py [repository root]
"""

import re
import sys
from pathlib import Path

# Folders that may include only base/ beside themselves, whatever lies below
# them: capture/ is picture maths on pixels in memory, so that any source of
# pixels (the screen, a window's own picture) feeds the one search.
PURE = {"capture"}

LAYER_LINE = re.compile(r"^\s*([a-z0-9_]+)/\s")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z0-9_]+)/[^"]+"', re.MULTILINE)


def layers_from_top(architecture):
    """The folders of the layers' drawing, top first."""
    text = architecture.read_text(encoding="utf-8")
    section = text.split("## Layers", 1)[1]
    drawing = section.split("```", 2)[1]
    return [m.group(1) for line in drawing.splitlines() if (m := LAYER_LINE.match(line))]


def violations(root):
    order = layers_from_top(root / "docs" / "architecture.md")
    rank = {folder: i for i, folder in enumerate(order)}
    found = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(root / "src").parts[0]
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            where = path.relative_to(root)
            if folder not in rank:
                found.append(f"{where}: its folder {folder}/ is not on the architecture page")
            elif included not in rank:
                found.append(f"{where}: includes {included}/, which is not on the architecture page")
            elif rank[included] < rank[folder]:
                found.append(f"{where}: {folder}/ includes {included}/, a layer above it")
            elif folder in PURE and included not in (folder, "base"):
                found.append(f"{where}: {folder}/ is pure and includes {included}/")
    return order, found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[1])
    order, found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"layers: {len(found)} include(s) against the order {' > '.join(order)}")
        return 1
    print("layers: every include follows " + " > ".join(order))
    return 0


if __name__ == "__main__":
    sys.exit(main())
