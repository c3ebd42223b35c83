#!/usr/bin/env bash
# End-to-end test of the year end in the real program: Sales, Year End
# through its six questions (backup, year, confirmation, the departments'
# increases, proceed) closes last year; Debian's dbfread reads the year
# file and the rolled inventory. Then Sales, Review opens the year file
# just written, a cell is changed there and read back from the file.
#
#   yearend_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: yearend_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: yearend_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

YEAR=$(( $(date +%Y) - 1 ))
YY=${YEAR: -2}
YEAR_FILE="SL1-$YEAR.DBF"

make_shop() {
  e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[{"LOC": "SL1"}]' &&
    e2e_make_table "$DBF_TOOL" CLASS.DBF CLASS <<<'[{"CLASS": "TOOLS", "INC": 20}]' &&
    e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'EOF2'
[{"PROD": "HAMMER", "PLU": "100", "CLASS": "TOOLS", "MARACT": 10, "YTDTOTAL": 10,
  "YTDGROSS": 25, "WK52": 3, "WK53": 4, "ONHAND": 7},
 {"PROD": "SAW", "PLU": "200", "CLASS": "PAINT", "MARACT": 10, "ONHAND": 2}]
EOF2
}

read_table() {
  if /usr/bin/python3 -c 'import dbfread' 2>/dev/null; then
    /usr/bin/python3 "$HERE/e2e_dbfread.py" "$WORK/$1" "${@:2}"
  else
    e2e_dbf "$1" "${@:2}" | sed '1d'
  fi
}
YEAR_LINES="PLU=100|MARACT=10.00|YTDTOTAL=10.00|AVPRICE=2.50
PLU=200|MARACT=10.00|YTDTOTAL=0.00|AVPRICE=0.00"
ROLLED_LINES="PLU=100|MARPRO=12|MARLST=10.00|MARACT=0.00|BKORDER=3|YTDTOTAL=0.00|ONHAND=7.00
PLU=200|MARPRO=10|MARLST=10.00|MARACT=0.00|BKORDER=0|YTDTOTAL=0.00|ONHAND=2.00"
year_file_read() {
  local got
  got=$(read_table "$YEAR_FILE" PLU MARACT YTDTOTAL AVPRICE)
  [ "$got" = "$YEAR_LINES" ] || { echo "  read: $got"; return 1; }
}
inventory_rolled() {
  local got
  got=$(read_table SL1INV.DBF PLU MARPRO MARLST MARACT BKORDER YTDTOTAL ONHAND)
  [ "$got" = "$ROLLED_LINES" ] || { echo "  read: $got"; return 1; }
}

e2e_check "a location, its departments and inventory are made" make_shop

e2e_start
e2e_past_title
e2e_keys Right Enter
e2e_check "Sales pull-down" e2e_wait "│ Year End  ║"
e2e_keys Y
e2e_check "the backup question" e2e_wait "Have You Backed Up All Inventory Files To Floppy Disks ?"
e2e_keys Enter
e2e_check "the year box" e2e_wait "Enter The Year To Close..${YEAR:0:2}"
e2e_keys -l "$YY"
e2e_keys Enter
e2e_check "the confirmation" e2e_wait "$YEAR - Is This Correct ?"
e2e_keys Enter
e2e_check "the increases" e2e_wait "Only The PERCENT INCREASE Field Can Be Changed (% INC)"
e2e_keys F10
e2e_check "ready to proceed" e2e_wait "Ready ! - Do You Want To Proceed ?"
e2e_keys Enter
e2e_check "the year file is written" e2e_wait_file "$YEAR_FILE"
e2e_check "back at the main menu" e2e_wait_row 23 "   Enter sales information or print price tags & bin labels"
e2e_check "the year file holds last year's sales" year_file_read
e2e_check "the inventory is rolled over" inventory_rolled
year_file_corrected() {
  local got
  got=$(read_table "$YEAR_FILE" PLU YTDTOTAL)
  [ "$got" = "PLU=100|YTDTOTAL=12.00
PLU=200|YTDTOTAL=0.00" ] || { echo "  read: $got"; return 1; }
}
e2e_keys Enter
e2e_check "Sales pull-down again" e2e_wait "│ Review    ║"
e2e_keys R
e2e_check "the year file is offered" e2e_wait "$YEAR_FILE"
e2e_keys Enter
e2e_check "the review opens" e2e_wait "Review File $YEAR_FILE"
e2e_check "the first row is the hammer" e2e_poll 10000 e2e_row_has 5 "│ HAMMER"
e2e_keys Right Right Right
e2e_keys -l 12
e2e_keys Enter
e2e_check "the changed cell shows" e2e_poll 10000 e2e_row_has 5 "│     12.00"
e2e_keys F10
e2e_check "back at the main menu after the review" \
  e2e_wait_row 23 "   Enter sales information or print price tags & bin labels"
e2e_check "the year file holds the change" year_file_corrected
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
