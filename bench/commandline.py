#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The command-line tasks against plain tools over the same files, each pair run alternately in
# one run (a busy machine moves both alike) and the median of the pairwise ratios the figure. The
# tasks run in the task program (okurimo-tasks), which the launcher starts for them:
#   a task's process start against a program of Qt Core alone (startup_qtcore), and the same
#   through the launcher;
#   --search over 1,200 months against LC_ALL=C grep -r over the same files;
#   --export-ics against cat of the files, and its peak memory for 1,200 and 12,000 months,
#   which must not grow with the folder;
#   an unchanged --publish (and --sync when the program has it) against Radicale on loopback:
#   its requests, counted in the server's log, and its time.
#   bench/commandline.py BUILD_FOLDER [PAIRS] [--no-publish]
#   (--no-publish leaves the server out: its first, full, publish of 1,200 months takes minutes)
import os, re, shutil, socket, statistics, subprocess, sys, tempfile, time

arguments = [a for a in sys.argv[1:] if a != "--no-publish"]
build, pairs = os.path.abspath(arguments[0]), int(arguments[1]) if len(arguments) > 1 else 30
okurimo = os.path.join(build, "src", "okurimo-tasks")
launcher = os.path.join(build, "packaging", "okurimo")
qtcore = os.path.join(build, "bench", "startup_qtcore")
work = tempfile.mkdtemp()
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
WANTED = "歯医者"
FILLER = "会議 資料作成 ﾃｽﾄ 定例 ＡＢＣ, 10:00"


def write_months(folder, first_year, years):
    """Month files of `years` years from first_year; one text in 200 holds the word searched."""
    os.makedirs(folder, exist_ok=True)
    n = 0
    for year in range(first_year, first_year + years):
        for month in range(1, 13):
            lines = []
            for _ in range(37):
                n += 1
                lines.append(f"{WANTED} 15時" if n % 200 == 0 else FILLER)
            with open(os.path.join(folder, f"FNo{year}{month}"), "wb") as f:
                f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))
    return folder


def run(cmd, cwd, stdin=None, extra=None):
    """Wall and processor time (user + system) of one run, its output thrown away."""
    start = time.monotonic_ns()
    child = subprocess.Popen(cmd, cwd=cwd, env=dict(env, **(extra or {})), stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.monotonic_ns() - start) / 1e9
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit(f"{cmd[0]} failed in {cwd}")
    return wall, usage.ru_utime + usage.ru_stime


def compare(what, a, b, cwd, target):
    """Alternating runs of a and b (each a command; b in the C locale), the median of the
    pairwise ratios."""
    c = {"LC_ALL": "C"}
    for _ in range(2):
        run(a, cwd)
        run(b, cwd, extra=c)
    ta, tb = [], []
    for i in range(pairs):
        if i % 2 == 0:
            ta.append(run(a, cwd))
            tb.append(run(b, cwd, extra=c))
        else:
            tb.append(run(b, cwd, extra=c))
            ta.append(run(a, cwd))
    wall = statistics.median(x[0] / y[0] for x, y in zip(ta, tb))
    cpu = statistics.median(x[1] / max(y[1], 1e-4) for x, y in zip(ta, tb))
    print(f"  {what}: {statistics.median(x[0] for x in ta) * 1000:.1f} ms against"
          f" {statistics.median(y[0] for y in tb) * 1000:.1f} ms;"
          f" ratio wall {wall:.2f}, processor {cpu:.2f} (target <= {target})")
    print(f"TARGET {what}|{wall:.3f}|{target}")
    return wall


def peak_kb(cmd, cwd):
    out = subprocess.run(["/usr/bin/time", "-v"] + cmd, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", out).group(1))


def folder_bytes(folder):
    return sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder)
               if f.startswith("FNo"))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def publish(folder):
    """Publishes the folder twice to a fresh Radicale; times the second, unchanged, one."""
    server = os.path.join(work, "radicale")
    collection = os.path.join(server, "collections", "collection-root", "alice", "okurimo")
    os.makedirs(collection)
    with open(os.path.join(collection, ".Radicale.props"), "w") as f:
        f.write('{"tag": "VCALENDAR"}')
    with open(os.path.join(server, "users"), "w") as f:
        f.write("alice:secret\n")
    port = free_port()
    with open(os.path.join(server, "config"), "w") as f:
        f.write(f"[server]\nhosts = 127.0.0.1:{port}\n[auth]\ntype = htpasswd\n"
                f"htpasswd_filename = {server}/users\nhtpasswd_encryption = plain\n"
                f"[storage]\nfilesystem_folder = {server}/collections\n"
                "[rights]\ntype = owner_only\n[web]\ntype = none\n[logging]\nlevel = info\n")
    log_path = os.path.join(server, "log")
    log = open(log_path, "w")
    radicale = subprocess.Popen(["radicale", "--config", os.path.join(server, "config")],
                                stdout=subprocess.DEVNULL, stderr=log)
    try:
        for _ in range(200):
            if "Radicale server ready" in open(log_path).read():
                break
            time.sleep(0.05)
        url = f"http://alice@127.0.0.1:{port}/alice/okurimo/"
        tasks = ["--publish"]
        with open(okurimo, "rb") as binary:
            if b"--sync" in binary.read():
                tasks.append("--sync")
        for task in tasks:
            def once():
                before = open(log_path).read().count("request for")
                with tempfile.TemporaryFile() as password:
                    password.write(b"secret\n")
                    password.seek(0)
                    wall, cpu = run([okurimo, task, url], folder, stdin=password)
                return wall, cpu, open(log_path).read().count("request for") - before
            once()  # the first one sends everything
            runs = [once() for _ in range(max(3, pairs // 5))]
            wall = statistics.median(r[0] for r in runs)
            print(f"  an unchanged {task} of 1,200 months: {wall * 1000:.1f} ms"
                  f" (processor {statistics.median(r[1] for r in runs) * 1000:.1f} ms),"
                  f" {runs[-1][2]} requests (target: 1 or 2 requests, <= 100 ms + the server's)")
            print(f"TARGET unchanged {task}, 1,200 months (ms)|{wall * 1000:.1f}|100 + server")
    finally:
        radicale.kill()
        radicale.wait()


try:
    empty = os.path.join(work, "empty")
    os.makedirs(empty)
    century = write_months(os.path.join(work, "century"), 1950, 100)
    millennium = write_months(os.path.join(work, "millennium"), 1000, 1000)
    print(f"command line (interleaved, {pairs} pairs per comparison, one run)")
    compare("a task's process start (--search, empty folder) / Qt Core-only program",
            [okurimo, "--search", WANTED], [qtcore], empty, 1.3)
    # The launcher as a user's shell starts it, by its absolute path, for a data folder that is
    # there: the empty folder, through XDG_DATA_HOME.
    data_home = os.path.join(work, "data-home")
    os.makedirs(os.path.join(data_home, "okurimo"))
    env.update(XDG_DATA_HOME=data_home, OKURIMO_BIN=os.path.join(build, "src", "okurimo"))
    compare("the same through the launcher / Qt Core-only program", [launcher, "--search", WANTED],
            [qtcore], empty, 1.3)
    word = WANTED.encode("cp932")
    compare("--search over 1,200 months / LC_ALL=C grep -r", [okurimo, "--search", WANTED],
            ["grep", "-r", "-F", "-e", word, "."], century, 2.0)
    files = sorted(f for f in os.listdir(century) if f.startswith("FNo"))
    compare("--export-ics of 1,200 months / cat of them",
            [okurimo, "--export-ics", os.path.join(work, "out.ics")],
            ["sh", "-c", 'cat FNo* > "$0"', os.path.join(work, "out.cat")], century, 2.0)
    peaks = []
    for name, folder in (("1,200", century), ("12,000", millennium)):
        kb = peak_kb([okurimo, "--export-ics", os.path.join(work, "out.ics")], folder)
        size = os.path.getsize(os.path.join(work, "out.ics"))
        peaks.append(kb)
        print(f"  --export-ics of {name} months: peak {kb / 1024:.1f} MiB,"
              f" month files {folder_bytes(folder) / 2**20:.1f} MiB, output {size / 2**20:.1f} MiB")
    # Ten times the folder: the peak may grow by the list of its file names only.
    print(f"TARGET --export-ics peak memory, 12,000 months / 1,200 months|{peaks[1] / peaks[0]:.3f}|1.1")
    if "--no-publish" not in sys.argv:
        publish(century)
finally:
    shutil.rmtree(work, ignore_errors=True)
