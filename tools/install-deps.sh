#!/usr/bin/env bash
# Installs the packages of the given stages (build, run, test, bench) that are missing: Debian
# packages with apt-get, "npm:NAME@VERSION" entries into build/npm with npm.
# Usage: tools/install-deps.sh build run [test] [bench]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stages=" $* "
wanted=()
npm_wanted=()
while read -r stage pkg; do
    [[ -z "${stage}" || "${stage}" == \#* ]] && continue
    [[ "${stages}" == *" ${stage} "* ]] || continue
    if [[ "${pkg}" == npm:* ]]; then
        npm_wanted+=("${pkg#npm:}")
    else
        wanted+=("${pkg}")
    fi
done <"${here}/debian-packages.txt"
# npm packages need npm; Debian's serves when the machine has none of its own.
if [[ ${#npm_wanted[@]} -gt 0 ]] && ! command -v npm >/dev/null; then
    wanted+=(npm)
fi

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "${pkg}" 2>/dev/null || true)
    [[ "${status}" == "install ok installed" ]] || missing+=("${pkg}")
done
install_npm() {
    [[ ${#npm_wanted[@]} -gt 0 ]] || return 0
    local prefix="${here}/../build/npm" pkg name
    for pkg in "${npm_wanted[@]}"; do
        name=${pkg%@*}
        [[ -f "${prefix}/node_modules/${name}/package.json" ]] && continue
        echo "Installing from npm into build/npm: ${pkg}"
        npm install --silent --no-audit --no-fund --prefix "${prefix}" "${pkg}" >/dev/null
    done
}

if [[ ${#missing[@]} -eq 0 ]]; then
    install_npm
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
install_npm
