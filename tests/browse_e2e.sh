#!/usr/bin/env bash
# End-to-end test of the inventory's table view in the real program: SL1's
# inventory holds 300 items (ITEM 001 ... ITEM 300, codes 1001 ... 1300,
# price 1.25 times the number). Inventory, Browse; three pages and two rows
# down is ITEM 060, whose price is typed over in its PRICE cell; F6 on the
# third column freezes MARK, CODE and ITEM, which stay while the table
# scrolls to its last column; F2 shows ITEM 060 in the item screen with the
# new price and F2 goes back to the table, still frozen. Afterwards the
# table differs from before in that one price only.
#
#   browse_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: browse_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: browse_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

row_starts() { case "$(e2e_row "$1")" in "$2"*) return 0 ;; esac; return 1; }

make_inventory() {
  python3 -c '
import json
depts = ["TOOLS", "PAINT", "GARDEN", "HARDWARE"]
print(json.dumps([{"PROD": "ITEM %03d" % n, "PLU": str(1000 + n), "SIZE": "EA",
                   "CLASS": depts[n % 4], "SUPPLIER": "ACME", "VENDCODE": "V%d" % n,
                   "PKG": 1, "UNITCOST": n * 0.5, "ADJCOST": n * 0.5,
                   "UNITPRICE": n * 1.25, "ONHAND": n % 17, "PRTFLAG": False}
                  for n in range(1, 301)]))' |
    e2e_make_inventory "$DBF_TOOL" SL1INV.DBF
}

KEYS=" F1Help F2View F3Find F4Print F5Dele F6Lock F7Mark F8Hist F9Text F10Exit  ←↓↑→"
ITEM_KEYS=" F1Help F2View F3Find F4Edit F5Dele F6Comp F7Mark F8Hist F9Text F10Exit  ↑  ↓"
TITLE60="┌────────────────────────── ITEM 060  EA   Code:1060 ──────────────────────────┐"
FIRST_HEADINGS="│MARK   CODE           ITEM                             SIZE     DEPT.         │"
FROZEN_HEADINGS="│MARK   CODE           ITEM                             "
ROW60="│     │ 1060         │ ITEM 060                       │ "

e2e_check "SL1's inventory of 300 items is made" make_inventory
BEFORE=$(e2e_dbf SL1INV.DBF)
EXPECTED=$(printf '%s\n' "$BEFORE" | sed '/^PROD=ITEM 060|/s/|UNITPRICE=75\.00|/|UNITPRICE=123.45|/')
e2e_check "the price to change is there" test "$EXPECTED" != "$BEFORE"

e2e_start
e2e_past_title
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ Browse    ║"
e2e_keys B
e2e_check "the table's keys" e2e_wait_row 24 "$KEYS" 10000
e2e_check "the first item on top" e2e_wait "ITEM 001  EA   Code:1001"
e2e_check "code order: CODE, ITEM, SIZE" e2e_wait_row 3 "$FIRST_HEADINGS"

# --- ITEM 060's price typed into its cell
e2e_keys PageDown PageDown PageDown Down Down
e2e_check "on ITEM 060" e2e_wait_row 1 "$TITLE60"
e2e_keys Right Right Right Right Right Right Right Right
e2e_check "the PRICE column in view" e2e_poll 10000 e2e_row_has 3 "PRICE"
e2e_keys -l 123.45
e2e_keys Enter
e2e_check "the new price in ITEM 060's row" e2e_poll 10000 e2e_row_has 7 "  123.45 │"
e2e_check "still on ITEM 060" e2e_wait_row 1 "$TITLE60"

# --- F6 on the third column; the first three stay while the rest scrolls
e2e_keys C-Home
e2e_check "back at the first columns" e2e_wait_row 3 "$FIRST_HEADINGS"
e2e_keys Right F6
e2e_check "frozen at 3" e2e_wait_row 0 "Columns Frozen At 3"
e2e_keys C-End
e2e_check "scrolled to the last column" e2e_poll 10000 e2e_row_has 3 "SUPPL CODE"
e2e_check "MARK, CODE and ITEM stay in view" e2e_poll 10000 row_starts 3 "$FROZEN_HEADINGS"
e2e_check "ITEM 060's row: frozen part" e2e_poll 10000 row_starts 7 "$ROW60"
e2e_check "ITEM 060's row: its supplier's code" e2e_poll 10000 e2e_row_has 7 " V60 "

# --- F2: the item screen of ITEM 060; F2 back to the table
e2e_keys F2
e2e_check "the item screen's keys" e2e_wait_row 24 "$ITEM_KEYS"
e2e_check "the item screen shows ITEM 060" \
  e2e_wait "Item:ITEM 060                       Code:1060         Dept.:TOOLS"
e2e_check "with its new price" e2e_wait "Unit Price: 123.45"
e2e_keys F2
e2e_check "the table again" e2e_wait_row 24 "$KEYS"
e2e_check "still frozen" e2e_wait_row 0 "Columns Frozen At 3"
e2e_check "still on ITEM 060" e2e_wait_row 1 "$TITLE60"
e2e_check "still scrolled, still frozen" e2e_poll 10000 row_starts 3 "$FROZEN_HEADINGS"

e2e_keys F10
e2e_check "F10 leaves the table" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_check "that one price and nothing else changed" test "$(e2e_dbf SL1INV.DBF)" = "$EXPECTED"

e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "the table stays so after the end" test "$(e2e_dbf SL1INV.DBF)" = "$EXPECTED"
e2e_check "an independent reader sees the same" \
  e2e_readers_agree SL1INV.DBF PROD PLU SIZE UNITPRICE ONHAND PRTFLAG VENDCODE
e2e_stop

e2e_finish
