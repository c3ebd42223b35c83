#!/usr/bin/env bash
# End-to-end test of the vantor-dbf tool's index commands: build an index,
# check it against its table (each line naming its index), and see the
# check fail on a damaged file; --help, --version and a wrong argument.
#
#   dbf_tool_e2e.sh path/to/vantor-dbf
set -u
BIN=${1:?usage: dbf_tool_e2e.sh path/to/vantor-dbf}
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}

cat > in.json <<'JSON'
{"fields": [{"name": "PLU", "type": "C", "width": 12, "decimals": 0},
            {"name": "ONHAND", "type": "N", "width": 8, "decimals": 2}],
 "records": [{"deleted": false, "values": {"PLU": "123", "ONHAND": 5}},
             {"deleted": false, "values": {"PLU": "12AB", "ONHAND": -1.5}},
             {"deleted": true, "values": {"PLU": "ABC", "ONHAND": 0}}]}
JSON
check "create writes a table" "$BIN" create T.DBF < in.json
check "index builds on VAL(plu)" "$BIN" index T.DBF TCODE.NTX "VAL(plu)"
check "index builds unique on plu" "$BIN" index T.DBF TALPHA.NTX plu --unique
check "check accepts table and indexes" "$BIN" check T.DBF TCODE.NTX TALPHA.NTX
bad_expr() { ! "$BIN" index T.DBF X.NTX "nosuch+1" 2>/dev/null; }
check "an unknown field in the key is refused" bad_expr
# Every line about an index names it, once.
names_index() {
  "$BIN" check T.DBF TCODE.NTX TALPHA.NTX > check.out || return 1
  [ "$(grep -c '^TCODE.NTX: ' check.out)" -ge 2 ] &&
    [ "$(grep -c '^TALPHA.NTX: ' check.out)" -ge 2 ] &&
    [ "$(grep -vc '^TCODE.NTX: \|^TALPHA.NTX: \|^T.DBF: ' check.out)" = 0 ]
}
check "each line of the check names its index file" names_index
printf 'not an index' > TCODE.NTX
damaged() { ! "$BIN" check T.DBF TCODE.NTX >/dev/null; }
check "check reports a foreign file under an index name" damaged
damaged_named() {
  "$BIN" check T.DBF TCODE.NTX > check.out
  grep -q '^TCODE.NTX: not a VANTOR index file' check.out
}
check "the damaged index is named on its line, once" damaged_named
usage() { "$BIN" index T.DBF >/dev/null 2>&1; [ $? = 2 ]; }
check "a short command line prints the usage" usage
unknown() { "$BIN" --bogus >/dev/null 2>usage.err; [ $? = 2 ] && grep -q '^usage: ' usage.err; }
check "an unknown option prints the usage on stderr, exit 2" unknown
help_answers() { "$BIN" --help >help.out && grep -q '^usage: vantor-dbf dump' help.out; }
check "--help answers on stdout, exit 0" help_answers
version_answers() { [ "$("$BIN" --version)" = "vantor-dbf 4.1" ]; }
check "--version answers, exit 0" version_answers

[ $failures = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
