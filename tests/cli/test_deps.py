"""tools/deps on a pretend machine: dpkg-query, id, sudo and apt-get are stand-ins on PATH that
report what the test sets and record how they were called, so each way of installing (root,
sudo, neither) is seen without touching the real system."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

DEPS = Path(__file__).resolve().parents[2] / "tools" / "deps"

# The stand-ins. dpkg-query says "installed" unless the package is listed in $MISSING; the others
# append their arguments (and apt-get its DEBIAN_FRONTEND) to $CALLS.
STAND_INS = {
    "dpkg-query": 'case " $MISSING " in *" $3 "*) echo not-installed;; *) echo installed;; esac',
    "id": 'if [ "$1" = -u ]; then echo "$UID_SEEN"; else echo "$GROUPS_SEEN"; fi',
    "sudo": 'echo "sudo $*" >> "$CALLS"; [ "$1" = -n ] && exit "$SUDO_N_STATUS"; "$@"',
    "apt-get": 'echo "apt-get $* (${DEBIAN_FRONTEND:-interactive})" >> "$CALLS"',
}
REAL_TOOLS = ["bash", "sh", "tr", "grep", "cat"]


class DepsTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        self.bin = self.dir / "bin"
        self.bin.mkdir()
        self.calls = self.dir / "calls"
        self.calls.write_text("")
        for tool in REAL_TOOLS:
            (self.bin / tool).symlink_to(shutil.which(tool))

    def stand_in(self, name):
        path = self.bin / name
        path.write_text("#!/bin/sh\n" + STAND_INS[name] + "\n")
        path.chmod(path.stat().st_mode | stat.S_IXUSR)

    def deps(self, *targets, missing="", uid=1000, groups="user", sudo_n=1):
        for name in ["dpkg-query", "id", "apt-get"]:
            self.stand_in(name)
        env = {"PATH": str(self.bin), "MISSING": missing, "UID_SEEN": str(uid),
               "GROUPS_SEEN": groups, "SUDO_N_STATUS": str(sudo_n), "CALLS": str(self.calls)}
        return subprocess.run([str(DEPS), *targets], capture_output=True, text=True, env=env)

    def calls_made(self):
        return self.calls.read_text().splitlines()

    def test_nothing_missing_says_nothing_and_installs_nothing(self):
        run = self.deps("programs", "tests")
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))
        self.assertEqual(self.calls_made(), [])

    def test_root_installs_once_without_questions(self):
        run = self.deps("programs", "tests", missing="tmux libgtest-dev", uid=0)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.calls_made(), [
            "apt-get update (interactive)",
            "apt-get install -y --no-install-recommends libgtest-dev tmux (noninteractive)"])
        self.assertIn("Paquets Debian manquants :", run.stdout)
        self.assertIn("pour lancer les tests", run.stdout)
        self.assertIn("Paquets installés : libgtest-dev tmux", run.stdout)

    def test_a_user_in_group_sudo_is_told_then_sudo_installs(self):
        self.stand_in("sudo")
        run = self.deps("programs", missing="g++", groups="user sudo")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("Installation avec sudo", run.stdout)
        self.assertEqual(self.calls_made(), [
            "sudo -n true",
            "sudo apt-get update", "apt-get update (interactive)",
            "sudo apt-get install -y --no-install-recommends g++",
            "apt-get install -y --no-install-recommends g++ (interactive)"])

    def test_a_user_without_sudo_gets_the_line_for_an_administrator_and_the_make_stops(self):
        run = self.deps("programs", "fuzz", missing="cmake clang")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(self.calls_made(), [])
        self.assertIn("Demandez à un administrateur", run.stderr)
        self.assertIn("  apt-get update && apt-get install -y --no-install-recommends cmake clang\n",
                      run.stderr)
        self.assertIn("pour compiler billing, mkfiles, prn2pdf et facturx", run.stdout)
        self.assertIn("pour compiler et lancer les cibles de fuzzing", run.stdout)

    def test_an_unknown_target_is_refused(self):
        run = self.deps("programmes")
        self.assertEqual(run.returncode, 2)
        self.assertIn("cible inconnue « programmes »", run.stderr)


if __name__ == "__main__":
    unittest.main()
