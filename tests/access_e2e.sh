#!/usr/bin/env bash
# End-to-end test of passwords in the real program: Access, Protect with
# the installer's own first user; the next start asks for the password
# (typed characters shown masked) and adds a level-1 user; the start after
# that logs that user in, for whom only Sales (P.O.S. alone), Access and
# Exit do anything; three wrong passwords end a start with exit status 1.
#
#   access_e2e.sh path/to/vantor path/to/vantor-dbf
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux or python3).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: access_e2e.sh path/to/vantor path/to/vantor-dbf}"
DBF_TOOL=${2:?usage: access_e2e.sh path/to/vantor path/to/vantor-dbf}
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

no_clear_password() { ! e2e_dbf RETAILER.CFG P_WORD | grep -qiF "=$1"; }

# An empty inventory for SL1 in the current layout (the field list of the
# layouts page, which the build checks against the program), so that the
# start goes straight to the main menu.
make_inventory() { echo '[]' | e2e_make_inventory "$DBF_TOOL" SL1INV.DBF; }

ACCESS_MSG="   Control password levels of access - Current level is"
start_to() {  # start_to TEXT: starts the program, passes the title, waits for TEXT
  e2e_start
  e2e_wait "VERSION 4.1" || return 1
  e2e_keys Space
  e2e_wait "$1"
}

e2e_check "an empty SL1 inventory is made" make_inventory
printf 'initial_user = boss\ninitial_password = secret1\n' > "$WORK/vantor.ini"

# --- Passwords off: Access, Protect
e2e_check "first start reaches the main menu" start_to "   Maintain inventory, order stock"
e2e_keys Right Right Right Right
e2e_check "Access on the bar at level 3" e2e_wait_row 23 "$ACCESS_MSG 3"
e2e_keys Enter
e2e_check "Access pull-down offers Protect" e2e_wait "│ Protect    ║"
e2e_keys P
e2e_check "Protect says when it takes effect" \
  e2e_wait "The Password Requirement Will Be Active"
e2e_keys Space
e2e_check "back on the bar" e2e_wait_row 23 "$ACCESS_MSG 3"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "passwords required in every record" e2e_has_record RETAILER.CFG "USERNAM=BOSS|ACTIVE=T" \
  USERNAM ACTIVE
e2e_stop

# --- The next start asks for the password; BOSS adds a level-1 user
e2e_check "the password is asked" start_to "ACCESS TO VANTOR+"
e2e_check "the password box" e2e_wait "Please Type Your Password Now"
e2e_keys -l secret1
e2e_check "typed characters show as a mask" e2e_wait "*******"
e2e_check "the password itself is not shown" e2e_not_shown "SECRET1"
e2e_keys Enter
e2e_check "logged in: the main menu" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_keys Right Right Right Right
e2e_check "level 3 in force" e2e_wait_row 23 "$ACCESS_MSG 3"
e2e_keys Enter
e2e_check "Access pull-down" e2e_wait "│ Add User   ║"
e2e_keys A
e2e_check "the new user's form" e2e_wait "Access Level (1 to 3)"
e2e_keys -l clerk
e2e_keys Enter 1 Enter
e2e_keys -l till1
e2e_keys Enter
e2e_check "the password is asked twice" e2e_wait "The Password Again"
e2e_keys -l till1
e2e_keys Enter
e2e_check "the user is added" e2e_wait "New User Added"
e2e_check "at level 1" e2e_wait "Access Level - 1"
e2e_keys Space
e2e_check "back on the bar" e2e_wait_row 23 "$ACCESS_MSG 3"
e2e_keys Escape
e2e_check "Exit pull-down" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "the program ends" test "$(e2e_wait_exit)" = 0
e2e_check "the new user is stored at level 1" e2e_has_record RETAILER.CFG "USERNAM=CLERK|PRV=1" \
  USERNAM PRV
e2e_check "no password kept in clear" no_clear_password TILL1
e2e_check "nor the first one" no_clear_password SECRET1
e2e_stop

# --- The level-1 user: only Sales (P.O.S.), Access and Exit act
e2e_check "the password is asked again" start_to "ACCESS TO VANTOR+"
e2e_keys -l till1
e2e_keys Enter
e2e_check "logged in as the clerk" e2e_wait_row 23 "   Maintain inventory, order stock"
# Each refused Enter is followed by Right: the next entry's message on the
# bar shows that the Enter was dealt with, and only then is the pull-down
# looked for (an opened one would have taken the Right, and the bar's
# message would not show).
e2e_keys Enter Right
e2e_check "Sales on the bar" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_check "Inventory does not open" e2e_not_shown "Find Item"
e2e_keys Enter
e2e_check "Sales opens" e2e_wait "│ P.O.S.    ║"
e2e_keys M
e2e_check "Manual closes the pull-down" e2e_gone "│ P.O.S.    ║"
e2e_check "back on the bar" e2e_wait_row 23 \
  "   Enter sales information or print price tags & bin labels"
e2e_check "and does nothing" e2e_not_shown "Inventory File Is Empty"
e2e_keys Enter
e2e_check "Sales opens again" e2e_wait "│ P.O.S.    ║"
e2e_keys P
e2e_check "P.O.S. acts (the empty inventory guard speaks)" \
  e2e_wait "SL1 Inventory File Is Empty"
e2e_keys Space
e2e_keys Right
e2e_check "Reports on the bar" e2e_wait_row 23 "   Choose a report to print"
e2e_keys Enter Right
e2e_check "Utility on the bar" e2e_wait_row 23 "   Run program utilities"
e2e_check "Reports does not open" e2e_not_shown "│ Top 10%   ║"
e2e_keys Enter Right
e2e_check "level 1 in force" e2e_wait_row 23 "$ACCESS_MSG 1"
e2e_check "Utility does not open" e2e_not_shown "│ Indexes   ║"
e2e_keys Enter
e2e_check "Access opens" e2e_wait "│ Show Level ║"
e2e_keys S
e2e_check "Show Level needs level 3" e2e_wait "Sorry - You Do Not Have The Access"
e2e_keys Space
e2e_check "back on the bar" e2e_wait_row 23 "$ACCESS_MSG 1"
e2e_keys Right Enter
e2e_check "Exit opens" e2e_wait "│ Yes  ║"
e2e_keys Enter
e2e_check "Exit ends the program" test "$(e2e_wait_exit)" = 0
e2e_check "passwords stay required" e2e_has_record RETAILER.CFG "USERNAM=CLERK|ACTIVE=T" \
  USERNAM ACTIVE
e2e_stop

# --- Three wrong passwords end the program with a failure status
e2e_check "the password is asked once more" start_to "ACCESS TO VANTOR+"
for wrong in nope1 nope2 nope3; do
  e2e_wait "Please Type Your Password Now"
  e2e_keys -l $wrong
  e2e_keys Enter
  [ $wrong = nope3 ] || { e2e_wait "TRY AGAIN!" && e2e_keys Space; }
done
e2e_check "three wrong passwords: exit status 1" test "$(e2e_wait_exit)" = 1
e2e_stop

e2e_finish
