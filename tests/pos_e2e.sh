#!/usr/bin/env bash
# End-to-end test of the sale entry in the real program: Sales, P.O.S.,
# Point Of Sale, today's date; then a clerk rings up HAMMER by its code,
# a pen by a scanner burst (13 digits and Enter sent at once, the quantity
# typed right behind it), RAKE found with the F3 look-up and given a line
# discount, and takes a HAMMER back as a return. The amount due is checked
# on screen after every step.
#
#   pos_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: pos_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: pos_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

KEYS="   F1Help   F4Add   F5Dele   F6Menu   F7Total   F9Save   ESCCancel   F10Exit"
due() { e2e_wait "  AMOUNT DUE: $1  "; }
code_prompt() { e2e_wait "Enter The Product Code :            :"; }

e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "HAMMER", "PLU": "100", "UNITPRICE": "12.50", "ONHAND": "5"},
  {"PROD": "PEN", "PLU": "400638133393", "UNITPRICE": "1.50", "ONHAND": "50"},
  {"PROD": "RAKE", "PLU": "300", "UNITPRICE": "19.99", "ONHAND": "3"}
]'

e2e_start
e2e_past_title
e2e_keys Right
e2e_check "Sales on the bar" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_keys Enter
e2e_check "Sales opens" e2e_wait "│ P.O.S.    ║"
e2e_keys P
e2e_check "the point-of-sale menu" e2e_wait " Point Of Sale     "
e2e_keys Enter
e2e_check "the date of sales" e2e_wait "Date Of Sales (F1 for Help):"
e2e_keys Enter
e2e_check "the sale-entry screen" e2e_wait_row 24 "$KEYS"
e2e_check "nothing due yet" due 0.00

e2e_keys F4
e2e_check "the code prompt" code_prompt
e2e_keys -l 100
e2e_keys Enter
e2e_check "HAMMER's line form" e2e_wait "Quantity Sold:"
e2e_keys Enter
e2e_check "HAMMER is on the sale" due 12.50

code_prompt
e2e_keys -l $'4006381333931\r2\r'
e2e_check "the scanned pen, 2 of them" due 15.50

code_prompt
e2e_keys F3
e2e_check "the look-up asks" e2e_wait "List By Name Or Code?"
e2e_keys Enter
e2e_check "the list by name" e2e_wait "RAKE"
e2e_keys Down Down Enter
e2e_check "RAKE's code pasted" e2e_wait "Enter The Product Code :300         :"
e2e_keys Enter
e2e_check "RAKE's line form" e2e_wait "Quantity Sold:"
e2e_keys Up
e2e_keys -l 10
e2e_keys Enter Enter
e2e_check "RAKE at 10 % off: 17.99" due 33.49

code_prompt
e2e_keys Escape
e2e_check "back on the screen" e2e_gone "Enter The Product Code :"
e2e_keys F6
e2e_check "the options menu" e2e_wait " 3 - Enter A Customer Return       "
e2e_keys 3
e2e_check "the return prompt" e2e_wait "Returned Product Code  :            :"
e2e_keys -l 100
e2e_keys Enter
e2e_check "the return form" e2e_wait "Qty Returned :"
e2e_keys Enter
e2e_check "back into stock?" e2e_wait "Do You Want This Put Back Into Stock ?"
e2e_keys Enter
e2e_check "the return is taken off" due 20.99
e2e_keys Escape
e2e_check "back on the screen again" e2e_gone "Returned Product Code  :"
e2e_check "HAMMER's line" e2e_wait_row 6 \
  "│ 100          HAMMER                                  1.00   12.50      12.50 │"
e2e_check "the pen's line" e2e_wait_row 7 \
  "│ 400638133393 PEN                                     2.00    1.50       3.00 │"
e2e_check "RAKE's line, item-discounted" e2e_wait_row 8 \
  "│ 300          RAKE                                    1.00   17.99D     17.99 │"
e2e_check "the return's line" e2e_wait_row 9 \
  "│ 100          HAMMER                                 -1.00   12.50CR   -12.50 │"

e2e_keys F10
e2e_check "leaving an unsaved sale is asked" e2e_wait " Exit Without Saving This Sale ? "
e2e_keys Enter
e2e_check "the point-of-sale menu again" e2e_wait " Quit              "
e2e_keys Escape
e2e_check "back on the bar" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_stop
e2e_finish
