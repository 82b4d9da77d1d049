#!/usr/bin/env python3
"""Reads a sheet written by TRAVEX with Python's csv module, as a script of
the engineer's own would: UTF-8 with its byte-order mark, ";" between cells,
CRLF after every row. Prints "bom crlf" when the file has both, then every
row that is not blank, its trailing empty cells dropped, the cells separated
by a tab with tab, CR, LF and backslash written as \\t, \\r, \\n and \\\\.

Usage: read_sheet.py SHEET.csv
"""

import csv
import sys


def escaped(cell: str) -> str:
    return cell.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def main() -> int:
    raw = open(sys.argv[1], "rb").read()
    bom = raw.startswith(b"\xef\xbb\xbf")
    crlf = raw.count(b"\n") == raw.count(b"\r\n")
    print(("bom " if bom else "") + ("crlf" if crlf else ""))
    with open(sys.argv[1], encoding="utf-8-sig", newline="") as sheet:
        for row in csv.reader(sheet, delimiter=";", quotechar='"', doublequote=True, strict=True):
            while row and row[-1] == "":
                row.pop()
            if row:
                print("\t".join(escaped(cell) for cell in row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
