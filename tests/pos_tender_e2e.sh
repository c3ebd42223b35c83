#!/usr/bin/env bash
# End-to-end test of the tender in the real program: a cash sale of a
# 17.25 gift box paid with 20.00 (2.75 change) and then a Visa sale of the
# same, each slip printed on LPT2, which devices.cfg maps to a report file.
# Each file holds exactly the bytes of the golden slip (today's date and
# the time printed put in), and no file of the data
# directory holds the full card number.
#
#   pos_tender_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: pos_tender_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: pos_tender_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

GOLDEN=$HERE/../src/pos/testdata
CARD=4111111111111111
KEYS="   F1Help   F4Add   F5Dele   F6Menu   F7Total   F9Save   ESCCancel   F10Exit"

e2e_check "SL1's settings are made" e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[
  {"LOC": "SL1", "POSPORT": "LPT2", "LOCLINE1": "CORNER SHOP",
   "LOCLINE2": "1 MAIN STREET", "LOCLINEPOS": true, "LOCMSG": "THANK YOU",
   "TAX1NAME": "GST", "TAX1": "7", "TAX2NAME": "PST", "TAX2": "8",
   "PRTYPE": "2", "INVOICE": "1001", "SIG_LINE": true}
]'
e2e_check "SL1's inventory is made" e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[
  {"PROD": "GIFT BOX", "PLU": "1725", "SIZE": "SMALL", "UNITPRICE": "17.25", "ONHAND": "9"}
]'

# slip_port FILE: devices.cfg sends the slip printer's port to FILE.
slip_port() { printf 'LPT2 = file %s\n' "$1" > "$WORK/devices.cfg"; }

# open_sale: from the start to an empty sale of today.
open_sale() {
  e2e_start
  e2e_open_sale "$KEYS"
}

# ring_gift_box: the gift box on the sale, then F7.
ring_gift_box() {
  e2e_key_until F4 "Enter The Product Code :            :" &&
    e2e_keys -l 1725 && e2e_keys Enter && e2e_wait "Quantity Sold:" && e2e_keys Enter &&
    e2e_wait "  AMOUNT DUE: 17.25  " && e2e_wait "Enter The Product Code :            :" &&
    e2e_keys Escape && e2e_gone "Enter The Product Code :" && e2e_keys F7 &&
    e2e_wait "Total...: 17.25" && e2e_wait "Tendered:"
}

# slip_is FILE GOLDEN: FILE holds the golden slip with today's date and
# the time printed in FILE (the sale number is 1001 in both: a sale that
# was not saved does not use up its number).
slip_is() {
  python3 - "$WORK/$1" "$GOLDEN/$2" <<'PY'
import datetime, re, sys
got = open(sys.argv[1], "rb").read().decode("latin-1")
want = open(sys.argv[2], "rb").read().decode("latin-1").split("\r\n")
m = re.search(r"   (\d\d:\d\d) *\r\n", got)
if not m:
    print("  no time on the slip:\n" + got)
    sys.exit(1)
today = datetime.date.today()
stamp = "%s %2d, %d   %s" % (today.strftime("%B").upper(), today.day, today.year, m.group(1))
left = (40 - len(stamp)) // 2
want[6] = " " * left + stamp + " " * (40 - len(stamp) - left)
want = "\r\n".join(want)
if got != want:
    print("  slip is:\n" + got + "\n  wanted:\n" + want)
    sys.exit(1)
PY
}

# Cash: 20.00 tendered against 17.25.
slip_port cash_slip.txt
e2e_check "a sale of today" open_sale
e2e_check "the gift box totalled" ring_gift_box
e2e_keys -l 20
e2e_keys Enter
e2e_check "2.75 change" e2e_wait "Change..:█2.75     "
e2e_keys Enter
e2e_check "the cash slip printed" e2e_wait_file cash_slip.txt
e2e_check "the tender box closed" e2e_gone "Tendered:"
e2e_check "the cash slip's bytes" slip_is cash_slip.txt cash_sale_slip.txt
e2e_keys F10
e2e_check "leaving the unsaved cash sale is asked" e2e_wait " Exit Without Saving This Sale ? "
e2e_keys Enter
e2e_check "the cash sale left" e2e_wait " Quit              "
e2e_stop

# Visa: the card number typed at the method of payment, the total tendered.
slip_port card_slip.txt
e2e_check "another sale of today" open_sale
e2e_check "Visa chosen" e2e_key_until Down "MOP:Visa"
e2e_check "the card number asked" e2e_key_until A "Number (ESC To Cancel):"
e2e_keys -l $CARD
e2e_keys Enter
e2e_check "the expiry date asked" e2e_wait "Expiry Date (MM/YY):"
e2e_keys -l 1229
e2e_keys Enter
e2e_check "the last four digits shown" e2e_wait "Acct. No:************1111"
e2e_check "the gift box totalled again" ring_gift_box
e2e_keys Enter
e2e_check "the whole amount tendered" e2e_wait "Change..:█0.00     "
e2e_keys Enter
e2e_check "the card slip printed" e2e_wait_file card_slip.txt
e2e_check "the tender box closed again" e2e_gone "Tendered:"
e2e_check "the card slip's bytes" slip_is card_slip.txt card_sale_slip.txt
e2e_keys F10
e2e_check "leaving the unsaved card sale is asked" e2e_wait " Exit Without Saving This Sale ? "
e2e_keys Enter
e2e_check "the card sale left" e2e_wait " Quit              "
e2e_stop

# no_full_card_number: no file of the data directory holds the number.
no_full_card_number() { ! grep -rlF -- "$CARD" "$WORK"; }
e2e_check "the full card number is in no file" no_full_card_number
e2e_finish
