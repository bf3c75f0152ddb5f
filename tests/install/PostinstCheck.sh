#!/usr/bin/env bash
# The package's postinst on a mocked sysfs (umockdev) with a stand-in udevadm that records what it
# is asked: where udev runs, exactly the receiver's hidraw device is triggered; where it does not (a
# chroot, a container), nothing is, and the script still succeeds.
# Usage: PostinstCheck.sh POSTINST RULE SYSFS_DESCRIPTION (data/receivers.umockdev: the receiver
# 1209:5a5d and another USB device, 046d:c53f, each with one hidraw interface)
set -euo pipefail
postinst=$1 rule=$2 devices=$3
work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
mkdir "${work}/bin"
# The script under test, reading the rule from the source tree instead of /usr/lib/udev.
sed "s|^rule=.*|rule=${rule}|" "${postinst}" >"${work}/postinst"
cat >"${work}/bin/udevadm" <<'STANDIN'
#!/bin/sh
echo "$*" >>"$UDEVADM_LOG"
[ "$*" != "control --timeout=5 --ping" ] || [ "$UDEV_RUNS" = yes ]
STANDIN
chmod +x "${work}/bin/udevadm"
failed=0
check() { # name argument udev-runs expected-log
    local name=$1 argument=$2 runs=$3 expected=$4 log=${work}/log status=0
    rm -f "${log}" && touch "${log}"
    UDEVADM_LOG=${log} UDEV_RUNS=${runs} PATH="${work}/bin:${PATH}" \
        umockdev-run -d "${devices}" -- sh "${work}/postinst" "${argument}" || status=$?
    if [[ ${status} -ne 0 || "$(cat "${log}")" != "${expected}" ]]; then
        echo "FAIL ${name}: status ${status}, udevadm was asked:"
        cat "${log}"
        failed=1
    fi
}
check "udev runs" configure yes "control --timeout=5 --ping
control --timeout=5 --reload
trigger --action=change /sys/class/hidraw/hidraw0"
check "no udev" configure no "control --timeout=5 --ping"
check "not a configure" abort-upgrade yes ""
exit "${failed}"
