#!/usr/bin/env bash
# End-to-end test of the order menu in the real program: Inventory, Orders,
# Auto Create for the first supplier on one week of stock builds one line
# per item of that supplier in record order, read back by Debian's
# dbfread; Work With An Existing Order reviews it (a quantity changed
# recomputes its line), posts it to the inventory's on-order figures and
# enters it as a shipment with label marks;
# Delete Old Order Files removes it again. Every week of the
# items holds the same sales, so the average is 3 whatever today is.
#
#   orders_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: orders_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: orders_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

items() {
  python3 - <<'EOF2'
import json
weeks = {"WK%d" % n: 3 for n in range(1, 54)}
items = [
    {"PROD": "HAMMER", "PLU": "100", "SUPPLIER": "ACME", "ONHAND": 2, "BASTOCK": 5,
     "UNITCOST": 1.5},
    {"PROD": "SAW", "PLU": "200", "SUPPLIER": "OTHER", "ONHAND": 0, "BASTOCK": 5,
     "UNITCOST": 7},
    {"PROD": "DRILL", "PLU": "300", "SUPPLIER": "ACME", "ONHAND": 10, "BASTOCK": 2,
     "UNITCOST": 20},
    {"PROD": "NAILS", "PLU": "400", "SUPPLIER": "ACME", "PKG": 12, "UNITCOST": 0.5},
]
print(json.dumps([dict(i, BKORDER=3, **weeks) for i in items]))
EOF2
}

make_shop() {
  e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[{"LOC": "SL1"}]' &&
    items | e2e_make_inventory "$DBF_TOOL" SL1INV.DBF
}

# The order file made today for ACME (ACMEmmdd.SL1).
order_file() { find "$WORK" -maxdepth 1 -name 'ACME????.SL1' -printf '%f\n' -quit; }

ORDER_LINES="PLU=100|SUPPLIER=ACME|ORDQTY=6.00|OQITEMS=6|RECVD=6.00|ORDERCOST=9.00
PLU=300|SUPPLIER=ACME|ORDQTY=0.00|OQITEMS=0|RECVD=0.00|ORDERCOST=0.00
PLU=400|SUPPLIER=ACME|ORDQTY=1.00|OQITEMS=12|RECVD=12.00|ORDERCOST=6.00"
order_lines() {
  local fields=(PLU SUPPLIER ORDQTY OQITEMS RECVD ORDERCOST) got
  if /usr/bin/python3 -c 'import dbfread' 2>/dev/null; then
    got=$(/usr/bin/python3 "$HERE/e2e_dbfread.py" "$WORK/$(order_file)" "${fields[@]}")
  else
    echo "  (python3-dbfread is not installed: read with e2e_dbf.py)"
    got=$(e2e_dbf "$(order_file)" "${fields[@]}" | sed '1d')
  fi
  [ "$got" = "$ORDER_LINES" ] && return 0
  echo "  read: $got"
  return 1
}
order_gone() { [ -z "$(order_file)" ]; }

# read_back FILE EXPECTED FIELD...: the fields of every record of FILE in
# $WORK, one line a record, read by dbfread (else e2e_dbf.py) are EXPECTED.
read_back() {
  local file=$1 want=$2 got
  shift 2
  if /usr/bin/python3 -c 'import dbfread' 2>/dev/null; then
    got=$(/usr/bin/python3 "$HERE/e2e_dbfread.py" "$WORK/$file" "$@")
  else
    got=$(e2e_dbf "$file" "$@" | sed '1d')
  fi
  [ "$got" = "$want" ] && return 0
  echo "  read: $got"
  return 1
}

e2e_check "a location and its inventory are made" make_shop

e2e_start
e2e_past_title
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ Orders    ║"
e2e_keys O
e2e_check "the order menu" e2e_wait " Auto Create An Order "
e2e_keys Enter
e2e_check "marked items or a supplier" e2e_wait "Do You Want To Create An Order For..."
e2e_keys Right Enter
e2e_check "the supplier list" e2e_wait "Select A Supplier"
e2e_check "ACME listed first" e2e_wait "ACME"
e2e_keys Enter
e2e_check "the basis menu" e2e_wait "ORDER BASED ON"
e2e_keys Enter
e2e_check "the name window" e2e_wait "Confirm Or Change Order File Name (F1 For Help)"
e2e_check "the name offered" e2e_wait "ACME"
e2e_keys Enter
e2e_check "ready to create" e2e_wait "Ready To Create New Stock Order - Do You Want To Proceed ?"
e2e_keys Enter
e2e_check "back in the order menu" e2e_wait " Auto Create An Order "
e2e_check "the order file is written" e2e_wait_file 'ACME????.SL1'
e2e_check "one line per ACME item in record order" order_lines
e2e_keys Down Enter
e2e_check "the order chooser" e2e_wait "Select An Order"
e2e_keys Enter
e2e_check "the order's sub-menu" e2e_wait " Review The Order  "
e2e_keys Enter
e2e_check "the review" e2e_wait "Only The Numbers In The First Two Columns Can Be Changed"
e2e_check "the first line in code order" e2e_poll 10000 e2e_row_has 5 "│    6.00 │    0 │ HAMMER"
e2e_keys 5 Enter
e2e_check "the quantity changed" e2e_poll 10000 e2e_row_has 5 "│    5.00 │    0 │ HAMMER"
e2e_keys Escape
e2e_check "the sub-menu again" e2e_wait " Update To Records "
e2e_check "the line recomputed" read_back "$(order_file)" \
  "$(printf '%s\n' 'PLU=100|ORDQTY=5.00|OQITEMS=5|ORDERCOST=7.50' \
    'PLU=300|ORDQTY=0.00|OQITEMS=0|ORDERCOST=0.00' \
    'PLU=400|ORDQTY=1.00|OQITEMS=12|ORDERCOST=6.00')" PLU ORDQTY OQITEMS ORDERCOST
e2e_keys Down Down Down Enter
e2e_check "the posting asked for" e2e_wait "Updating SL1 On-Order Figures - Do You Want To Proceed ?"
e2e_keys Enter
e2e_check "the sub-menu after posting" e2e_gone "Do You Want To Proceed ?"
e2e_check "the on-order figures posted" read_back SL1INV.DBF \
  "$(printf '%s\n' 'PLU=100|ONORDER=5.00' 'PLU=200|ONORDER=' 'PLU=300|ONORDER=' \
    'PLU=400|ONORDER=12.00')" PLU ONORDER
e2e_keys Down Down Down Down Enter
e2e_check "the received items" e2e_wait "Only The Numbers In The First Column Can Be Changed"
e2e_keys Escape
e2e_check "recording asked for" e2e_wait "Record Shipment In Master Inventory ?"
e2e_keys Enter
e2e_check "the receipt's options" e2e_wait "OPTIONS FOR RECORDING A SHIPMENT"
e2e_keys Enter Y Enter Enter Enter
e2e_check "the sub-menu after the receipt" e2e_gone "OPTIONS FOR RECORDING A SHIPMENT"
e2e_check "the received items on hand and marked" read_back SL1INV.DBF \
  "$(printf '%s\n' "PLU=100|ONHAND=7.00|ONORDER=0.00|LASTSHIP=$(date +%Y%m%d)|PRTFLAG=T" \
    'PLU=200|ONHAND=0.00|ONORDER=|LASTSHIP=|PRTFLAG=' \
    'PLU=300|ONHAND=10.00|ONORDER=|LASTSHIP=|PRTFLAG=' \
    "PLU=400|ONHAND=12.00|ONORDER=0.00|LASTSHIP=$(date +%Y%m%d)|PRTFLAG=T")" \
  PLU ONHAND ONORDER LASTSHIP PRTFLAG
e2e_keys Escape
e2e_check "back in the order menu" e2e_wait " Auto Create An Order "
e2e_keys Down Down Enter
e2e_check "the delete box" e2e_wait "DELETE OLD ORDERS"
e2e_check "the order offered" e2e_wait "ACME"
e2e_keys Enter
e2e_check "nothing left to delete" e2e_wait "No Orders To Delete At This Time"
e2e_check "the order file is gone" order_gone
e2e_keys Space
e2e_check "the order menu again" e2e_wait " Auto Create An Order "
e2e_keys Escape
e2e_check "back at the main menu" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
