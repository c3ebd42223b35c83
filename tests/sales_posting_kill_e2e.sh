#!/usr/bin/env bash
# End-to-end test of a register file's posting killed half-way: the real
# program posts a large register file (300,000 lines) into SL1 and is
# killed with SIGKILL while " Updating Inventory..." shows. The inventory
# is then byte for byte what it was and the file carries no stamp; started
# again, the program posts the file once and stamps it once.
#
#   sales_posting_kill_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: sales_posting_kill_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: sales_posting_kill_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

REG="$WORK/Till/PLU_Z0302.TXT"

# Each of the three items sells one hundredth of a unit on each of its
# lines: 1,000.00 units each over the file.
make_till() {
  mkdir -p "$WORK/Till" && python3 - "$REG" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for k in range(300000):
        code = (100, 200, 300)[k % 3]
        f.write(b"1%012d%010d%08d\r\n" % (code, 1, 1))
PY
}

# The program's process: the child of the pane's shell.
program_pid() { ps -o pid= --ppid "$(tm list-panes -t $E2E_SESSION -F '#{pane_pid}')" | tr -d ' '; }
onhand_is() {
  local now
  now=$(e2e_dbf SL1INV.DBF PLU ONHAND)
  [ "$now" = "records=3
PLU=100|ONHAND=$1
PLU=200|ONHAND=$1
PLU=300|ONHAND=$1" ] || { echo "$now"; false; }
}
stamps() { grep -c '^[0-9][0-9]\.[0-9][0-9]\.[0-9][0-9]'$'\r''$' "$REG"; }

# From the main menu to the posting of the till's file, up to the week
# question answered.
post_file() {
  e2e_keys Right &&
    e2e_wait_row 23 "   Enter sales information or print price tags & bin labels" &&
    e2e_keys Enter && e2e_wait "│ Auto      ║" && e2e_keys A &&
    e2e_wait "Location Of Cash Register Data Files (F1 For Help)" &&
    e2e_keys -l Till && e2e_keys Enter && e2e_wait "PLU_Z0302.TX" && e2e_keys Enter &&
    e2e_wait "Is This Correct ?" && e2e_keys Y &&
    e2e_wait "Date Of Sales (F1 for Help)" 60000 && e2e_keys Enter &&
    e2e_wait "Confirm - Sales Will Be Posted To The Week Of" && e2e_keys Y
}

e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "HAMMER", "PLU": "100", "ONHAND": "5000"},
  {"PROD": "SAW", "PLU": "200", "ONHAND": "5000"},
  {"PROD": "DRILL", "PLU": "300", "ONHAND": "5000"}
]'
e2e_check "the till's large file is made" make_till
cp "$WORK/SL1INV.DBF" "$WORK/before.dbf"

e2e_start
e2e_past_title
e2e_check "the file is chosen and the week confirmed" post_file
e2e_check "the posting runs" e2e_wait " Updating Inventory..." 60000
PID=$(program_pid)
e2e_check "the program's process is found" test -n "$PID"
kill -KILL "$PID"
e2e_check "the program is gone" e2e_wait "EXIT=137"
e2e_check "the inventory is byte for byte as before" cmp -s "$WORK/SL1INV.DBF" "$WORK/before.dbf"
e2e_check "the file carries no stamp" test "$(stamps)" = 0
e2e_stop

e2e_start
e2e_check "title screen again" e2e_wait "VERSION 4.1"
e2e_keys Space
e2e_check "main menu again" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_check "the file is chosen again" post_file
e2e_check "the summary question" e2e_wait "Do You Want A Printed Summary Of The Sales ?" 120000
e2e_keys N
e2e_check "back at the main menu" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_check "the sales are posted once" onhand_is 4000.00
e2e_check "the file is stamped once" test "$(stamps)" = 1
e2e_check "the copy is gone" test ! -e "$WORK/PLUPOST.DBF"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_stop

e2e_finish
