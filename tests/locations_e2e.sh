#!/usr/bin/env bash
# End-to-end test of the location step and the status screen in the real
# program: the very first start finds no inventory for the location it
# lists, so the location step makes a new location "ABC" (typed in lower
# case); the main menu then shows ABC on row 22, and Utility, Get Info shows
# the figures of the new location and the machine and takes the printer
# commands (letters in one clear it after the message).
#
#   locations_e2e.sh path/to/vantor
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: locations_e2e.sh path/to/vantor}"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

screen_matches() { e2e_screen | grep -qE -- "$1"; }
LINE22="$(printf '─%.0s' $(seq 73)) ABC ──"

e2e_start
e2e_check "title screen" e2e_wait "VERSION 4.1"
e2e_keys Space

# --- The location step: SL1 is listed, but has no inventory
e2e_check "the location step" e2e_wait "SELECT LOCATION"
e2e_check "the location step: how to choose" e2e_wait "And Press ENTER"
e2e_check "the list holds SL1" e2e_wait "█SL1 "
e2e_keys Enter
e2e_check "SL1's inventory is missing" e2e_wait "Inventory File SL1INV.DBF Is Missing"
e2e_check "SL1 cannot be used" e2e_wait "Cannot Use SL1 Store Location"
e2e_keys Space
e2e_check "a new location is offered" e2e_wait "Do You Want To Set Up A New Location ?"
e2e_keys Enter
e2e_check "the code is asked" e2e_wait "New Location Code (F1 For Help)"
e2e_keys -l abc
e2e_check "the code shows in upper case" e2e_wait "│ABC█"
e2e_keys Enter
e2e_check "the code is confirmed" e2e_wait "The New Location Code Is ABC - Is This Correct ?"
e2e_keys Enter
e2e_check "the copy is offered" \
  e2e_wait "If ABC it will be carrying the same product line as a location you"
e2e_check "the copy question" \
  e2e_wait "Do You Want To Copy The Product Line From Another Location ?"
e2e_keys Right Enter
e2e_check "ABC is in use" e2e_wait "ABC Is Now The Active Location"
e2e_keys Space

# --- The main menu with ABC
e2e_check "main bar" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_check "row 22: the line and ABC" e2e_wait_row 22 "$LINE22"
for f in ABCINV.DBF ABCINV.DBT ABCNAME.NTX ABCCODE.NTX ABCALPHA.NTX; do
  e2e_check "$f made" e2e_file_exists "$f"
done
e2e_check "SL1's inventory was not made" test ! -e "$WORK/SL1INV.DBF"
e2e_check "ABC listed after SL1" e2e_has_record RETLOC.DBF "LOC=ABC" LOC
e2e_check "the location table holds two records" e2e_has_record RETLOC.DBF "records=2" LOC

# --- Utility, Get Info
e2e_keys Right Right Right Enter
e2e_check "Utility pull-down" e2e_wait "│ Get Info  ║"
e2e_keys g
e2e_check "status: the location" e2e_wait "Current Location..: ABC"
e2e_check "status: no items yet" e2e_wait "Number Of Items...: 0"
e2e_check "status: none marked" e2e_wait "Number Marked.....: 0"
e2e_check "status: the sort order" e2e_wait "Current Sorting...: Numeric Code"
e2e_check "status: the last update" screen_matches "Last Updated On...: [0-9]{2}\.[0-9]{2}\.[0-9]{2}"
e2e_check "status: free memory" screen_matches "Memory Available..: [0-9]+ KB"
e2e_check "status: free disk" screen_matches "Free Disk Space...: [1-9][0-9]* Bytes"
e2e_check "status: the printer" screen_matches "Printer On........: (Yes|No)"
e2e_check "status: the version" e2e_wait "Program Version...: 4.1"
e2e_check "status: the first command" \
  e2e_wait "Printer Command For Condensed Print (F1 For Help):"
e2e_keys -l 27,15
e2e_keys Enter
e2e_keys -l abc
e2e_keys Enter
e2e_check "letters in a command" e2e_wait "Invalid Printer Setup String"
e2e_keys Space
e2e_check "back on the bar" e2e_wait_row 23 "   Run program utilities"
e2e_check "the commands saved, the bad one cleared" e2e_has_record RETAILER.CFG \
  "P_COMPRESS=27,15|P_RESET=" P_COMPRESS P_RESET

# --- Exit, Yes: ABC is remembered
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "Terminate VANTOR+"
e2e_keys Enter
status=$(e2e_wait_exit)
e2e_check "Yes ends the program with status 0" test "$status" = 0
e2e_check "the location written back" e2e_has_record RETAILER.CFG "LOC=ABC" LOC
e2e_stop

e2e_finish
