#!/usr/bin/env python3
"""Prints the records of a dBASE table as read by Debian's python3-dbfread.

    e2e_dbfread.py FILE FIELD...

The same lines as e2e_dbf.py prints for the records not marked deleted
(no count line): FIELD=value joined by '|', numbers with their field's
decimals, dates YYYYMMDD, logicals T / F ('' when blank), texts and memo
texts trimmed, a memo's CR LF shown as the two characters \\n. Exit status
77 when dbfread is not installed for this Python, 1 when the table cannot
be read.
"""
import sys

try:
    import dbfread
except ImportError:
    sys.exit(77)


def text(value, field):
    if value is None:
        return ""
    if field.type == "L":
        return "T" if value else "F"
    if field.type == "D":
        return value.strftime("%Y%m%d")
    if field.type == "N":
        return "%.*f" % (field.decimal_count, value)
    if field.type == "M":
        return value.strip().replace("\r\n", "\\n")
    return str(value).strip()


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        # No encoding given: the reader goes by the header's language byte,
        # which our tables set to code page 437.
        table = dbfread.DBF(sys.argv[1], load=True)
    except Exception as e:  # the reader's own errors have no common base
        print(e, file=sys.stderr)
        return 1
    fields = {f.name: f for f in table.fields}
    wanted = [f.upper() for f in sys.argv[2:]]
    for record in table.records:
        print("|".join("%s=%s" % (f, text(record[f], fields[f])) for f in wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
