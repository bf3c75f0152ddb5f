#!/usr/bin/env python3
"""Holds the folders of src/ to the dependencies the architecture allows.

A folder is a subsystem (src/input, src/overlay, ...), a part of the user interface (src/ui/controls,
src/ui/windows, src/ui/settings; src/ui itself is the shell) or a platform layer (src/platform/x11, ...).
Includes name their folder ("overlay/SLScreen.h"), so every cross-folder include is an edge; an
include that names no file of src/ (system and Qt headers, generated files) is not one. Fails on
  - an edge the table below does not allow (a new dependency is a decision: add it here in review),
  - a cycle between folders,
  - a file outside src/platform/ that includes X11, xcb, udev, uinput, Wayland or UNO headers.
Usage: dependencies.py [SRC_DIR]; prints each fault with one include that makes it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]', re.M)

# Who may include whom: data flows from the receiver (input) through the actions to the overlays,
# the cursor and the presentation programs; model, localization, update and log serve everyone;
# app/ wires them all; platform/ adapts Linux and serves upwards only.
ALLOWED = {
    "app": {"actions", "input", "log", "model", "overlay", "platform/core", "platform/session",
            "presentation", "ui"},
    "actions": {"input", "log", "model", "overlay", "platform/core", "presentation"},
    "input": {"log", "model", "motion", "platform/hid", "platform/core"},
    "motion": set(),
    "overlay": {"log", "model", "platform/core", "platform/session", "platform/x11"},
    "presentation": {"log", "model", "platform/core", "platform/session", "platform/uno"},
    "model": {"log", "platform/core"},
    "localization": {"log"},
    "update": {"log", "platform/core", "platform/net", "platform/zip"},
    "ui": {"localization", "log", "model", "platform/core", "platform/net", "ui/settings", "ui/windows",
           "update"},
    "ui/settings": {"actions", "input", "localization", "log", "model", "platform/core", "ui/controls",
                    "ui/windows", "update"},
    "ui/windows": {"localization", "log", "platform/core", "platform/x11", "ui/controls"},
    "ui/controls": {"localization", "log", "overlay", "platform/core"},
    "log": set(),
    "platform/core": {"log"},
    "platform/gnome": {"log", "platform/core"},
    "platform/hid": {"log"},
    "platform/kde": {"log", "platform/core", "platform/wayland"},
    "platform/net": {"log", "platform/core"},
    "platform/session": {"log", "platform/core", "platform/gnome", "platform/kde", "platform/uinput",
                         "platform/wayland", "platform/x11"},
    "platform/uinput": {"log", "platform/core"},
    "platform/uno": {"log"},
    "platform/wayland": {"log", "platform/core"},
    "platform/x11": {"log", "platform/core"},
    "platform/zip": {"log"},
}

# System headers only the platform layers may include.
PLATFORM_ONLY = re.compile(r'^(X11/|xcb/|libudev\.h|linux/uinput\.h|wayland-|com/sun/|cppu/|cppuhelper/|'
                           r'uno/|rtl/|osl/|sal/)')


def folder_of(path):
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] in ("platform", "ui") and len(parts) >= 3:
        return parts[0] + "/" + parts[1]
    return parts[0]


def scan(src):
    found, platform_headers = {}, []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            source = folder_of(path)
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            for target_path in INCLUDE.findall(text):
                if PLATFORM_ONLY.match(target_path) and not path.startswith("platform/"):
                    platform_headers.append(f"{path} includes {target_path}")
                if not os.path.exists(os.path.join(src, target_path)):
                    continue
                target = folder_of(target_path)
                if source and target and target != source:
                    found.setdefault((source, target), f"{path} includes {target_path}")
    return found, platform_headers


def cycles(graph_edges):
    graph = {}
    for a, b in graph_edges:
        graph.setdefault(a, set()).add(b)
    result, state, stack = [], {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                result.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node)
    return result


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    # A folder of its own tree (a fixture) is held to cycles and headers only.
    table = ALLOWED if os.path.isdir(os.path.join(src, "platform", "core")) else None
    found, platform_headers = scan(src)
    faults = 0
    for loop in cycles(found):
        faults += 1
        print("include cycle: " + " -> ".join(loop))
        for a, b in zip(loop, loop[1:]):
            print(f"    {found[(a, b)]}")
    if table is not None:
        for (a, b), example in sorted(found.items()):
            if b not in table.get(a, set()):
                faults += 1
                print(f"dependency not in the table: {a} -> {b}\n    {example}")
    for line in platform_headers:
        faults += 1
        print(f"platform header outside src/platform: {line}")
    if faults:
        return 1
    print(f"folders of src/ as the table allows ({len(found)} dependencies, no cycle)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
