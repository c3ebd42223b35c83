#!/usr/bin/env bash
# End-to-end test of the program itself: starts vantor in an empty data
# directory in a private tmux server at 80x25, checks the opening screen
# and that Escape ends it with the terminal put back.
#
#   vantor_e2e.sh path/to/vantor
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux).

set -u
BIN=${1:?usage: vantor_e2e.sh path/to/vantor}
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")

unset TMUX
export LC_ALL=C.UTF-8
WORK=$(mktemp -d)
SOCKET=ve$$
tm() { tmux -u -L "$SOCKET" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -rf "$WORK"' EXIT
now_ms() { date +%s%3N; }
wait_for() {  # wait_for TEXT [MS]
  local deadline=$(($(now_ms) + ${2:-5000}))
  while [ "$(now_ms)" -lt $deadline ]; do
    tm capture-pane -p -t v 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.01
  done
  return 1
}

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}

tm new-session -d -s v -x 80 -y 25 "cd '$WORK' && '$BIN'; echo \"EXIT=\$?\"; stty -a | tr -d '\n' > '$WORK/stty'; sleep 30" \; set -sg escape-time 10
check "opening screen shows the title" wait_for "V A N T O R"
check "opening screen says how to leave" wait_for "Press Esc to leave."
tm send-keys -t v Escape
check "Escape ends the program with status 0" wait_for "EXIT=0"
sleep 0.2
check "terminal is back in canonical mode" grep -q ' icanon' "$WORK/stty"
check "terminal echoes again" grep -q ' echo ' "$WORK/stty"

check "first start writes the device settings" test -f "$WORK/devices.cfg"

# A bad line in the device settings shows the error box; Quit leaves with
# the terminal put back.
tm kill-session -t v
printf 'LPT9 = file x\n' > "$WORK/devices.cfg"
tm new-session -d -s v -x 80 -y 25 "cd '$WORK' && '$BIN'; echo \"EXIT=\$?\"; stty -a | tr -d '\n' > '$WORK/stty2'; sleep 30"
check "error box names the bad line" wait_for "devices.cfg:1"
check "error box offers Retry" wait_for " Retry "
tm send-keys -t v q
check "Quit ends the program" wait_for "EXIT=1"
sleep 0.2
check "terminal is back in canonical mode after Quit" grep -q ' icanon' "$WORK/stty2"

[ $failures = 0 ] || { echo "$failures check(s) failed"; tm capture-pane -p -t v; exit 1; }
echo "all checks passed"
