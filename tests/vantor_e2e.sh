#!/usr/bin/env bash
# End-to-end test of the program: the real binary in a private tmux server
# at 80x25 in an empty data directory. First start (the two tables, the
# title screen, the menu frame and bar), F1 reading the build tree's help
# table (build/help), Escape on the bar opening Exit, Left on Inventory
# opening Exit, leaving through Exit / Yes (settings written back, terminal
# put back), and the error box of a bad devices.cfg.
# The first start's location step makes location SL2 (SL1 is listed
# without an inventory).
#
#   vantor_e2e.sh path/to/vantor
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: vantor_e2e.sh path/to/vantor}"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

in_stty() { grep -q -- "$1" "$WORK/stty"; }
title_on_red() { tm capture-pane -p -e -t v | sed -n 3p | grep -q '41m     VANTOR     '; }
no_clear_password() {
  local pw
  pw=$(sed -n 's/^initial_password = //p' "$WORK/vantor.ini")
  [ -n "$pw" ] && ! e2e_dbf RETAILER.CFG P_WORD | grep -qF "P_WORD=$pw"
}

TOP="█$(printf '▀%.0s' $(seq 78))█"
BOTTOM="█$(printf '▄%.0s' $(seq 78))█"
BAR="█   Inventory    Sales    Reports   Utility   Access   Exit        VANTOR      █"
LINE22="$(printf '─%.0s' $(seq 73)) SL2 ──"

# --- First start
e2e_start
e2e_check "title screen: the product name" e2e_wait "             VANTOR             "
e2e_check "title screen: the product name on row 11" e2e_row_has 11 "             VANTOR             "
e2e_check "title screen: the version" e2e_row_has 12 "          VERSION 4.1           "
e2e_check "title screen: the maker's notice" e2e_row_has 13 "     Copyright 2026 VANTOR      "
e2e_check "title screen: filled with dots" e2e_wait_row 0 "$(printf '·%.0s' $(seq 80))"
e2e_keys Space  # a key ends the title screen before its three seconds
e2e_check "the location step makes SL2" e2e_new_location SL2
e2e_check "menu frame: row 1" e2e_wait_row 1 "$TOP"
e2e_check "menu frame: bar on row 2" e2e_wait_row 2 "$BAR"
e2e_check "menu frame: row 3" e2e_wait_row 3 "$BOTTOM"
e2e_check "row 22: the line and the location" e2e_wait_row 22 "$LINE22"
e2e_check "row 23: the message of Inventory" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_check "row 24: the line" e2e_wait_row 24 "$(printf '─%.0s' $(seq 80))"
e2e_check "the title on a red background" title_on_red
e2e_check "location table made with SL1" e2e_has_record RETLOC.DBF \
  "LOC=SL1|STARTLINE=1|LOCLINEPOS=T|PRTYPE=1|INVOICE=1001|PE=T|COPIES=1|CDTRIGGER=T|POSPORT=LPT1" \
  LOC STARTLINE LOCLINEPOS PRTYPE INVOICE PE COPIES CDTRIGGER POSPORT
e2e_check "configuration table made with one level-3 user, SL2 kept at once" e2e_has_record RETAILER.CFG \
  "USERNAM=MANAGER|PRV=3|ACTIVE=F|COLMONITOR=T|SORTBY=CODE|LOC=SL2" \
  USERNAM PRV ACTIVE COLMONITOR SORTBY LOC
e2e_check "the first user comes from vantor.ini" grep -q '^initial_user = MANAGER$' "$WORK/vantor.ini"
e2e_check "no password kept in clear" no_clear_password

# --- F1 without help files in the data directory: the build tree's table
e2e_keys F1
e2e_check "F1 shows the main menu's help" e2e_wait "THE MAIN MENU"
e2e_keys Escape
e2e_check "Escape closes the help" e2e_gone "THE MAIN MENU"
e2e_check "no help files put in the data directory" \
  test -z "$(find "$WORK" -maxdepth 1 -iname 'HELP.*' -print -quit)"

# --- Escape on the bar opens Exit; Escape there returns to the bar
e2e_keys Escape
e2e_check "Escape on the bar opens Exit" e2e_wait_row 4 \
  "                                                     │ Yes  ║"
e2e_check "Exit: No on row 5" e2e_wait_row 5 "                                                     │ No   ║"
e2e_check "Exit: its message" e2e_wait_row 23 "   Terminate VANTOR+"
e2e_keys Escape
e2e_check "Escape in Exit returns to the bar" e2e_wait_row 23 "   Leave VANTOR"
e2e_check "the pull-down is gone" e2e_wait_row 4 ""

# --- Left on an open Inventory pull-down opens Exit
e2e_keys Right  # the bar wraps from Exit to Inventory
e2e_check "Right on Exit moves the bar to Inventory" e2e_wait_row 23 \
  "   Maintain inventory, order stock"
e2e_keys Enter
e2e_check "Inventory pull-down opens" e2e_wait_row 4 "  │ Find Item ║"
e2e_check "Inventory: separator" e2e_wait_row 8 "  │───────────║"
e2e_check "Inventory: last row" e2e_wait_row 14 "  ╘═══════════╝"
e2e_keys Left
e2e_check "Left on Inventory opens Exit" e2e_wait_row 4 \
  "                                                     │ Yes  ║"
e2e_check "Inventory is gone" e2e_not_shown "Find Item"

# --- Exit, Yes
e2e_keys Enter
status=$(e2e_wait_exit)
e2e_check "Yes ends the program with status 0" test "$status" = 0
e2e_check "the terminal settings are read back" e2e_wait_file stty
e2e_check "terminal is back in canonical mode" in_stty ' icanon'
e2e_check "terminal echoes again" in_stty ' echo '
e2e_check "settings written back" e2e_has_record RETAILER.CFG "SORTBY=CODE|LOC=SL2|ACTIVE=F" \
  SORTBY LOC ACTIVE
e2e_check "first start writes the device settings" test -f "$WORK/devices.cfg"
e2e_stop

# --- A bad line in the device settings shows the error box; Quit leaves
# with the terminal put back.
printf 'LPT9 = file x\n' > "$WORK/devices.cfg"
e2e_start
e2e_check "error box names the bad line" e2e_wait "devices.cfg:1"
e2e_check "error box offers Retry" e2e_wait " Retry "
e2e_keys q
status=$(e2e_wait_exit)
e2e_check "Quit ends the program with status 1" test "$status" = 1
e2e_check "the terminal settings are read back after Quit" e2e_wait_file stty
e2e_check "terminal is back in canonical mode after Quit" in_stty ' icanon'
e2e_stop

e2e_finish
