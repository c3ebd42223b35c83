#!/usr/bin/env bash
# End-to-end test of the point-of-sale setup in the real program: on the
# setup screen of SL1 tax 1 becomes GST at 7 %, a second header line is
# added and the invoice copies become 2 (F1 showing the field's help on the
# way); the next sale's invoice, printed on LPT2 (which devices.cfg maps to
# a file), holds exactly the bytes of the golden invoice, today's date put in.
#
#   pos_setup_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: pos_setup_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: pos_setup_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

GOLDEN=$HERE/../src/pos/testdata/invoice_after_setup.txt

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "POSPORT": "LPT2", "PRTYPE": "1", "COPIES": "1", "INVOICE": "1001",
   "LOCLINE1": "CORNER SHOP", "LOCLINEPOS": true, "LOCMSG": "THANK YOU"}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "GIFT BOX", "PLU": "1725", "SIZE": "SMALL", "UNITPRICE": "17.25", "ONHAND": "9",
   "TX1": true}
]'
printf 'LPT2 = file invoice.txt\n' > "$WORK/devices.cfg"

# to_module: from the start to the point-of-sale menu.
to_module() {
  e2e_start
  e2e_wait "VERSION 4.1" && e2e_keys Space &&
    e2e_wait_row 23 "   Maintain inventory, order stock" && e2e_keys Right &&
    e2e_wait_row 23 "   Enter sales information or print price tags & bin labels" &&
    e2e_keys Enter && e2e_wait "│ P.O.S.    ║" && e2e_keys P &&
    e2e_wait " Setup Menu        "
}

# field TEXT: the field under the cursor emptied and TEXT typed, then Enter.
field() { e2e_keys C-y && e2e_keys -l "$1" && e2e_keys Enter; }
enters() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Enter; done; }

e2e_check "the point-of-sale menu" to_module
e2e_keys S
e2e_check "the setup menu" e2e_wait " Other Configurations  "
e2e_keys O
e2e_check "the setup screen" e2e_wait_row 1 \
  "╒═══  SL1  ═════════════════════ VANTOR+ SETUP ════════════════════════════════╕"
e2e_check "the prompts of the taxes" e2e_wait_row 3 \
  "│  Tax 1 Name   :                       Charge 1 Name   :                      │"
e2e_check "the key bar" e2e_wait_row 24 " F1Help   F10Exit"
e2e_keys F1
e2e_check "the help of the tax name" e2e_wait "NAME OF TAX 1"
e2e_keys Enter
e2e_check "the help closed" e2e_gone "NAME OF TAX 1"
field GST
field 7
enters 9
field "1 MAIN STREET"
enters 6
field 2
e2e_check "the copies typed" e2e_wait "Invoice Copies..: 2"
e2e_keys F10
e2e_check "back at the point-of-sale menu" e2e_wait " Personal Totals   "
e2e_check "the setup screen closed" e2e_gone "VANTOR+ SETUP"

e2e_keys P
e2e_check "the date of sales asked" e2e_wait "Date Of Sales (F1 for Help):"
e2e_keys Enter
e2e_check "an empty sale" e2e_wait "  AMOUNT DUE: 0.00  "
e2e_keys F4
e2e_check "the code asked" e2e_wait "Enter The Product Code :            :"
e2e_keys -l 1725
e2e_keys Enter
e2e_check "the quantity asked" e2e_wait "Quantity Sold:"
e2e_keys Enter
e2e_check "the gift box with GST" e2e_wait "  AMOUNT DUE: 18.46  "
e2e_check "the next code asked" e2e_wait "Enter The Product Code :            :"
e2e_keys Escape
e2e_check "the code prompt closed" e2e_gone "Enter The Product Code :"
e2e_keys F7
e2e_check "the tender asked" e2e_wait "Tendered:"
e2e_keys -l 20
e2e_keys Enter
e2e_check "1.54 change" e2e_wait "Change..:█1.54     "
e2e_keys Enter
e2e_check "the invoice printed" e2e_wait_file invoice.txt
e2e_check "the tender box closed" e2e_gone "Tendered:"

# invoice_is: the invoice holds the golden one's bytes, today's date in the
# place of the golden date.
invoice_is() {
  python3 - "$WORK/invoice.txt" "$GOLDEN" <<'PY'
import datetime, sys
got = open(sys.argv[1], "rb").read().decode("latin-1")
want = open(sys.argv[2], "rb").read().decode("latin-1")
today = datetime.date.today()
stamp = "%s %2d, %d" % (today.strftime("%B").upper(), today.day, today.year)
old = "MARCH  2, 2026"
want = want.replace(" " + old + " " * 42, " " + stamp + " " * (42 + len(old) - len(stamp)))
if got != want:
    print("  invoice is:\n" + got + "\n  wanted:\n" + want)
    sys.exit(1)
PY
}
e2e_check "the invoice's bytes" invoice_is
e2e_keys F10
e2e_check "leaving the unsaved sale is asked" e2e_wait " Exit Without Saving This Sale ? "
e2e_keys Enter
e2e_check "the sale left" e2e_wait " Quit              "
e2e_stop
e2e_finish
