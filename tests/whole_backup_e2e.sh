#!/usr/bin/env bash
# End-to-end test of vantor-backup on a small data directory: create into
# drive A:, open the archive with tar, verify, restore and compare; a
# changed byte named by verify; old generations pruned; a waiting journal
# refused; a backup killed half-way leaves no archive under a final name.
#
#   whole_backup_e2e.sh path/to/vantor-backup path/to/vantor-dbf
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
BIN=$(abs "${1:?usage: whole_backup_e2e.sh vantor-backup vantor-dbf}")
DBF=$(abs "${2:?usage: whole_backup_e2e.sh vantor-backup vantor-dbf}")
for tool in tar gzip cmp; do
  command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK=$(mktemp -d)
KILLED=
trap '[ -n "$KILLED" ] && kill -9 "$KILLED" 2>/dev/null; rm -rf "$WORK"' EXIT
DATA=$WORK/data
mkdir -p "$DATA/A"
cd "$DATA" || exit 1

# The shop: a table with its index, a memo file, a variable file, and the
# scratch files a backup leaves out.
cat > inv.json <<'JSON'
{"fields": [{"name": "PLU", "type": "C", "width": 12, "decimals": 0},
            {"name": "ONHAND", "type": "N", "width": 8, "decimals": 2}],
 "records": [{"deleted": false, "values": {"PLU": "123", "ONHAND": 5}},
             {"deleted": false, "values": {"PLU": "12AB", "ONHAND": -1.5}}]}
JSON
"$DBF" create SL1INV.DBF < inv.json && rm inv.json
"$DBF" index SL1INV.DBF SL1ALPHA.NTX plu
head -c 2048 /dev/urandom > SL1INV.DBT
printf '10042' > custno.mem
printf 'report' > SCREEN.REP
printf 'work' > TEMP.DBF
: > VANTOR.JNL
DATA_FILES="SL1INV.DBF SL1INV.DBT VANTOR.JNL custno.mem"

only_archive() { ls "$1" | grep -c '^vantor-[0-9]\{8\}-[0-9]\{6\}\.tar\.gz$'; }
archive_in() { ls "$1"/vantor-*.tar.gz 2>/dev/null | tail -1; }

quiet() { "$@" >/dev/null; }
e2e_check "create writes into drive A:" quiet "$BIN" create
ARCHIVE=$(archive_in A)
e2e_check "one archive under its final name" [ "$(only_archive A)" = 1 ]
members() { tar tzf "$ARCHIVE" | sort | tr '\n' ' '; }
e2e_check "tar opens it: the data files and the MANIFEST, no index or scratch file" \
  [ "$(members)" = "MANIFEST SL1INV.DBF SL1INV.DBT VANTOR.JNL custno.mem " ]
verify_ok() { "$BIN" verify "$ARCHIVE" | grep -q ': 4 files match the MANIFEST$'; }
e2e_check "verify accepts it" verify_ok

restored_same() {
  "$BIN" restore "$ARCHIVE" "$WORK/back" >/dev/null || return 1
  for f in $DATA_FILES; do cmp -s "$f" "$WORK/back/$f" || return 1; done
  [ "$(ls "$WORK/back" | wc -l)" = 4 ] && "$DBF" check "$WORK/back/SL1INV.DBF" >/dev/null
}
e2e_check "restore gives back every data file, byte for byte" restored_same
refuses_full() {
  "$BIN" restore "$ARCHIVE" "$WORK/back" 2>err.out && return 1
  grep -q 'is not empty' err.out
}
e2e_check "restore refuses a folder that holds files" refuses_full

# A byte of one member changed, the archive packed again by tar.
changed_named() {
  mkdir "$WORK/x" && tar xzf "$ARCHIVE" -C "$WORK/x" || return 1
  # The memo file is random: a byte that already was a Z becomes a Y.
  printf 'Z' | dd of="$WORK/x/SL1INV.DBT" bs=1 seek=100 conv=notrunc status=none
  cmp -s "$WORK/x/SL1INV.DBT" SL1INV.DBT &&
    printf 'Y' | dd of="$WORK/x/SL1INV.DBT" bs=1 seek=100 conv=notrunc status=none
  (cd "$WORK/x" && tar czf ../changed.tar.gz MANIFEST $DATA_FILES) || return 1
  "$BIN" verify "$WORK/changed.tar.gz" 2>err.out
  [ $? = 1 ] && grep -q '^vantor-backup: SL1INV.DBT: its content differs' err.out
}
e2e_check "verify names the member with a changed byte, exit 1" changed_named

# Generations: three old archives, two kept.
mkdir "$WORK/gen"
for s in 20200101-000000 20200102-000000 20200103-000000; do : > "$WORK/gen/vantor-$s.tar.gz"; done
pruned() {
  "$BIN" create "$WORK/gen" --keep 2 >/dev/null || return 1
  [ "$(only_archive "$WORK/gen")" = 2 ] && [ -e "$WORK/gen/vantor-20200103-000000.tar.gz" ]
}
e2e_check "--keep 2 leaves the newest old archive and the new one" pruned
listed() { [ "$("$BIN" list "$WORK/gen" | head -1)" = "vantor-20200103-000000.tar.gz  0" ]; }
e2e_check "list shows the archives oldest first, with their sizes" listed

# An interrupted change waiting in the journal.
printf 'a unit' > VANTOR.JNL
mkdir "$WORK/jnl"
journal_refused() {
  "$BIN" create "$WORK/jnl" 2>err.out
  [ $? = 1 ] && grep -q 'VANTOR.JNL' err.out && [ -z "$(ls -A "$WORK/jnl" | grep -v '^.vantor-backup.lck$')" ]
}
e2e_check "a waiting VANTOR.JNL is refused, nothing written" journal_refused
: > VANTOR.JNL

# Drive A: that is only an empty folder (a stick not plugged in).
mkdir "$WORK/stick"
printf 'A: = dir %s\n' "$WORK/stick" > devices.cfg
unplugged() { "$BIN" create 2>err.out; [ $? = 1 ] && grep -q 'neither a mount point' err.out; }
e2e_check "an unmarked drive A: folder is refused" unplugged
rm devices.cfg

# Killed half-way: a pause after each file copied gives the time.
mkdir "$WORK/kill"
VANTOR_BACKUP_TEST_PAUSE_MS=5000 "$BIN" create "$WORK/kill" >/dev/null 2>&1 &
KILLED=$!
part_there() { ls -A "$WORK/kill" | grep -q '^\.vantor-.*\.part$'; }
e2e_check "the backup writes under a temporary name" e2e_poll 10000 part_there
kill -9 "$KILLED"
wait "$KILLED" 2>/dev/null
KILLED=
e2e_check "killed, it leaves no archive under a final name" [ "$(only_archive "$WORK/kill")" = 0 ]
next_cleans() {
  "$BIN" create "$WORK/kill" >/dev/null || return 1
  [ "$(only_archive "$WORK/kill")" = 1 ] && ! part_there
}
e2e_check "the next backup succeeds and removes the piece left" next_cleans

usage() { "$BIN" frobnicate >/dev/null 2>err.out; [ $? = 2 ] && grep -q '^usage: ' err.out; }
e2e_check "an unknown command prints the usage, exit 2" usage
bad_keep() { "$BIN" create "$WORK/gen" --keep 0 2>/dev/null; [ $? = 2 ]; }
e2e_check "--keep 0 is refused, exit 2" bad_keep
e2e_check "--version answers" [ "$("$BIN" --version)" = "vantor-backup 4.1" ]

[ $E2E_FAILURES = 0 ] || { echo "$E2E_FAILURES check(s) failed"; exit 1; }
echo "all checks passed"
