#!/usr/bin/env bash
# End-to-end test of a shop's first day in the real program: the very first
# start lists SL1 without its inventory; setting up SL1 (its code typed at
# the new location's question) makes its inventory and ends in the main
# menu. Inventory, New Item stores one item and shows it as stored; the
# program is then killed (kill -9) while a second new item is typed. The
# restarted program comes back in SL1 with exactly the one item, and the
# table holds exactly that item.
#
#   first_start_e2e.sh path/to/vantor
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: first_start_e2e.sh path/to/vantor}"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

dbf() { python3 "$HERE/e2e_dbf.py" "$WORK/$1" "${@:2}"; }
items_are() { [ "$(dbf SL1INV.DBF PROD PLU UNITPRICE ADJCOST)" = "$1" ]; }
has_record() { dbf "$1" "${@:3}" | grep -qxF -- "$2"; }
# The process id of the program in the pane (a child of the pane's shell).
program_pid() {
  local shell
  shell=$(tm display-message -p -t $E2E_SESSION '#{pane_pid}')
  pgrep -P "$shell" -x "$(basename "$BIN" | cut -c1-15)"
}

MAIN_BAR="   Maintain inventory, order stock"
LINE22="$(printf '─%.0s' $(seq 73)) SL1 ──"
FORM_KEYS=" F1Help   F3Dept Lookup   F4Supplier Lookup   F10Exit   ↑↓"
NEW_KEYS=" F1Help  F4Edit  F8Hist  F9Text  F10Exit"
ONE_ITEM="records=1
PROD=HAMMER|PLU=100|UNITPRICE=12.50|ADJCOST=8.25"

# --- The first start: SL1 is listed without its inventory
e2e_start
e2e_check "title screen" e2e_wait "VERSION 4.1"
e2e_keys Space
e2e_check "the list holds SL1" e2e_wait "█SL1 "
e2e_keys Enter
e2e_check "SL1's inventory is missing" e2e_wait "Inventory File SL1INV.DBF Is Missing"
e2e_keys Space
e2e_check "a new location is offered" e2e_wait "Do You Want To Set Up A New Location ?"
e2e_keys Enter
e2e_check "the code is asked" e2e_wait "New Location Code (F1 For Help)"
e2e_keys -l sl1
e2e_check "SL1 typed" e2e_wait "│SL1█"
e2e_keys Enter
e2e_check "SL1 is set up, not refused" \
  e2e_wait "The New Location Code Is SL1 - Is This Correct ?"
e2e_keys Enter
e2e_check "the copy question" \
  e2e_wait "Do You Want To Copy The Product Line From Another Location ?"
e2e_keys Right Enter
e2e_check "SL1 is in use" e2e_wait "SL1 Is Now The Active Location"
e2e_keys Space
e2e_check "the main menu" e2e_wait_row 23 "$MAIN_BAR"
e2e_check "row 22: the line and SL1" e2e_wait_row 22 "$LINE22"
e2e_check "SL1 is listed once" has_record RETLOC.DBF "records=1" LOC
e2e_check "SL1's inventory is made, empty" has_record SL1INV.DBF "records=0" PROD

# --- Inventory, New Item: one item stored
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ New Item  ║"
e2e_keys N
e2e_check "the audit trail question" e2e_wait " Print Audit Trail Of New Entries ?"
e2e_keys N
e2e_check "the new item's form" e2e_wait_row 24 "$FORM_KEYS"
# Name, code, department, size, pack, cost (its decimals filled, the form
# goes on by itself), adjusted cost (left 0), price.
e2e_keys -l hammer
e2e_keys Enter
e2e_keys -l 100
e2e_keys Enter Enter Enter Enter
e2e_keys -l 8.25
e2e_keys Enter
e2e_keys -l 12.50
e2e_check "the price typed" e2e_wait "Unit Price:  12.50"
e2e_keys F10
e2e_check "the new-item keys" e2e_wait_row 24 "$NEW_KEYS"
e2e_keys F10
e2e_check "the save question" e2e_wait "Save This Record ?"
e2e_keys Y
e2e_check "the next choice" e2e_wait " Copy The Last Item " 10000
e2e_check "the stored adjusted cost is shown" e2e_wait "Adjus Cost:   8.25"
e2e_check "the item is in the table" items_are "$ONE_ITEM"

# --- A second new item, killed while it is typed
e2e_keys E
e2e_check "the second item's form" e2e_wait_row 24 "$FORM_KEYS"
e2e_keys -l brus
e2e_check "its name half typed" e2e_wait "Item:BRUS"
pid=$(program_pid)
e2e_check "the program's process found" test -n "$pid"
[ -n "$pid" ] && kill -9 "$pid"
e2e_check "killed" test "$(e2e_wait_exit)" = 137
e2e_stop
e2e_check "the table still holds the one item" items_are "$ONE_ITEM"

# --- The restart: back in SL1 with the one item
e2e_start
e2e_check "title screen again" e2e_wait "VERSION 4.1"
e2e_keys Space
e2e_check "straight to the main menu" e2e_wait_row 23 "$MAIN_BAR"
e2e_check "in SL1" e2e_wait_row 22 "$LINE22"
e2e_keys Enter
e2e_check "Inventory pull-down again" e2e_wait "│ Find Item ║"
e2e_keys F
e2e_check "the find menu" e2e_wait "┤ FIND BY ├"
e2e_keys F
e2e_check "the first item is HAMMER" e2e_wait "Item:HAMMER "
e2e_keys Down
e2e_check "HAMMER is the last item too" e2e_wait "This Is The Last Record"
e2e_keys Space F10
e2e_check "back on the bar" e2e_wait_row 23 "$MAIN_BAR"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "Terminate VANTOR+"
e2e_keys Enter
e2e_check "the program ends with status 0" test "$(e2e_wait_exit)" = 0
e2e_stop
e2e_check "the table holds exactly the one item" items_are "$ONE_ITEM"

e2e_finish
