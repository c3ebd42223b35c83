#!/usr/bin/env python3
"""Checks that includes under src/ point down the layers only.

    include_graph.py SRC_DIR            fails (exit 1) on every wrong include
    include_graph.py SRC_DIR --edges    also lists the include counts between folders

The layers, lowest first: platform < core < data < ui < features < shell < app.
Inside platform/ each sub-folder may include only the sub-folders it is built
on (PLATFORM below, the same as the DEPS of their CMake lists). Tools sit
beside the shell and use only the layers they need (TOOLS). A feature includes
another feature only where it runs that feature's procedure (FEATURE_CALLS).
Test helpers (testutil/, *_testing.h) are for tests (*_test.cc, *_testing.h)
only.
"""

import os
import re
import sys
from collections import Counter

LAYERS = ["platform", "core", "data", "ui", "features", "shell", "app"]

FEATURES = {"access", "inventory", "locations", "utilities",
            "stock", "pos", "purchasing", "labels", "reports"}

# Each platform sub-folder and the ones it is built on directly.
PLATFORM = {
    "base": [],
    "value": ["base"],
    "expr": ["value"],
    "index": ["value"],
    "table": ["value"],
    "workarea": ["table", "index", "expr"],
    "term": ["value"],
    "widgets": ["term"],
    "browser": ["widgets", "workarea"],
    "editor": ["widgets"],
    "device": ["table"],
}

# What the command-line tools may use: none of them needs the screens.
TOOLS = {"platform", "core", "data", "tools"}

# The feature-to-feature includes there are, and why. Keep this list short:
# a helper two features share moves down to ui/, data/ or core/ instead.
FEATURE_CALLS = {
    # New items and a new or changed location re-index the inventory
    # (RE_INDEX); the location tests pack and index it the same way.
    ("inventory", "utilities"),
    ("locations", "utilities"),
    # The inventory tests make their location current as the program does.
    ("inventory", "locations"),
    # The year-end close runs the departments' increase screen (P_INC) and
    # reads the increases it keeps.
    ("inventory", "purchasing"),
    # A customer's return clears the unsold price levels (FIXYTD) and
    # recomputes the item's year totals as the item screen does.
    ("stock", "inventory"),
    # A copy of marked items makes the destination current and re-indexes
    # it (MakeCurrent, RE_INDEX).
    ("stock", "locations"),
    ("stock", "utilities"),
}

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder(path):
    """The folder a src-relative path belongs to: platform/<sub>, tools or the top folder."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def layer(f):
    if f.startswith("platform/"):
        return "platform"
    if f in FEATURES:
        return "features"
    return f


def platform_below(sub, seen=None):
    seen = set() if seen is None else seen
    for dep in PLATFORM.get(sub, []):
        if dep not in seen:
            seen.add(dep)
            platform_below(dep, seen)
    return seen


def is_test_file(path):
    name = os.path.basename(path)
    return name.endswith(("_test.cc", "_testing.h", "_fuzz.cc")) or path.startswith("testutil/")


def wrong(src_path, dst_path):
    """Why including dst_path from src_path breaks the layering, or None."""
    src, dst = folder(src_path), folder(dst_path)
    if (dst == "testutil" or dst_path.endswith("_testing.h")) and not is_test_file(src_path):
        return "test helper in non-test code"
    if src == dst or dst == "testutil":
        return None
    if src == "testutil":
        return None if dst == "platform/base" else "testutil uses only platform/base"
    if dst == "tools":
        return "nothing includes the tools"
    if src == "tools":
        return None if layer(dst) in TOOLS else "tools do not use " + dst
    ls, ld = layer(src), layer(dst)
    if ls == ld == "platform":
        sub, dsub = src.split("/")[1], dst.split("/")[1]
        if sub not in PLATFORM or dsub not in PLATFORM:
            return "platform sub-folder missing from the PLATFORM list"
        return None if dsub in platform_below(sub) else f"platform/{sub} is not built on {dst}"
    if ls not in LAYERS or ld not in LAYERS:
        return f"folder {src if ls not in LAYERS else dst} has no layer"
    if ls == ld == "features":
        return None if (src, dst) in FEATURE_CALLS else "feature includes another feature"
    if LAYERS.index(ld) > LAYERS.index(ls):
        return f"{ls} includes the higher layer {ld}"
    return None


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    edges = Counter()
    faults = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cc")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    dst = m.group(1)
                    if not os.path.exists(os.path.join(root, dst)):
                        continue  # a header beside the file or of the system
                    if folder(rel) != folder(dst):
                        edges[(folder(rel), folder(dst))] += 1
                    why = wrong(rel, dst)
                    if why:
                        faults.append(f"src/{rel}:{n}: includes {dst}: {why}")
    if "--edges" in argv:
        for (a, b), n in sorted(edges.items()):
            print(f"{a} -> {b}: {n}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
