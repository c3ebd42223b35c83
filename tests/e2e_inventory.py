#!/usr/bin/env python3
"""Prints the table description vantor-dbf create reads, for an inventory.

    e2e_inventory.py LAYOUTS_MD [LAYOUT] < ITEMS_JSON

The fields are the inventory's current layout, read from the layouts page
(docs/formats/layouts.md, which the build checks against the program); the
records are the JSON list of objects on standard input, one per item
({"PROD": "HAMMER", "PLU": "100", ...}; fields not named stay blank).
LAYOUT names another table of the page (RETLOC, ...) instead of INV.
"""
import json
import re
import sys


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    layout = sys.argv[2] if len(sys.argv) == 3 else "INV"
    fields, inside = [], False
    for line in open(sys.argv[1], encoding="utf-8"):
        if line.startswith("### "):
            inside = line.strip() == "### " + layout
            continue
        m = re.match(r"\| \d+ \| (\w+) \| (\w) \| (\d+) \| (\d*) \|", line)
        if inside and m:
            fields.append({"name": m[1], "type": m[2], "width": int(m[3]),
                           "decimals": int(m[4] or 0)})
    items = json.load(sys.stdin)
    records = [{"deleted": False, "values": values} for values in items]
    print(json.dumps({"fields": fields, "records": records}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
