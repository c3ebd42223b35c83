#!/usr/bin/env bash
# End-to-end test of the reports in the real program: Reports, Inventory
# to a text file (equal to its golden file, today's date put in), then the
# same report to the screen, where the report viewer shows it.
#
#   reports_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: reports_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: reports_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

GOLDEN=$HERE/golden/reports/e2e_inventory_by_name.txt

e2e_check "SL1 is listed" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[{"LOC": "SL1"}]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "WIDGET", "PLU": "A100", "SIZE": "SMALL", "CLASS": "TOOLS", "BASTOCK": "10",
   "ONHAND": "4", "ONORDER": "12", "ADJCOST": "1.60", "UNITPRICE": "2.99", "PRTFLAG": true},
  {"PROD": "GADGET", "PLU": "B200", "CLASS": "TOOLS", "BASTOCK": "2", "ONHAND": "3",
   "ADJCOST": "0.33", "UNITPRICE": "1.25", "PRTFLAG": true},
  {"PROD": "UNMARKED", "PLU": "C300", "ONHAND": "9"}
]'

# inventory_report TARGET: from the main menu, Reports, Inventory, TARGET
# (S or T) and past the reminder to the sort menu, by product name.
inventory_report() {
  e2e_keys R && e2e_wait_row 23 "   Print a sales volume report" &&
    e2e_keys I && e2e_wait " Text File " && e2e_keys "$1"
}
name_order() {
  e2e_wait "Reminder - Only Marked Items Are Included" && e2e_keys Enter &&
    e2e_wait " Product Name " && e2e_keys Enter
}

e2e_start
e2e_past_title
e2e_check "to a text file" inventory_report T
e2e_check "file name asked" e2e_wait " Output Filename :"
e2e_keys -l INVREP && e2e_keys Enter
e2e_check "report by product name" name_order
e2e_check "back at the menu" e2e_wait " Reports "
e2e_check "the file is written" e2e_poll 10000 e2e_file_exists INVREP.TXT

same_as_golden() {
  python3 - "$WORK/INVREP.TXT" "$GOLDEN" <<'PY'
import datetime, sys
got = open(sys.argv[1], "rb").read()
today = datetime.date.today()
date = "%s %2d, %d" % (today.strftime("%B").upper(), today.day, today.year)
want = open(sys.argv[2], "rb").read().replace(b"@DATE@", date.encode())
if got != want:
    print("  report is:\n%r\n  wanted:\n%r" % (got, want))
    sys.exit(1)
PY
}
e2e_check "the text file equals its golden file" same_as_golden

e2e_check "to the screen" inventory_report S
e2e_check "report by product name" name_order
e2e_check "the viewer shows it" e2e_wait "INVENTORY REPORT FOR LOCATION SL1 ON"
e2e_check "with its lines" e2e_wait "B200         GADGET"
e2e_keys Escape
e2e_check "back at the menu" e2e_wait " Reports "
e2e_stop
e2e_finish
