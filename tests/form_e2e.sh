#!/usr/bin/env bash
# End-to-end test of a field-entry form in the real program: the file-name
# box of a report sent to a text file takes typed text, upper-cased, and
# the report file is made under that name.
#
#   form_e2e.sh path/to/vantor
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/e2e_lib.sh"
e2e_init "${1:?usage: form_e2e.sh path/to/vantor}"

e2e_start
e2e_check "title screen" e2e_wait "VERSION 4.1"
e2e_keys Space
e2e_check "the location step makes ABC" e2e_new_location ABC
e2e_check "main bar" e2e_wait_row 23 "   Maintain inventory, order stock"
e2e_keys Right Right Enter
e2e_check "Reports pull-down" e2e_wait "│ Sales     ║"
e2e_keys Enter
e2e_check "the destination menu" e2e_wait "REPORT TO"
e2e_keys Down Down Enter
e2e_check "the file-name form with its default" e2e_wait "Output Filename :REPORTS .TXT"
e2e_keys w e e k
e2e_check "typed letters show upper-cased, the old name cleared" \
  e2e_wait "Output Filename :WEEK    .TXT"
e2e_keys BSpace k
e2e_check "Backspace takes back a letter" e2e_wait "Output Filename :WEEK    .TXT"
e2e_keys Enter
e2e_check "the report file is made under the typed name" e2e_wait_file WEEK.TXT
e2e_check "the report goes on (empty inventory guard)" e2e_wait "Inventory File Is Empty"
e2e_finish
