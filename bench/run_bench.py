#!/usr/bin/env python3
"""Measures the real billing program in a pseudo-terminal of 80 x 25 next to dialog --menu,
and runs the benchmarks of the pure computations; prints one table with the goals.

    python3 bench/run_bench.py --build build --bench-build build-bench [--runs 5]

Each run starts billing in a fresh directory prepared with mkfiles (TERM=xterm-256color, a
UTF-8 locale), then dialog with a menu of seven items, one after the other, and drives them
with keys as a terminal sends them. What a key costs is everything the program writes from the
key until its output settles (no byte for --quiet-ms); the time is taken to the last byte, so
the quiet period is not counted; every time is taken when the bytes are read, before the
terminal emulator of this script handles them. The start-ups are also measured on their own,
billing and dialog in turn (--start-runs): the first byte, and the last byte of the first
screen. Figures are medians over the runs. The exit status is 0 when
every goal is met, 1 when one is not, 2 when the measurement could not be made.
"""

import argparse
import fcntl
import json
import os
import platform
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import books_bench  # noqa: E402
import facturx_bench  # noqa: E402
import pdf_bench  # noqa: E402
import received_bench  # noqa: E402
import register_bench  # noqa: E402
import vt  # noqa: E402

ROWS, COLUMNS = 25, 80
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# The invoicing pull-down of billing, with its seven items, as the comparison menu for dialog.
DIALOG_ITEMS = [" SAISIE ENTETE  ", " SAUVER ENTETE  ", " OUVRIR ENTETE  ", " SAISIE FACTURE ",
                " SAUVE  FACTURE ", " VISUALISATION  ", "XXXXXXXXXXXXXXXX"]


class MeasureError(Exception):
    """The program did not do what the script drives it to do; the message has the screen."""


# bench/exec_stamp, built in the benchmarks' build folder (set by main).
EXEC_STAMP = None
STAMP_FD = 3


class Spawned:
    """A program started with posix_spawn in a session of its own, the terminal `tty` as its
    standard input, output and error and, opened by the new session's leader, as its controlling
    terminal. posix_spawn starts it without copying this interpreter (subprocess with a
    preexec_fn must fork it whole: about 1.4 ms more on the machine of the figures). It is
    started through exec_stamp, which notes the monotonic clock just before it execs the
    program: `exec_at` is that moment, when the program starts as a user sees it start, so that
    neither the spawn nor this interpreter's own time is counted in a start-up."""

    def __init__(self, argv, cwd, env, tty):
        program = shutil.which(argv[0]) or argv[0]
        stamp_read, stamp_write = os.pipe()
        actions = [(os.POSIX_SPAWN_OPEN, 0, tty, os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2),
                   (os.POSIX_SPAWN_DUP2, stamp_write, STAMP_FD)]
        here = os.getcwd()
        os.chdir(cwd)  # posix_spawn has no folder of its own to start in before Python 3.13
        try:
            self.pid = os.posix_spawn(EXEC_STAMP, [EXEC_STAMP, str(STAMP_FD), program, *argv[1:]],
                                      env, file_actions=actions, setsid=True)
        finally:
            os.chdir(here)
            os.close(stamp_write)
        with os.fdopen(stamp_read, "rb") as stamp:
            said = stamp.read().strip()
        if not said:
            raise MeasureError("%s could not be started through %s" % (program, EXEC_STAMP))
        self.exec_at = int(said) / 1e9
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def wait(self):
        if self.returncode is None:
            _, status = os.waitpid(self.pid, 0)
            self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def kill(self):
        if self.poll() is None:
            os.kill(self.pid, signal.SIGKILL)


class Session:
    """One program running in a pseudo-terminal of 80 x 25, its output read continuously
    into a terminal emulator."""

    def __init__(self, argv, cwd, quiet):
        self.quiet = quiet
        self._term = vt.Terminal(ROWS, COLUMNS)
        self._unread = []  # bytes read and not yet given to the emulator
        self.total_bytes = 0
        self.eof = False
        # When the first byte came, and when the last read returned. The emulator is given the
        # bytes only when the screen is looked at, so that its own time (a millisecond for a
        # full screen) never delays the next read and is never counted as the program's.
        self.first_byte_at = None
        self.read_at = None
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = {k: v for k, v in os.environ.items()
               if k not in ("ESCDELAY", "LINES", "COLUMNS", "TERMINFO", "NCURSES_NO_UTF8_ACS")}
        env.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.process = Spawned(argv, cwd, env, os.ttyname(slave))
        self.started = self.process.exec_at
        os.close(slave)
        self.fd = master
        self.pid = self.process.pid

    # ----- output -----

    def _read(self, timeout):
        """Reads what is there within the timeout; returns the bytes (b"" if none)."""
        if self.eof:
            return b""
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: the program has ended and closed the terminal
            data = b""
        if not data:
            self.eof = True
            return b""
        self.read_at = time.monotonic()
        if self.first_byte_at is None:
            self.first_byte_at = self.read_at
        self._unread.append(data)
        self.total_bytes += len(data)
        return data

    @property
    def term(self):
        """The emulated terminal, with every byte read so far."""
        for data in self._unread:
            self._term.feed(data)
        self._unread.clear()
        return self._term

    def settle(self, first_timeout=5.0, longest=10.0):
        """Reads until the output has been quiet for the quiet period. Returns the bytes read and
        the time of the last byte (None when nothing came)."""
        count = 0
        last = None
        start = time.monotonic()
        deadline = start + first_timeout
        while True:
            wait = deadline - time.monotonic() if last is None else last + self.quiet - time.monotonic()
            if wait <= 0 or self.eof:
                return count, last
            if time.monotonic() - start > longest:
                raise MeasureError("the output never settled:\n%s" % self.screen())
            data = self._read(wait)
            if data:
                count += len(data)
                last = self.read_at

    def drain(self, seconds):
        """Keeps reading (so the program never blocks on a full terminal) for a while."""
        end = time.monotonic() + seconds
        count = 0
        while not self.eof and time.monotonic() < end:
            count += len(self._read(end - time.monotonic()))
        return count

    def wait_for(self, fragment, timeout=5.0):
        deadline = time.monotonic() + timeout
        while not self.term.contains(fragment):
            if self.eof or time.monotonic() > deadline:
                raise MeasureError("%r never appeared on the screen:\n%s" % (fragment, self.screen()))
            self._read(min(0.05, deadline - time.monotonic()))

    def screen(self):
        return self.term.text()

    # ----- input -----

    def arrow(self, letter):
        # What a terminal sends for an arrow depends on the cursor-key mode the program set.
        return ("\x1bO" if self.term.application_cursor_keys else "\x1b[") + letter

    def keys(self):
        return {"Up": self.arrow("A"), "Down": self.arrow("B"), "Right": self.arrow("C"),
                "Left": self.arrow("D"), "Enter": "\r", "Escape": "\x1b"}

    def send(self, key):
        data = self.keys().get(key, key).encode()
        sent = time.monotonic()
        os.write(self.fd, data)
        return sent

    def press(self, key, first_timeout=5.0):
        """One key and its whole update: bytes, milliseconds to the last byte, and the least
        number of bytes the change it made on the screen needs."""
        before = self.term.snapshot()
        sent = self.send(key)
        count, last = self.settle(first_timeout)
        if last is None:
            raise MeasureError("no screen update after %s:\n%s" % (key, self.screen()))
        return {"bytes": count, "ms": (last - sent) * 1000.0,
                "least": vt.least_update_bytes(before, self.term.snapshot())}

    # ----- the process -----

    def cpu_seconds(self):
        # Time on the processor in ns, from the scheduler when it keeps it (finer than ticks).
        try:
            with open("/proc/%d/schedstat" % self.pid) as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            with open("/proc/%d/stat" % self.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def status(self, name):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        raise MeasureError("no %s in /proc/%d/status" % (name, self.pid))

    def wakeups(self):
        return self.status("voluntary_ctxt_switches") + self.status("nonvoluntary_ctxt_switches")

    def idle_load(self, seconds):
        """Percent of one core and the number of wake-ups while the program waits, output being
        read all along."""
        cpu, woken, start = self.cpu_seconds(), self.wakeups(), time.monotonic()
        self.drain(seconds)
        elapsed = time.monotonic() - start
        return {"cpu": (self.cpu_seconds() - cpu) / elapsed * 100.0,
                "wakeups": self.wakeups() - woken}

    def peak_memory_mib(self):
        return self.status("VmHWM") / 1024.0

    def wait_exit(self, timeout=5.0):
        deadline = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < deadline:
            self.drain(0.02)
        if self.process.poll() is None:
            raise MeasureError("the program did not end:\n%s" % self.screen())
        return self.process.returncode

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.fd)


def presses(session, key, count):
    return [session.press(key) for _ in range(count)]


def summary(results):
    """Average bytes and least per key, median milliseconds."""
    return {"bytes": statistics.mean(r["bytes"] for r in results),
            "least": statistics.mean(r["least"] for r in results),
            "ms": statistics.median(r["ms"] for r in results)}


def prepare_directory(build):
    """A fresh directory with the data files, made by mkfiles in a terminal of its own."""
    directory = tempfile.mkdtemp(prefix="billing-bench-")
    session = Session([str(build / "mkfiles")], directory, quiet=0.05)
    try:
        status = session.wait_exit(timeout=15)
    finally:
        session.close()
    if status != 0 or not (Path(directory) / "coul.dat").exists():
        raise MeasureError("mkfiles failed (status %s) in %s" % (status, directory))
    return directory


def run_billing(build, args):
    directory = prepare_directory(build)
    session = Session([str(build / "billing")], directory, args.quiet)
    result = {}
    try:
        count, last = session.settle(first_timeout=10)
        session.wait_for("appuyez sur entr")
        result["startup_ms"] = (last - session.started) * 1000.0
        result["first_byte_ms"] = (session.first_byte_at - session.started) * 1000.0
        result["title_bytes"] = count

        main = session.press("Enter")
        session.wait_for("Utilisez les fl")
        result["main_bytes"] = main["bytes"]

        # On the bar, two full turns of the five items; one more move reaches FACTURE.
        result["right"] = summary(presses(session, "Right", 10))
        session.press("Right")
        opened = session.press("Enter")
        session.wait_for(" SAISIE ENTETE  ")
        result["open_bytes"], result["open_ms"] = opened["bytes"], opened["ms"]

        result["down"] = summary(presses(session, "Down", 20))
        result["menu_idle"] = session.idle_load(args.cpu_seconds)

        escape = session.press("Escape")
        session.wait_for("Utilisez les fl")
        result["escape_ms"] = escape["ms"]

        # A field: the first question of the letterhead entry.
        session.press("Enter")
        session.send("Enter")
        session.wait_for("RAISON SOCIALE")
        session.settle()
        result["field_idle"] = session.idle_load(args.cpu_seconds)
        for _ in range(8):
            session.send("Enter")
            session.settle()
        session.wait_for("Utilisez les fl")

        # The wait animation: the letterhead view waits in it.
        session.press("Enter")
        for _ in range(5):
            session.press("Down")
        session.send("Enter")
        session.wait_for("A T T")
        result["animation_idle"] = session.idle_load(args.cpu_seconds)
        result["peak_mib"] = session.peak_memory_mib()
        session.send("Enter")
        session.wait_for("Utilisez les fl", timeout=10)
        session.settle()

        # Leave through the exit menu.
        session.press("Left")
        session.press("Enter")
        session.send("Enter")
        status = session.wait_exit()
        if status != 0:
            raise MeasureError("billing ended with status %d" % status)
        result["unknown"] = dict(session.term.unknown)
        return result
    finally:
        session.close()
        shutil.rmtree(directory, ignore_errors=True)


def run_dialog(dialog, args):
    argv = dialog_argv(dialog)
    directory = tempfile.mkdtemp(prefix="dialog-bench-")
    session = Session(argv, directory, args.quiet)
    result = {}
    try:
        count, last = session.settle(first_timeout=10)
        session.wait_for(DIALOG_ITEMS[-1])
        result["startup_ms"] = (last - session.started) * 1000.0
        result["first_byte_ms"] = (session.first_byte_at - session.started) * 1000.0
        result["title_bytes"] = count
        # dialog's menu does not wrap: twenty moves go down, up and down again.
        moves = (["Down"] * 6 + ["Up"] * 6) * 2
        result["down"] = summary([session.press(key) for key in moves[:20]])
        result["menu_idle"] = session.idle_load(args.cpu_seconds)
        result["peak_mib"] = session.peak_memory_mib()
        # Escape ends dialog; its answer is the last byte it writes.
        sent = session.send("Escape")
        _, last = session.settle(first_timeout=5)
        result["escape_ms"] = (last - sent) * 1000.0
        session.wait_exit()
        return result
    finally:
        session.close()
        shutil.rmtree(directory, ignore_errors=True)


def dialog_argv(dialog):
    argv = [dialog, "--menu", "facturation", "16", "40", "7"]
    for number, text in enumerate(DIALOG_ITEMS, 1):
        argv += [str(number), text]
    return argv


def start_once(argv, cwd, drawn, quiet):
    """One start of a program: milliseconds to its first byte and to the last byte of its first
    screen, which must show `drawn`. The program is then killed."""
    session = Session(argv, cwd, quiet)
    try:
        _, last = session.settle(first_timeout=10)
        session.wait_for(drawn)
        return {"first_byte_ms": (session.first_byte_at - session.started) * 1000.0,
                "startup_ms": (last - session.started) * 1000.0}
    finally:
        session.close()


def run_starts(build, dialog, args):
    """The start-ups alone, billing and dialog in turn, so that a change in the machine's load
    touches both alike; billing always in a folder made by mkfiles."""
    directory = prepare_directory(build)
    billing_starts, dialog_starts = [], []
    try:
        for _ in range(args.start_runs):
            billing_starts.append(start_once([str(build / "billing")], directory,
                                             "appuyez sur entr", args.quiet))
            if dialog:
                dialog_starts.append(start_once(dialog_argv(dialog), directory, DIALOG_ITEMS[-1],
                                                args.quiet))
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    return billing_starts, dialog_starts


def run_pure_benchmarks(bench_build):
    program = bench_build / "bench" / "pure_bench"
    if not program.exists():
        return None, "%s is not built" % program
    out = subprocess.run(
        [str(program), "--benchmark_format=json", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"],
        capture_output=True, text=True, check=False)
    if out.returncode != 0:
        return None, "pure_bench failed: %s" % out.stderr.strip()
    medians = {}
    for entry in json.loads(out.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[entry["time_unit"]]
            medians[entry["run_name"]] = entry["real_time"] * scale
    return medians, None


# ----- the table -----

def median_of(runs, *path):
    values = []
    for run in runs:
        value = run
        for key in path:
            value = value[key]
        values.append(value)
    return statistics.median(values) if values else None


def fmt(value, digits=1):
    if value is None:
        return "-"
    if isinstance(value, str):
        return value
    return "%.*f" % (digits, value)


def build_rows(billing, dialog, pure, starts):
    """(measure, billing, dialog, ratio, goal, met) for every figure."""
    rows = []

    def get(runs, *path):
        return median_of(runs, *path) if runs else None

    def ratio(a, b):
        return a / b if a is not None and b else None

    def add(measure, ours, theirs, goal, met, digits=1):
        rows.append((measure, fmt(ours, digits), fmt(theirs, digits), fmt(ratio(ours, theirs), 2),
                     goal, "-" if met is None else ("yes" if met else "NO")))

    def check(condition, *values):
        return None if any(v is None for v in values) else condition

    dialog_move = get(dialog, "down", "bytes")
    for key, label in (("down", "bytes per Down arrow, invoicing pull-down (avg of 20)"),
                       ("right", "bytes per Right arrow, menu bar (avg of 10)")):
        ours = get(billing, key, "bytes")
        least = get(billing, key, "least")
        goal = "<= 0.75 x dialog, <= 1.5 x least (%s)" % fmt(least)
        met = check(ours is not None and dialog_move is not None
                    and ours <= 0.75 * dialog_move and ours <= 1.5 * least,
                    ours, dialog_move, least)
        add(label, ours, dialog_move, goal, met)
    add("bytes opening the invoicing pull-down", get(billing, "open_bytes"), None, "-", None, 0)
    add("bytes of the title screen (dialog: its menu)", get(billing, "title_bytes"),
        get(dialog, "title_bytes"), "-", None, 0)
    add("bytes of the main screen", get(billing, "main_bytes"), None, "-", None, 0)

    for label, ours, theirs in (
            ("ms key -> finished update, Down in pull-down", get(billing, "down", "ms"),
             get(dialog, "down", "ms")),
            ("ms key -> finished update, Right on the bar", get(billing, "right", "ms"), None),
            ("ms key -> finished update, opening a pull-down", get(billing, "open_ms"), None)):
        add(label, ours, theirs, "< 5 ms", check(ours is not None and ours < 5, ours), 2)
    esc = get(billing, "escape_ms")
    add("ms Escape -> answered", esc, get(dialog, "escape_ms"), "<= 50 ms",
        check(esc is not None and esc <= 50, esc))
    billing_starts, dialog_starts = starts
    runs = len(billing_starts)
    first, dfirst = get(billing_starts, "first_byte_ms"), get(dialog_starts, "first_byte_ms")
    add("ms start-up -> first byte (median of %d)" % runs, first, dfirst, "<= dialog",
        check(first is not None and dfirst is not None and first <= dfirst, first, dfirst), 2)
    start, dstart = get(billing_starts, "startup_ms"), get(dialog_starts, "startup_ms")
    add("ms start-up -> title drawn (dialog: menu drawn; median of %d)" % runs, start, dstart,
        "<= 0.8 x dialog",
        check(start is not None and dstart is not None and start <= 0.8 * dstart, start, dstart),
        2)

    for key, label, limit in (("menu_idle", "menu", 0.0), ("field_idle", "field", 0.0),
                              ("animation_idle", "wait animation", 3.0)):
        cpu = get(billing, key, "cpu")
        woken = get(billing, key, "wakeups")
        theirs = get(dialog, key, "cpu") if key == "menu_idle" else None
        if limit == 0.0:
            goal, met = "0 % (blocks)", check(cpu is not None and cpu == 0.0 and woken == 0, cpu)
        else:
            goal, met = "< 3 %", check(cpu is not None and cpu < limit, cpu)
        add("%% of a core over the wait, %s" % label, cpu, theirs, goal, met, 3)
        theirs_woken = get(dialog, key, "wakeups") if key == "menu_idle" else None
        add("wake-ups over the wait, %s" % label, woken, theirs_woken, "-", None, 0)
    peak, dpeak = get(billing, "peak_mib"), get(dialog, "peak_mib")
    add("MiB peak memory (VmHWM)", peak, dpeak, "<= 1.2 x dialog",
        check(peak is not None and dpeak is not None and peak <= 1.2 * dpeak, peak, dpeak), 2)

    if pure:
        for name, micros in sorted(pure.items()):
            add("us %s (median of 5)" % name, micros, None, "microseconds (< 1000)",
                micros < 1000, 2)
    else:
        add("pure computations", None, None, "microseconds", False)
    return rows


def print_table(rows, out):
    headers = ("measure", "billing", "dialog", "ratio", "goal", "met")
    widths = [max(len(str(r[i])) for r in list(rows) + [headers]) for i in range(6)]
    line = "| " + " | ".join(h.ljust(w) for h, w in zip(headers, widths)) + " |"
    out.write(line + "\n")
    out.write("|" + "|".join("-" * (w + 2) for w in widths) + "|\n")
    for row in rows:
        out.write("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |\n")


def machine_description():
    cpu = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d cores, %s %s, Python %s" % (cpu, os.cpu_count() or 0, platform.system(),
                                              platform.release(), platform.python_version())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="folder with billing and mkfiles")
    parser.add_argument("--bench-build", default="build-bench", help="folder with bench/pure_bench")
    parser.add_argument("--runs", type=int, default=5, help="runs of each program (medians)")
    parser.add_argument("--start-runs", type=int, default=41,
                        help="start-ups of each program, in turn (medians)")
    parser.add_argument("--cpu-seconds", type=float, default=5.0, help="length of each wait")
    parser.add_argument("--quiet-ms", type=float, default=30.0,
                        help="silence that ends an update (not counted in its time)")
    parser.add_argument("--json", help="also write every run's figures to this file")
    args = parser.parse_args()
    args.quiet = args.quiet_ms / 1000.0
    build, bench_build = Path(args.build).resolve(), Path(args.bench_build).resolve()
    global EXEC_STAMP
    EXEC_STAMP = str(bench_build / "bench" / "exec_stamp")
    if not os.access(EXEC_STAMP, os.X_OK):
        print("%s is not built (make bench builds it)" % EXEC_STAMP, file=sys.stderr)
        sys.exit(2)

    problems = []
    dialog = shutil.which("dialog")
    if dialog is None:
        problems.append("dialog is not installed (Debian package 'dialog': apt-get install -y "
                        "dialog); the comparison figures are missing")
    have_billing = (build / "billing").exists() and (build / "mkfiles").exists()
    if not have_billing:
        problems.append("%s/billing or %s/mkfiles is not built" % (build, build))

    billing_runs, dialog_runs = [], []
    for run in range(args.runs):
        print("run %d of %d" % (run + 1, args.runs), file=sys.stderr, flush=True)
        try:
            if have_billing:
                billing_runs.append(run_billing(build, args))
            if dialog:
                dialog_runs.append(run_dialog(dialog, args))
        except MeasureError as error:
            problems.append("run %d: %s" % (run + 1, error))
            break
    starts = ([], [])
    if have_billing:
        try:
            starts = run_starts(build, dialog, args)
        except MeasureError as error:
            problems.append("start-ups: %s" % error)
    pure, pure_problem = run_pure_benchmarks(bench_build)
    if pure_problem:
        problems.append(pure_problem)

    unknown = {}
    for run in billing_runs:
        for seq, count in run.pop("unknown", {}).items():
            unknown[seq] = unknown.get(seq, 0) + count
    if unknown:
        problems.append("sequences the emulator does not know (screens may be off): %s"
                        % ", ".join(sorted(unknown)))

    rows = build_rows(billing_runs, dialog_runs, pure, starts)
    pdf = pdf_bench.measure(build, max(args.runs * 2 + 1, 11))
    rows += pdf_bench.rows(pdf, fmt)
    factur_x = facturx_bench.measure(build, max(args.runs * 4 + 1, 21))
    rows += facturx_bench.rows(factur_x, fmt)
    problems += factur_x["notes"]
    books = books_bench.measure(build)
    rows += books_bench.rows(books, fmt)
    problems += books["notes"]
    reading = received_bench.measure(build, max(args.runs, 3))
    rows += received_bench.rows(reading, fmt)
    problems += reading["notes"]
    register = register_bench.measure_all(build, bench_build)
    rows += register_bench.rows(register, fmt)
    problems += register["notes"]
    if pdf["theirs_ms"] is None:
        problems.append("paps or ps2pdf is not installed (Debian packages 'paps' and "
                        "'ghostscript'); the PDF comparison is missing")
    print()
    print("Machine: %s" % machine_description())
    print("Runs: %d of billing, %d of dialog (%s); figures are medians over the runs."
          % (len(billing_runs), len(dialog_runs),
             subprocess.run([dialog, "--version"], capture_output=True, text=True).stdout.strip()
             if dialog else "dialog missing"))
    print("Least bytes: computed from each update's change on the emulated screen (cursor moves, "
          "colour changes, characters in UTF-8; see bench/vt.py).")
    print()
    print_table(rows, sys.stdout)
    for problem in problems:
        print("\nNOTE: " + problem)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"billing": billing_runs, "dialog": dialog_runs, "starts": starts,
                       "pure": pure, "pdf": pdf, "facturx": factur_x, "books": books,
                       "received": reading, "register": register}, f, indent=1)
    if not billing_runs or not pure:
        sys.exit(2)
    sys.exit(0 if all(row[5] != "NO" for row in rows) else 1)


if __name__ == "__main__":
    main()
