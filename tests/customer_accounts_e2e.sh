#!/usr/bin/env bash
# End-to-end test of a payment from the customer-accounts menu of the point
# of sale: 50.00 paid on invoice 1001 (120.00 owing, 5.00 overdue) of client
# 00012, with a price quote numbered 1001 first in the table. The invoice
# is left owing 75.00 with no penalty, the quote is untouched, and the
# payment is noted in the history of client 00012 only; both readers of
# the tables agree.
#
#   customer_accounts_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: customer_accounts_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: customer_accounts_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "POSPORT": "LPT2", "PRTYPE": "1", "INVOICE": "1010", "CDATA": true}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[{"PROD": "MILK", "PLU": "777", "UNITPRICE": "2.00", "ONHAND": "9"}]'
e2e_check "the clients are made" e2e_make_table "$DBF_TOOL" CLIENT.DBF CLIENT <<<'[
  {"FNAME": "CARL", "LNAME": "DOE", "UDF": "00007"},
  {"FNAME": "ANNA", "LNAME": "BELL", "UDF": "00012 GOLD"}
]'
e2e_check "the invoices are made" e2e_make_table "$DBF_TOOL" INVOICE.DBF XINVOICE <<<'[
  {"INV_NO": "1001", "INV_DATE": "2026-01-05", "TOTAL": "80.00", "QUOTE_ONLY": true,
   "CNAME": "CARL DOE", "CUST_NO": "00007"},
  {"INV_NO": "1001", "INV_DATE": "2026-01-10", "TOTAL": "150.00", "BALANCE": "120.00",
   "PENALTY": "5.00", "CNAME": "ANNA BELL", "CUST_NO": "00012"}
]'

e2e_start
e2e_past_title
e2e_keys Right
e2e_check "the sales bar" e2e_wait_row 23 "   Enter sales information or print price tags & bin labels"
e2e_keys Enter
e2e_check "the sales menu" e2e_wait "│ P.O.S.    ║"
e2e_keys P
e2e_check "the point-of-sale menu" e2e_wait " Customer Accounts "
e2e_keys Down Down Enter
e2e_check "the customer-accounts menu" e2e_wait " Payment On Invoice   "
e2e_keys Enter
e2e_check "the invoice number asked" e2e_wait "Invoice Number (F1 For Help):"
e2e_keys -l 1001
e2e_keys Enter
e2e_check "the amount asked" e2e_wait "Enter The Payment Amount:"
e2e_keys -l 50
e2e_keys Enter
e2e_check "the date asked" e2e_wait "Enter The Payment Date:"
e2e_keys Enter
e2e_check "the payment shown" e2e_wait "NAME   : ANNA BELL"
e2e_check "the new balance shown" e2e_wait "NEW BALANCE WILL BE.:      75.00"
e2e_check "the penalty shown" e2e_wait "OVERDUE PENALTY ....:     5.00"
e2e_keys Enter
e2e_check "back at the customer-accounts menu" e2e_gone "NEW BALANCE WILL BE"
e2e_check "the menu again" e2e_wait " Payment On Invoice   "
e2e_keys Escape
e2e_check "the point-of-sale menu again" e2e_wait " Customer Accounts "
e2e_keys Escape
e2e_check "the main menu again" e2e_wait_row 23 "   Enter sales information or print price tags & bin labels"
e2e_stop

TODAY=$(date +%Y%m%d)
SHORT=$(date +%y.%m.%d)
e2e_check "the invoice owes 75.00 with no penalty" e2e_has_record INVOICE.DBF \
  "INV_NO=1001|BALANCE=75.00|PENALTY=0.00|LASTPAID=$TODAY|LASTAMT=50.00" \
  INV_NO BALANCE PENALTY LASTPAID LASTAMT
e2e_check "the quote is untouched" e2e_has_record INVOICE.DBF \
  "INV_NO=1001|BALANCE=|PENALTY=|LASTPAID=|LASTAMT=" \
  INV_NO BALANCE PENALTY LASTPAID LASTAMT
e2e_check "the payment is in client 00012's history" e2e_has_record CLIENT.DBF \
  "UDF=00012 GOLD|NOTES=\\n$SHORT - PAYMENT OF 50.00 ON INVOICE 1001\\n           BALANCE REMAINING IS 75.00\\n" \
  UDF NOTES
e2e_check "client 00007's history is empty" e2e_has_record CLIENT.DBF "UDF=00007|NOTES=" UDF NOTES
e2e_check "the readers agree on INVOICE.DBF" e2e_readers_agree INVOICE.DBF \
  INV_NO INV_DATE TOTAL BALANCE PENALTY QUOTE_ONLY LASTPAID LASTAMT CUST_NO
e2e_check "the readers agree on CLIENT.DBF" e2e_readers_agree CLIENT.DBF FNAME LNAME UDF

# dbfread_notes: the history python3-dbfread reads, exactly (the memo's own
# line ends kept); passes with a note when dbfread is not installed.
dbfread_notes() {
  /usr/bin/python3 - "$WORK/CLIENT.DBF" "$SHORT" <<'PY'
import sys
try:
    import dbfread
except ImportError:
    print("  (python3-dbfread is not installed: not compared)")
    sys.exit(0)
notes = [r["NOTES"] for r in dbfread.DBF(sys.argv[1], char_decode_errors="replace")]
want = ("\r\n" + sys.argv[2] + " - PAYMENT OF 50.00 ON INVOICE 1001\r\n"
        "           BALANCE REMAINING IS 75.00\r\n")
if notes != [None, want] and notes != ["", want]:
    print("  dbfread notes: %r" % notes)
    sys.exit(1)
PY
}
e2e_check "dbfread reads the history as written" dbfread_notes
e2e_finish
