#!/usr/bin/env bash
# Saving sales killed with SIGKILL at random moments, at least 100 times:
# after each kill the next start completes or undoes the interrupted save
# and says which, and every sale below the location's next number is
# posted exactly once to the stock, the itemized log, the day's totals and
# the staff record, none above it. Sales go on from there at each trial,
# so each trial also shows that the number after a kill follows the last
# saved sale.
#
#   pos_save_kill_e2e.sh path/to/pos_save_kill_driver [trials]
#
# Exit status: 0 passed, 1 failed.

DRIVER=${1:?usage: pos_save_kill_e2e.sh path/to/pos_save_kill_driver [trials]}
TRIALS=${2:-100}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantor-kill.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

"$DRIVER" "$WORK" setup || { echo "FAIL: setup"; exit 1; }

# Two sales saved, a kill while the third is typed or saved, a restart:
# the next number follows the last one saved.
"$DRIVER" "$WORK" sell 2 >/dev/null 2>&1
out=$("$DRIVER" "$WORK" check) || { echo "$out"; exit 1; }
case "$out" in "sales=2 "*) ;; *) echo "FAIL: after two sales: $out"; exit 1 ;; esac

# A random moment 20 to 400 ms into each run: the start, a sale being
# typed or, mostly, one being saved.
source "$(dirname "$0")/kill_trials.sh"
kill_trials "$TRIALS" 20 400 "$DRIVER" "$WORK" check -- "$DRIVER" "$WORK" sell 1000 ||
  exit 1
echo "PASS: $TRIALS kills; saves completed at the next start: $KILL_COMPLETED," \
  "undone: $KILL_UNDONE, nothing to finish: $KILL_CLEAN; $(echo "$KILL_LAST" | cut -d' ' -f1)"
