#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format (the repo's .clang-format) leaves it.
# Usage: tools/checks/format.sh        (tools/checks/format.sh --fix formats them in place)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "${root}"
# One version formats alike everywhere: the one Debian 12 ships, which the test command installs.
formatter=clang-format-14
if ! command -v "${formatter}" >/dev/null; then
    echo "${formatter} is missing: install clang-format-14 (tools/install-deps.sh test does)" >&2
    exit 1
fi
mapfile -d '' files < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
if [[ "${1:-}" == "--fix" ]]; then
    "${formatter}" -i "${files[@]}"
    exit 0
fi
if ! "${formatter}" --dry-run --Werror "${files[@]}" 2>/tmp/stagelume-format.$$; then
    grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' /tmp/stagelume-format.$$ | cut -d: -f1 | sort -u | sed 's/$/: not clang-formatted/'
    rm -f /tmp/stagelume-format.$$
    echo "run tools/checks/format.sh --fix" >&2
    exit 1
fi
rm -f /tmp/stagelume-format.$$
echo "${#files[@]} files clang-formatted"
