#!/usr/bin/env bash
# End-to-end test of the sales chart in the real program: SL1's inventory
# holds HAMMER with weekly sales (a return in week 3) and monthly figures
# for this year and last. Inventory, Find Item, First Item, F8, Weekly, F6
# charts the weeks; a key brings the grid back. F8, Monthly, F6 charts the
# months with the years' legend; a key brings the window back. Looking at
# the charts changes none of the figures.
#
#   sales_chart_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: sales_chart_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: sales_chart_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

make_inventory() {
  e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'EOF'
[{"PROD": "HAMMER", "PLU": "100", "CLASS": "TOOLS", "PKG": 1, "UNITCOST": 5, "ADJCOST": 5,
  "UNITPRICE": 9.99, "PRICE1": 9.99, "YTD1": 10, "YTDTOTAL": 10, "YTDGROSS": 99.9,
  "JANACT": 4, "FEBACT": 6, "JANLST": 3, "DECLST": 30,
  "WK1": 3, "WK2": 5.5, "WK3": -2, "WK5": 12}]
EOF
}

FIGURES="PROD JANACT FEBACT JANLST DECLST WK1 WK2 WK3 WK5 YTDTOTAL"
e2e_check "SL1's inventory is made" make_inventory
BEFORE=$(e2e_dbf SL1INV.DBF $FIGURES)

e2e_start
e2e_past_title
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ Find Item ║"
e2e_keys F
e2e_check "the find menu" e2e_wait "┤ FIND BY ├"
e2e_keys F
e2e_check "HAMMER in the item window" e2e_wait "Item:HAMMER "

# --- The weekly grid's chart: 12 the highest week, -2 the return
e2e_keys F8
e2e_check "weekly or monthly" e2e_wait " Weekly "
e2e_keys W
e2e_check "the weekly grid" e2e_wait "Enter Changes - F1 For Help - F10 To Exit"
e2e_keys F6
e2e_check "the weekly chart" e2e_wait " - HAMMER"
e2e_check "its title" e2e_wait "Weekly Sales "
e2e_check "the top of the scale" e2e_wait "12┤    █"
e2e_check "a half step in week 2" e2e_wait " 6┤ ▄  █"
e2e_check "the axis with a return below" e2e_wait " 0┼──────"
e2e_check "the return" e2e_wait "-2┤  ▒"
e2e_check "its keys" e2e_wait "Press A Key To Return - F1 For Help"
e2e_keys x
e2e_check "the grid is back" e2e_wait "Enter Changes - F1 For Help - F10 To Exit"
e2e_check "the chart is gone" e2e_gone "Press A Key To Return"
e2e_check "the grid's figures" e2e_wait "January 11"
e2e_keys F10
e2e_check "back in the item window" e2e_gone "Enter Changes - F1 For Help - F10 To Exit"

# --- The monthly window's chart: this year beside last year
e2e_keys F8
e2e_check "weekly or monthly again" e2e_wait " Monthly "
e2e_keys M
e2e_check "the monthly window" e2e_wait " Enter Changes - Press F10 To Exit"
e2e_keys F6
e2e_check "the monthly chart" e2e_wait "Monthly Sales - HAMMER"
e2e_check "the legend" e2e_wait " (left)    "
e2e_check "the top of the scale" e2e_wait "30┤"
e2e_check "the month initials" e2e_wait "J    F    M    A    M    J    J    A    S    O    N    D"
e2e_keys Escape
e2e_check "the window is back" e2e_wait " Enter Changes - Press F10 To Exit"
e2e_check "the chart is gone" e2e_gone "Monthly Sales - HAMMER"
e2e_check "January's figures" e2e_wait " January  │     0   │    4.00 │    3.00 │"
e2e_keys F10
e2e_check "back in the item window again" e2e_gone " Enter Changes - Press F10 To Exit"
e2e_check "the item screen" e2e_wait "Item:HAMMER "
e2e_check "the figures are as they were" test "$(e2e_dbf SL1INV.DBF $FIGURES)" = "$BEFORE"
e2e_stop

e2e_finish
