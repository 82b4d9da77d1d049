#!/usr/bin/python3
"""Reads a DXF drawing with ezdxf and prints what it found: the DXF version,
the number of LINE entities, then one line per entity: layer, x1 y1 x2 y2
(start and end point, as ezdxf read them), in the order of the file.

Usage: read_dxf_lines.py DRAWING.DXF
Exit status 0 when the file was read, 2 when ezdxf refused it, 3 when ezdxf
is missing."""
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as refused:  # ezdxf raises on a malformed file
        print("refused:", refused, file=sys.stderr)
        return 2
    lines = doc.modelspace().query("LINE")
    out = [doc.dxfversion, str(len(lines))]
    for e in lines:
        s, t = e.dxf.start, e.dxf.end
        out.append("%s %r %r %r %r" % (e.dxf.layer, s.x, s.y, t.x, t.y))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
