#!/usr/bin/env python3
"""The build check on small cases: what it lets through and what it refuses."""

import pathlib
import subprocess
import sys
import tempfile

from check_cases import report

CHECK = pathlib.Path(__file__).resolve().parent / "check_build.py"

AGREEING = """travex_model: model |
travex_platform: platform platform/posix |
travex_screen: screen | model platform
travex_output: output | model platform
travex_datafile: datafile | model platform
travex_entry: entry | model screen
travex_cycle: cycle | entry datafile output screen model
"""

# (name, mode, {file: text}, faults expected: a text each fault line holds)
CASES = [
    ("every source named by its folder or the one above passes", "sources",
     {"CMakeLists.txt": "add_subdirectory(model)\n", "model/CMakeLists.txt": "x(SOURCES a.cpp\n  b_test.cpp)\n",
      "model/a.cpp": "", "model/b_test.cpp": "", "tests/CMakeLists.txt": "x(e2e/run_test.cpp)",
      "tests/e2e/run_test.cpp": "", "build/CMakeCache.txt": "", "build/model/left.cpp": ""},
     []),
    ("a source no CMakeLists.txt names is refused", "sources",
     {"model/CMakeLists.txt": "x(SOURCES a.cpp)  # b.cpp is only in a comment\n", "model/a.cpp": "",
      "model/b.cpp": "", "model/sub/c.cpp": ""},
     ["model/b.cpp: named by no CMakeLists.txt", "model/sub/c.cpp: named by no CMakeLists.txt"]),
    ("link lines the table allows, reaching all it allows, pass", "links", {"links": AGREEING}, []),
    ("a library may not use a layer above it", "links",
     {"links": AGREEING.replace("travex_datafile: datafile | model platform",
                                "travex_datafile: datafile | model platform output")},
     ["travex_datafile: uses output/, which datafile/ may not include"]),
    ("a layer the table allows must be reached by the link lines", "links",
     {"links": AGREEING.replace("travex_cycle: cycle | entry datafile output screen model",
                                "travex_cycle: cycle | entry output")},
     ["cycle/ may include datafile/, which no library of cycle/ uses"]),
    ("a library of a folder without a row is refused", "links",
     {"links": AGREEING + "travex_extra: extra | model\n"}, ["built from extra/, which has no row"]),
]


def run(mode, files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        argument = str(pathlib.Path(root, "links")) if mode == "links" else root
        done = subprocess.run([sys.executable, str(CHECK), mode, argument], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


def main():
    return report([(name, *run(mode, files), expected) for name, mode, files, expected in CASES])


if __name__ == "__main__":
    sys.exit(main())
