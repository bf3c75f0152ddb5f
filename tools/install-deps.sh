#!/usr/bin/env bash
# Installs the Debian packages of the given stages (build, run, test) that are missing.
# Usage: tools/install-deps.sh build run [test]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stages=" $* "
wanted=()
while read -r stage pkg; do
    [[ -z "${stage}" || "${stage}" == \#* ]] && continue
    [[ "${stages}" == *" ${stage} "* ]] && wanted+=("${pkg}")
done <"${here}/debian-packages.txt"

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "${pkg}" 2>/dev/null || true)
    [[ "${status}" == "install ok installed" ]] || missing+=("${pkg}")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
