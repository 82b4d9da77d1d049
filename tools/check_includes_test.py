#!/usr/bin/env python3
"""The layer check on small trees: what it lets through and what it refuses."""

import pathlib
import subprocess
import sys
import tempfile

from check_cases import report

CHECK = pathlib.Path(__file__).resolve().parent / "check_includes.py"

# (name, {file: text}, faults expected: a text each fault line holds)
CASES = [
    ("includes pointing down pass",
     {"cycle/main_cycle.cpp": '#include "entry/screens.h"\n#include "model/records.h"\n',
      "datafile/beam_file.cpp": '#include "model/number_text.h"\n#include "platform/file_system.h"\n',
      "entry/counts_screen_test.cpp": '#include "tests/support/screen_testing.h"\n#include "apps/editions.h"\n',
      "platform/posix/real_file_system.cpp": "#include <unistd.h>\n"},
     []),
    ("the data file may not include the output",
     {"datafile/beam_file.h": '#include "output/geometry.h"\n'}, ["datafile/ may not include output/"]),
    ("the ground includes nothing above it",
     {"model/records.h": '#include "cycle/edition.h"\n'}, ["model/ may not include cycle/"]),
    ("the programs reach the screens only through the cycle",
     {"apps/batch.cpp": '#include "screen/field_editor.h"\n'}, ["apps/ may not include screen/"]),
    ("program code never includes test code",
     {"screen/help.cpp": '#include "tests/support/test_console.h"\n'}, ["program code includes test code"]),
    ("only the platform includes system headers",
     {"entry/form.cpp": "#include <termios.h>\n#include <cerrno>\n#include <csignal>\n"},
     ["<termios.h>: only platform/", "<cerrno>: only platform/"]),
    ("a build folder in the tree is passed over",
     {"build/CMakeCache.txt": "", "build/model/x.cpp": '#include "apps/editions.h"\n'}, []),
    ("a source file in a folder the table does not name is refused",
     {"extra/x.cpp": '#include "model/records.h"\n'}, ["a source file in no known folder"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, [line for line in done.stdout.splitlines() if ": " in line and "#include" in line]


def main():
    return report([(name, *run(files), expected) for name, files, expected in CASES])


if __name__ == "__main__":
    sys.exit(main())
