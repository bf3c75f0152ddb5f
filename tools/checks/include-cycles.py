#!/usr/bin/env python3
"""Fails when the folders of src/ include each other in a cycle.

A folder is a subsystem (src/input, src/overlay, ...) or a platform layer (src/platform/x11, ...).
Includes name their folder ("overlay/SLScreen.h"), so every cross-folder include is an edge; an
include that names no folder of src/ (system and Qt headers, generated files) is not one.
Usage: include-cycles.py [SRC_DIR]; prints each cycle with one include that makes each edge.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform" and len(parts) >= 3:
        return "platform/" + parts[1]
    return parts[0]


def edges(src):
    found = {}
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            source = folder_of(path)
            with open(os.path.join(root, name), encoding="utf-8") as f:
                for target_path in INCLUDE.findall(f.read()):
                    if not os.path.exists(os.path.join(src, target_path)):
                        continue
                    target = folder_of(target_path)
                    if source and target and target != source:
                        found.setdefault((source, target), f"{path} includes {target_path}")
    return found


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
    found = edges(src)
    loops = cycles(found)
    for loop in loops:
        print("include cycle: " + " -> ".join(loop))
        for a, b in zip(loop, loop[1:]):
            print(f"    {found[(a, b)]}")
    if loops:
        return 1
    print(f"no include cycle between the folders of src/ ({len(found)} dependencies)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
