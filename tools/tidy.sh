#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every C++ file of src/, bench/ and
# tests/ the build compiles, with the build's compile_commands.json.
# Usage: tools/tidy.sh [BUILD_DIR [JOBS]] [--fix]
# Prints what it finds and exits 1 when it finds anything; --fix applies
# the fixes the checks offer (review them: not every check has one).
set -euo pipefail
cd "$(dirname "$0")/.."
fix=()
args=()
for a in "$@"; do
  if [ "$a" = "--fix" ]; then fix=(-fix); else args+=("$a"); fi
done
build=${args[0]:-build}
jobs=${args[1]:-$(nproc 2>/dev/null || echo 2)}
RUN_CLANG_TIDY=${RUN_CLANG_TIDY:-run-clang-tidy}
if [ ! -e "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json missing; build first" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$RUN_CLANG_TIDY" -p "$build" -j "$jobs" -quiet "${fix[@]}" \
  "$PWD/(src|bench|tests)/" >"$log" 2>&1 || true
# One line per finding (a header seen from many files counts once).
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
findings=$(grep -E '^/.*: (warning|error): ' "$log" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) finding(s)"
  exit 1
fi
if grep -qE 'error: |Error while processing' "$log"; then
  cat "$log"
  exit 1
fi
echo "tidy: clean"
