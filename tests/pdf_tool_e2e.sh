#!/usr/bin/env bash
# End-to-end test of the vantor-pdf tool: a wide report file becomes a PDF
# whose text reads back as the report (132 columns), on letter or A4 paper;
# a file that cannot be read and wrong arguments write nothing.
#
#   pdf_tool_e2e.sh path/to/vantor-pdf path/to/report.txt
#
# Exit status: 0 passed, 1 failed, 77 skipped (no poppler-utils).
set -u
BIN=${1:?usage: pdf_tool_e2e.sh path/to/vantor-pdf path/to/report.txt}
REPORT=${2:?usage: pdf_tool_e2e.sh path/to/vantor-pdf path/to/report.txt}
for tool in pdftotext pdfinfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}

# A report file as the program writes one: every line begun with CR LF.
sed 's/$/\r/' "$REPORT" > "$WORK/REPORT.TXT"
check "a report file becomes a PDF" "$BIN" "$WORK/REPORT.TXT" "$WORK/report.pdf"
# Eight inches hold 132 columns: 72 * 8 / 132 points a column.
pdftotext -layout -fixed 4.3636 "$WORK/report.pdf" "$WORK/report.txt"
line=$(grep -m1 '^CODE' "$REPORT")
check "the wide heading reads back column for column" grep -qF -- "$line" "$WORK/report.txt"
check "the last line reads back" grep -qF "RETAIL VALUE OF THIS INVENTORY: 18.71" \
  "$WORK/report.txt"
check "a file with LF line ends reads back alike" eval '"$BIN" "$REPORT" "$WORK/lf.pdf" &&
  pdftotext -layout -fixed 4.3636 "$WORK/lf.pdf" "$WORK/lf.txt" && cmp -s "$WORK/lf.txt" "$WORK/report.txt"'
check "letter paper unless asked" \
  bash -c "pdfinfo '$WORK/report.pdf' | grep -q 'Page size: *612 x 792'"
check "--a4 gives A4 paper" "$BIN" --a4 "$WORK/REPORT.TXT" "$WORK/a4.pdf"
check "an A4 page" bash -c "pdfinfo '$WORK/a4.pdf' | grep -q 'Page size: *595.2[0-9]* x 841.8'"
check "the creator is named" bash -c "pdfinfo '$WORK/a4.pdf' | grep -q 'Creator: *VANTOR'"

missing() { "$BIN" "$WORK/NONE.TXT" "$WORK/none.pdf" 2>"$WORK/err"; [ $? -eq 1 ]; }
check "a missing file fails with status 1" missing
check "... and says which" grep -q "NONE.TXT" "$WORK/err"
check "... and writes nothing" test ! -e "$WORK/none.pdf"
usage() { "$BIN" "$WORK/REPORT.TXT" 2>/dev/null; [ $? -eq 2 ]; }
check "one argument is a usage error" usage
check "--help names the paper choice" bash -c "'$BIN' --help | grep -q -- --a4"

# A bar code too near the edge: written, and said so with status 3.
printf '\033*p2450X' > "$WORK/bars.prn"
for _ in 1 2 3 4 5 6 7 8 9 10; do printf '\033*c3a100b0P\033*p+6X' >> "$WORK/bars.prn"; done
edge() { "$BIN" "$WORK/bars.prn" "$WORK/bars.pdf" 2>"$WORK/err"; [ $? -eq 3 ]; }
check "a bar code off the paper gives status 3" edge
check "... names the page" grep -q "page 1: a bar code" "$WORK/err"
check "... and the PDF is there" test -s "$WORK/bars.pdf"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"
