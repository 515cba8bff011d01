#!/usr/bin/env python3
"""What the module adds to an app beyond Qt, per part, with the largest items.

Usage: size-report.py BUILD_DIR [--goal-mb 15] [--out FILE]

Counts the stripped module library (split into embedded pictures/sounds/fonts, compiled QML
and code), the libraries it brings that Qt does not (read from the library's NEEDED entries),
and the models shipped beside it. Exits 1 when the total is over the goal.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODULE_LIBRARY = "src/ekyc/capi/libekyc_host.so"
ASSET_KINDS = ("images", "sounds", "fonts")
# Present wherever Qt runs: the C/C++ runtime, Qt itself, and the libraries Qt Multimedia's
# camera back end already loads on this platform.
PLATFORM_LIBRARY = re.compile(
    r"^(libc|libm|libstdc\+\+|libgcc_s|ld-linux.*|libQt6\w*|libgst\w*-1\.0|libgobject-2\.0|libglib-2\.0)\.so")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def stripped_size(path):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(path))
        run("strip", "-o", copy, path)
        return os.path.getsize(copy)


def symbol_sizes(path):
    """Bytes of embedded resources and of compiled QML, from the library's symbol table."""
    resources = compiled_qml = 0
    for line in run("nm", "-S", "-C", path).splitlines():
        match = re.match(r"^[0-9a-f]+ ([0-9a-f]+) \w (.*)$", line)
        if not match:  # undefined symbols carry no size
            continue
        size, name = int(match.group(1), 16), match.group(2)
        if name == "qt_resource_data":
            resources += size
        elif name.startswith("QmlCacheGeneratedCode::"):
            compiled_qml += size
    return resources, compiled_qml


def needed_libraries(path):
    """The module's direct dependencies that an app does not already have with Qt."""
    resolved = {}
    for line in run("ldd", path).splitlines():
        match = re.match(r"\s*(\S+) => (\S+)", line)
        if match:
            resolved[match.group(1)] = match.group(2)
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", run("readelf", "-d", path))
    return [(name, resolved.get(name)) for name in needed if not PLATFORM_LIBRARY.match(name)]


def files_under(folder, pattern=None):
    for base, _, names in os.walk(folder):
        for name in sorted(names):
            if pattern is None or re.search(pattern, name):
                full = os.path.join(base, name)
                yield full, os.path.getsize(full)


def mb(size):
    return f"{size / 1e6:.2f} MB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--goal-mb", type=float, default=15.0)
    parser.add_argument("--out")
    args = parser.parse_args()

    library = os.path.join(args.build, MODULE_LIBRARY)
    if not os.path.exists(library):
        sys.exit(f"size-report: {library} is not built")
    for tool in ("strip", "nm", "readelf", "ldd"):
        if not shutil.which(tool):
            sys.exit(f"size-report: {tool} is missing")

    parts = []  # (part, item, bytes)
    module = stripped_size(library)
    resources, compiled_qml = symbol_sizes(library)
    assets = [(kind, path, size) for kind in ASSET_KINDS
              for path, size in files_under(os.path.join(ROOT, "assets", kind))]
    asset_bytes = sum(size for _, _, size in assets)
    for kind, path, size in assets:
        parts.append((f"module library: {kind}", os.path.relpath(path, ROOT), size))
    # Pictures, sounds and fonts are stored as they are (compressing them saves too little for
    # the resource compiler to do it); resources also hold the QML sources and small files.
    parts.append(("module library: QML sources and other resources", "(embedded)", max(resources - asset_bytes, 0)))
    parts.append(("module library: compiled QML", "(embedded)", compiled_qml))
    parts.append(("module library: code and tables", "libekyc_host.so", module - max(resources, asset_bytes) - compiled_qml))
    for name, path in needed_libraries(library):
        if path is None:
            sys.exit(f"size-report: {name} does not resolve")
        parts.append(("libraries beyond Qt", name, stripped_size(os.path.realpath(path))))
    for path, size in files_under(os.path.join(args.build, "assets", "models"), r"\.tflite$"):
        parts.append(("models", os.path.basename(path), size))

    total = sum(size for _, _, size in parts)
    by_part = {}
    for part, _, size in parts:
        by_part[part] = by_part.get(part, 0) + size

    lines = ["# What the module adds to an app beyond Qt", "",
             f"Total: **{mb(total)}** (goal under {args.goal_mb:g} MB: "
             f"{'met' if total <= args.goal_mb * 1e6 else 'NOT met'}). "
             "Libraries stripped; Qt, the C/C++ runtime and the camera back end Qt Multimedia "
             "already loads are not counted.", "",
             "| Part | Size | Share |", "|---|---:|---:|"]
    for part, size in sorted(by_part.items(), key=lambda item: -item[1]):
        lines.append(f"| {part} | {mb(size)} | {100 * size / total:.1f} % |")
    lines += ["", "Largest items:", "", "| Item | Part | Size |", "|---|---|---:|"]
    for part, item, size in sorted(parts, key=lambda entry: -entry[2])[:12]:
        lines.append(f"| {item} | {part} | {mb(size)} |")
    report = "\n".join(lines) + "\n"
    print(report, end="")
    if args.out:
        with open(args.out, "w", encoding="utf-8") as out:
            out.write(report)
    return 0 if total <= args.goal_mb * 1e6 else 1


if __name__ == "__main__":
    sys.exit(main())
