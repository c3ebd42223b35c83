# Kill trials, sourced by the scripts that run them: a command is started
# in the background and killed with SIGKILL at a random moment, then a
# check looks at what the next start finds, many times over.
#
#   kill_trials TRIALS FROM_MS TO_MS CHECK... -- COMMAND...
#
# Each trial runs `kill_trial_prepare` first when the script defines it.
# With KILL_WAIT_READY=1 the moment counts from the line COMMAND writes to
# the fifo named by KILL_READY (tests/kill_trial_driver.h: SignalReady),
# otherwise from the start; it falls FROM_MS to TO_MS after that. The
# moments come from RANDOM seeded with KILL_SEED (default 1), so a run can
# be repeated. CHECK runs after each kill: a failure ends the trials with
# its output. Afterwards KILL_COMPLETED, KILL_UNDONE and KILL_CLEAN count
# the checks that said "was completed", "was undone" or neither, and
# KILL_LAST holds the last check's output.
#
# Returns 0 when every check passed, 1 otherwise.

kill_trials() {
  local trials=$1 from=$2 to=$3
  shift 3
  local check=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    check+=("$1")
    shift
  done
  shift
  RANDOM=${KILL_SEED:-1}
  KILL_COMPLETED=0 KILL_UNDONE=0 KILL_CLEAN=0 KILL_LAST=
  local fifo= trial pid ms status
  if [ "${KILL_WAIT_READY:-0}" = 1 ]; then
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/vantor-kill-ready.XXXXXX")
    mkfifo "$fifo" || return 1
    # Held open both ways, so that neither side blocks on opening it.
    exec {KILL_READY_FD}<>"$fifo"
  fi
  for ((trial = 1; trial <= trials; trial++)); do
    if declare -F kill_trial_prepare >/dev/null; then
      kill_trial_prepare || { echo "FAIL: trial $trial could not be prepared"; return 1; }
    fi
    KILL_READY=$fifo "$@" >/dev/null 2>&1 &
    pid=$!
    if [ -n "$fifo" ] && ! read -r -t 120 -u "$KILL_READY_FD" _; then
      echo "FAIL: trial $trial: the run never got under way"
      kill -KILL "$pid" 2>/dev/null
      return 1
    fi
    ms=$((from + RANDOM % (to - from + 1)))
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    KILL_LAST=$("${check[@]}")
    status=$?
    if [ $status -ne 0 ]; then
      echo "FAIL at trial $trial (killed after $ms ms): $KILL_LAST"
      return 1
    fi
    case "$KILL_LAST" in
      *"was completed"*) KILL_COMPLETED=$((KILL_COMPLETED + 1)) ;;
      *"was undone"*) KILL_UNDONE=$((KILL_UNDONE + 1)) ;;
      *) KILL_CLEAN=$((KILL_CLEAN + 1)) ;;
    esac
  done
  if [ -n "$fifo" ]; then
    exec {KILL_READY_FD}>&-
    rm -f "$fifo"
  fi
  return 0
}
