"""billing obeys signals in every state: a printer whose reader has stopped reading makes it stop
with 24 once the time limit has passed, and SIGTERM ends it within a second while it waits on
that printer; a stop from outside (SIGTSTP), each time it comes, gives the terminal back while it is stopped,
and SIGCONT brings back the very same screen, within a second even while the printer stalls.
"""

import os
import signal
import subprocess
import sys
import termios
import time
import unittest
from pathlib import Path

import billing_driver as driver
import test_reliability_terminal as steps
from tmux_harness import E2ETestCase, build_dir, program

LAUNCHER = Path(__file__).resolve().parent / "foreground_job.py"
TIMEOUT_TEXT = "Délai d'attente du périphérique écoulé (imprimante)"
POLL_SYSCALLS = {"x86_64": ("7", "271"), "aarch64": ("73",)}


def read_text(path):
    try:
        return path.read_text().strip() or None
    except OSError:
        return None


def process_state(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def poll_wait(syscall_text):
    """From one reading of /proc/PID/syscall: (descriptors, timeout in ms) while the process is in
    poll, else None. The file says "running" for a process on a processor, and "-1 sp pc" for one
    blocked outside a system call: fewer fields than a call's, so each reading is parsed whole,
    never read again field by field (the process moves on in between, most of all on a loaded
    machine). Unknown machines: (1, a long wait)."""
    numbers = POLL_SYSCALLS.get(os.uname().machine)
    if numbers is None:
        return (1, 30000)
    fields = syscall_text.split()
    if len(fields) < 4 or fields[0] not in numbers:
        return None
    return (int(fields[2], 16), int(fields[3], 16))


def waits_on_one_descriptor(pid):
    """True while the process is in poll on a single descriptor: the printer's wait (the key
    waits watch two, the terminal and the signal pipe)."""
    wait = poll_wait(Path(f"/proc/{pid}/syscall").read_text())
    return wait is not None and wait[0] == 1


def waits_on_the_printer(pid):
    """True while the process waits on one descriptor for longer than any of the animation's
    delays (5 s): the printer's wait under its default limit of 30 s."""
    wait = poll_wait(Path(f"/proc/{pid}/syscall").read_text())
    return wait is not None and wait[0] == 1 and wait[1] > 5000


def same_screen(before, after):
    """The same characters everywhere, and the same look wherever both captures hold it: a
    character's colours and weight, a blank's background (its foreground shows nothing). tmux
    reports no colours for the end of a row erased to its end, which a full redraw does where
    an update had written the blanks one by one."""
    for row_before, row_after in zip(before, after):
        for a, b in zip(row_before, row_after):
            if a.char != b.char:
                return False
            if a.char == " ":
                if None not in (a.bg, b.bg) and a.bg != b.bg:
                    return False
            elif (a.fg, a.bg, a.bold) != (b.fg, b.bg, b.bold):
                return False
    return True


def stalled_printer(cwd, test):
    """lpt1.prn made a pipe whose reader never reads, already full."""
    path = cwd / "lpt1.prn"
    os.mkfifo(path)
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    writer = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
    test.addCleanup(os.close, reader)
    test.addCleanup(os.close, writer)
    try:
        while True:
            os.write(writer, b"x" * 65536)
    except BlockingIOError:
        pass


class SyscallReading(unittest.TestCase):
    @unittest.skipUnless(os.uname().machine == "x86_64", "the readings are x86-64's")
    def test_every_state_of_the_file_is_read_without_failing(self):
        readings = {
            "7 0x7ffd1c 0x1 0x7530 0x0 0x0 0x0 0x7ffd 0x7f12\n": (1, 30000),
            "7 0x7ffd1c 0x2 0xffffffffffffffff 0x0 0x0 0x0 0x7ffd 0x7f12\n": (2, 2**64 - 1),
            "running\n": None,
            "-1 0x7ffd1c30 0x7f12ab\n": None,
            "0 0x3 0x7ffd 0x400 0x0 0x0 0x0 0x7ffd 0x7f12\n": None,  # read, not poll
        }
        for text, wait in readings.items():
            with self.subTest(reading=text.strip()):
                self.assertEqual(poll_wait(text), wait)


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class SignalsTest(E2ETestCase):
    def start(self, cwd, env=None):
        """billing as the terminal's foreground job, between two readings of its settings."""
        self.ctl = self.directory()
        command = (f"stty -g > {self.ctl}/before\n"
                   f"{sys.executable} {LAUNCHER} {self.ctl}/pid {program('billing')}")
        return self.session(command, cwd=cwd, env=env)

    def pid(self, s):
        return int(s.wait_until(lambda: read_text(self.ctl / "pid"), "billing's pid"))

    def terminal_settings(self, s):
        tty = s._tmux("display-message", "-p", "-t", "main", "#{pane_tty}").strip()
        with open(tty) as t:
            return termios.tcgetattr(t)

    def print_letterhead(self, s):
        driver.choose(s, driver.IMPRIME, 2)
        driver.answer_wait(s, "VERIFIEZ L'IMPRIMANTE EN LIGNE")

    def test_a_stalled_printer_stops_with_24_after_the_time_limit(self):
        cwd = steps.prepare_directory(self.directory())
        stalled_printer(cwd, self)
        s = self.start(cwd, env={"BILLING_PRINTER_TIMEOUT": "2"})
        driver.pass_title_screen(s)
        self.print_letterhead(s)
        started = time.monotonic()
        s.wait_for(TIMEOUT_TEXT, timeout=15)
        self.assertGreaterEqual(time.monotonic() - started, 1.9)
        s.wait_for(steps.STOP_KEY)
        s.press("Enter")
        self.assertEqual(s.wait_exit(), 24)

    def test_sigterm_ends_billing_within_a_second_while_the_printer_blocks(self):
        cwd = steps.prepare_directory(self.directory())
        stalled_printer(cwd, self)
        s = self.start(cwd)  # the default limit, 30 s: far beyond the second allowed
        driver.pass_title_screen(s)
        pid = self.pid(s)
        self.print_letterhead(s)
        s.wait_until(lambda: waits_on_one_descriptor(pid), "billing waiting on the printer")
        os.kill(pid, signal.SIGTERM)
        sent = time.monotonic()
        self.assertEqual(s.wait_exit(timeout=5), 128 + signal.SIGTERM)
        self.assertLess(time.monotonic() - sent, 1.0)
        self.assertEqual(steps.pane_state(s), (False, True), "(alternate screen, cursor visible)")

    def stop_and_continue(self, s, pid, before):
        """Stops billing from outside, checks the terminal is the shell's meanwhile, continues
        it; the time at which it was continued."""
        os.kill(pid, signal.SIGTSTP)
        s.wait_until(lambda: process_state(pid) == "T", "billing stopped")
        s.wait_until(lambda: steps.pane_state(s) == (False, True), "the terminal given back")
        tty = s._tmux("display-message", "-p", "-t", "main", "#{pane_tty}").strip()
        stopped = subprocess.run(["stty", "-g", "-F", tty], capture_output=True, text=True)
        self.assertEqual(stopped.stdout, before, "terminal settings while stopped")
        os.kill(pid, signal.SIGCONT)
        return time.monotonic()

    def test_each_stop_gives_the_terminal_back_and_continuing_redraws_the_screen(self):
        cwd = steps.prepare_directory(self.directory())
        s = self.start(cwd)
        driver.pass_title_screen(s)
        pid = self.pid(s)
        driver.wait_help(s, "SORTIE du logiciel")
        program_modes = self.terminal_settings(s)
        screen = s.capture_cells()
        before = (self.ctl / "before").read_text()
        for stop in ("first", "second", "third"):  # the handler is armed again each time
            with self.subTest(stop=stop):
                self.stop_and_continue(s, pid, before)
                # Entering the alternate screen again clears it: only a redraw brings it back.
                s.wait_until(lambda: same_screen(screen, s.capture_cells()), "the same screen")
                self.assertEqual(steps.pane_state(s)[0], True, "alternate screen")
                self.assertEqual(self.terminal_settings(s), program_modes)
        driver.choose(s, 1, 1)
        self.assertEqual(s.wait_exit(), 0)

    def test_continued_while_the_printer_stalls_the_screen_is_back_within_a_second(self):
        cwd = steps.prepare_directory(self.directory())
        stalled_printer(cwd, self)
        s = self.start(cwd)  # the default limit, 30 s: the print waits all along the test
        driver.pass_title_screen(s)
        pid = self.pid(s)
        self.print_letterhead(s)
        s.wait_until(lambda: waits_on_the_printer(pid), "billing waiting on the printer")
        screen = s.capture_cells()
        continued = self.stop_and_continue(s, pid, (self.ctl / "before").read_text())
        s.wait_until(lambda: same_screen(screen, s.capture_cells()), "the same screen", timeout=5)
        self.assertLess(time.monotonic() - continued, 1.0)
        self.assertTrue(waits_on_the_printer(pid), "still waiting on the printer")
        os.kill(pid, signal.SIGTERM)
        self.assertEqual(s.wait_exit(timeout=5), 128 + signal.SIGTERM)


if __name__ == "__main__":
    unittest.main()
