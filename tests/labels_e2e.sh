#!/usr/bin/env bash
# End-to-end test of bar-code labels in the real program: LPT1 goes to a
# file (devices.cfg), SL1's inventory holds two marked items and one
# unmarked; Sales, Labels, the laser printer, Code39 Bar Codes, SMALL, one
# label per unit on hand, from the tray. The file then holds exactly the
# golden stream: 31 labels (30.5 on hand gives 30, 0 on hand gives 1)
# over two pages.
#
#   labels_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: labels_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: labels_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

GOLDEN=$HERE/golden/labels/laser_barcodes_small.prn

e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "NUT", "PLU": "1", "SIZE": "M4", "UNITPRICE": "0.05", "ONHAND": "30.5", "PRTFLAG": true},
  {"PROD": "BOLT", "PLU": " a-1", "UNITPRICE": "1.5", "ONHAND": "0", "PRTFLAG": true},
  {"PROD": "SAW", "PLU": "500", "UNITPRICE": "9.99", "ONHAND": "4", "PRTFLAG": false}
]'
printf 'LPT1 = file LABELS.PRN\n' > "$WORK/devices.cfg"

labels_as_golden() { cmp -s "$WORK/LABELS.PRN" "$GOLDEN"; }

e2e_start
e2e_past_title
e2e_keys Right Enter
e2e_check "Sales pull-down" e2e_wait "│ Labels    ║"
e2e_keys L
e2e_check "the reminder" e2e_wait "Only Items Which Have Been Marked"
e2e_keys Enter
e2e_check "the printer question" e2e_wait "Which Kind Of Printer Are You Using To Print Labels ?"
e2e_keys L
e2e_check "the laser menu" e2e_wait " Code39 Bar Codes "
e2e_keys C
e2e_check "small or large" e2e_wait " Do You Want Small Or Large Bar Code Labels ?"
e2e_keys S
e2e_check "last shipment" e2e_wait "Labels For Each Item In The Last Shipment ?"
e2e_keys N
e2e_check "on hand" e2e_wait " Do You Want To Print Labels For Each Item On Hand ?"
e2e_keys Y
e2e_check "the on-hand warning" e2e_wait "will be the ONHAND quantity. It is therefore possible"
e2e_keys Enter
e2e_check "the paper feed" e2e_wait "Feed Labels Manually Of From The Paper Tray ?"
e2e_keys T
e2e_check "the feed question is gone" e2e_gone "Paper Tray"
e2e_check "back in the laser menu" e2e_wait " Code39 Bar Codes "
e2e_check "the port's file holds the golden stream" labels_as_golden
e2e_keys Q
e2e_check "the laser menu is gone" e2e_gone " Code39 Bar Codes "

e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_stop

e2e_finish
