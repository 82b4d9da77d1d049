#!/usr/bin/python3
"""Reads a DXF drawing with ezdxf and prints its layers, LINE entities and
TEXT entities, one per line:
  LAYER name colour
  LINE layer x1 y1 x2 y2
  TEXT layer height rotation halign valign x y text
(x y: the alignment point when the text is aligned, else the insertion point).
With a second argument, an SVG picture: its paths taken apart into segments
and its texts, as
  SVGLINE stroke x1 y1 x2 y2     (y turned back upwards)
  SVGTEXT size rotation anchor baseline x y text
Exit status 0 when read, 2 when refused, 3 when ezdxf is missing."""
import re
import sys
import xml.etree.ElementTree as ET

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def dxf(path, out):
    try:
        doc = ezdxf.readfile(path)
    except Exception as refused:
        print("refused:", refused, file=sys.stderr)
        return 2
    for layer in doc.layers:
        out.append("LAYER %s %d" % (layer.dxf.name, layer.dxf.color))
    for e in doc.modelspace():
        if e.dxftype() == "LINE":
            s, t = e.dxf.start, e.dxf.end
            out.append("LINE %s %r %r %r %r" % (e.dxf.layer, s.x, s.y, t.x, t.y))
        elif e.dxftype() == "TEXT":
            aligned = e.dxf.halign != 0 or e.dxf.valign != 0
            p = e.dxf.align_point if aligned else e.dxf.insert
            out.append("TEXT %s %r %r %d %d %r %r %s" % (e.dxf.layer, e.dxf.height, e.dxf.rotation,
                                                       e.dxf.halign, e.dxf.valign, p.x, p.y, e.dxf.text))
        else:
            out.append("OTHER %s" % e.dxftype())
    return 0


TOKEN = re.compile(r"[MmLlHhVvZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def path_segments(d):
    tokens = TOKEN.findall(d)
    segs, x, y, cmd, k = [], 0.0, 0.0, None, 0
    def num():
        nonlocal k
        v = float(tokens[k]); k += 1
        return v
    while k < len(tokens):
        if tokens[k].isalpha():
            cmd = tokens[k]; k += 1
        if cmd in "Mm":
            a, b = num(), num()
            x, y = (a, b) if cmd == "M" else (x + a, y + b)
            cmd = "L" if cmd == "M" else "l"  # pairs after a move draw lines
        elif cmd in "Ll":
            a, b = num(), num()
            nx, ny = (a, b) if cmd == "L" else (x + a, y + b)
            segs.append((x, y, nx, ny)); x, y = nx, ny
        elif cmd in "Hh":
            a = num(); nx = a if cmd == "H" else x + a
            segs.append((x, y, nx, y)); x = nx
        elif cmd in "Vv":
            a = num(); ny = a if cmd == "V" else y + a
            segs.append((x, y, x, ny)); y = ny
        else:
            raise ValueError("command " + str(cmd))
    return segs


def svg(path, out):
    ns = "{http://www.w3.org/2000/svg}"
    root = ET.parse(path).getroot()
    out.append("SVGSIZE %s %s %s" % (root.get("width"), root.get("height"), root.get("viewBox")))
    def walk(node, stroke):
        stroke = node.get("stroke", stroke)
        if node.tag == ns + "path":
            for (x1, y1, x2, y2) in path_segments(node.get("d")):
                out.append("SVGLINE %s %r %r %r %r" % (stroke, x1, -y1, x2, -y2))
        elif node.tag == ns + "text":
            rot = 0.0
            m = re.match(r"rotate\(([-\d.]+)", node.get("transform", ""))
            if m:
                rot = -float(m.group(1))
            out.append("SVGTEXT %s %r %s %s %r %r %s" % (node.get("font-size"), rot, node.get("text-anchor", "start"),
                                                         node.get("dominant-baseline", "alphabetic"),
                                                         float(node.get("x")), -float(node.get("y")), node.text))
        for child in node:
            walk(child, stroke)
    walk(root, None)
    return 0


def main(args):
    out = []
    status = dxf(args[0], out) if args[0] != "-" else 0
    if status == 0 and len(args) > 1:
        status = svg(args[1], out)
    print("\n".join(out))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
