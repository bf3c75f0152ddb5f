#!/usr/bin/env python3
"""The app as a resident of the desktop: time from start to the tray icon in the tray, memory after a
minute, and CPU time and wake-ups over a minute idle, without a receiver and with a paired remote
lying still. Needs the test session's X server and a tray (trayer).

Usage: shell_bench.py STAGELUME VIRTUAL_PRESENTER [SECONDS]   (prints a table)
"""
import os
import subprocess
import sys
import tempfile
import time


def thread_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS"):
                return int(line.split()[1]) / 1024
    return 0.0


def icon_in_tray():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "stagelume"],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                               capture_output=True, text=True).stdout
        values = dict(line.split("=") for line in shell.split() if "=" in line)
        if int(values.get("Y", 99)) < 30 and int(values.get("WIDTH", 0)) < 64:
            return True
    return False


def run(stagelume, presenter, seconds, with_remote):
    work = tempfile.mkdtemp()
    env = dict(os.environ, XDG_DATA_HOME=f"{work}/data", XDG_RUNTIME_DIR=f"{work}/runtime",
               STAGELUME_RECEIVER_DIR=f"{work}/receivers")
    for folder in ("data", "runtime", "receivers"):
        os.makedirs(f"{work}/{folder}", mode=0o700)
    env.pop("QT_QPA_PLATFORM", None)
    start = time.monotonic()
    app = subprocess.Popen([stagelume], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not icon_in_tray() and time.monotonic() - start < 20:
        time.sleep(0.005)
    to_tray = (time.monotonic() - start) * 1000
    remote = None
    if with_remote:
        remote = subprocess.Popen([presenter], env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, text=True)
        remote.stdin.write(f"plug\npair\nrest {int(seconds * 1000) + 3000}ms\n")
        remote.stdin.close()
    time.sleep(2)
    cpu0, switches0 = cpu_seconds(app.pid), thread_switches(app.pid)
    time.sleep(seconds)
    cpu = cpu_seconds(app.pid) - cpu0
    wakeups = (thread_switches(app.pid) - switches0) / seconds
    rss = rss_mb(app.pid)
    app.terminate()
    app.wait(10)
    if remote:
        remote.kill()
    return to_tray, rss, 100 * cpu / seconds, wakeups


def main():
    stagelume, presenter = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                             "100", "--heighttype", "pixel", "--height", "30"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    print(f"{'case':28} {'start to tray icon':>20} {'RSS after':>12} {'CPU idle':>10} {'wake-ups':>10}")
    for name, with_remote in (("no receiver", False), ("paired remote at rest", True)):
        to_tray, rss, cpu, wakeups = run(stagelume, presenter, seconds, with_remote)
        print(f"{name:28} {to_tray:17.0f} ms {rss:9.1f} MB {cpu:8.2f} % {wakeups:7.1f}/s")
    print(f"(over {seconds:.0f} s idle; goals: start <= 300 ms, RSS <= 40 MB, CPU <= 0.5 % without a receiver)")
    tray.kill()


if __name__ == "__main__":
    main()
