#!/usr/bin/env bash
# End-to-end test of Set Marks in the real program: SL1's inventory holds
# six unmarked items in three departments; Sales, Set Marks, Select
# Criteria, MARKED, Department, and PAINT picked from the list (typed P)
# marks exactly the two PAINT items, which the totals message counts, and
# the list's temporary index is gone afterwards.
#
#   marks_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: marks_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: marks_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }


# SL1's inventory in the current layout (the field list of the layouts
# page, which the build checks against the program) with the items below,
# so that the start goes straight to the main menu.
make_inventory() {
  e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'EOF'
[{"PROD": "HAMMER", "PLU": "100", "CLASS": "TOOLS", "PKG": 1, "UNITPRICE": 9.99, "PRTFLAG": false},
 {"PROD": "BRUSH", "PLU": "200", "CLASS": "PAINT", "PKG": 1, "UNITPRICE": 9.99, "PRTFLAG": false},
 {"PROD": "RAKE", "PLU": "300", "CLASS": "GARDEN", "PKG": 1, "UNITPRICE": 9.99, "PRTFLAG": false},
 {"PROD": "ROLLER", "PLU": "400", "CLASS": "PAINT", "PKG": 1, "UNITPRICE": 9.99, "PRTFLAG": false},
 {"PROD": "SAW", "PLU": "500", "CLASS": "TOOLS", "PKG": 1, "UNITPRICE": 9.99, "PRTFLAG": false},
 {"PROD": "HOSE", "PLU": "600", "CLASS": "GARDEN", "PKG": 1, "UNITPRICE": 9.99, "PRTFLAG": false}]
EOF
}

EXPECTED="records=6
CLASS=TOOLS|PRTFLAG=F
CLASS=PAINT|PRTFLAG=T
CLASS=GARDEN|PRTFLAG=F
CLASS=PAINT|PRTFLAG=T
CLASS=TOOLS|PRTFLAG=F
CLASS=GARDEN|PRTFLAG=F"
marks_are() { [ "$(e2e_dbf SL1INV.DBF CLASS PRTFLAG)" = "$1" ]; }
no_temp_index() { ! e2e_file_exists TEMP.NTX; }

e2e_check "SL1's inventory is made" make_inventory

e2e_start
e2e_past_title
e2e_keys Right Enter
e2e_check "Sales pull-down" e2e_wait "│ Set Marks ║"
e2e_keys S
e2e_check "the Set Marks menu" e2e_wait "┤SELECT:├"
e2e_check "offers Select Criteria" e2e_wait " Select Criteria  "
e2e_keys S
e2e_check "marked or unmarked" e2e_wait "Do You Want Your Selections Marked Or Unmarked ?"
e2e_keys Enter
e2e_check "the criteria menu" e2e_wait "┤MARK BY:├"
e2e_keys D
e2e_check "the department list" e2e_wait "GARDEN"
e2e_keys P
e2e_keys Enter
e2e_check "totals: every item" e2e_wait "Total Items : 6"
e2e_check "totals: the marked ones" e2e_wait "Total Marked: 2"
e2e_keys Space
e2e_check "back in the Set Marks menu" e2e_wait "┤SELECT:├"
e2e_keys Q
e2e_check "the Set Marks menu is gone" e2e_gone "┤SELECT:├"
e2e_check "the department's items and only they are marked" marks_are "$EXPECTED"
e2e_check "the list's index is deleted" no_temp_index

e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "the marks stay after the end" marks_are "$EXPECTED"
e2e_check "an independent reader sees the same" \
  e2e_readers_agree SL1INV.DBF PROD CLASS PRTFLAG
e2e_stop

e2e_finish
