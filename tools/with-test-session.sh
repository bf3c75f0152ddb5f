#!/usr/bin/env bash
# Runs a command inside a private test session: an Xvfb server 2880x900 split into two RandR
# monitors (LEFT 0-1440 primary, RIGHT 1440-2880) and a D-Bus session bus. Both are stopped on
# exit, whatever the command's outcome; the command's exit status is returned.
set -uo pipefail

xvfb_pid=""
dbus_pid=""
cleanup() {
    [[ -n "${dbus_pid}" ]] && kill "${dbus_pid}" 2>/dev/null
    [[ -n "${xvfb_pid}" ]] && kill "${xvfb_pid}" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT INT TERM

fifo=$(mktemp -u)
mkfifo "${fifo}"
Xvfb -displayfd 3 -screen 0 2880x900x24 -noreset -nolisten tcp 3>"${fifo}" >/dev/null 2>&1 &
xvfb_pid=$!
if ! read -r -t 20 display_number <"${fifo}"; then
    rm -f "${fifo}"
    echo "with-test-session: Xvfb did not start" >&2
    exit 1
fi
rm -f "${fifo}"
export DISPLAY=":${display_number}"
# The test session is an X11 one, whatever session runs it.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
xrandr --setmonitor '*LEFT' 1440/380x900/240+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1440/380x900/240+1440+0 none >/dev/null

bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || {
    echo "with-test-session: dbus-daemon did not start" >&2
    exit 1
}
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"${bus}")
dbus_pid=$(sed -n 2p <<<"${bus}")

# Tests create their own data folders; keep the user's untouched whatever a test forgets.
export XDG_DATA_HOME=$(mktemp -d)
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "${XDG_RUNTIME_DIR}"

"$@"
status=$?
rm -rf "${XDG_DATA_HOME}" "${XDG_RUNTIME_DIR}"
exit "${status}"
