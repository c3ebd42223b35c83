#!/usr/bin/env bash
# End-to-end test of the install: `cmake --install` of the build into a
# scratch prefix, then the installed program started in an empty data
# directory elsewhere. F1 on the main menu shows the help table installed
# in PREFIX/share/vantor, which is only read: no HELP.NTX is written there
# or into the data directory, and no copy of the table is made.
#
#   install_e2e.sh path/to/cmake path/to/build
#
# Exit status: 0 passed, 1 failed, 77 skipped (no tmux).

HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
CMAKE=${1:?usage: install_e2e.sh path/to/cmake path/to/build}
BUILD=${2:?usage: install_e2e.sh path/to/cmake path/to/build}
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }

PREFIX_DIR=$(mktemp -d)
if ! "$CMAKE" --install "$BUILD" --prefix "$PREFIX_DIR" >"$PREFIX_DIR.log" 2>&1; then
  cat "$PREFIX_DIR.log"
  rm -rf "$PREFIX_DIR" "$PREFIX_DIR.log"
  echo "FAIL - cmake --install"
  exit 1
fi
rm -f "$PREFIX_DIR.log"
e2e_init "$PREFIX_DIR/bin/vantor"
trap 'tm kill-server >/dev/null 2>&1; rm -rf "$WORK" "$PREFIX_DIR"' EXIT

SHARE=$PREFIX_DIR/share/vantor
for f in bin/vantor bin/vantor-dbf bin/vantor-keys share/vantor/HELP.DBF \
         share/vantor/HELP.DBT share/man/man1/vantor.1 share/man/man1/vantor-dbf.1; do
  e2e_check "installed: $f" test -s "$PREFIX_DIR/$f"
done
if [ -x "$BUILD/bin/vantor-backup" ]; then  # built only where libarchive is
  for f in bin/vantor-backup share/man/man1/vantor-backup.1; do
    e2e_check "installed: $f" test -s "$PREFIX_DIR/$f"
  done
fi
if [ -x "$BUILD/bin/vantor-pdf" ]; then  # built only where cairo is
  for f in bin/vantor-pdf share/man/man1/vantor-pdf.1; do
    e2e_check "installed: $f" test -s "$PREFIX_DIR/$f"
  done
fi
e2e_check "the installed vantor-dbf reads the installed help table" \
  "$PREFIX_DIR/bin/vantor-dbf" check "$SHARE/HELP.DBF"
chmod -R a-w "$SHARE"
share_before=$(ls -l --time-style=+%s.%N "$SHARE")

no_help_files_in_data() { [ -z "$(find "$WORK" -maxdepth 1 -iname 'HELP.*' -print -quit)" ]; }

e2e_start
e2e_check "title screen" e2e_wait "VERSION 4.1"
e2e_keys Space
e2e_check "the location step makes SL2" e2e_new_location SL2
e2e_check "the main menu" e2e_wait "Inventory    Sales    Reports"
e2e_keys F1
e2e_check "F1 shows the main menu's help" e2e_wait "THE MAIN MENU"
e2e_check "F1 finds the help files" e2e_not_shown "HELP FILE MISSING"
e2e_keys Escape
e2e_check "Escape closes the help" e2e_gone "THE MAIN MENU"
e2e_check "the data directory got no help files" no_help_files_in_data
e2e_check "the installed help folder is as installed" \
  test "$(ls -l --time-style=+%s.%N "$SHARE")" = "$share_before"
e2e_stop
chmod -R u+w "$SHARE"
e2e_finish
