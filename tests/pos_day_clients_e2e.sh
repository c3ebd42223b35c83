#!/usr/bin/env bash
# End-to-end test of saved sales with the client database on, in the real
# program: a client added with F2 buys on account, and a price quote is
# saved for the same client. The on-account sale posts the stock, goes to
# the client's purchase history and to the day's receipts on account; the
# quote changes no stock and no day's total but uses the next number.
# (What the invoice and quote records hold is the invoices' own business.)
#
#   pos_day_clients_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: pos_day_clients_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: pos_day_clients_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

KEYS="  F1Help  F2Client  F4Add  F5Dele  F6Menu  F7Total  F9Save  ESCCancel  F10Exit"

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "CDATA": true, "PRTYPE": "4", "INVOICE": "1001"}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "GIFT BOX", "PLU": "1725", "SIZE": "SMALL", "UNITPRICE": "17.25", "ONHAND": "9"}
]'

field() { e2e_keys -l "$1" && e2e_keys Enter; }
# add_client FIRST LAST: a new client added with F2 and shown.
add_client() {
  e2e_key_until F2 " Add A New Client " && e2e_keys Enter &&
    e2e_wait "F1Help   F10Save   ESCCancel" && field "$1" && field "$2" &&
    e2e_keys F10 && e2e_wait_row 24 "$KEYS" && e2e_row_has 3 " First.:$1"
}
# gift_box: one gift box on the sale.
gift_box() {
  e2e_key_until F4 "Enter The Product Code :            :" &&
    e2e_keys -l 1725 && e2e_keys Enter && e2e_wait "Quantity Sold:" && e2e_keys Enter &&
    e2e_wait "  AMOUNT DUE: 17.25  " && e2e_wait "Enter The Product Code :            :" &&
    e2e_keys Escape && e2e_gone "Enter The Product Code :"
}

e2e_start
e2e_check "the sale screen with the client area" e2e_open_sale "$KEYS"
e2e_check "a client added" add_client MARY JONES
e2e_check "on account chosen" e2e_key_until Up "MOP:On Account"
e2e_check "a gift box on account" gift_box
e2e_keys F9
e2e_check "the account sale saved" e2e_wait "Sale # :1002"
e2e_check "the client cleared for the next one" e2e_wait " First.:          Last:"
e2e_check "another client" add_client LEE KIM
e2e_check "a price quote chosen" eval 'e2e_key_until Up "MOP:On Account" &&
  e2e_key_until Up "MOP:Cheque" && e2e_key_until Up "MOP:Price Quote"'
e2e_check "a gift box quoted" gift_box
e2e_keys F9
e2e_check "the quote saved" e2e_wait "Sale # :1003"
e2e_keys F10
e2e_check "clearing the day asked" e2e_wait "Clear Daily Sales Totals?"
e2e_keys Enter
e2e_check "back at the module menu" e2e_wait " Point Of Sale     "
e2e_keys Escape
e2e_stop


e2e_check "one gift box sold, none for the quote" e2e_has_record SL1INV.DBF \
  "PLU=1725|ONHAND=8.00" PLU ONHAND
e2e_check "the next number follows the quote" e2e_has_record RETLOC.DBF \
  "LOC=SL1|INVOICE=1003" LOC INVOICE
e2e_check "the day's receipts on account" e2e_has_record SALESLOG.DBF \
  "LOC=SL1|R_ACCOUNT=17.25|CASH_TENDE=0.00|R_TOTAL=17.25" LOC R_ACCOUNT CASH_TENDE R_TOTAL
e2e_check "dbfread reads the day's record alike" e2e_readers_agree SALESLOG.DBF \
  LOC R_ACCOUNT CASH_TENDE R_TOTAL
history() { e2e_dbf CLIENT.DBF FNAME NOTES | grep -q "^FNAME=MARY|NOTES=.*SALE# 1001" &&
  ! e2e_dbf CLIENT.DBF FNAME NOTES | grep -q "SALE# 1002"; }
e2e_check "the account sale in the client's history, not the quote" history
e2e_check "the itemized log has the sale, not the quote" eval \
  'grep -q "SL11001" "$WORK/SALESLOG.TXT" && ! grep -q "SL11002" "$WORK/SALESLOG.TXT"'
e2e_finish
