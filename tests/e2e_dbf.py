#!/usr/bin/env python3
"""Prints the records of a dBASE table for the end-to-end tests.

    e2e_dbf.py FILE [FIELD...]

One line per record: FIELD=value pairs joined by '|' (all fields when none
are named), values with leading and trailing blanks removed; a record
marked deleted starts with '*'. The header's record count is printed first
as "records=N". Exit status 1 when the file is not a readable table.
"""
import struct
import sys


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
    print("records=%d" % count)
    for r in range(count):
        start = header_len + r * record_len
        rec = data[start:start + record_len]
        if len(rec) < record_len:
            break
        offset = 1
        values = {}
        for name, _, width in fields:
            values[name] = rec[offset:offset + width].decode("cp437").strip()
            offset += width
        line = "|".join("%s=%s" % (f, values.get(f, "?")) for f in wanted)
        print(("*" if rec[0:1] == b"*" else "") + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
