#!/usr/bin/env bash
# Plays tools/demo/demo.scenario (hot button: the magnifier), then demo-ink.scenario (hot button:
# the highlighter, drawing its ink) through the virtual presenter against a Stagelume of its own:
# private settings, receiver and runtime folders, so the user's own settings and a running
# Stagelume are left alone. Usage: tools/demo/run-demo.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "demo: no display to show on (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "${work}"' EXIT
mkdir -m 700 "${work}/runtime"
export XDG_DATA_HOME="${work}/data" XDG_RUNTIME_DIR="${work}/runtime" STAGELUME_RECEIVER_DIR="${work}/receivers"
mkdir -p "${XDG_DATA_HOME}" "${STAGELUME_RECEIVER_DIR}"
chmod 700 "${STAGELUME_RECEIVER_DIR}"

# A first start writes the settings file; each part then sets the hot button before its app starts.
settings="${XDG_DATA_HOME}/Stagelume for Varia Zodivozuz/DeviceSetting.plist"
"${build}/src/stagelume" >/dev/null 2>&1 &
app=$!
for _ in $(seq 50); do [[ -f "${settings}" ]] && break; sleep 0.1; done
kill "${app}"; wait "${app}" 2>/dev/null || true

play() { # button-setting scenario what
    sed -i "/<key>button_setting<\/key>/{n;s/<integer>[0-9]*</<integer>$1</}" "${settings}"
    "${build}/src/stagelume" --virtual-receivers &
    app=$!
    sleep 1
    echo "demo: $3"
    "${build}/tools/virtual-presenter/virtual-presenter" "${here}/$2"
    sleep 1
    kill "${app}"; wait "${app}" 2>/dev/null || true
}
play 4 demo.scenario "the remote pairs, points across the screens, then shows the lens and the magnifier"
play 3 demo-ink.scenario "the highlighter draws red ink over the screen, wipes it, draws again"
