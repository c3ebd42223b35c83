#!/usr/bin/env python3
"""Prints the records of a dBASE table for the end-to-end tests.

    e2e_dbf.py FILE [FIELD...]

One line per record: FIELD=value pairs joined by '|' (all fields when none
are named), values with leading and trailing blanks removed; a record
marked deleted starts with '*'. A memo field shows its text, read from the
.DBT file of the same name (dBASE III blocks: the text runs to its first
0x1A or NUL byte), with each line end (CR LF) written as the two characters
\\n, so that a record stays on one line; an empty memo shows nothing. The
header's record count is printed first as "records=N". Exit status 1 when
the file is not a readable table, or a memo is named whose text cannot be
read.
"""
import os
import struct
import sys

MEMO_BLOCK = 512


def memo_file(dbf_path):
    """The bytes of the table's .DBT (the extension in any case), or None."""
    folder, name = os.path.split(dbf_path)
    stem = os.path.splitext(name)[0].lower()
    for entry in os.listdir(folder or "."):
        if entry.lower() == stem + ".dbt":
            return open(os.path.join(folder, entry), "rb").read()
    return None


def memo_text(memo, pointer):
    """The text whose first block the record's field names ('' for none)."""
    if not pointer:
        return ""
    if memo is None:
        raise ValueError("the memo file is missing")
    if not pointer.isdigit():
        raise ValueError("memo pointer %r is not a block number" % pointer)
    start = int(pointer) * MEMO_BLOCK
    if start >= len(memo):
        raise ValueError("memo block %s is past the end of the file" % pointer)
    text = memo[start:]
    for end in (b"\x1a", b"\0"):
        cut = text.find(end)
        if cut >= 0:
            text = text[:cut]
    return text.decode("cp437").replace("\r\n", "\\n")


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        data = open(sys.argv[1], "rb").read()
    except OSError as e:
        print(e, file=sys.stderr)
        return 1
    if len(data) < 32:
        print("too short for a table", file=sys.stderr)
        return 1
    count, header_len, record_len = struct.unpack("<IHH", data[4:12])
    fields = []
    pos = 32
    while pos + 32 <= header_len and data[pos] != 0x0D:
        name = data[pos:pos + 11].split(b"\0")[0].decode("cp437")
        fields.append((name, chr(data[pos + 11]), data[pos + 16]))
        pos += 32
    wanted = [f.upper() for f in sys.argv[2:]] or [f[0] for f in fields]
    memo = None
    if any(kind == "M" and name in wanted for name, kind, _ in fields):
        memo = memo_file(sys.argv[1])
    print("records=%d" % count)
    for r in range(count):
        start = header_len + r * record_len
        rec = data[start:start + record_len]
        if len(rec) < record_len:
            break
        offset = 1
        values = {}
        for name, kind, width in fields:
            values[name] = rec[offset:offset + width].decode("cp437").strip()
            offset += width
            if kind == "M" and name in wanted:
                try:
                    values[name] = memo_text(memo, values[name])
                except ValueError as e:
                    print("record %d, field %s: %s" % (r + 1, name, e),
                          file=sys.stderr)
                    return 1
        line = "|".join("%s=%s" % (f, values.get(f, "?")) for f in wanted)
        print(("*" if rec[0:1] == b"*" else "") + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
