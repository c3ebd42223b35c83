#!/usr/bin/env bash
# End-to-end test of Backup, Restore and Export in the real program: drive
# A: is a marked folder outside the data directory. Utility, Backup copies
# SL1 there; the live inventory is then damaged (records overwritten, the
# memo file cut); Utility, Restore of SL1 puts the backup back, and both
# DBF readers read the restored inventory as the original. Utility, Export
# of the weekly figures with names equals the golden file.
#
#   backup_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: backup_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: backup_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

STICK=$WORK/stick
FIELDS="PROD PLU SIZE ONHAND YTDTOTAL YTDGROSS WK1 WK53 NOTES"

make_shop() {
  e2e_make_table "$DBF_TOOL" RETLOC.DBF RETLOC <<<'[{"LOC": "SL1"}]' &&
    e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'EOF2' &&
[{"PROD": "HAMMER", "PLU": "100", "SIZE": "EA", "ONHAND": 10, "YTDTOTAL": 3,
  "YTDGROSS": 45.5, "WK1": 1, "WK2": 2, "NOTES": "claw hammer\r\nsteel head"},
 {"PROD": "SAW 6\" BLADE", "PLU": "200", "ONHAND": 5, "YTDTOTAL": 4, "YTDGROSS": 30,
  "WK53": 4, "NOTES": "fine teeth"},
 {"PROD": "DRILL", "PLU": "300", "ONHAND": 0}]
EOF2
    mkdir "$STICK" && : > "$STICK/VANTOR.DRV" &&
    printf 'A: = dir %s\n' "$STICK" > "$WORK/devices.cfg"
}

# Overwrites records in the middle of the table and cuts the memo file.
damage() {
  printf 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX' |
    dd of="$WORK/SL1INV.DBF" bs=1 seek=4400 conv=notrunc 2>/dev/null &&
    truncate -s 600 "$WORK/SL1INV.DBT"
}

# Utility on the bar by its first letter, then the entry by its own.
utility() {
  e2e_keys u && e2e_wait "│ Restore   ║" && e2e_keys "$1"
}

e2e_check "the shop, its inventory and a marked drive folder" make_shop
ORIGINAL=$(e2e_dbf SL1INV.DBF $FIELDS)

e2e_start
e2e_past_title
# --- Utility, Backup to A:
utility b
e2e_check "the drive menu" e2e_wait "┤ TO DRIVE ├"
e2e_keys Enter
e2e_check "the location list" e2e_wait "FILE BACKUP"
e2e_keys Enter
e2e_check "the diskette prompt" e2e_wait "Place Backup Diskette For SL1"
e2e_keys Enter
e2e_check "the list comes back after the copy" e2e_wait "FILE BACKUP"
e2e_check "the table is on the drive" cmp -s "$WORK/SL1INV.DBF" "$STICK/SL1INV.DBF"
e2e_check "the memo file is on the drive" cmp -s "$WORK/SL1INV.DBT" "$STICK/SL1INV.DBT"
e2e_check "the location table is on the drive" test -s "$STICK/RETLOC.DBF"
e2e_keys Escape
e2e_check "back at the menu bar" e2e_wait_row 23 "   Run program utilities"

# --- The live inventory damaged, then Utility, Restore from A:
e2e_check "the inventory is damaged" damage
e2e_check "the damage shows" test "$(e2e_dbf SL1INV.DBF $FIELDS 2>&1)" != "$ORIGINAL"
utility r
e2e_check "the restore menu" e2e_wait "┤ RESTORE FROM ├"
e2e_keys Enter
e2e_check "the code question" e2e_wait "Location To Restore (F1 For Help)"
e2e_keys -l sl1
e2e_keys Enter
e2e_check "the diskette prompt" e2e_wait "Place Diskette For SL1 In Drive A:"
e2e_keys Enter
e2e_check "a location is chosen again" e2e_wait "SELECT LOCATION"
e2e_keys Enter
e2e_check "the sort order question" e2e_wait "┤ SORT BY ├"
e2e_keys Enter
e2e_check "back at the menu bar after the restore" e2e_wait_row 22 \
  "───────────────────────────────────────────────────────────────────────── SL1 ──"
e2e_check "the damaged pair is kept for undoing" \
  e2e_poll 5000 test -n "$(ls "$WORK"/restore-undo/SL1-*/SL1INV.DBT 2>/dev/null)"

# --- Utility, Export: SALES.DTA, weekly, with names
utility e
e2e_check "the file name box" e2e_wait "Output Filename :SALES   .DTA"
e2e_keys Enter
e2e_check "weekly or monthly" e2e_wait "Export Weekly Or Monthly Sales Figures ?"
e2e_keys Enter
e2e_check "the names question" e2e_wait "Use First Line For Field Names ?"
e2e_keys Enter
e2e_check "the export file is written" e2e_wait_file SALES.DTA
e2e_check "back at the menu bar after the export" e2e_wait_row 23 "   Run program utilities"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0

e2e_check "the restored inventory reads as the original" \
  test "$(e2e_dbf SL1INV.DBF $FIELDS)" = "$ORIGINAL"
e2e_check "the second reader reads the restored inventory as ours" \
  e2e_readers_agree SL1INV.DBF $FIELDS
e2e_check "the export equals the golden file" \
  cmp "$WORK/SALES.DTA" "$HERE/golden/weekly_sales_with_names.dta"
e2e_stop

e2e_finish
