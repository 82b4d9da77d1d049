#!/usr/bin/env python3
"""Checks that the build says what is built, and that it agrees with the layers.

  check_build.py sources SOURCE_DIR
      Every *.cpp of the tree is named by the CMakeLists.txt of its folder,
      or of the nearest folder above it that has one (by its path from
      there), so that no source is left out of the build unseen.

  check_build.py links LINK_LINES
      The link lines of the libraries, as the build wrote them
      (LINK_LINES: "<library>: <its folders> | <folders of the libraries it
      uses>"), agree with the layer table of check_includes.py: every library
      uses only folders its folders may include, and every folder a layer may
      include is reached through the libraries it uses (in this build: a
      folder no library of this build is made from, such as platform/windows
      on Linux, is not asked for).

Prints every disagreement and exits with 1 when there is one.
"""

import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_includes import ALLOWED, layer_of  # noqa: E402


def unnamed_sources(root: pathlib.Path) -> list[str]:
    faults = []
    texts: dict[pathlib.Path, set[str]] = {}
    for path in sorted(root.rglob("*.cpp")):
        relative = path.relative_to(root)
        top = root / relative.parts[0]
        if len(relative.parts) == 1 or relative.parts[0].startswith(".") or (top / "CMakeCache.txt").exists() \
                or (top / "CMakeFiles").exists():
            continue  # hidden folders and build folders
        folder = path.parent
        while folder != root and not (folder / "CMakeLists.txt").exists():
            folder = folder.parent
        lists = folder / "CMakeLists.txt"
        if lists not in texts:
            text = lists.read_text(encoding="utf-8") if lists.exists() else ""
            text = "\n".join(line.split("#", 1)[0] for line in text.splitlines())
            texts[lists] = set(re.split(r"[\s()\"]+", text))
        name = path.relative_to(folder).as_posix()
        if name not in texts[lists]:
            faults.append(f"{relative.as_posix()}: named by no CMakeLists.txt "
                          f"(its folder's is {lists.relative_to(root).as_posix()})")
    return faults


def read_link_lines(path: pathlib.Path) -> dict[str, tuple[list[str], list[str]]]:
    libraries = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip():
            continue
        name, rest = line.split(":", 1)
        folders, uses = rest.split("|", 1)
        libraries[name.strip()] = (folders.split(), uses.split())
    return libraries


def link_faults(libraries: dict[str, tuple[list[str], list[str]]]) -> list[str]:
    faults = []
    # A folder counts as the layer that holds it (platform/posix is platform).
    libraries = {name: ([layer_of(f + "/") or f for f in folders], [layer_of(u + "/") or u for u in uses])
                 for name, (folders, uses) in libraries.items()}
    built = {folder for folders, _ in libraries.values() for folder in folders}
    library_of = {folder: name for name, (folders, _) in libraries.items() for folder in folders}

    def reached(name: str) -> set[str]:
        seen, todo, folders = set(), [name], set()
        while todo:
            current = todo.pop()
            if current in seen:
                continue
            seen.add(current)
            folders.update(libraries[current][0])
            for use in libraries[current][1]:
                todo.append(library_of[use])
        return folders

    by_folder: dict[str, set[str]] = {}
    for name, (folders, uses) in libraries.items():
        for folder in folders:
            if folder not in ALLOWED:
                faults.append(f"{name}: built from {folder}/, which has no row in the layer table")
                continue
            by_folder.setdefault(folder, set()).update(reached(name))
            for use in uses:
                if use not in folders and use not in (ALLOWED[folder] or ()):
                    faults.append(f"{name}: uses {use}/, which {folder}/ may not include")
    for folder, folders in sorted(by_folder.items()):
        for wanted in sorted(ALLOWED[folder] or ()):
            if wanted in built and wanted not in folders:
                faults.append(f"{folder}/ may include {wanted}/, which no library of {folder}/ uses")
    return faults


def main() -> int:
    if len(sys.argv) != 3 or sys.argv[1] not in ("sources", "links"):
        print(__doc__)
        return 2
    if sys.argv[1] == "sources":
        faults = unnamed_sources(pathlib.Path(sys.argv[2]))
    else:
        faults = link_faults(read_link_lines(pathlib.Path(sys.argv[2])))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
