#!/usr/bin/env bash
# End-to-end test of a damaged inventory in the real program: SL1INV.DBF
# is cut inside its last record, so the header counts one record more than
# the file holds. When start-up first opens the inventory, the error box
# names the file and what would be lost. Quit ends the program and leaves
# the file as it was; Open Read-Only goes on and leaves it too (the index
# rebuild of start-up is refused with the reason); Repair keeps a
# byte-exact copy beside it and mends the table to its whole records.
#
#   damaged_table_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: damaged_table_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: damaged_table_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

unchanged() { cmp -s "$WORK/SL1INV.DBF" "$WORK/damaged.orig"; }
no_copy() { ! ls "$WORK" | grep -q '\.damaged-'; }
# past the title screen to the damage box, with its three choices
damage_box() {
  e2e_wait "VERSION 4.1" 10000 || return 1
  e2e_keys Space
  e2e_wait "Damaged table (Repair keeps a copy of it)" 10000 &&
    e2e_wait "SL1INV.DBF: the header says 3 records, the file" &&
    e2e_wait "holds 2 and part of one" &&
    e2e_wait " Quit    Open Read-Only    Repair "
}

e2e_check "an SL1 inventory of three items is made" \
  e2e_make_inventory "$DBF_TOOL" SL1INV.DBF \
  <<<'[{"PROD": "HAMMER", "PLU": "100"}, {"PROD": "BRUSH", "PLU": "200"},
       {"PROD": "RAKE", "PLU": "300"}]'
size=$(stat -c %s "$WORK/SL1INV.DBF")
truncate -s $((size - 20)) "$WORK/SL1INV.DBF"
cp "$WORK/SL1INV.DBF" "$WORK/damaged.orig"

# --- Quit
e2e_start
e2e_check "the box names the file and what would be lost" damage_box
e2e_keys q
e2e_check "Quit ends the program" e2e_wait "EXIT="
e2e_check "the file is as it was" unchanged
e2e_check "no copy is made" no_copy
e2e_stop

# --- Open Read-Only
e2e_start
e2e_check "the box again" damage_box
e2e_keys o
# Start-up builds the missing index files, which packs the table first.
e2e_check "a change is refused with the reason" \
  e2e_wait "SL1INV.DBF is open for reading only"
e2e_keys d
e2e_check "read-only goes on to the main menu" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_check "the file is still as it was" unchanged
e2e_check "still no copy" no_copy
e2e_stop

# --- Repair
e2e_start
e2e_check "the box a third time" damage_box
e2e_keys r
repair_note() {
  e2e_wait "SL1INV.DBF was repaired; the damaged file is kept" && e2e_wait "SL1INV.DBF.damaged-"
}
e2e_check "the repair says where the copy is" repair_note
e2e_keys Enter
e2e_check "the repaired table opens" \
  e2e_wait_row 23 "   Maintain inventory, order stock"
copy=$(ls "$WORK" | grep '^SL1INV\.DBF\.damaged-' | head -1)
e2e_check "the copy is byte for byte the damaged file" cmp -s "$WORK/$copy" "$WORK/damaged.orig"
e2e_check "the table holds its two whole records" \
  test "$(python3 "$HERE/e2e_dbf.py" "$WORK/SL1INV.DBF" PROD)" = "records=2
PROD=HAMMER
PROD=BRUSH"
e2e_stop

e2e_finish
