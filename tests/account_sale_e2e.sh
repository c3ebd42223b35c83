#!/usr/bin/env bash
# End-to-end test of a customer account from first sale to payment, in the
# real program: a new client added with F2 at the sale screen buys a gift
# box on account; F7 totals the sale and prints the invoice to a file, F9
# saves it; after the day is closed, 10.00 is paid on that invoice from the
# customer-accounts menu. The invoice is left owing 7.25, and the client's
# history holds the sale and then the payment.
#
#   account_sale_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: account_sale_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: account_sale_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

KEYS="  F1Help  F2Client  F4Add  F5Dele  F6Menu  F7Total  F9Save  ESCCancel  F10Exit"

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "CDATA": true, "PRTYPE": "1", "POSPORT": "LPT2", "INVOICE": "1001"}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "GIFT BOX", "PLU": "1725", "SIZE": "SMALL", "UNITPRICE": "17.25", "ONHAND": "9"}
]'
printf 'LPT2 = file INVOICE.PRN\n' > "$WORK/devices.cfg"

field() { e2e_keys -l "$1" && e2e_keys Enter; }

e2e_start
e2e_check "the sale screen with the client area" e2e_open_sale "$KEYS"
e2e_check "a client added" eval 'e2e_key_until F2 " Add A New Client " && e2e_keys Enter &&
  e2e_wait "F1Help   F10Save   ESCCancel" && field MARY && field JONES && e2e_keys F10 &&
  e2e_wait_row 24 "$KEYS" && e2e_row_has 3 " First.:MARY"'
e2e_check "the client numbered" e2e_wait "Cust No:10001"
e2e_check "on account chosen" e2e_key_until Up "MOP:On Account"
e2e_check "a gift box on the sale" eval 'e2e_key_until F4 "Enter The Product Code :" &&
  e2e_keys -l 1725 && e2e_keys Enter && e2e_wait "Quantity Sold:" && e2e_keys Enter &&
  e2e_wait "  AMOUNT DUE: 17.25  " && e2e_wait "Enter The Product Code :            :" &&
  e2e_keys Escape && e2e_gone "Enter The Product Code :"'
e2e_keys F7
e2e_check "the total shown" e2e_wait "Total...: 17.25"
e2e_keys Enter
e2e_check "nothing tendered: the balance owing" e2e_wait "Change..:█-17.25"
e2e_keys Enter
e2e_check "the invoice printed" eval 'e2e_gone "Any Other Key To Continue" &&
  e2e_wait_file INVOICE.PRN'
e2e_keys F9
e2e_check "the sale saved without a question" e2e_wait "Invoice:1002"
e2e_keys F10
e2e_check "clearing the day asked" e2e_wait "Clear Daily Sales Totals?"
e2e_keys Enter
e2e_check "back at the module menu" e2e_wait " Customer Accounts "
e2e_keys Down Down Enter
e2e_check "the customer-accounts menu" e2e_wait " Payment On Invoice   "
e2e_keys Enter
e2e_check "the invoice number asked" e2e_wait "Invoice Number (F1 For Help):"
field 1001
e2e_check "the amount asked" e2e_wait "Enter The Payment Amount:"
field 10
e2e_keys Enter
e2e_check "the payment shown" e2e_wait "NAME   : MARY JONES"
e2e_check "the new balance shown" e2e_wait "NEW BALANCE WILL BE.:       7.25"
e2e_keys Enter
e2e_check "the menu again" eval 'e2e_gone "NEW BALANCE WILL BE" && e2e_wait " Payment On Invoice   "'
e2e_keys Escape
e2e_check "the point-of-sale menu again" e2e_wait " Customer Accounts "
e2e_stop

e2e_check "the invoice on paper" eval 'grep -q "INVOICE# SL1-1001" "$WORK/INVOICE.PRN" &&
  grep -q "SOLD TO: MARY JONES  .*CUSTOMER# 10001" "$WORK/INVOICE.PRN" &&
  grep -q "BALANCE OWING      17.25" "$WORK/INVOICE.PRN"'
e2e_check "the invoice owes 7.25 after the payment" e2e_has_record INVOICE.DBF \
  "INV_NO=1001|CUST_NO=10001|BALANCE=7.25|LASTAMT=10.00" INV_NO CUST_NO BALANCE LASTAMT
e2e_check "dbfread reads the invoice alike" e2e_readers_agree INVOICE.DBF \
  INV_NO CUST_NO BALANCE LASTAMT
history() { e2e_dbf CLIENT.DBF FNAME NOTES |
  grep -q '^FNAME=MARY|NOTES=.* INV# 1001\\n.*GIFT BOX.*PAYMENT OF 10.00 ON INVOICE 1001\\n           BALANCE REMAINING IS 7.25'; }
e2e_check "the client's history: the sale, then the payment" history
e2e_check "one gift box sold" e2e_has_record SL1INV.DBF "PLU=1725|ONHAND=8.00" PLU ONHAND
e2e_finish
