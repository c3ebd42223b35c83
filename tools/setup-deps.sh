#!/usr/bin/env bash
# Installs the Debian packages the optional parts of the build and their
# tests use, when they are missing and this machine allows it (root and
# apt-get). Never fails the caller: the build leaves out what a missing
# library would give and says so, and the tests that need a missing tool
# report themselves skipped.
#
#   libarchive-dev     vantor-backup writes and reads its .tar.gz archives
#   libcairo2-dev      the pdf printer kind and vantor-pdf draw their pages
#   fonts-dejavu-core  the monospaced face those pages are set in
#   poppler-utils      tests read the PDFs back (pdftotext, pdftoppm)
#   zbar-tools         tests read the bar codes back off the PDF pages
set -u
packages=(libarchive-dev libcairo2-dev fonts-dejavu-core poppler-utils zbar-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: missing ${missing[*]}; need root and apt-get to install them" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
  { apt-get update >/dev/null 2>&1 &&
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1; } ||
  echo "setup: could not install ${missing[*]}" >&2
exit 0
