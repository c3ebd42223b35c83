# Shared helpers of the end-to-end tests: the real program runs in a
# private tmux server (its own socket, no user configuration) at 80x25 in a
# temporary data directory; the tests type keys and read the pane and the
# files back. Source it, then:
#
#   e2e_init "$BIN"                 tmux present (else exit 77), temp dir in $WORK
#   e2e_start                       starts $BIN in $WORK (new session "v")
#   e2e_past_title                  past the title screen to the main menu
#   e2e_open_sale "KEYBAR"          from the title screen to an empty sale
#   e2e_poll ms cmd args...         waits until the command succeeds
#   e2e_wait "text" [ms]            waits until the text shows anywhere
#   e2e_wait_row 2 "text" [ms]      waits until row 2 reads exactly "text"
#   e2e_keys Escape Left Enter      sends keys (tmux key names)
#   e2e_row 2                       prints row 2 (0-based, trailing blanks cut)
#   e2e_shows / e2e_not_shown "text"  whether the text is on the pane now
#   e2e_row_has 2 "text"            whether row 2 holds the text
#   e2e_dbf FILE [FIELD...]         prints a table's records (e2e_dbf.py)
#   e2e_has_record FILE LINE FIELD...  whether a record reads exactly LINE
#   e2e_check "what" cmd args...    runs a check, counts a failure
#   e2e_wait_exit [ms]              waits for the program to end, prints its status
#   e2e_new_location SL2            the first start's location step makes SL2
#   e2e_stop                        ends the session (the program with it)
#   e2e_finish                      prints the result and exits 0 or 1
#
# The server is killed and the directory removed on every exit.
#
# Nothing here sleeps and then looks: every wait polls for a positive sign
# (a text shows, a row reads so, a file is there) until its time runs out,
# and a script checks what must be absent only after such a sign showed
# that the program got that far.

set -u

E2E_SESSION=v
E2E_FAILURES=0

# e2e_init BIN: checks the tools, makes $WORK and sets the clean-up trap.
e2e_init() {
  BIN=${1:?e2e_init needs the program}
  command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }
  [ -x "$BIN" ] || { echo "FAIL: $BIN is not an executable"; exit 1; }
  BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
  unset TMUX
  export LC_ALL=C.UTF-8
  WORK=$(mktemp -d)
  E2E_SOCKET=ve$$_$RANDOM
  trap 'tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1; rm -rf "$WORK"' EXIT
}

tm() { tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }
e2e_now_ms() { date +%s%3N; }

# e2e_poll MS COMMAND...: true once COMMAND succeeds; it is tried every
# E2E_POLL_SECONDS (20 ms), and once more when MS have passed.
E2E_POLL_SECONDS=${E2E_POLL_SECONDS:-0.02}
e2e_poll() {
  local deadline=$(($(e2e_now_ms) + $1))
  shift
  while [ "$(e2e_now_ms)" -lt $deadline ]; do
    "$@" && return 0
    sleep "$E2E_POLL_SECONDS"
  done
  "$@"
}

# e2e_start [DIR [ARG...]]: a new 80x25 session running the program in DIR
# (default $WORK) with the arguments ARG (no single quotes in them), and
# the environment settings of $E2E_ENV (NAME=VALUE words) when set. When the
# program ends the pane shows "EXIT=<status>" and the terminal settings are
# saved in $WORK/stty (the file appears complete: e2e_wait_file stty). The
# server gets a short escape-time, so that a typed Escape reaches the
# program quickly.
e2e_start() {
  local dir=${1:-$WORK} args="" arg
  for arg in "${@:2}"; do args+=" '$arg'"; done
  local run="'$BIN'$args"
  [ -n "${E2E_ENV:-}" ] && run="env $E2E_ENV $run"
  local cmd="cd '$dir' && $run; echo \"EXIT=\$?\"; stty -a | tr -d '\n' > '$WORK/stty.new'"
  cmd="$cmd; mv '$WORK/stty.new' '$WORK/stty'; sleep 60"
  rm -f "$WORK/stty"
  # The server stays up between sessions (a session started while a server
  # shuts down fails) until the exit trap kills it; every start sets the
  # options again all the same.
  tm new-session -d -s $E2E_SESSION -x 80 -y 25 "$cmd" \; set -sg escape-time 10 \; \
    set -s exit-empty off
}

# e2e_past_title: checks that the title screen shows, passes it with a key
# and checks that the main menu comes up.
e2e_past_title() {
  e2e_check "title screen" e2e_wait "VERSION 4.1"
  e2e_keys Space
  e2e_check "main menu" e2e_wait_row 23 "   Maintain inventory, order stock"
}

# e2e_open_sale KEYBAR: from the title screen to an empty sale of today
# in the point of sale (Sales, P.O.S., Point Of Sale), its key bar on row
# 24 reading KEYBAR.
e2e_open_sale() {
  e2e_wait "VERSION 4.1" && e2e_keys Space &&
    e2e_wait_row 23 "   Maintain inventory, order stock" && e2e_keys Right &&
    e2e_wait_row 23 "   Enter sales information or print price tags & bin labels" &&
    e2e_keys Enter && e2e_wait "│ P.O.S.    ║" && e2e_keys P &&
    e2e_wait " Point Of Sale     " && e2e_keys Enter &&
    e2e_wait "Date Of Sales (F1 for Help):" && e2e_keys Enter &&
    e2e_wait_row 24 "$1" && e2e_wait "  AMOUNT DUE: 0.00  "
}

# e2e_stop: ends the session and the program in it.
e2e_stop() {
  tm kill-session -t $E2E_SESSION >/dev/null 2>&1
  e2e_poll 5000 e2e_session_gone
}
e2e_session_gone() { ! tm has-session -t $E2E_SESSION 2>/dev/null; }

e2e_screen() { tm capture-pane -p -t $E2E_SESSION 2>/dev/null; }

# e2e_row N: row N of the pane (0-based), trailing blanks removed.
e2e_row() { e2e_screen | sed -n "$(($1 + 1))p" | sed 's/ *$//'; }

# e2e_shows TEXT / e2e_not_shown TEXT: whether TEXT is on the pane now.
e2e_shows() { e2e_screen | grep -qF -- "$1"; }
e2e_not_shown() { ! e2e_shows "$1"; }

# e2e_wait TEXT [MS]: true once TEXT shows anywhere (default 10 s).
e2e_wait() { e2e_poll "${2:-10000}" e2e_shows "$1"; }

# e2e_gone TEXT [MS]: true once TEXT no longer shows (default 10 s).
e2e_gone() { e2e_poll "${2:-10000}" e2e_not_shown "$1"; }

# e2e_row_is N TEXT: whether row N reads exactly TEXT (trailing blanks cut).
e2e_row_is() { [ "$(e2e_row "$1")" = "$2" ]; }

# e2e_wait_row N TEXT [MS]: true once row N reads exactly TEXT (trailing
# blanks aside, default 10 s); on time-out says what the row held.
e2e_wait_row() {
  local want
  want=$(printf '%s' "$2" | sed 's/ *$//')
  e2e_poll "${3:-10000}" e2e_row_is "$1" "$want" && return 0
  echo "  row $1 is:   [$(e2e_row "$1")]"
  echo "  wanted:     [$want]"
  return 1
}

# e2e_keys KEY...: types keys (tmux names: Escape Left Enter F1 ...; a
# text given with -l is typed literally).
e2e_keys() { tm send-keys -t $E2E_SESSION "$@"; }

# e2e_key_until KEY TEXT: types KEY and waits up to 3 s for TEXT, typing it
# again (up to five times) while TEXT has not shown. For a screen that
# empties the keyboard buffer while it waits for its next key (the sale
# screen with nothing on the sale), where a key that comes in just before
# is dropped; only for keys whose effect TEXT shows.
e2e_key_until() {
  local try
  for try in 1 2 3 4 5; do
    e2e_keys "$1" && e2e_wait "$2" 3000 && return 0
  done
  return 1
}

# e2e_wait_exit [MS]: waits for the program's end and prints its status.
e2e_wait_exit() {
  e2e_wait "EXIT=" "${1:-10000}" || return 1
  e2e_screen | sed -n 's/.*EXIT=\([0-9]*\).*/\1/p' | tail -1
}

# e2e_check WHAT COMMAND...: runs the command; prints ok or FAIL.
e2e_check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok - $what"
  else
    echo "FAIL - $what"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# e2e_row_has N TEXT: whether row N holds TEXT.
e2e_row_has() { e2e_row "$1" | grep -qF -- "$2"; }

# e2e_dbf FILE [FIELD...]: the records of the table FILE in $WORK as
# e2e_dbf.py prints them; e2e_has_record FILE LINE FIELD...: whether one
# of them reads exactly LINE.
e2e_dbf() { python3 "$(dirname "${BASH_SOURCE[0]}")/e2e_dbf.py" "$WORK/$1" "${@:2}"; }
e2e_has_record() { e2e_dbf "$1" "${@:3}" | grep -qxF -- "$2"; }

# e2e_file_exists NAME: a file of that name in $WORK, in any case.
e2e_file_exists() { [ -n "$(find "$WORK" -maxdepth 1 -iname "$1" -print -quit)" ]; }

# e2e_finish: the verdict; on failure the last screen is shown.
e2e_finish() {
  if [ $E2E_FAILURES != 0 ]; then
    echo "$E2E_FAILURES check(s) failed; last screen:"
    e2e_screen
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# e2e_wait_file NAME [MS]: polls until a file of that name (any case) is in
# $WORK (default 10 s).
e2e_wait_file() { e2e_poll "${2:-10000}" e2e_file_exists "$1"; }

# e2e_new_location CODE: the first start's location step. SL1 is listed
# but has no inventory, so a new location CODE is made there, without
# copying the product line.
e2e_new_location() {
  e2e_wait "SELECT LOCATION" && e2e_keys Enter &&
    e2e_wait "Inventory File SL1INV.DBF Is Missing" && e2e_keys Space &&
    e2e_wait "Do You Want To Set Up A New Location ?" && e2e_keys Enter &&
    e2e_wait "New Location Code (F1 For Help)" && e2e_keys -l "$1" && e2e_keys Enter &&
    e2e_wait "The New Location Code Is $1 - Is This Correct ?" && e2e_keys Enter &&
    e2e_wait "Do You Want To Copy The Product Line" && e2e_keys Right Enter &&
    e2e_wait "$1 Is Now The Active Location" && e2e_keys Space
}

# e2e_make_inventory DBF_TOOL NAME.DBF < ITEMS_JSON: makes the table NAME in
# $WORK in the inventory's current layout, holding the items of the JSON
# list read from standard input ("[]" for none; see e2e_inventory.py).
e2e_make_inventory() {
  e2e_make_table "$1" "$2" INV
}

# e2e_make_table DBF_TOOL NAME.DBF LAYOUT < RECORDS_JSON: the same for a
# table of another layout of the layouts page (RETLOC, ...).
e2e_make_table() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  python3 "$here/e2e_inventory.py" "$here/../docs/formats/layouts.md" "$3" > "$WORK/inv.json" &&
    "$1" create "$WORK/$2" < "$WORK/inv.json"
}

# e2e_readers_agree FILE FIELD...: Debian's python3-dbfread (for
# /usr/bin/python3) reads the same values from the table in $WORK as
# e2e_dbf.py for the records not marked deleted. Passes with a note when
# dbfread is not installed (tests/interop/setup.sh installs it).
e2e_readers_agree() {
  local here ours theirs status
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  theirs=$(/usr/bin/python3 "$here/e2e_dbfread.py" "$WORK/$1" "${@:2}" 2>&1)
  status=$?
  if [ $status = 77 ] || [ ! -x /usr/bin/python3 ]; then
    echo "  (python3-dbfread is not installed: not compared)"
    return 0
  fi
  [ $status = 0 ] || { echo "  dbfread: $theirs"; return 1; }
  ours=$(python3 "$here/e2e_dbf.py" "$WORK/$1" "${@:2}" | sed '1d;/^\*/d')
  [ "$ours" = "$theirs" ] && return 0
  echo "  e2e_dbf.py: $ours"
  echo "  dbfread:    $theirs"
  return 1
}
