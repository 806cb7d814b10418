#!/usr/bin/env python3
"""Checks the include table of CONVENTIONS.md ("Where code goes").

Reads every #include line of the tracked C and C++ files under src/ and
fails, naming file and line, on an include that runs upwards or sideways:
a folder reaching a header its row of the table does not allow.

  tools/check-includes.py           check; exit 1 on any include the table forbids
  tools/check-includes.py --graph   the include graph by folder, counted
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Each source folder and the project headers it may include, from the table
# in CONVENTIONS.md. A name ending in "/" allows the whole folder. A folder
# may always include its own files.
ALLOWED = {
    "src/game": ["src/game/"],
    "src/render": ["src/game/", "src/app/handles.h", "src/platform/win32.h"],
    "src/app": ["src/game/", "src/render/", "src/platform/win32.h"],
    "src/platform": ["src/platform/virtual_keys.h"],  # win32.h, the seam
    "src/platform/core": ["src/platform/win32.h", "src/platform/virtual_keys.h"],
    "src/platform/sdl": ["src/platform/core/backend.h", "src/platform/virtual_keys.h"],
    "src/platform/web": ["src/platform/core/backend.h", "src/platform/virtual_keys.h"],
    "src/platform/testing": ["src/platform/win32.h", "src/platform/core/hooks.h"],
}

# System headers a folder must not reach (the machine belongs to a backend).
FORBIDDEN_SYSTEM = {
    "src/game": ["GL/", "SDL", "windows.h", "emscripten"],
    "src/platform/core": ["SDL", "X11/", "emscripten"],
}

# Includes the table forbids that are known and waiting for their fix in a
# folder someone else is changing; each is still reported, as a note.
WAITING = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(path):
    """The table's folder of a file: src/platform/<backend> for everything below it."""
    parts = path.split("/")
    if parts[0] == "src":
        if len(parts) > 3 and parts[1] == "platform":
            return "/".join(parts[:3])
        return "/".join(parts[:-1]) if len(parts) > 2 else "src"
    if parts[0] == "tests" and len(parts) > 2:
        return "/".join(parts[:-1])
    return parts[0] if len(parts) > 1 else "."


def tracked_sources():
    out = subprocess.run(["git", "ls-files", "*.cpp", "*.h", "*.c"], cwd=ROOT, check=True,
                         capture_output=True, text=True).stdout
    return [line for line in out.splitlines() if line]


def resolve(path, name, by_base, tracked):
    """The tracked file a quoted include names, or None for a system header."""
    for candidate in (os.path.normpath(os.path.join(os.path.dirname(path), name)),
                      os.path.normpath(os.path.join("src", name))):
        if candidate in tracked:
            return candidate
    matches = by_base.get(os.path.basename(name), [])
    return matches[0] if len(matches) == 1 else None


def includes():
    files = tracked_sources()
    tracked = set(files)
    by_base = {}
    for f in files:
        by_base.setdefault(os.path.basename(f), []).append(f)
    for path in files:
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, name = match.group(1) == '"', match.group(2)
                target = resolve(path, name, by_base, tracked) if quoted else None
                yield path, number, name, target


def allowed(source_folder, target):
    if folder_of(target) == source_folder:
        return True
    return any(target == rule or (rule.endswith("/") and target.startswith(rule))
               for rule in ALLOWED[source_folder])


def check():
    failures = 0
    for path, number, name, target in includes():
        folder = folder_of(path)
        if target is None:
            for prefix in FORBIDDEN_SYSTEM.get(folder, []):
                if name.startswith(prefix):
                    print(f"{path}:{number}: {folder} includes <{name}>, which belongs to a backend")
                    failures += 1
            continue
        if folder not in ALLOWED or allowed(folder, target):
            continue
        if (path, target) in WAITING:
            print(f"note: {path}:{number} includes {target}, known and waiting for its fix")
            continue
        print(f"{path}:{number}: {folder} may not include {target} (CONVENTIONS.md, Where code goes)")
        failures += 1
    print(f"check-includes: {failures} include(s) against the table" if failures else
          "check-includes: every include keeps to the table")
    return 1 if failures else 0


def graph():
    edges = {}
    for path, _, _, target in includes():
        if target is None:
            continue
        source, dest = folder_of(path), folder_of(target)
        if source != dest:
            edges[(source, dest)] = edges.get((source, dest), 0) + 1
    for (source, dest), count in sorted(edges.items()):
        print(f"{source:28} -> {dest:28} {count:3}")
    return 0


if __name__ == "__main__":
    sys.exit(graph() if sys.argv[1:] == ["--graph"] else check())
