#!/usr/bin/env bash
# End-to-end test of a day at the point of sale in the real program: a
# cash sale, a Visa sale, a cheque sale and a cash refund of goods put back
# into stock, each saved with F9, then F10 closing the day with the exit
# totals printed on LPT1 (mapped to a file). The inventory, SALESLOG.DBF,
# the itemized log and the exit totals agree with the sales, and a second
# DBF reader reads the same tables.
#
#   pos_day_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: pos_day_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: pos_day_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

KEYS="   F1Help   F4Add   F5Dele   F6Menu   F7Total   F9Save   ESCCancel   F10Exit"

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "TAX1NAME": "GST", "TAX1": "7", "PRTYPE": "4", "INVOICE": "1001",
   "EXITOT": true}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "BROWN BREAD", "PLU": "123", "CLASS": "BAKERY", "UNITPRICE": "10.00",
   "ADJCOST": "6.00", "ONHAND": "40", "TX1": true},
  {"PROD": "MILK", "PLU": "777", "CLASS": "DAIRY", "UNITPRICE": "0.99",
   "ADJCOST": "0.50", "ONHAND": "12"}
]'
printf 'LPT1 = file EXIT.PRN\n' > "$WORK/devices.cfg"

# item CODE QTY DUE: the item on the sale, the amount due then DUE.
item() {
  e2e_key_until F4 "Enter The Product Code :            :" &&
    e2e_keys -l "$1" && e2e_keys Enter && e2e_wait "Quantity Sold:" &&
    e2e_keys -l "$2" && e2e_keys Enter && e2e_wait "  AMOUNT DUE: $3  " &&
    e2e_wait "Enter The Product Code :            :" && e2e_keys Escape &&
    e2e_gone "Enter The Product Code :"
}

# save NEXT: F9, then the empty sale numbered NEXT.
save() {
  e2e_keys F9 && e2e_wait "Sale # :$1" && e2e_wait "  AMOUNT DUE: 0.00  "
}

e2e_start
e2e_check "the sale screen" e2e_open_sale "$KEYS"
e2e_check "cash: 2 breads" item 123 2 21.40
e2e_check "the cash sale saved" save 1002
e2e_check "Visa chosen" e2e_key_until Down "MOP:Visa"
e2e_check "the card number asked" e2e_key_until A "Number (ESC To Cancel):"
e2e_keys -l 4111111111111111
e2e_keys Enter
e2e_check "the expiry date asked" e2e_wait "Expiry Date (MM/YY):"
e2e_keys -l 1229
e2e_keys Enter
e2e_check "the last four digits shown" e2e_wait "Acct. No:************1111"
e2e_check "Visa: a milk" item 777 1 0.99
e2e_check "the card sale saved" save 1003
e2e_check "the method back to cash" e2e_wait "MOP:Cash"
e2e_keys Up
e2e_check "cheque chosen" e2e_wait "MOP:Cheque"
e2e_check "cheque: 2 milks" item 777 2 1.98
e2e_check "the cheque sale saved" save 1004
return_breads() {
  e2e_keys F6 && e2e_wait " 3 - Enter A Customer Return       " && e2e_keys 3 &&
    e2e_wait "Returned Product Code  :            :" && e2e_keys -l 123 &&
    e2e_keys Enter && e2e_wait "Qty Returned :" && e2e_keys -l 2 && e2e_keys Enter &&
    e2e_wait "Do You Want This Put Back Into Stock ?" && e2e_keys Enter &&
    e2e_wait "  AMOUNT DUE: -21.40  " &&
    e2e_wait "Returned Product Code  :            :"
}
e2e_check "a return of 2 breads put back into stock" return_breads
e2e_keys Escape
e2e_check "the refund saved" save 1005
e2e_keys F10
e2e_check "clearing the day asked" e2e_wait "Clear Daily Sales Totals?"
e2e_check "what Y and N mean" e2e_wait "> Press Y If You Have Finished With Today's Sales"
e2e_keys Enter
e2e_check "the exit totals printed" e2e_wait_file EXIT.PRN
e2e_check "back at the module menu" e2e_wait " Point Of Sale     "
e2e_keys Escape
e2e_stop

e2e_check "the stock after the day" e2e_has_record SL1INV.DBF \
  "PLU=123|ONHAND=40.00" PLU ONHAND
e2e_check "the milk's stock and its year" e2e_has_record SL1INV.DBF \
  "PLU=777|ONHAND=9.00|YTD1=3.00|YTDTOTAL=3.00" PLU ONHAND YTD1 YTDTOTAL
e2e_check "the day's record" e2e_has_record SALESLOG.DBF \
  "LOC=SL1|R_TOTAL=2.97|CUST_CREDI=20.00|TAX1_GROSS=0.00|R_CASH=0.00|R_VISA=0.99|R_CHEQUE=1.98|PAYOUT=21.40|R_COGS=13.50|CASH_TENDE=21.40" \
  LOC R_TOTAL CUST_CREDI TAX1_GROSS R_CASH R_VISA R_CHEQUE PAYOUT R_COGS CASH_TENDE
e2e_check "dbfread reads the day's record alike" e2e_readers_agree SALESLOG.DBF \
  LOC SALES_DATE R_TOTAL CUST_CREDI TAX1_GROSS R_CASH R_VISA R_CHEQUE PAYOUT R_COGS
e2e_check "dbfread reads the stock alike" e2e_readers_agree SL1INV.DBF \
  PLU ONHAND YTD1 YTDTOTAL YTDGROSS
# log_lines N...: the itemized log holds N lines of each sale from 1001 on.
log_lines() {
  local n=1001 k
  for k in "$@"; do
    [ "$(grep -c "SL1$n"$'\r''$' "$WORK/SALESLOG.TXT")" = "$k" ] || return 1
    n=$((n + 1))
  done
}
e2e_check "the itemized log: one line per sale line" log_lines 1 1 1 2 0
totals_say() { grep -qF -- "$1" "$WORK/EXIT.PRN" || { cat "$WORK/EXIT.PRN"; false; }; }
e2e_check "exit totals: gross sales" totals_say " GROSS SALES          - 22.97"
e2e_check "exit totals: credits" totals_say " DISC/RETURNS/CREDITS - 20.00"
e2e_check "exit totals: visa" totals_say " VISA           - 0.99"
e2e_check "exit totals: cheque" totals_say " CHEQUE         - 1.98"
e2e_check "exit totals: payout" totals_say " CASH PAYOUT    - 21.40"
e2e_check "exit totals: bakery" totals_say " BAKERY                20.00"
e2e_check "exit totals: dairy" totals_say " DAIRY                  2.97"
e2e_check "the day's totals are gone" bash -c "! ls '$WORK' | grep -qix sales.mem"
e2e_check "the department file is erased once printed" bash -c "! ls '$WORK' | grep -qix deptsale.dbf"
e2e_finish
