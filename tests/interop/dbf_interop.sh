#!/usr/bin/env bash
# CTest entry: tables written by python3-dbf are read by our engine, and
# tables our engine writes are read back by python3-dbf and python3-dbfread.
# Exits 77 (skipped) when those are not installed; tests/interop/setup.sh
# installs them.
set -eu
vantor_dbf=${1:?usage: dbf_interop.sh PATH-TO-vantor-dbf}
if [ ! -x /usr/bin/python3 ] || ! /usr/bin/python3 -c 'import dbf, dbfread' >/dev/null 2>&1; then
  echo "SKIPPED: python3-dbf and python3-dbfread are not installed for /usr/bin/python3" \
       "(run tests/interop/setup.sh as root)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exec /usr/bin/python3 "$(dirname "$0")/dbf_interop.py" "$vantor_dbf" "$work"
