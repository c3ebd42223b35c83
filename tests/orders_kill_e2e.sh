#!/usr/bin/env bash
# Posting and receiving a large order (10,000 lines, for every second item
# of 20,000) killed with SIGKILL at random moments: after each kill the next start
# leaves the inventory's ONHAND, ONORDER, ADJCOST, LASTSHIP, RECVD,
# PRTFLAG and ORDATE and the order's WASREAD and SREAD either all as they
# were or all as one uninterrupted run leaves them.
#
#   orders_kill_e2e.sh path/to/orders_kill_driver [trials each] [lines]
#
# Exit status: 0 passed, 1 failed.

DRIVER=${1:?usage: orders_kill_e2e.sh path/to/orders_kill_driver [trials each] [lines]}
TRIALS=${2:-40}
LINES=${3:-10000}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantor-orders-kill.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "$0")/kill_trials.sh"

times=$("$DRIVER" "$WORK" setup "$LINES") || { echo "FAIL: setup"; exit 1; }
kill_trial_prepare() { "$DRIVER" "$WORK" reset; }
export KILL_WAIT_READY=1
for what in post receive; do
  # The moments spread over an uninterrupted run and a little past it.
  ms=$(echo "$times" | tr ' ' '\n' | sed -n "s/^${what}_ms=//p")
  KILL_SEED=${KILL_SEED:-28} kill_trials "$TRIALS" 0 $((ms + ms / 5 + 1)) \
    "$DRIVER" "$WORK" check "$what" -- "$DRIVER" "$WORK" "$what" || exit 1
  echo "PASS: $TRIALS kills of the $what (a run takes $ms ms): completed at the" \
    "next start $KILL_COMPLETED, undone $KILL_UNDONE, nothing to finish $KILL_CLEAN"
done
