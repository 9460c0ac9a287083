"""billing killed (SIGKILL) at random moments while it saves: every data file is always either its
old or its new version, never a mix or a truncated file; once billing has started again the four
invoice files all come from one save, and nothing the interrupted save left behind remains.
"""

import os
import random
import signal
import sys
import time
import unittest

import billing_driver as driver
import test_reliability_terminal as steps
from tmux_harness import E2ETestCase, build_dir, program

TIME_BUDGET = 20.0  # seconds of killing rounds, whatever the machine's speed
INVOICE_FILES = ["fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"]
TEMPORARY_PREFIX = ".tmp-save-"
COMMIT_PREFIX = ".commit-save-"


def old_version(name):
    """Eight valid lines that the save under test replaces."""
    return "".join(f"ancien {name} {n}\r\n" for n in range(8)).encode()


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class KilledWhileSavingTest(E2ETestCase):
    def start(self, cwd):
        ctl = self.directory()
        self.pid_file = ctl / "pid"
        return self.session(f"sh -c 'echo $$ > {self.pid_file}; exec {program('billing')}'",
                            cwd=cwd)

    def pid(self, s):
        return int(s.wait_until(lambda: _read(self.pid_file), "billing's pid"))

    def fresh_directory(self):
        cwd = steps.prepare_directory(self.directory())
        for name in ["ent.dat"] + INVOICE_FILES:
            (cwd / name).write_bytes(old_version(name))
        return cwd

    # The two saves: each reaches the moment the save begins and returns the files it writes.
    def begin_invoice_save(self, s):
        driver.choose(s, driver.FACTURE, 5)
        return INVOICE_FILES

    def begin_header_save(self, s):
        steps.start_header_save(s)
        s.press("Enter")
        return ["ent.dat"]

    def new_versions(self):
        """What each save writes from the empty records of a fresh start, from an uninterrupted
        run of each."""
        new = {}
        for begin in (self.begin_invoice_save, self.begin_header_save):
            s = self.start(self.fresh_directory())
            driver.pass_title_screen(s)
            for name in begin(s):
                new[name] = s.wait_for_file(name, lambda data, n=name: data != old_version(n))
            s.close()
        return new

    def check_after_restart(self, cwd, new, where):
        """The next start finishes or discards the interrupted save: the invoice is one save."""
        s = self.start(cwd)
        s.wait_for(driver.TITLE)
        versions = {"old" if (cwd / n).read_bytes() == old_version(n) else
                    "new" if (cwd / n).read_bytes() == new[n] else "neither"
                    for n in INVOICE_FILES}
        self.assertIn(versions, ({"old"}, {"new"}), f"invoice files after {where}")
        self.assertEqual(leftovers(cwd), [], where)
        s.close()

    def test_every_file_is_old_or_new_after_a_kill_at_any_moment(self):
        new = self.new_versions()
        seed = random.randrange(1 << 30)
        rng = random.Random(seed)
        deadline = time.monotonic() + TIME_BUDGET
        rounds = 0
        outcomes = {"old": 0, "new": 0}
        cwd = None
        while time.monotonic() < deadline or rounds < 4:
            cwd = self.fresh_directory()
            s = self.start(cwd)
            driver.pass_title_screen(s)
            begin = self.begin_invoice_save if rounds % 2 == 0 else self.begin_header_save
            pid = self.pid(s)
            saved = begin(s)
            # The moment of the kill, drawn at random around the save (not a wait for anything):
            # the invoice save comes after the operation frame's pause, the header's at once.
            time.sleep(rng.uniform(0.0, 0.3 if begin == self.begin_invoice_save else 0.03))
            os.kill(pid, signal.SIGKILL)
            self.assertEqual(s.wait_exit(), 128 + signal.SIGKILL)
            for name in ["ent.dat"] + INVOICE_FILES:
                data = (cwd / name).read_bytes()
                self.assertIn(data, (old_version(name), new[name]),
                              f"{name} after round {rounds} (seed {seed}): {data!r}")
                if name in saved:
                    outcomes["old" if data == old_version(name) else "new"] += 1
            s.close()
            self.check_after_restart(cwd, new, f"round {rounds} (seed {seed})")
            rounds += 1
        print(f"\n{rounds} rounds (seed {seed}), files being saved found {outcomes}", file=sys.stderr)

        # A save cut short may leave its temporary file; the next start removes it.
        (cwd / (TEMPORARY_PREFIX + "ent.dat-99999-0")).write_bytes(b"half a save")
        s = self.start(cwd)
        driver.pass_title_screen(s)
        self.assertEqual(leftovers(cwd), [])


def leftovers(cwd):
    """What an interrupted save leaves: its temporary files and its commit record."""
    return [n for n in os.listdir(cwd) if n.startswith((TEMPORARY_PREFIX, COMMIT_PREFIX))]


def _read(path):
    try:
        return path.read_text().strip() or None
    except OSError:
        return None


if __name__ == "__main__":
    unittest.main()
