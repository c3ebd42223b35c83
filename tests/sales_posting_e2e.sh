#!/usr/bin/env bash
# End-to-end test of Sales, Auto in the real program: the till's folder
# "Till" holds mixed-case names and one register file "plu_Z0302.txt" with
# CR LF lines and a final 0x1A. It is chosen, posted into SL1 and stamped;
# the summary goes to the printer's file. Both DBF readers then read the
# new figures, and the file carries today's stamp before its 0x1A.
#
#   sales_posting_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: sales_posting_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: sales_posting_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

make_till() {
  mkdir -p "$WORK/Till" &&
    printf 'not a register file\r\n' > "$WORK/Till/Plu_List.TXT" &&
    printf 'x' > "$WORK/Till/Notes.txt" &&
    printf '%s\r\n' \
      0000000000000000000000000000000 \
      1000000000100000000250000000200 \
      1000000000300-000001999-0000100 \
      1000000000999000000030000000100 \
      "REPORT END" > "$WORK/Till/plu_Z0302.txt" &&
    printf '\032' >> "$WORK/Till/plu_Z0302.txt"
}

AFTER="records=3
PLU=100|ONHAND=3.00|PRICE1=12.50|YTD1=2.00
PLU=300|ONHAND=4.00|PRICE1=19.99|YTD1=-1.00
PLU=999|ONHAND=-1.00|PRICE1=3.00|YTD1=1.00"
holds() {
  local now
  now=$(e2e_dbf SL1INV.DBF PLU ONHAND PRICE1 YTD1)
  [ "$now" = "$AFTER" ] || { echo "$now"; false; }
}
stamped() {
  python3 - "$WORK/Till/plu_Z0302.txt" "$(date +%y.%m.%d)" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if data.endswith(b"REPORT END\r\n" + sys.argv[2].encode() + b"\r\n\x1a") else 1)
PY
}

e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "HAMMER", "PLU": "100", "UNITPRICE": "12.50", "ONHAND": "5"},
  {"PROD": "RAKE", "PLU": "300", "UNITPRICE": "19.99", "ONHAND": "3"}
]'
e2e_check "the till's folder is made" make_till

e2e_start
e2e_past_title
e2e_keys Right
e2e_check "Sales on the bar" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_keys Enter
e2e_check "Sales opens" e2e_wait "│ Auto      ║"
e2e_keys A
e2e_check "the folder prompt" e2e_wait "Location Of Cash Register Data Files (F1 For Help)"
e2e_keys -l Till
e2e_keys Enter
e2e_check "the register file is listed" e2e_wait "plu_Z0302.tx"
e2e_check "only the register file is listed" e2e_not_shown "Plu_List.TXT"
e2e_keys Enter
e2e_check "the location question" e2e_wait "Data Will Be Written To SL1 Inventory. Is This Correct ?"
e2e_keys Y
e2e_check "the date of sales" e2e_wait "Date Of Sales (F1 for Help)"
e2e_keys Enter
e2e_check "the week question" e2e_wait "Confirm - Sales Will Be Posted To The Week Of"
e2e_keys Y
e2e_check "the summary question" e2e_wait "Do You Want A Printed Summary Of The Sales ?"
e2e_keys Y
e2e_check "back at the main menu" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_check "the sales are stored" holds
e2e_check "the file is stamped before its end byte" stamped
e2e_check "the summary is printed" \
  e2e_poll 10000 grep -q "TOTAL SALES IN REPORT  : 28.00" "$WORK/LPT1.PRN"
e2e_check "the new item's notice is printed" \
  grep -q "CODE NUMBER 999 WAS FOUND IN THE SALES REPORT BUT NOT" "$WORK/LPT1.PRN"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "the second reader reads the same" \
  e2e_readers_agree SL1INV.DBF PLU ONHAND PRICE1 YTD1 YTDTOTAL YTDGROSS LASTUPD
e2e_stop

e2e_finish
