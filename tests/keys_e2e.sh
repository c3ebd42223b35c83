#!/usr/bin/env bash
# End-to-end test of the terminal layer: runs vantor-keys in a private tmux
# server at 80x25, types every key the program uses with send-keys and
# reads the names back from the pane; checks the colours and glyphs of the
# test card, resizing, and that the terminal is put back after a normal
# exit and after fatal signals.
#
#   keys_e2e.sh path/to/vantor-keys
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
# Finer polling: the latencies below are measured with it.
E2E_POLL_SECONDS=0.005
e2e_init "${1:?usage: keys_e2e.sh path/to/vantor-keys}"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

failures=0
ok() { echo "ok - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }

# start NAME COMMAND: a new 80x25 session running COMMAND. The first one
# starts the server, which then gets a short escape-time so that tmux
# passes a typed Escape on quickly, and stays up when its last session
# ends (a new session started while a server shuts down fails), until the
# exit trap kills it.
server_up=0
start() {
  if [ $server_up = 0 ]; then
    tm new-session -d -s "$1" -x 80 -y 25 "$2" \; set -sg escape-time 10 \; \
      set -s exit-empty off
    server_up=1
  else
    tm new-session -d -s "$1" -x 80 -y 25 "$2"
  fi
}

# wait_for NAME TEXT [MS]: polls the pane of session NAME until TEXT shows
# (default 10 s).
pane_has() { tm capture-pane -p -t "$1" 2>/dev/null | grep -qF -- "$2"; }
wait_for() { e2e_poll "${3:-10000}" pane_has "$1" "$2"; }
session_gone() { ! tm has-session -t "$1" 2>/dev/null; }

# A key as tmux names it, and the name vantor-keys must print for it.
KEYS=(
  "F1 F1" "F2 F2" "F3 F3" "F4 F4" "F5 F5" "F6 F6" "F7 F7" "F8 F8" "F9 F9" "F10 F10"
  "Up UP" "Down DOWN" "Left LEFT" "Right RIGHT"
  "C-Left CTRL_LEFT" "C-Right CTRL_RIGHT" "C-Up CTRL_UP" "C-Down CTRL_DOWN"
  "Home HOME" "End END" "PPage PGUP" "NPage PGDN"
  "C-Home CTRL_HOME" "C-End CTRL_END" "C-PPage CTRL_PGUP" "C-NPage CTRL_PGDN"
  "IC INS" "DC DEL" "C-IC CTRL_INS" "C-DC CTRL_DEL"
  "Enter ENTER" "Escape ESC" "Tab TAB" "BTab SHIFT_TAB" "BSpace BACKSPACE" "C-h CTRL_H"
  "C-w CTRL_W" "C-y CTRL_Y" "C-b CTRL_B" "C-a CTRL_A" "C-c CTRL_C" "C-q CTRL_Q"
  "C-s CTRL_S" "C-z CTRL_Z" "Space SPACE"
  "-l:a CHAR a" "-l:Z CHAR Z" "-l:5 CHAR 5" "\\; CHAR ;" "-l:é CHAR é"
)

# send NAME KEY: "-l:x" types x literally.
send() {
  case "$2" in
    -l:*) tm send-keys -t "$1" -l "${2#-l:}" ;;
    *) tm send-keys -t "$1" "$2" ;;
  esac
}

# check_keys NAME TERM: every key of KEYS, one by one, under TERM ("" for
# tmux's own).
check_keys() {
  local s=$1 term=$2 log=$WORK/$1.log cmd
  cmd="$BIN --log $log"
  [ -n "$term" ] && cmd="env TERM=$term $cmd"
  start "$s" "$cmd"
  if ! wait_for "$s" "Press keys; Ctrl-X ends"; then
    fail "${term:-default TERM}: the test card did not appear"
    return
  fi
  local i=0 bad=0 entry key name line
  for entry in "${KEYS[@]}"; do
    key=${entry%% *}
    name=${entry#* }
    i=$((i + 1))
    send "$s" "$key"
    line=$(printf '%4d %s' $i "$name")
    if ! wait_for "$s" "$line" 5000; then
      fail "${term:-default TERM}: $key should show as $name; log has: $(sed -n ${i}p "$log")"
      bad=$((bad + 1))
      # Go on from what the log holds, so one lost or doubled key does not
      # fail all the keys after it.
      i=$(wc -l <"$log")
    fi
  done
  [ $bad = 0 ] && ok "${term:-default TERM}: all ${#KEYS[@]} keys named right"
  send "$s" C-x
  if ! e2e_poll 10000 session_gone "$s"; then
    fail "${term:-default TERM}: Ctrl-X did not end vantor-keys"
  fi
  # The screen check above matches a substring; the log holds the exact
  # names (CTRL_H must not be CTRL_HOME).
  for entry in "${KEYS[@]}" "C-x CTRL_X"; do
    echo "${entry#* }"
  done >"$WORK/$s.want"
  if ! diff "$WORK/$s.want" "$log" >"$WORK/$s.diff"; then
    fail "${term:-default TERM}: logged names differ: $(tr '\n' ' ' <"$WORK/$s.diff")"
  fi
}

# latency NAME KEY TEXT: milliseconds from send-keys to TEXT on the screen.
latency() {
  local t0
  t0=$(e2e_now_ms)
  send "$1" "$2"
  wait_for "$1" "$3" 5000 || { echo -1; return; }
  echo $(($(e2e_now_ms) - t0))
}

# Escape alone must come through promptly. Measured, not asserted: the
# figures include tmux's own escape-time (10 ms here) and the polling.
measure_escape() {
  local s=esc i=0 ms esc_all="" f1_all=""
  start $s "$BIN"
  wait_for $s "Press keys; Ctrl-X ends" || { fail "latency: no test card"; return; }
  for round in 1 2 3 4 5; do
    i=$((i + 1))
    ms=$(latency $s Escape "$(printf '%4d ESC' $i)")
    [ "$ms" -lt 0 ] && { fail "a lone Escape never arrived"; return; }
    esc_all="$esc_all $ms"
    i=$((i + 1))
    ms=$(latency $s F1 "$(printf '%4d F1' $i)")
    f1_all="$f1_all $ms"
  done
  ok "lone Escape arrives; send-to-screen ms:$esc_all (F1 for comparison:$f1_all)"
  tm kill-session -t $s
}

# no_line_longer_than N: whether no line of stdin has more than N characters.
no_line_longer_than() {
  local l
  while IFS= read -r l; do
    [ ${#l} -le "$1" ] || return 1
  done
  return 0
}

# The card's 16 x 16 block: every cell in its own colours, 16 distinct
# backgrounds, and the glyphs.
check_card() {
  local s=card
  start $s "$BIN"
  wait_for $s "Press keys; Ctrl-X ends" || { fail "card: no test card"; return; }
  tm capture-pane -p -e -t $s >"$WORK/card.ansi"
  tm capture-pane -p -t $s >"$WORK/card.txt"
  if python3 - "$WORK/card.ansi" <<'EOF'; then
import re, sys
PC = [0, 4, 2, 6, 1, 5, 3, 7]  # ANSI colour -> PC colour
fg, bg = None, None
rows = []
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    cells = []
    for part in re.split(r"(\x1b\[[0-9;]*m)", line):
        if part.startswith("\x1b["):
            params = [int(p) if p else 0 for p in part[2:-1].split(";")]
            for p in params:
                if p == 0: fg, bg = None, None
                elif 30 <= p <= 37: fg = PC[p - 30]
                elif 90 <= p <= 97: fg = PC[p - 90] + 8
                elif 40 <= p <= 47: bg = PC[p - 40]
                elif 100 <= p <= 107: bg = PC[p - 100] + 8
                elif p == 39: fg = None
                elif p == 49: bg = None
        else:
            cells.extend((ch, fg, bg) for ch in part)
    rows.append(cells)
wrong = []
backgrounds = set()
for b in range(16):
    for f in range(16):
        ch, cf, cb = rows[2 + b][3 + f * 3 + 1]
        backgrounds.add(cb)
        if (ch, cf, cb) != ("%X" % b, f, b):
            wrong.append("%X%X shows %r" % (b, f, (ch, cf, cb)))
if wrong or len(backgrounds) != 16:
    print("colour cells wrong: %d, backgrounds seen: %s; %s"
          % (len(wrong), sorted(backgrounds, key=str), "; ".join(wrong[:5])))
    sys.exit(1)
EOF
    ok "card: 256 colour cells right, 16 distinct backgrounds"
  else
    fail "card: colours"
  fi
  local glyphs="┌─┐│└┘╒═╕╘╛╞╡╖║╝█▀▄░▒▓·←↑↓→♦" g missing=""
  for ((k = 0; k < ${#glyphs}; k++)); do
    g=${glyphs:k:1}
    grep -qF -- "$g" "$WORK/card.txt" || missing="$missing$g"
  done
  [ -z "$missing" ] && ok "card: all glyphs shown" || fail "card: glyphs missing: $missing"
  # attribute 08: dark grey on black
  grep -qF $'\e[90m\e[40m' "$WORK/card.ansi" || grep -qF $'\e[90;40m' "$WORK/card.ansi" &&
    ok "card: shadow in dark grey" || fail "card: no dark grey shadow"

  # Resizing: a notice while too small, the card at the top left when larger.
  tm resize-window -t $s -x 60 -y 20
  if wait_for $s "this one is" && wait_for $s "60x20"; then
    ok "resize: 60x20 gets the notice"
  else
    fail "resize: no notice at 60x20"
  fi
  # Keys typed behind the notice are dropped: neither shown nor acted on
  # (Ctrl-X would end the program).
  send $s -l:z
  send $s C-x
  tm resize-window -t $s -x 100 -y 30
  if wait_for $s "size 100x30"; then
    tm capture-pane -p -t $s >"$WORK/big.txt"
    if grep -qF "Press keys; Ctrl-X ends" "$WORK/big.txt" &&
       [ -z "$(sed -n '26,30p' "$WORK/big.txt" | tr -d ' ')" ] &&
       no_line_longer_than 80 <"$WORK/big.txt"; then
      ok "resize: 100x30 shows the card top left, the rest blank"
    else
      fail "resize: 100x30 layout"
    fi
  else
    fail "resize: not redrawn at 100x30"
  fi
  tm resize-window -t $s -x 80 -y 25
  wait_for $s "size 80x25" && ok "resize: back at 80x25" || fail "resize: not back at 80x25"
  send $s -l:y
  if wait_for $s "CHAR y"; then
    tm capture-pane -p -t $s | grep -qF "CHAR z" &&
      fail "resize: a key typed behind the notice was taken" ||
      ok "resize: keys typed behind the notice are dropped, the next one is taken"
  else
    fail "resize: no key taken after the notice (Ctrl-X acted?)"
  fi
  tm kill-session -t $s
}

# restore NAME HOW STATUS: ends vantor-keys by HOW (ctrl-x or a signal
# name) and checks the shell after it sees the exit STATUS, cooked tty
# settings, the normal screen, a visible cursor and normal keypad mode.
restore() {
  local s=$1 how=$2 status=$3 pidfile=$WORK/$1.pid
  start "$s" "sh $WORK/run.sh $pidfile"
  wait_for "$s" "Press keys; Ctrl-X ends" || { fail "restore $how: no test card"; return; }
  if [ "$how" = ctrl-x ]; then
    send "$s" C-x
  else
    kill -s "$how" "$(cat "$pidfile")"
  fi
  if ! wait_for "$s" "done"; then
    fail "restore $how: the shell did not go on"
    return
  fi
  local flags screen line f bad=""
  flags=$(tm display -p -t "$s" '#{alternate_on} #{cursor_flag} #{keypad_flag}')
  screen=$(tm capture-pane -p -t "$s")
  line=" $(grep '^flags:' <<<"$screen") "
  for f in icrnl ixon opost isig icanon iexten echo; do
    [[ "$line" == *" $f "* ]] || bad="$bad $f"
  done
  grep -qx "exit=$status" <<<"$screen" || bad="$bad exit-status"
  [ "$flags" = "0 1 0" ] || bad="$bad screen/cursor/keypad($flags)"
  if [ -z "$bad" ]; then
    ok "restore after $how: exit $status, tty cooked, normal screen, cursor shown"
  else
    fail "restore after $how:$bad; pane: $(grep -E '^(exit=|flags:)' <<<"$screen" | tr '\n' ' ')"
  fi
  tm kill-session -t "$s"
}

# Runs vantor-keys (its pid into $1), then shows how it left the terminal.
cat >"$WORK/run.sh" <<EOF
sh -c 'echo \$\$ >"\$0"; exec "$BIN"' "\$1"
echo exit=\$?
echo flags: \$(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig|icrnl|ixon|iexten|opost)')
echo done
sleep 60
EOF

t_start=$(e2e_now_ms)
check_card
check_keys keys ""
check_keys keysx xterm-256color
check_keys keysl linux
measure_escape
restore r_exit ctrl-x 0
restore r_segv SEGV 139
restore r_term TERM 143
restore r_int INT 130
restore r_hup HUP 129
echo "# took $(($(e2e_now_ms) - t_start)) ms"

[ $failures = 0 ] || { echo "$failures check(s) failed"; exit 1; }
exit 0
