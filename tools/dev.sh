#!/usr/bin/env bash
# Stagelume's front door on a Debian 12 machine; "tools/dev.sh help" lists the commands.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "${root}"
jobs=${JOBS:-2}

configure_and_build() { # dir build-type [cmake args...]
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "${dir}" -G Ninja -DCMAKE_BUILD_TYPE="${type}" "$@" >/dev/null
    cmake --build "${dir}" -j "${jobs}"
}

run_suite() { # dir [ctest args...]
    local dir=$1
    shift
    tools/with-test-session.sh ctest --test-dir "${dir}" -j "${jobs}" --output-on-failure --timeout 300 "$@"
}

usage() {
    cat <<'USAGE'
tools/dev.sh run      install what is missing, build Release (build/release), start the app
tools/dev.sh test     install what is missing, build (build/test), run every test under Xvfb + D-Bus
tools/dev.sh asan     the tests under AddressSanitizer + UndefinedBehaviorSanitizer (build/asan)
tools/dev.sh tsan     the tests under ThreadSanitizer, label threads (build/tsan)
tools/dev.sh fuzz [TARGET] [SECONDS]  build the libFuzzer targets (build/fuzz, clang, ASan + UBSan)
                      and run one, or each in turn, for SECONDS (600) from its corpus in tests/fuzz
tools/dev.sh stress   the receiver under ThreadSanitizer for 60 s: 1,000 reports/s while it is
                      unplugged and plugged in again every second (build/tsan)
tools/dev.sh bench    build the benchmarks (build/bench, Release) and run them, each printing a table
tools/dev.sh demo     build (build/release) and show on this display what the remote does, without one
tools/dev.sh screenshots  every control in every state, the alert, the progress window, the settings
                      window's pages (with and without receiver) and the tutorial as PNGs in
                      build/screenshots/LANGUAGE/xRATIO (English, German and Japanese, ratio 1 and 2)
tools/dev.sh package-check  build the Debian packages (build/package), run lintian on them, and
                      try them on a clean Debian 12 root (debootstrap, cached in
                      ~/.cache/stagelume-package-check): install with and without recommended
                      packages, start, --run-script, remove and purge; prints what each install
                      brought. Needs root and the network; not part of "test"
Extra arguments after "run" go to the app; after "test", "asan" and "tsan" to ctest (e.g. -L input).
USAGE
}

cmd=${1:-}
[[ $# -gt 0 ]] && shift
case "${cmd}" in
run)
    tools/install-deps.sh build run
    configure_and_build build/release Release -DSTAGELUME_TESTS=OFF
    exec build/release/src/stagelume "$@"
    ;;
test)
    tools/install-deps.sh build run test
    configure_and_build build/test RelWithDebInfo -DSTAGELUME_TESTS=ON
    run_suite build/test "$@"
    ;;
asan)
    tools/install-deps.sh build run test
    configure_and_build build/asan Debug -DSTAGELUME_TESTS=ON -DSTAGELUME_SANITIZE=address
    ASAN_OPTIONS=detect_leaks=0 run_suite build/asan "$@"
    ;;
tsan)
    tools/install-deps.sh build run test
    configure_and_build build/tsan Debug -DSTAGELUME_TESTS=ON -DSTAGELUME_SANITIZE=thread
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_suite build/tsan -L threads "$@"
    ;;
fuzz)
    tools/install-deps.sh build run fuzz
    target=${1:-}
    seconds=${2:-600}
    targets=(record_interpreter scenario_parser virtual_receiver_reader string_table settings_file script_runner
        presentation_roles receiver_ids calibration_table version_file)
    CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSTAGELUME_TESTS=OFF -DSTAGELUME_FUZZ=ON >/dev/null
    # Only the targets and what they link: the rest of the app is not built with clang here.
    cmake --build build/fuzz -j "${jobs}" --target "${targets[@]/#/fuzz_}"
    [[ -n "${target}" ]] && targets=("${target#fuzz_}")
    for name in "${targets[@]}"; do
        # New inputs go to build/fuzz; the committed seeds stay as they are.
        mkdir -p "build/fuzz/corpus/${name}" "build/fuzz/artifacts"
        echo "== fuzz_${name} for ${seconds} s"
        # The settings file reaches its depth and size limits only with inputs of a megabyte, tried
        # from the start (libFuzzer otherwise lengthens its inputs slowly).
        max_len=()
        [[ "${name}" == settings_file ]] && max_len=(-max_len=1100000 -len_control=0)
        QT_QPA_PLATFORM=offscreen build/fuzz/tests/fuzz/fuzz_${name} -max_total_time="${seconds}" "${max_len[@]}" \
            -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/${name}-" \
            "build/fuzz/corpus/${name}" "tests/fuzz/corpus/${name}"
    done
    ;;
stress)
    tools/install-deps.sh build run test
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTAGELUME_TESTS=ON \
        -DSTAGELUME_SANITIZE=thread >/dev/null
    cmake --build build/tsan -j "${jobs}" --target stress_receiver
    # A race report ends the run with status 66.
    TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1" \
        build/tsan/tests/stress/stress_receiver "${1:-60}"
    ;;
bench)
    tools/install-deps.sh build run test bench
    configure_and_build build/bench Release -DSTAGELUME_TESTS=ON
    # The motion benchmark runs the npm package ahrs (the package list's bench stage) beside our engine.
    export AHRS_RUNNER="${root}/bench/motion/ahrs_runner.mjs" AHRS_MODULES="${root}/build/npm/node_modules"
    find build/bench/bench -maxdepth 2 -type f -name "bench_*" -perm -u+x -print0 | sort -z | xargs -0 -r -n1 tools/with-test-session.sh
    ;;
screenshots)
    tools/install-deps.sh build run
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTAGELUME_TESTS=ON >/dev/null
    cmake --build build/test -j "${jobs}" --target stagelume-screenshots
    for language in en de ja; do
        for ratio in 1 2; do
            LANGUAGE=${language} LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=${ratio} \
                build/test/tools/screenshots/stagelume-screenshots "build/screenshots/${language}/x${ratio}"
        done
    done
    ;;
demo)
    tools/install-deps.sh build run
    configure_and_build build/release Release -DSTAGELUME_TESTS=OFF
    tools/demo/run-demo.sh build/release
    ;;
package-check)
    exec tools/package-check.sh
    ;;
help | -h | --help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
