#!/usr/bin/env bash
# End-to-end test of the program's command line: --help and --version
# answer on stdout with exit status 0, any other argument gets the usage
# line on stderr and exit status 2, a data directory that is not there
# exit status 1; then, in tmux, --data DIR and the VANTOR_DATA setting
# start the program in DIR (its tables are made there, not in the
# directory it was started from).
#
#   command_line_e2e.sh path/to/vantor
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: command_line_e2e.sh path/to/vantor}"

answers() {  # answers WANT_STATUS STDOUT_PATTERN STDERR_PATTERN ARG...
  local want=$1 out=$2 err=$3
  shift 3
  "$BIN" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  local status=$?
  [ $status = "$want" ] || { echo "exit status $status, not $want"; return 1; }
  [ -z "$out" ] && [ -s "$WORK/out" ] && { echo "stdout not empty"; return 1; }
  [ -z "$err" ] && [ -s "$WORK/err" ] && { echo "stderr not empty"; return 1; }
  [ -z "$out" ] || grep -q -- "$out" "$WORK/out" || { echo "stdout: $(cat "$WORK/out")"; return 1; }
  [ -z "$err" ] || grep -q -- "$err" "$WORK/err" || { echo "stderr: $(cat "$WORK/err")"; return 1; }
}
USAGE='^usage: vantor \[--data DIR\] | --help | --version$'
e2e_check "--help answers, exit 0" answers 0 "$USAGE" "" --help
e2e_check "--help names VANTOR_DATA" answers 0 "VANTOR_DATA" "" --help
e2e_check "--version answers, exit 0" answers 0 '^vantor 4\.1$' "" --version
e2e_check "an unknown argument: usage, exit 2" answers 2 "" "$USAGE" shop
e2e_check "and says which" answers 2 "" "unknown argument 'shop'" shop
e2e_check "--data without a directory: usage, exit 2" answers 2 "" "$USAGE" --data
e2e_check "a missing data directory: exit 1" answers 1 "" "$WORK/nothere" --data "$WORK/nothere"

# tables_in DIR: the configuration and location tables are in DIR.
tables_in() { [ -e "$1/RETAILER.CFG" ] && [ -e "$1/RETLOC.DBF" ]; }
mkdir -p "$WORK/from" "$WORK/shop" "$WORK/other" "$WORK/third"
e2e_start "$WORK/from" --data "$WORK/shop"
e2e_check "--data DIR: the title screen" e2e_wait "VERSION 4.1"
e2e_check "the tables are made in DIR" tables_in "$WORK/shop"
e2e_check "not where it was started" test ! -e "$WORK/from/RETAILER.CFG"
e2e_stop

E2E_ENV="VANTOR_DATA=$WORK/other"
e2e_start "$WORK/from"
e2e_check "VANTOR_DATA: the title screen" e2e_wait "VERSION 4.1"
e2e_check "the tables are made there" tables_in "$WORK/other"
e2e_check "not where it was started" test ! -e "$WORK/from/RETAILER.CFG"
e2e_stop
e2e_start "$WORK/from" --data "$WORK/third"
e2e_check "--data with VANTOR_DATA set: the title screen" e2e_wait "VERSION 4.1"
e2e_check "--data goes before VANTOR_DATA" tables_in "$WORK/third"
e2e_stop
E2E_ENV=""

e2e_finish
