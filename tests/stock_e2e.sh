#!/usr/bin/env bash
# End-to-end test of the stock procedures in the real program: two
# locations SL1 (current) and SL2; Inventory, Shipment receives three items
# into SL1, then Inventory, Transfer moves four hammers to SL2. Both
# inventories, read by both DBF readers, hold exactly the quantities moved.
#
#   stock_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: stock_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: stock_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

make_shop() {
  e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[{"LOC": "SL1"}, {"LOC": "SL2"}]' &&
    e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'EOF2' &&
[{"PROD": "HAMMER", "PLU": "100", "PKG": 1, "ONHAND": 10, "ONORDER": 2, "UNITCOST": 4.5},
 {"PROD": "SAW", "PLU": "200", "PKG": 1, "ONHAND": 5, "UNITCOST": 7},
 {"PROD": "DRILL", "PLU": "300", "PKG": 1, "ONHAND": 0, "UNITCOST": 20}]
EOF2
    e2e_make_inventory "$DBF_TOOL" SL2INV.DBF <<'EOF2'
[{"PROD": "HAMMER", "PLU": "100", "PKG": 1, "ONHAND": 1, "UNITCOST": 4.5}]
EOF2
}

# One item of the shipment: its code, then its quantity (both costs are
# accepted by the program's own Enter keys).
receive() {
  e2e_wait "Enter A Product Code (F3 To Find)" && e2e_keys -l "$1" && e2e_keys Enter &&
    e2e_wait "Quantity Received" && e2e_keys -l "$2" && e2e_keys Enter
}

SL1_AFTER="records=3
PLU=100|ONHAND=9.00|ONORDER=0.00|RECVD=3.00
PLU=200|ONHAND=7.00|ONORDER=0.00|RECVD=2.00
PLU=300|ONHAND=4.00|ONORDER=0.00|RECVD=4.00"
SL2_AFTER="records=1
PLU=100|ONHAND=5.00"
holds() { [ "$(e2e_dbf "$1" "${@:3}")" = "$2" ]; }

e2e_check "two locations and their inventories are made" make_shop

e2e_start
e2e_past_title
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ Shipment  ║"
e2e_keys S
e2e_check "audit trail question" e2e_wait "Print An Audit Trail Of Your Entries ?"
e2e_keys N
e2e_check "marking question" e2e_wait "Mark These Items For Label Printing ?"
e2e_keys N
e2e_check "three hammers received" receive 100 3
e2e_check "two saws received" receive 200 2
e2e_check "four drills received" receive 300 4
e2e_check "the shipment ends" e2e_wait "Enter A Product Code (F3 To Find)"
e2e_keys Enter
e2e_check "back at the main menu" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_keys Enter
e2e_check "Inventory pull-down again" e2e_wait "│ Transfer  ║"
e2e_keys T
e2e_check "transfer audit trail question" e2e_wait "Print An Audit Trail Of Transfers ?"
e2e_keys N
e2e_check "the transfer box" e2e_wait "From SL1 To Location"
e2e_keys -l 100
e2e_keys Enter
e2e_keys -l 4
e2e_keys Enter
e2e_keys -l SL2
e2e_keys Enter
e2e_check "the transfer is stored" e2e_poll 10000 holds SL2INV.DBF "$SL2_AFTER" PLU ONHAND
e2e_check "the transfer box again" e2e_wait "From SL1 To Location"
e2e_keys Escape
e2e_check "the transfer box is gone" e2e_gone "From SL1 To Location"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "SL1 holds what was received less what was moved" \
  holds SL1INV.DBF "$SL1_AFTER" PLU ONHAND ONORDER RECVD
e2e_check "SL2 holds what was moved" holds SL2INV.DBF "$SL2_AFTER" PLU ONHAND
e2e_check "the second reader reads the same from SL1" \
  e2e_readers_agree SL1INV.DBF PLU ONHAND ONORDER RECVD LASTSHIP
e2e_check "the second reader reads the same from SL2" \
  e2e_readers_agree SL2INV.DBF PLU ONHAND LASTUPD
e2e_stop

e2e_finish
