#!/usr/bin/env bash
# End-to-end test of the single-item screens in the real program: a new
# shop's empty SL1 inventory gets three items through Inventory, New Item
# (typed in lower case, no audit trail); Find Item, Name, with the item
# picked from the F3 list, opens HAMMER in the item window, where F4 changes
# its price, F7 marks it and F9 writes its note; Down goes to BRUSH, which F5
# marks deleted. The table then holds exactly those items and values.
#
#   items_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: items_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: items_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

items_are() { [ "$(e2e_dbf SL1INV.DBF PROD PLU CLASS PKG UNITPRICE PRTFLAG NOTES)" = "$1" ]; }

FORM_KEYS=" F1Help   F3Dept Lookup   F4Supplier Lookup   F10Exit   ↑↓"
NEW_KEYS=" F1Help  F4Edit  F8Hist  F9Text  F10Exit"
ITEM_KEYS=" F1Help F2View F3Find F4Edit F5Dele F6Comp F7Mark F8Hist F9Text F10Exit  ↑  ↓"
NOTE_KEYS=" F1Help   F4Delete Line   F5Reformat   F10Save    ESCAbandon"
NOTE="Claw hammer, oak handle"

# add_item NAME CODE DEPT PRICE: fills the new item's form (size, pack and
# both costs left as they are), leaves it with F10 and saves the item.
add_item() {
  e2e_wait_row 24 "$FORM_KEYS" 10000 || return 1
  e2e_keys -l "$1"
  e2e_keys Enter
  e2e_keys -l "$2"
  e2e_keys Enter
  e2e_keys -l "$3"
  e2e_keys Enter Enter Enter Enter Enter
  e2e_keys -l "$4"
  e2e_wait "Unit Price:$(printf '%7s' "$4")" || return 1
  e2e_keys F10
  e2e_wait_row 24 "$NEW_KEYS" || return 1
  e2e_keys F10
  e2e_wait "Save This Record ?" || return 1
  e2e_keys Y
  e2e_wait "┤ SELECT ├" 10000 && e2e_wait " Copy The Last Item "
}

e2e_check "an empty SL1 inventory is made" \
  e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<<'[]'

e2e_start
e2e_past_title

# --- Inventory, New Item: three items, no audit trail
e2e_keys Enter
e2e_check "Inventory pull-down" e2e_wait "│ New Item  ║"
e2e_keys N
e2e_check "the audit trail question" e2e_wait " Print Audit Trail Of New Entries ?"
e2e_keys N
e2e_check "the empty item screen" e2e_wait "Item:                               Code:             Dept.:"
e2e_check "first item saved" add_item hammer 100 tools 12.50
e2e_keys E
e2e_check "second item saved" add_item brush 200 paint 4.25
e2e_keys E
e2e_check "third item saved" add_item rake 300 garden 19.99
e2e_keys Q
e2e_check "back on the bar" e2e_wait_row 23 "   Maintain inventory, order stock" 10000
e2e_check "the three items are stored in capitals, pack 1" items_are "records=3
PROD=HAMMER|PLU=100|CLASS=TOOLS|PKG=1|UNITPRICE=12.50|PRTFLAG=F|NOTES=
PROD=BRUSH|PLU=200|CLASS=PAINT|PKG=1|UNITPRICE=4.25|PRTFLAG=F|NOTES=
PROD=RAKE|PLU=300|CLASS=GARDEN|PKG=1|UNITPRICE=19.99|PRTFLAG=F|NOTES="

# --- Find Item, Name: HAMMER picked from the F3 list (in name order)
e2e_keys Enter
e2e_check "Inventory pull-down again" e2e_wait "│ Find Item ║"
e2e_keys F
e2e_check "the find menu" e2e_wait "┤ FIND BY ├"
e2e_keys N
e2e_check "the name is asked" e2e_wait "Enter The Item Name To Find (F3 For List) "
e2e_keys F3
e2e_check "the list of items" e2e_wait "RAKE                                    300"
e2e_keys Down Enter
e2e_check "HAMMER in the item window" \
  e2e_wait "Item:HAMMER                         Code:100          Dept.:TOOLS"
e2e_check "the item window's keys" e2e_wait_row 24 "$ITEM_KEYS"

# --- F4: the price; F7: the mark; F9: the note
e2e_keys F4
e2e_check "the form" e2e_wait_row 24 "$FORM_KEYS"
e2e_keys Enter Enter Enter Enter Enter Enter Enter
e2e_keys -l 13.75
e2e_check "the new price typed" e2e_wait "Unit Price:  13.75"
e2e_keys F10
e2e_check "the form is left" e2e_wait_row 24 "$ITEM_KEYS"
e2e_keys F7
e2e_check "F7 marks the item" e2e_wait "Marked....: Y"
e2e_keys F9
e2e_check "the note editor" e2e_wait_row 24 "$NOTE_KEYS"
e2e_keys -l "$NOTE"
e2e_check "the note typed" e2e_wait "│ $NOTE"
e2e_keys F10
e2e_check "the note is saved" e2e_wait_row 24 "$ITEM_KEYS"
e2e_check "the note stays under TEXT" e2e_wait_row 17 "│ $NOTE$(printf '%*s' $((77 - ${#NOTE})) '')│"

# --- Down to BRUSH, F5 deletes it
e2e_keys Down
e2e_check "Down shows BRUSH" e2e_wait "Item:BRUSH "
e2e_keys F5
e2e_check "the delete box" e2e_wait " DELETE "
e2e_check "the delete box offers cancel" e2e_wait " CANCEL "
e2e_keys Enter
e2e_check "BRUSH is to be deleted" e2e_wait_row 0 "$(printf '%32s' '')-TO BE DELETED-"
e2e_keys F10
e2e_check "F10 ends the item window and the find" \
  e2e_wait_row 23 "   Maintain inventory, order stock"
EXPECTED="records=3
PROD=HAMMER|PLU=100|CLASS=TOOLS|PKG=1|UNITPRICE=13.75|PRTFLAG=T|NOTES=$NOTE
*PROD=BRUSH|PLU=200|CLASS=PAINT|PKG=1|UNITPRICE=4.25|PRTFLAG=F|NOTES=
PROD=RAKE|PLU=300|CLASS=GARDEN|PKG=1|UNITPRICE=19.99|PRTFLAG=F|NOTES="
e2e_check "price, mark, note and deletion are stored" items_are "$EXPECTED"

e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "the items stay so after the end" items_are "$EXPECTED"
e2e_check "an independent reader sees the same" \
  e2e_readers_agree SL1INV.DBF PROD PLU CLASS PKG UNITPRICE PRTFLAG NOTES
e2e_stop

e2e_finish
