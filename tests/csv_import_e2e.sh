#!/usr/bin/env bash
# End-to-end test of vantor-import in a small data directory: a file with a
# bad line of each kind is reported line by line and leaves the inventory
# byte for byte as it was; a good one (quoted commas, UTF-8 names, a memo
# over two lines) is read back by an independent DBF reader with its
# indexes in order; customers are numbered; the data directory's lock (held
# while the program runs) refuses the import.
#
#   csv_import_e2e.sh path/to/vantor-import path/to/vantor-dbf
set -u
IMPORT=${1:?usage: csv_import_e2e.sh path/to/vantor-import path/to/vantor-dbf}
DBF=${2:?usage: csv_import_e2e.sh path/to/vantor-import path/to/vantor-dbf}
IMPORT=$(cd "$(dirname "$IMPORT")" && pwd)/$(basename "$IMPORT")
DBF=$(cd "$(dirname "$DBF")" && pwd)/$(basename "$DBF")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
FIXTURES=$HERE/csv_import
# shellcheck source=tests/e2e_lib.sh
source "$HERE/e2e_lib.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
export PYTHONIOENCODING=utf-8

echo '[{"LOC": "SL1"}]' | e2e_make_table "$DBF" RETLOC.DBF RETLOC
echo '[{"PROD": "OLD CUP", "PLU": "A1", "UNITPRICE": 2.5}]' |
  e2e_make_inventory "$DBF" SL1INV.DBF
INDEXES=(SL1NAME.NTX SL1CODE.NTX SL1ALPHA.NTX)
"$DBF" index SL1INV.DBF SL1NAME.NTX prod
"$DBF" index SL1INV.DBF SL1CODE.NTX "VAL(plu)"
"$DBF" index SL1INV.DBF SL1ALPHA.NTX plu
mkdir before && cp SL1INV.DBF SL1INV.DBT "${INDEXES[@]}" before/

unchanged() {
  local f
  for f in SL1INV.DBF SL1INV.DBT "${INDEXES[@]}"; do cmp -s "before/$f" "$f" || return 1; done
}

bad_file_reported() {
  "$IMPORT" items "$FIXTURES/bad_items.csv" > out.txt 2> err.txt
  local status=$?
  [ $status = 1 ] || { echo "  exit status $status"; return 1; }
  diff -u "$FIXTURES/bad_items.expected" err.txt || return 1
  [ ! -s out.txt ]
}
e2e_check "a bad line of each kind is reported by line and field, exit 1" bad_file_reported
e2e_check "the refused import leaves the inventory byte for byte" unchanged

dbfread_reads() {  # dbfread_reads FILE EXPECTED FIELD...
  local got status
  got=$(/usr/bin/python3 "$HERE/e2e_dbfread.py" "$1" "${@:3}" 2>&1)
  status=$?
  if [ $status = 77 ] || [ ! -x /usr/bin/python3 ]; then
    echo "  (python3-dbfread is not installed: not read back)"
    return 0
  fi
  [ "$got" = "$2" ] && return 0
  printf '  want: %s\n  got:  %s\n' "$2" "$got"
  return 1
}

good_file_imported() {
  [ "$("$IMPORT" items "$FIXTURES/good_items.csv" --loc sl1)" = \
    "2 records imported into SL1INV.DBF" ]
}
e2e_check "a good file is imported into the location named" good_file_imported
e2e_check "an independent reader reads the new items back" dbfread_reads SL1INV.DBF \
  "$(printf '%s\n' \
    'PROD=OLD CUP|PLU=A1|CLASS=|UNITPRICE=2.50|PKG=|NOTES=' \
    'PROD=CAFé, CRèME|PLU=C-1|CLASS=NONE|UNITPRICE=2.00|PKG=1|NOTES=roasted\nin house' \
    'PROD=BOWL "XL"|PLU=B2|CLASS=NONE|UNITPRICE=5.00|PKG=1|NOTES=')" \
  PROD PLU CLASS UNITPRICE PKG NOTES
indexes_agree() { "$DBF" check SL1INV.DBF "${INDEXES[@]}" > check.txt; }
e2e_check "the inventory's three indexes are built again" indexes_agree

customers_numbered() {
  [ "$("$IMPORT" customers "$FIXTURES/customers.csv")" = \
    "3 records imported into CLIENT.DBF" ] &&
    [ -f custno.mem ] && "$DBF" check CLIENT.DBF CLIENT1.NTX CLIENT2.NTX > check.txt
}
e2e_check "customers are imported into a new CLIENT.DBF with its indexes" customers_numbered
e2e_check "customers without a number get the next ones" dbfread_reads CLIENT.DBF \
  "$(printf '%s\n' 'LNAME=Smith|COMPANY=|UDF=10021' \
    'LNAME=|COMPANY=Acme, Inc.|UDF=10020 VIP' 'LNAME=Jones|COMPANY=|UDF=10022 GOLD')" \
  LNAME COMPANY UDF
again_refused() {
  ! "$IMPORT" customers "$FIXTURES/customers.csv" 2> err.txt &&
    grep -q '^line 2: LNAME: a client named John Smith is already in the client table$' err.txt
}
e2e_check "the same customers a second time are refused" again_refused

# The lock the running program holds, taken by this shell.
exec 9> VANTOR.LCK
flock -n 9 || { echo "FAIL - cannot take the lock for the test"; exit 1; }
cp SL1INV.DBF before/
locked_out() {
  ! "$IMPORT" items "$FIXTURES/good_items.csv" 9>&- 2> err.txt &&
    grep -q "^vantor-import: .*already running" err.txt && cmp -s before/SL1INV.DBF SL1INV.DBF
}
e2e_check "while the program holds the data directory the import is refused" locked_out
exec 9>&-

unknown_location() {
  ! "$IMPORT" items "$FIXTURES/good_items.csv" --loc XYZ 2> err.txt &&
    grep -q 'location XYZ is not in RETLOC.DBF' err.txt
}
e2e_check "an unknown location is refused" unknown_location
usage() { "$IMPORT" items >/dev/null 2>usage.err; [ $? = 2 ] && grep -q '^usage: ' usage.err; }
e2e_check "a short command line prints the usage on stderr, exit 2" usage
help_answers() { "$IMPORT" --help > help.out && grep -q '^usage: vantor-import items' help.out; }
e2e_check "--help answers on stdout, exit 0" help_answers
version_answers() { [ "$("$IMPORT" --version)" = "vantor-import 4.1" ]; }
e2e_check "--version answers, exit 0" version_answers

[ "$E2E_FAILURES" = 0 ] || { echo "$E2E_FAILURES check(s) failed"; exit 1; }
echo "all checks passed"
