#!/usr/bin/python3
"""Reads a DXF drawing with ezdxf, audits it as ezdxf audits a drawing
before it is trusted, and prints what it found: the DXF version, $INSUNITS,
the counts of the audit's errors and fixes (then one line per error or fix),
whether every handle is below $HANDSEED and used once, the number of LINE
and TEXT entities in model space, then one line per LINE: layer, linetype,
x1 y1 x2 y2, and per TEXT: layer, insertion and
alignment points, height, rotation, alignments and text; in the order of
the file.

Usage: audit_dxf.py DRAWING.DXF
Exit status 0 when the file was read, 2 when ezdxf refused it, 3 when ezdxf
is missing."""
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def written_handles(path):
    """The handles the file gives (groups 5 and 105 outside the header)."""
    with open(path, encoding="ascii", errors="replace") as f:
        lines = [line.strip() for line in f]
    handles, section = [], None
    for code, value in zip(lines[0::2], lines[1::2]):
        if code == "2" and section == "":
            section = value
        section = "" if (code, value) == ("0", "SECTION") else section
        if code in ("5", "105") and section not in ("HEADER", ""):
            handles.append(int(value, 16))
    return handles or [0]


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as refused:  # ezdxf raises on a malformed file
        print("refused:", refused, file=sys.stderr)
        return 2
    auditor = doc.audit()
    out = [doc.dxfversion, str(doc.header.get("$INSUNITS", "none")),
           "errors %d fixes %d" % (len(auditor.errors), len(auditor.fixes))]
    out += ["error: " + e.message for e in auditor.errors]
    out += ["fix: " + f.message for f in auditor.fixes]
    seed = int(doc.header.get("$HANDSEED", "0"), 16)
    handles = written_handles(path)
    out.append("handles %s" % ("below the seed, once each"
                               if len(set(handles)) == len(handles) and max(handles) < seed else "wrong"))
    msp = doc.modelspace()
    lines = msp.query("LINE")
    out.append("%d %d" % (len(lines), len(msp.query("TEXT"))))
    for e in lines:
        s, t = e.dxf.start, e.dxf.end
        out.append("%s %s %r %r %r %r" % (e.dxf.layer, e.dxf.get("linetype", "BYLAYER"), s.x, s.y, t.x, t.y))
    for e in msp.query("TEXT"):
        p, a = e.dxf.insert, e.dxf.get("align_point", e.dxf.insert)
        out.append("%s %r %r %r %r %r %r %d %d %s" % (e.dxf.layer, p.x, p.y, a.x, a.y, e.dxf.height,
                                                   e.dxf.rotation, e.dxf.halign, e.dxf.valign, e.dxf.text))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
