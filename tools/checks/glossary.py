#!/usr/bin/env python3
"""Fails when a class of src/ (the SL and UT names) is missing from docs/GLOSSARY.md.

The glossary is how a newcomer reads the design's names; a class it does not list has no plain
meaning written down. Usage: glossary.py [ROOT]; prints each missing class with its header.
"""
import os
import re
import sys

CLASS = re.compile(r'^(?:template[^\n]*\n)?(?:class|struct) ((?:SL|UT)\w+)\b(?! *;)', re.M)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    with open(os.path.join(root, "docs", "GLOSSARY.md"), encoding="utf-8") as f:
        glossary = f.read()
    missing = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith(".h"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                for cls in CLASS.findall(f.read()):
                    if f"`{cls}`" not in glossary:
                        missing.append(f"{cls} ({os.path.relpath(path, root)})")
    for line in missing:
        print(f"not in docs/GLOSSARY.md: {line}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
