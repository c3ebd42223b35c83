"""Interoperability of our table engine with independent DBF tools.

1. python3-dbf writes tables; `vantor-dbf dump` (our engine) must read back
   every value, and `vantor-dbf check` must find no problem.
2. `vantor-dbf create` (our engine) writes tables; python3-dbfread and
   python3-dbf must read back every value, the accented names also without
   being told the code page (the header's language byte says 437).

Usage: dbf_interop.py PATH-TO-vantor-dbf WORK-DIR
"""
import datetime
import decimal
import json
import os
import subprocess
import sys

import dbf
import dbfread

VANTOR_DBF, WORK = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def memo_text(n):
    """n characters with a CR LF every 60, as the program's memos hold."""
    out = []
    for i in range(n):
        out.append("\r\n"[i % 62 - 60] if i % 62 >= 60 else chr(ord("a") + i % 26))
    return "".join(out)


MEMO_SIZES = [0, 1, 511, 512, 513, 5000]
D = decimal.Decimal
# name, qty (N 8.2), count (N 5.0), when, ok, notes, deleted
ROWS = [
    ("Café ╔═╗", D("-12.50"), 42, datetime.date(1999, 12, 31), True, memo_text(0), False),
    ("second", D("0.01"), -7, datetime.date(2024, 2, 29), False, memo_text(1), False),
    ("blanks", None, None, None, None, memo_text(511), False),
    ("gone", D("99999.99"), 99999, datetime.date(2000, 1, 1), True, memo_text(512), True),
    ("", D("-0.50"), 0, None, False, memo_text(513), False),
    ("last", D("1.00"), -9999, datetime.date(1900, 1, 1), True, memo_text(5000), False),
]
FIELDS = [("NAME", "C", 12, 0), ("QTY", "N", 8, 2), ("COUNT", "N", 5, 0),
          ("WHEN", "D", 8, 0), ("OK", "L", 1, 0), ("NOTES", "M", 10, 0)]


def run(args, stdin=None):
    p = subprocess.run([VANTOR_DBF] + args, input=stdin, capture_output=True, text=True)
    if p.returncode != 0:
        failures.append(f"vantor-dbf {' '.join(args)} exited {p.returncode}: {p.stderr}")
    return p.stdout


def expected_json_value(ftype, width, decimals, v):
    if v is None:
        return None
    if ftype == "C":
        return v.ljust(width)
    if ftype == "N":
        return D(format(D(v), f".{decimals}f"))
    if ftype == "D":
        return v.isoformat()
    return v


def to_json(v):
    """JSON with Decimals written as exact numbers."""
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + to_json(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(to_json(x) for x in v) + "]"
    if isinstance(v, D):
        return str(v)
    return json.dumps(v)


def python_writes_we_read():
    for rows, name in ((ROWS, "pywrote.dbf"), ([], "pyempty.dbf")):
        path = os.path.join(WORK, name)
        layout = "; ".join(f"{n} {t}" + (f"({w},{d})" if t == "N" else f"({w})" if t == "C" else "")
                         for n, t, w, d in FIELDS)
        table = dbf.Table(path, layout, dbf_type="db3", codepage="cp437")
        table.open(mode=dbf.READ_WRITE)
        for row in rows:
            table.append(tuple(row[:6]))
            if row[6]:
                dbf.delete(table[-1])
        table.close()
        doc = json.loads(run(["dump", path]), parse_float=D, parse_int=D)
        check(f"{name} record_count", int(doc["record_count"]), len(rows))
        check(f"{name} fields", [(f["name"], f["type"], int(f["width"]), int(f["decimals"]))
                                 for f in doc["fields"]], FIELDS)
        for i, row in enumerate(rows):
            rec = doc["records"][i]
            check(f"{name} record {i + 1} deleted", rec["deleted"], row[6])
            for (fname, ftype, width, decimals), v in zip(FIELDS, row[:6]):
                got = rec["values"][fname]
                if ftype == "N" and got is not None:
                    got = D(format(D(got), f".{decimals}f"))
                if ftype == "C":
                    got = got.rstrip()  # python3-dbf trims what it stores
                    v = v.rstrip()
                want = expected_json_value(ftype, width, decimals, v) if ftype != "C" else v
                check(f"{name} record {i + 1} {fname}", got, want)
        out = run(["check", path])
        check(f"{name} check", out.strip(), f"{path}: no problems found")


def we_write_python_reads():
    for rows, name in ((ROWS, "WEWROTE.DBF"), ([], "WEEMPTY.DBF")):
        path = os.path.join(WORK, name)
        doc = {
            "last_update": "2024-05-17",
            "fields": [{"name": n, "type": t, "width": w, "decimals": d} for n, t, w, d in FIELDS],
            "records": [
                {"deleted": row[6],
                 "values": {f[0]: expected_json_value(f[1], f[2], f[3], v)
                            for f, v in zip(FIELDS, row[:6])}}
                for row in rows],
        }
        run(["create", path], stdin=to_json(doc))

        # dbfread: live records in order, deleted ones apart.
        t = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
        check(f"{name} dbfread version", t.header.dbversion, 0x83)
        check(f"{name} dbfread date", (t.header.year, t.header.month, t.header.day), (124, 5, 17))
        live = [r for r in rows if not r[6]]
        got_live = list(t)
        check(f"{name} dbfread live count", len(got_live), len(live))
        check(f"{name} dbfread deleted count", len(list(t.deleted)), len(rows) - len(live))
        for i, (rec, row) in enumerate(zip(got_live, live)):
            want = [row[0].rstrip(), None if row[1] is None else float(row[1]),
                    row[2], row[3], row[4], row[5]]
            got = [rec["NAME"].rstrip(), rec["QTY"], rec["COUNT"], rec["WHEN"], rec["OK"],
                   rec["NOTES"] or ""]
            check(f"{name} dbfread record {i + 1}", got, want)

        # The header names code page 437, so both readers get the accented
        # names right without being told the encoding.
        with open(path, "rb") as f:
            check(f"{name} language byte", f.read(32)[29], 0x01)
        t = dbfread.DBF(path, char_decode_errors="strict")
        check(f"{name} dbfread encoding", t.encoding, "cp437")
        check(f"{name} dbfread names", [r["NAME"].rstrip() for r in t],
              [r[0].rstrip() for r in live])
        table = dbf.Table(path)
        table.open(mode=dbf.READ_ONLY)
        check(f"{name} dbf names", [r["name"].rstrip() for r in table],
              [r[0].rstrip() for r in rows])
        table.close()

        # python3-dbf: every record with its deletion mark.
        table = dbf.Table(path, codepage="cp437")
        table.open(mode=dbf.READ_ONLY)
        check(f"{name} dbf count", len(table), len(rows))
        for i, (rec, row) in enumerate(zip(table, rows)):
            qty = rec["qty"]
            got = [rec["name"].rstrip(), None if qty is None else D(str(qty)).quantize(D("0.01")),
                   rec["count"], rec["when"], rec["ok"], rec["notes"], dbf.is_deleted(rec)]
            want = [row[0].rstrip(), row[1], row[2], row[3], row[4], row[5], row[6]]
            check(f"{name} dbf record {i + 1}", got, want)
        table.close()


python_writes_we_read()
we_write_python_reads()
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("interop: python3-dbf and python3-dbfread agree with our engine")
