#!/usr/bin/env bash
# End-to-end test of the client database on the sale screen: a new client
# is added with F2 (name, address, phone and the code /D5 in the customer
# field) and gets customer number 10001 and the 5 % discount; CLIENT.DBF,
# read by both table readers, holds exactly the values typed, is readable
# by its owner only, and custno.mem keeps the number given.
#
#   pos_clients_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: pos_clients_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: pos_clients_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

KEYS="  F1Help  F2Client  F4Add  F5Dele  F6Menu  F7Total  F9Save  ESCCancel  F10Exit"

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "CDATA": true, "TAX1NAME": "GST", "TAX1": "7",
   "PRTYPE": "4", "INVOICE": "1001"}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "GIFT BOX", "PLU": "1725", "SIZE": "SMALL", "UNITPRICE": "17.25", "ONHAND": "9"}
]'

e2e_start
e2e_check "the sale screen with the client area" eval \
  'e2e_open_sale "$KEYS" && e2e_wait " Phone.:                                Cust No:"'

# The client form is read with confirm on: every field ends with Enter.
field() { e2e_keys -l "$1" && e2e_keys Enter; }
e2e_check "F2 offers to add a client" eval \
  'e2e_key_until F2 " Add A New Client " && e2e_keys Enter &&
   e2e_wait "F1Help   F10Save   ESCCancel"'
e2e_check "the client is typed and saved with F10" eval '
  field MARY && field JONES && e2e_keys Enter && field "12 ELM ST" && field TORONTO &&
  field ON && field M4C1B5 && field CANADA && field 4165551234 && e2e_keys -l /d5 &&
  e2e_keys F10'
e2e_check "the client is shown with number 10001 and the discount" eval '
  e2e_wait_row 6 "│ Phone.:(416)555-1234                   Cust No:10001 /D5                     │" &&
  e2e_wait "5.00% Discount" && e2e_wait_row 24 "$KEYS"'
e2e_check "the client area shows the name and address" \
  e2e_row_has 3 " First.:MARY      Last:JONES"
e2e_check "the address line" e2e_row_has 4 " Street:12 ELM ST"

FIELDS="PR FNAME LNAME COMPANY ADDR CITY PROV PCODE CO PHONE HOME UDF"
e2e_check "CLIENT.DBF holds the new client" e2e_has_record CLIENT.DBF \
  "PR=T|FNAME=MARY|LNAME=JONES|COMPANY=|ADDR=12 ELM ST|CITY=TORONTO|PROV=ON|PCODE=M4C1B5|CO=CANADA|PHONE=|HOME=(416)555-1234|UDF=10001 /D5" \
  $FIELDS
e2e_check "the second table reader agrees" e2e_readers_agree CLIENT.DBF $FIELDS
e2e_check "CLIENT.DBF is readable by its owner only" \
  test "$(stat -c %a "$(find "$WORK" -maxdepth 1 -iname CLIENT.DBF)")" = 600
e2e_check "custno.mem is kept" e2e_file_exists custno.mem

e2e_stop
e2e_finish
