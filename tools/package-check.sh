#!/usr/bin/env bash
# tools/dev.sh package-check: builds the two Debian packages (build/package), runs lintian on them,
# and tries them on a clean Debian 12: a minbase root made once with debootstrap (kept in
# $STAGELUME_PACKAGE_CACHE, default ~/.cache/stagelume-package-check) and copied for each way of
# installing, with recommended packages and without. Each way installs stagelume from a local
# repository of the two packages as a user would from an archive, counts what came with it, checks
# the program, its manual and desktop entries, a start under Xvfb as a normal user, --run-script,
# then removes and purges the packages and looks for anything of theirs left.
# Exits non-zero on any failure. Needs root (debootstrap, chroot) and the network.
# STAGELUME_BUILD_LOCK names a lock file the build step takes (flock) on a shared machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "${root}"
jobs=${JOBS:-2}
build=build/package
cache=${STAGELUME_PACKAGE_CACHE:-${XDG_CACHE_HOME:-${HOME}/.cache}/stagelume-package-check}
base=${cache}/bookworm-minbase
work=${cache}/work
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
locked() {
    if [[ -n "${STAGELUME_BUILD_LOCK:-}" ]]; then
        flock "${STAGELUME_BUILD_LOCK}" "$@"
    else
        "$@"
    fi
}
# A command in the root, with nothing of this session's environment.
in_root() {
    chroot "${work}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

[[ $(id -u) -eq 0 ]] || {
    echo "package-check needs root (debootstrap and chroot)" >&2
    exit 1
}
tools/install-deps.sh build run package

echo "== building the packages in ${build}"
locked cmake -S . -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTAGELUME_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
locked cmake --build "${build}" -j "${jobs}"
rm -f "${build}"/*.deb
(cd "${build}" && locked cpack -G DEB >/dev/null)
app_deb=$(ls "${build}"/stagelume_*.deb)
version=$(dpkg-deb --field "${app_deb}" Version)
impress_deb=$(ls "${build}"/stagelume-impress_*.deb 2>/dev/null || true)
[[ -n "${impress_deb}" ]] || fail "no stagelume-impress package (is libreoffice-dev installed?)"
for deb in ${app_deb} ${impress_deb}; do
    echo "-- $(basename "${deb}")"
    dpkg-deb --field "${deb}" Package Version Installed-Size Depends Recommends Suggests Enhances
done

# What lintian does not look at: ldconfig in maintainer scripts (a plugin is nobody's library) and a
# package named twice in Depends.
for deb in ${app_deb} ${impress_deb}; do
    control=$(mktemp -d)
    dpkg-deb --control "${deb}" "${control}"
    if grep -l ldconfig "${control}"/* 2>/dev/null; then
        fail "$(basename "${deb}"): a maintainer script calls ldconfig"
    else
        pass "$(basename "${deb}"): no ldconfig"
    fi
    rm -rf "${control}"
    twice=$(dpkg-deb --field "${deb}" Depends | tr ',' '\n' | awk '{print $1}' | sort | uniq -d)
    [[ -z "${twice}" ]] && pass "$(basename "${deb}"): Depends names each package once" ||
        fail "$(basename "${deb}"): Depends names twice: ${twice}"
done

echo "== lintian"
if lintian --fail-on error,warning "${app_deb}" ${impress_deb}; then
    pass "lintian: no error, no warning"
else
    fail "lintian"
fi

if [[ ! -d "${base}" ]]; then
    # The mirror this machine installs from.
    mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)$/\1/p; s/^deb \(http[^ ]*debian\) .*/\1/p' \
        /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1)
    mirror=${mirror:-http://deb.debian.org/debian}
    echo "== debootstrap minbase bookworm from ${mirror} into ${base}"
    rm -rf "${base}.partial"
    mkdir -p "${cache}"
    debootstrap --variant=minbase bookworm "${base}.partial" "${mirror}" >"${cache}/debootstrap.log"
    mv "${base}.partial" "${base}"
fi

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}
trap unmount_all EXIT

# A fresh copy of the base root with this machine's package sources and ours as a local repository.
fresh_root() {
    unmount_all
    rm -rf "${work}"
    cp -a "${base}" "${work}"
    rm -f "${work}"/etc/apt/sources.list "${work}"/etc/apt/sources.list.d/*
    cp /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list "${work}/etc/apt/sources.list.d/" \
        2>/dev/null || true
    [[ -f /etc/apt/sources.list ]] && cp /etc/apt/sources.list "${work}/etc/apt/"
    mkdir -p "${work}/srv/stagelume"
    cp "${app_deb}" ${impress_deb} "${work}/srv/stagelume/"
    (cd "${work}/srv/stagelume" && dpkg-scanpackages --multiversion . /dev/null 2>/dev/null >Packages)
    echo "deb [trusted=yes] file:/srv/stagelume ./" >"${work}/etc/apt/sources.list.d/stagelume.list"
    cp /etc/resolv.conf "${work}/etc/resolv.conf"
    mount -t proc proc "${work}/proc" && mounted+=("${work}/proc")
    mount --bind /dev "${work}/dev" && mounted+=("${work}/dev")
    mount --bind /dev/pts "${work}/dev/pts" && mounted+=("${work}/dev/pts")
    in_root apt-get -qq update
}

installed_count() { in_root dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii'; }
installed_kib() {
    in_root dpkg-query -W -f '${db:Status-Abbrev} ${Installed-Size}\n' | awk '$1 == "ii" { s += $2 } END { print s }'
}

# The checks of an installed stagelume; the way's name for the messages.
check_installed() {
    local way=$1 out
    out=$(in_root stagelume --version 2>&1) || true
    [[ "${out}" == "stagelume ${version}" ]] && pass "${way}: --version" || fail "${way}: --version said '${out}'"
    if out=$(in_root stagelume --help 2>&1) && [[ "${out}" == "Usage: stagelume"* ]]; then
        pass "${way}: --help"
    else
        fail "${way}: --help said '${out}'"
    fi
    local page=${work}/usr/share/man/man1/stagelume.1.gz
    if [[ -f "${page}" ]] && out=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "${page}" 2>&1 >/dev/null) &&
        [[ -z "${out}" ]]; then
        pass "${way}: the manual page renders without warnings"
    else
        fail "${way}: the manual page: ${out:-missing}"
    fi
    for entry in usr/share/applications/stagelume.desktop etc/xdg/autostart/stagelume-autostart.desktop; do
        if out=$(desktop-file-validate "${work}/${entry}" 2>&1) && [[ -z "${out}" ]]; then
            pass "${way}: desktop-file-validate /${entry}"
        else
            fail "${way}: desktop-file-validate /${entry}: ${out:-missing}"
        fi
    done
    out=$(printf 'set greeting to "hello"\nreturn greeting & " world"\n' | in_root stagelume --run-script - 2>&1) ||
        true
    [[ "${out}" == "hello world" ]] && pass "${way}: --run-script" || fail "${way}: --run-script said '${out}'"
    out=$(in_root stagelume --print-udev-rule 2>&1) || true
    [[ "${out}" == *"/usr/lib/udev/rules.d/70-stagelume-receiver.rules"* ]] &&
        pass "${way}: --print-udev-rule points at the package's rule" ||
        fail "${way}: --print-udev-rule said '${out}'"
}

# Starts stagelume as a normal user under Xvfb, ends it with SIGTERM after a few seconds.
check_start() {
    local way=$1 status=0 out
    in_root apt-get -qq install -y --no-install-recommends xvfb xauth >/dev/null 2>&1 ||
        fail "${way}: cannot install xvfb for the start"
    in_root useradd -m presenter 2>/dev/null || true
    in_root install -d -o presenter -m 700 /run/user/presenter
    out=$(in_root runuser -u presenter -- env HOME=/home/presenter XDG_RUNTIME_DIR=/run/user/presenter \
        xvfb-run -a timeout --preserve-status -s TERM 8 stagelume 2>&1) || status=$?
    local alerts
    alerts=$(grep '\[Alert\]' <<<"${out}" | grep -v 'No system tray on this desktop' || true)
    if [[ ${status} -eq 0 && -z "${alerts}" ]]; then
        pass "${way}: started under Xvfb as a user, ended by SIGTERM with status 0, no Alert but the tray's"
    else
        fail "${way}: the start (status ${status}):"$'\n'"${out}"
    fi
    [[ -f "${work}/home/presenter/.local/share/Stagelume for Varia Zodivozuz/DeviceSetting.plist" ]] &&
        pass "${way}: the settings file was written" || fail "${way}: no settings file"
    # The lock file beside the socket stays, as lock files do; the socket itself must go.
    if find "${work}/run/user/presenter" -maxdepth 1 -name 'stagelume-instance*' ! -name '*.lock' |
        grep -q .; then
        fail "${way}: the instance socket was left behind"
    else
        pass "${way}: no instance socket left"
    fi
}

# Removes, then purges, the packages; nothing they installed may be left.
check_remove_and_purge() {
    local way=$1 packages=(stagelume) files left
    in_root dpkg-query -W -f '${db:Status-Abbrev}' stagelume-impress 2>/dev/null | grep -q '^ii' &&
        packages+=(stagelume-impress)
    files=$(for p in "${packages[@]}"; do in_root dpkg-query -L "${p}"; done | sort -u)
    in_root apt-get -qq remove -y "${packages[@]}" >/dev/null
    [[ -e "${work}/usr/bin/stagelume" ]] && fail "${way}: remove left /usr/bin/stagelume" ||
        pass "${way}: removed"
    in_root apt-get -qq purge -y "${packages[@]}" >/dev/null
    left=$(while read -r f; do
        [[ -n "${f}" && ! -d "${work}${f}" && (-e "${work}${f}" || -L "${work}${f}") ]] && echo "${f}"
    done <<<"${files}"
    in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' 2>/dev/null |
        awk '$2 ~ /^stagelume/ && $1 != "un" && $1 != "pn"')
    # Folders only these packages made.
    for dir in /usr/lib/stagelume /usr/share/doc/stagelume /usr/share/doc/stagelume-impress; do
        [[ -e "${work}${dir}" ]] && left+=$'\n'"${dir}"
    done
    [[ -z "${left//$'\n'/}" ]] && pass "${way}: purged, nothing left" || fail "${way}: left after purge:${left}"
}

declare -A counts sizes
for way in default no-recommends; do
    echo "== ${way}: a fresh Debian 12 root"
    fresh_root
    before_count=$(installed_count)
    before_kib=$(installed_kib)
    options=(-y)
    [[ "${way}" == no-recommends ]] && options+=(--no-install-recommends)
    if ! in_root apt-get -qq install "${options[@]}" stagelume >"${cache}/${way}.log" 2>&1; then
        fail "${way}: apt-get install stagelume (${cache}/${way}.log)"
        continue
    fi
    counts[${way}]=$(($(installed_count) - before_count))
    sizes[${way}]=$((($(installed_kib) - before_kib) / 1024))
    echo "${way}: ${counts[${way}]} packages, ${sizes[${way}]} MB installed"
    # The plugin comes as a recommendation, and finds every library it links.
    plugin=/usr/lib/stagelume/plugins/libstagelume-impress.so
    if in_root dpkg-query -W -f '${db:Status-Abbrev}' stagelume-impress 2>/dev/null | grep -q '^ii'; then
        [[ "${way}" == default ]] && pass "${way}: stagelume-impress came along" ||
            fail "${way}: stagelume-impress was installed"
        missing=$(in_root ldd "${plugin}" 2>&1 | grep 'not found' || true)
        [[ -z "${missing}" ]] && pass "${way}: the plugin's libraries are all there" ||
            fail "${way}: the plugin lacks ${missing}"
    else
        [[ "${way}" == no-recommends ]] && pass "${way}: stagelume-impress left out" ||
            fail "${way}: stagelume-impress did not come along"
    fi
    if in_root dpkg-query -W -f '${db:Status-Abbrev}' libreoffice-core 2>/dev/null | grep -q '^ii'; then
        fail "${way}: LibreOffice came along"
    fi
    check_installed "${way}"
    check_start "${way}"
    check_remove_and_purge "${way}"
done
unmount_all
rm -rf "${work}"

echo "== figures"
for way in default no-recommends; do
    echo "${way}: ${counts[${way}]:-?} packages, ${sizes[${way}]:-?} MB installed"
done
if [[ ${failures} -ne 0 ]]; then
    echo "package-check: ${failures} failed"
    exit 1
fi
echo "package-check: passed"
