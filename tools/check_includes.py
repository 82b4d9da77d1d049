#!/usr/bin/env python3
"""Checks the direction of every project include.

Each folder is one layer and may include only the folders listed for it
below (and itself); a layer never includes one above it, so there is no
circle. Test code (a *_test.cpp file, or anything under tests/) may include
every layer, but no program code may include test code. Only platform/
includes the operating system's own headers.

Usage: check_includes.py [SOURCE_DIR]. Prints every wrong include as
"file:line: text" and exits with 1 when there is one.
"""

import pathlib
import re
import sys

# layer -> the layers it may include. A file belongs to the longest folder
# of this table that holds it.
ALLOWED = {
    "model": set(),
    # The solver stands on the ground beside the model: no screen, no file.
    "solver": {"model"},
    "platform": set(),
    "platform/terminal": {"platform"},
    "platform/windows": {"platform"},
    "screen": {"model", "platform"},
    "pdf": {"model"},
    "output": {"model", "platform", "solver", "pdf", "spreadsheet"},
    "datafile": {"model", "platform"},
    "spreadsheet": {"model", "platform"},
    "entry": {"model", "platform", "screen", "solver"},
    "cycle": {"model", "solver", "platform", "screen", "entry", "datafile", "output"},
    # The programs reach the screens through the cycle only.
    "apps": {"model", "solver", "platform", "platform/terminal", "platform/windows", "datafile", "spreadsheet", "output", "cycle"},
    # The tools around the programs, never linked into them.
    "tools": {"model", "solver", "platform", "screen", "entry", "datafile", "spreadsheet", "output", "cycle", "apps", "tools"},
    "bench": {"model", "solver", "platform", "datafile", "output"},
    "fuzz": {"model", "platform", "datafile", "spreadsheet", "apps", "tests"},
    "tests": None,  # test code: every layer
}

# Headers of the operating system, allowed in platform/ alone (and in the
# tests and the benchmark, which run the programs and time the disk).
SYSTEM_HEADER = re.compile(
    r"^(n?curses(w)?(/.*)?\.h|term\.h|termios\.h|unistd\.h|windows\.h|errno\.h|cerrno|fcntl\.h|poll\.h|"
    r"signal\.h|dirent\.h|pthread\.h|sys/.*|io\.h|conio\.h)$")

SOURCE_SUFFIXES = {".cpp", ".h"}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")


def layer_of(relative: str) -> str | None:
    best = None
    for layer in ALLOWED:
        if relative.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def is_test_code(relative: str) -> bool:
    return relative.startswith("tests/") or relative.endswith("_test.cpp")


def faults_of(root: pathlib.Path, path: pathlib.Path) -> list[str]:
    relative = path.relative_to(root).as_posix()
    layer = layer_of(relative)
    if layer is None:
        # A source folder the table does not name would escape the check.
        return [f"{relative}: a source file in no known folder, whose #include lines no rule checks"]
    test_code = is_test_code(relative)
    allowed = ALLOWED[layer]
    faults = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        where = f"{relative}:{number}: {line.strip()}"
        match = PROJECT_INCLUDE.match(line)
        if match:
            target = layer_of(match.group(1))
            if target is None:
                faults.append(f"{where}: includes a file of no known folder")
            elif test_code or target == layer or target in allowed:
                continue
            elif target == "tests":
                faults.append(f"{where}: program code includes test code")
            else:
                faults.append(f"{where}: {layer}/ may not include {target}/")
            continue
        match = ANGLE_INCLUDE.match(line)
        if match and SYSTEM_HEADER.match(match.group(1)) and not test_code \
                and not layer.startswith("platform") and layer not in ("bench", "fuzz"):
            faults.append(f"{where}: only platform/ includes the system's headers")
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root)
        top = root / relative.parts[0]
        if relative.parts[0].startswith(".") or (top / "CMakeCache.txt").exists():
            continue  # hidden folders and build folders
        faults.extend(faults_of(root, path))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer directions")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
