#!/usr/bin/env bash
# End-to-end test of the start-up's safety nets in the real program: the
# scratch files a crash left in the data directory are gone once the main
# menu shows; a second program started on the same data directory is
# refused at once with a message naming it; and an inventory kept in
# another directory and linked into the data directory stays a link
# through Utility, Indexes, which rewrites the file it points to.
#
#   startup_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: startup_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: startup_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

ELSEWHERE="$WORK/elsewhere"
DATA="$WORK/data"
mkdir -p "$ELSEWHERE" "$DATA"

make_inventory() {
  e2e_make_inventory "$DBF_TOOL" SL1INV.DBF <<'JSON'
[{"PROD": "HAMMER", "PLU": "100", "CLASS": "TOOLS", "PKG": 1, "UNITPRICE": 9.99},
 {"PROD": "BRUSH", "PLU": "200", "CLASS": "PAINT", "PKG": 1, "UNITPRICE": 4.50}]
JSON
}
# The inventory lives in $ELSEWHERE, linked into the data directory.
link_inventory() {
  mv "$WORK/SL1INV.DBF" "$WORK/SL1INV.DBT" "$ELSEWHERE/" &&
    chmod 0640 "$ELSEWHERE/SL1INV.DBF" &&
    ln -s "$ELSEWHERE/SL1INV.DBF" "$DATA/SL1INV.DBF" &&
    ln -s "$ELSEWHERE/SL1INV.DBT" "$DATA/SL1INV.DBT"
}
leave_scratch() {
  for f in TEMP.NTX TEMP999.DBF SL1NAME.NTX.tmp RETLOC.DBF.new; do echo x > "$DATA/$f"; done
}
scratch_gone() {
  for f in TEMP.NTX TEMP999.DBF SL1NAME.NTX.tmp RETLOC.DBF.new; do
    [ ! -e "$DATA/$f" ] || { echo "  $f is still there"; return 1; }
  done
}
# A second program on the data directory, without a terminal: it must be
# refused before it looks for one.
second_is_refused() {
  local status
  (cd "$DATA" && "$BIN" < /dev/null > "$WORK/second.out" 2> "$WORK/second.err")
  status=$?
  [ $status = 1 ] &&
    grep -qxF "vantor: another VANTOR is already running on the data directory $DATA" \
      "$WORK/second.err" || { echo "  status $status: $(cat "$WORK/second.err")"; return 1; }
}
inode() { stat -c %i "$ELSEWHERE/SL1INV.DBF"; }
still_linked() {
  [ -L "$DATA/SL1INV.DBF" ] && [ "$(readlink "$DATA/SL1INV.DBF")" = "$ELSEWHERE/SL1INV.DBF" ] &&
    [ -L "$DATA/SL1INV.DBT" ]
}
rewritten() { [ "$(inode)" != "$BEFORE" ]; }
mode_kept() { [ "$(stat -c %a "$ELSEWHERE/SL1INV.DBF")" = 640 ]; }
nothing_left_elsewhere() { [ "$(ls "$ELSEWHERE" | tr '\n' ' ')" = "SL1INV.DBF SL1INV.DBT " ]; }
items_kept() {
  [ "$(python3 "$HERE/e2e_dbf.py" "$ELSEWHERE/SL1INV.DBF" PROD PLU)" = "records=2
PROD=HAMMER|PLU=100
PROD=BRUSH|PLU=200" ]
}

e2e_check "SL1's inventory is made" make_inventory
e2e_check "and linked from elsewhere" link_inventory
leave_scratch
BEFORE=$(inode)

e2e_start "$DATA"
e2e_past_title
e2e_check "scratch files removed at the start" scratch_gone
e2e_check "a second program on the directory is refused" second_is_refused
e2e_check "the first one still runs" e2e_wait_row 23 "   Maintain inventory, order stock"

e2e_keys Right Right Right Enter
e2e_check "Utility pull-down" e2e_wait "│ Indexes   ║"
e2e_keys I
e2e_check "back on the bar after the rebuild" e2e_wait_row 23 "   Run program utilities" 10000
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit 10000)" = 0
e2e_check "the inventory is still a link" still_linked
e2e_check "the file it points to was rewritten" rewritten
e2e_check "with its permission bits" mode_kept
e2e_check "no scratch file beside it" nothing_left_elsewhere
e2e_check "the items are all there" items_kept
e2e_check "the indexes were built in the data directory" test -f "$DATA/SL1NAME.NTX"
e2e_stop

e2e_finish
