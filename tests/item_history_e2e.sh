#!/usr/bin/env bash
# End-to-end test of the monthly sales history in the real program: SL1's
# inventory holds three items, the first (in code order) HAMMER with ten
# units sold this year, four in January and six in February. Inventory,
# Find Item, First Item, F8, Monthly shows its figures; January's actual is
# changed to 7 and March of last year to 12.25, and F10 warns that the
# months (13.00) no longer add up to the year-to-date total (10.00). The
# table then holds the new figures, the others and the totals as they were,
# and the other items untouched.
#
#   item_history_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: item_history_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: item_history_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }


# Adjusted cost and pack are filled in, so that storing the item from the
# window changes nothing but what is typed there.
make_inventory() {
  e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'EOF'
[{"PROD": "BRUSH", "PLU": "200", "CLASS": "PAINT", "PKG": 1, "UNITCOST": 2, "ADJCOST": 2,
  "UNITPRICE": 4.5, "PRICE1": 4.5, "YTD1": 3, "YTDTOTAL": 3, "YTDGROSS": 13.5, "MARACT": 3},
 {"PROD": "HAMMER", "PLU": "100", "CLASS": "TOOLS", "PKG": 1, "UNITCOST": 5, "ADJCOST": 5,
  "UNITPRICE": 9.99, "PRICE1": 9.99, "YTD1": 10, "YTDTOTAL": 10, "YTDGROSS": 99.9,
  "JANPRO": 5, "FEBPRO": 6, "JANACT": 4, "FEBACT": 6, "JANLST": 3, "FEBLST": 8},
 {"PROD": "RAKE", "PLU": "300", "CLASS": "GARDEN", "PKG": 1, "UNITCOST": 8, "ADJCOST": 8,
  "UNITPRICE": 19.99}]
EOF
}

HISTORY="PROD JANPRO FEBPRO MARPRO JANACT FEBACT MARACT JANLST FEBLST MARLST YTDTOTAL YTDGROSS"
hammer_is() { [ "$(e2e_dbf SL1INV.DBF $HISTORY | grep '^PROD=HAMMER|')" = "$1" ]; }
others() { e2e_dbf SL1INV.DBF | grep -v '^PROD=HAMMER|'; }
ITEM_KEYS=" F1Help F2View F3Find F4Edit F5Dele F6Comp F7Mark F8Hist F9Text F10Exit  ↑  ↓"

e2e_check "SL1's inventory is made" make_inventory
OTHERS_BEFORE=$(others)

e2e_start
e2e_past_title

# --- Find Item, First Item: HAMMER, the lowest code
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ Find Item ║"
e2e_keys F
e2e_check "the find menu" e2e_wait "┤ FIND BY ├"
e2e_keys F
e2e_check "HAMMER in the item window" e2e_wait "Item:HAMMER "
e2e_check "the item window's keys" e2e_wait_row 24 "$ITEM_KEYS"
e2e_check "its year-to-date figures" e2e_wait "    10.00      99.90"

# --- F8, Monthly: the window with the item's figures
e2e_keys F8
e2e_check "weekly or monthly" e2e_wait "  Get Weekly Or Monthly Sales History ?"
e2e_check "the choice Weekly" e2e_wait " Weekly "
e2e_check "the choice Monthly" e2e_wait " Monthly "
e2e_keys M
e2e_check "the monthly window" e2e_wait " Enter Changes - Press F10 To Exit"
e2e_check "the headings" e2e_wait " MONTH    │  PROJ   │"
e2e_check "January's figures" e2e_wait " January  │     5   │    4.00 │    3.00 │"
e2e_check "February's figures" e2e_wait " February │     6   │    6.00 │    8.00 │"
e2e_check "the totals" e2e_wait " TOTALS   │ 11      │10.00    │11.00    │"

# The form runs down the projections, then the actuals, then last year.
for _ in $(seq 12); do e2e_keys Enter; done
e2e_keys -l 7
e2e_keys Enter
e2e_check "January's actual typed" e2e_wait " January  │     5   │    7.00 │    3.00 │"
for _ in $(seq 13); do e2e_keys Enter; done
e2e_keys -l 12.25
e2e_check "March of last year typed" e2e_wait " March    │     0   │    0.00 │   12.25 │"
e2e_keys F10

# --- The months no longer add up to the year's total: a warning, no change
e2e_check "the warning names the item" e2e_wait "ITEM: HAMMER      100"
e2e_check "the warning" \
  e2e_wait "WARNING - Sum of monthly sales does not agree with the YTD total:"
e2e_check "the sum of the months" e2e_wait "Sum of monthly sales...: 13.00"
e2e_check "the year's total" e2e_wait "YTD Total:.............: 10.00"
e2e_check "the figures are kept" \
  e2e_wait "VANTOR will save your data as entered but you should correct"
e2e_keys Space
e2e_check "the window is gone" e2e_gone " Enter Changes - Press F10 To Exit"
e2e_check "back in the item window" e2e_wait_row 24 "$ITEM_KEYS"
e2e_check "the item screen is back" e2e_wait "Item:HAMMER "
EXPECTED="PROD=HAMMER|JANPRO=5|FEBPRO=6|MARPRO=0|JANACT=7.00|FEBACT=6.00|MARACT=0.00|JANLST=3.00|FEBLST=8.00|MARLST=12.25|YTDTOTAL=10.00|YTDGROSS=99.90"
e2e_check "the new figures are stored, the others kept" hammer_is "$EXPECTED"
e2e_check "the other items are untouched" test "$(others)" = "$OTHERS_BEFORE"

e2e_keys F10
e2e_check "F10 ends the item window" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "the figures stay after the end" hammer_is "$EXPECTED"
e2e_check "the other items stay untouched" test "$(others)" = "$OTHERS_BEFORE"
e2e_check "an independent reader sees the same" \
  e2e_readers_agree SL1INV.DBF PROD JANACT FEBACT MARLST YTDTOTAL YTDGROSS
e2e_stop

e2e_finish
