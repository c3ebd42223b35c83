#!/usr/bin/env bash
# Checks that the C++ sources (src/, bench/, tests/) follow .clang-format;
# with --fix, rewrites the ones that do not. Lists the files that differ and
# exits 1 when any does (in check mode).
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = "--fix" ] && fix=1
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files -co --exclude-standard -- \
  'src/*.cc' 'src/*.h' 'bench/*.cc' 'bench/*.h' 'tests/*.cc' 'tests/*.h')
if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 20 "$CLANG_FORMAT" -i
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  [ -e "$f" ] || continue
  if ! "$CLANG_FORMAT" "$f" | cmp -s - "$f"; then
    echo "not formatted: $f"
    bad=1
  fi
done
[ "$bad" = 0 ] || echo "run 'make format' to fix"
exit "$bad"
