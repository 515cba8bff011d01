#!/usr/bin/env python3
"""What the module's shared library needs at run time, read from the library itself.

Lists the libraries libekyc_host.so names (its NEEDED entries), what each is for, and the bytes
it brings onto the device with everything it pulls in that no earlier entry pulled in already
(the C and C++ run-times are counted once, as the system's). The table goes between the markers
in docs/integration.md:

  runtime-needs.py LIBRARY --write DOC   rewrite the table in DOC
  runtime-needs.py LIBRARY --check DOC   fail when DOC names other libraries than LIBRARY needs
  runtime-needs.py LIBRARY               print the table
"""
import os
import re
import subprocess
import sys

BEGIN = "<!-- runtime-needs:begin (scripts/runtime-needs.py writes this table) -->"
END = "<!-- runtime-needs:end -->"

# What each library is for, by the start of its name.
PURPOSES = [
    ("libQt6WebEngine", "Qt WebEngine: the desktop's engine under the contract's web view"),
    ("libQt6WebView", "Qt WebView: the contract's web view"),
    ("libQt6WebChannel", "Qt WebChannel (under Qt WebEngine)"),
    ("libQt6QuickShapes", "Qt Quick Shapes: the dotted card box, rounded frames"),
    ("libQt6QuickControls2", "Qt Quick Controls: the screens' controls"),
    ("libQt6QuickTemplates2", "Qt Quick Templates (under the controls)"),
    ("libQt6Quick", "Qt Quick: the screens"),
    ("libQt6Qml", "Qt QML: the screens' language"),
    ("libQt6Multimedia", "Qt Multimedia: camera, recording, voice prompts"),
    ("libQt6Network", "Qt Network: the service calls (TLS)"),
    ("libQt6OpenGL", "Qt OpenGL (under Qt Quick)"),
    ("libQt6Gui", "Qt GUI"),
    ("libQt6Core", "Qt Core"),
    ("libhwy", "Highway: the frame conversion's vector code, picked for the processor at run time"),
    ("libgstreamer", "GStreamer: the camera's video recording and frames (desktop)"),
    ("libgstapp", "GStreamer app elements (frames in and out)"),
    ("libgstvideo", "GStreamer video formats"),
    ("libgstbase", "GStreamer base classes"),
    ("libglib", "GLib (under GStreamer)"),
    ("libgobject", "GObject (under GStreamer)"),
    ("libexif", "libexif: the stills' EXIF orientation"),
    ("libtensorflowlite_c", "TensorFlow Lite: the three models (installed beside the module)"),
    ("libz.", "zlib"),
    ("libssl", "OpenSSL (TLS)"),
    ("libcrypto", "OpenSSL (TLS)"),
    ("libGL", "OpenGL"),
    ("libEGL", "EGL"),
    ("libstdc++", "the C++ run-time (the system's)"),
    ("libgcc_s", "the C++ run-time (the system's)"),
    ("libm.", "the C library (the system's)"),
    ("libc.", "the C library (the system's)"),
    ("ld-linux", "the loader (the system's)"),
]
SYSTEM = ("libc.", "libm.", "libstdc++", "libgcc_s", "ld-linux", "libdl.", "libpthread.", "librt.")

# What Qt loads for the module at run time, beyond the libraries it names: plugins and QML
# modules (paths under Qt's plugin and QML folders) and what each pulls in.
PLUGINS = [
    ("plugins", "webview/libqtwebview_webengine.so", "the web view's desktop back-end: Qt WebEngine (its helper process and resources, about 10 MB more, are not counted)"),
    ("qml", "QtWebView/libqtwebviewquickplugin.so", "QML module QtWebView"),
    ("plugins", "multimedia/libgstreamermediaplugin.so", "Qt Multimedia's GStreamer back-end"),
    ("qml", "QtMultimedia/libquickmultimediaplugin.so", "QML module QtMultimedia"),
    ("qml", "QtQuick/Shapes/libqmlshapesplugin.so", "QML module QtQuick.Shapes"),
    ("qml", "QtQuick/Controls/Basic/libqtquickcontrols2basicstyleplugin.so", "QML module QtQuick.Controls (Basic style)"),
    ("qml", "QtQuick/Layouts/libqquicklayoutsplugin.so", "QML module QtQuick.Layouts"),
    ("plugins", "platforms/libqxcb.so", "the desktop's window system plugin (X11)"),
]


def needed(library):
    out = subprocess.run(["readelf", "-d", library], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def resolved(library):
    """Every shared library the loader brings in for `library`: name -> path."""
    env = dict(os.environ)
    env["LD_LIBRARY_PATH"] = os.path.dirname(os.path.abspath(library)) + ":" + env.get("LD_LIBRARY_PATH", "")
    out = subprocess.run(["ldd", library], check=True, capture_output=True, text=True, env=env).stdout
    found = {}
    for line in out.splitlines():
        m = re.match(r"\s*(\S+) => (\S+)", line)
        if m and os.path.exists(m.group(2)):
            found[m.group(1)] = os.path.realpath(m.group(2))
    return found


def purpose(name):
    for prefix, text in PURPOSES:
        if name.startswith(prefix):
            return text
    return "other"


def table(library):
    direct = needed(library)
    everything = resolved(library)
    counted = {path for name, path in everything.items() if name.startswith(SYSTEM)}
    closures = {name: list(resolved(everything[name]).values()) for name in direct if name in everything}
    rows = []
    # the libraries that pull in the fewest first: Qt Core is counted as Qt Core, and Qt WebEngine
    # adds only what nothing under it brought already
    for name in sorted(direct, key=lambda n: len(closures.get(n, []))):
        path = everything.get(name)
        if not path:
            rows.append((name, purpose(name), 0 if name.startswith(SYSTEM) else None))
            continue
        brought = [path] + closures[name]
        size = 0
        for p in brought:
            if p in counted:
                continue
            counted.add(p)
            size += os.path.getsize(p)
        rows.append((name, purpose(name), size))
    lines = ["| Library | For | Adds (with what it alone pulls in) |", "|---|---|---|"]
    rows.sort(key=lambda row: -(row[2] or 0))
    for name, text, size in rows:
        lines.append(f"| `{name}` | {text} | {shown(size)} |")
    lines += ["", "Loaded by Qt at run time (not named by the library, so not checked by the test):", "",
              "| Plugin | For | Adds (with what it alone pulls in) |", "|---|---|---|"]
    folders = {kind: qt_folder(kind) for kind in ("plugins", "qml")}
    for kind, relative, text in PLUGINS:
        path = os.path.join(folders[kind] or "", relative)
        if not folders[kind] or not os.path.exists(path):
            lines.append(f"| `{relative}` | {text} | not installed here |")
            continue
        size = 0
        for p in [os.path.realpath(path)] + list(resolved(path).values()):
            if p not in counted:
                counted.add(p)
                size += os.path.getsize(p)
        lines.append(f"| `{relative}` | {text} | {shown(size)} |")
    return "\n".join(lines)


def shown(size):
    if size is None:
        return "not found here"
    return "counted with the system" if size == 0 else f"{size / 1e6:.1f} MB"


def qt_folder(kind):
    query = {"plugins": "QT_INSTALL_PLUGINS", "qml": "QT_INSTALL_QML"}[kind]
    for tool in ("qtpaths6", "/usr/lib/qt6/bin/qtpaths"):
        try:
            return subprocess.run([tool, "--query", query], check=True, capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            continue
    return None


def documented(doc):
    text = open(doc, encoding="utf-8").read()
    if BEGIN not in text or END not in text:
        sys.exit(f"{doc}: no runtime-needs markers")
    block = text.split(BEGIN, 1)[1].split(END, 1)[0].split("Loaded by Qt at run time", 1)[0]
    return text, re.findall(r"^\| `([^`]+)`", block, re.M)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    library = sys.argv[1]
    if len(sys.argv) == 2:
        print(table(library))
        return
    mode, doc = sys.argv[2], sys.argv[3]
    if mode == "--write":
        text, _ = documented(doc)
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        with open(doc, "w", encoding="utf-8") as out:
            out.write(head + BEGIN + "\n" + table(library) + "\n" + END + tail)
    elif mode == "--check":
        _, names = documented(doc)
        wanted = needed(library)
        missing = [n for n in wanted if n not in names]
        extra = [n for n in names if n not in wanted]
        if missing or extra:
            print(f"{doc} is out of date: missing {missing}, no longer needed {extra}")
            print(f"run: python3 scripts/runtime-needs.py {library} --write {doc}")
            sys.exit(1)
        print(f"{doc}: the {len(wanted)} libraries the module needs are listed")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
