#!/usr/bin/env bash
# Installs the independent DBF reader/writer the interoperability test uses
# (Debian's python3-dbf and python3-dbfread, for /usr/bin/python3) when they
# are missing and this machine allows it (root and apt-get). Never fails the
# caller: without them the test reports itself skipped.
set -u
have() { /usr/bin/python3 -c 'import dbf, dbfread' >/dev/null 2>&1; }
if have; then
  exit 0
fi
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "interop setup: python3-dbf/python3-dbfread missing; need root and apt-get to install" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends python3-dbf python3-dbfread >/dev/null 2>&1 ||
  { apt-get update >/dev/null 2>&1 &&
    apt-get install -y --no-install-recommends python3-dbf python3-dbfread >/dev/null 2>&1; } ||
  echo "interop setup: could not install python3-dbf/python3-dbfread" >&2
exit 0
