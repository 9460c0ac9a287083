"""What billing and mkfiles refuse, in a real terminal: a second program in a working folder
(refused, nothing touched), a pipe or a huge file in place of a data file (a stop with its code,
no hang, memory kept low), a read-only data file for root (refused with 70), a data file linked
to a file outside the folder (the link replaced, the outside file unchanged), a file size limit
of 0 (the save stops with 61 instead of the program being killed), the working folder removed
while billing runs (a read stops with 76, the path not found).
"""

import os
import shutil
import stat
import unittest

import billing_driver as driver
import test_reliability_terminal as steps
from tmux_harness import E2ETestCase, build_dir, program

STOP_KEY = steps.STOP_KEY
IN_USE = "Ce dossier de travail est déjà utilisé par un autre programme"


def snapshot(folder):
    """Every name of the folder with its bytes and its modification time."""
    result = {}
    for entry in sorted(os.scandir(folder), key=lambda e: e.name):
        info = entry.stat(follow_symlinks=False)
        data = open(entry.path, "rb").read() if entry.is_file(follow_symlinks=False) else None
        result[entry.name] = (data, info.st_mtime_ns, stat.S_IFMT(info.st_mode))
    return result


def read_text(path):
    try:
        return path.read_text().strip() or None
    except OSError:
        return None


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class GuardsTest(E2ETestCase):
    def start_billing(self, cwd, before_exec=""):
        """billing in a pane, its pid written to a file outside the folder; `before_exec` runs
        in billing's own shell just before it."""
        self.pid_file = self.directory() / "pid"
        command = (f"sh -c 'echo $$ > {self.pid_file}; {before_exec}"
                   f"exec {program('billing')}'")
        return self.session(command, cwd=cwd)

    def billing_pid(self, s):
        return int(s.wait_until(lambda: read_text(self.pid_file), "billing's pid"))

    def expect_stop(self, s, text, code):
        s.wait_for(text + " (fichier ")
        s.wait_for(STOP_KEY)
        s.press("Enter")
        self.assertEqual(s.wait_exit(), code)

    def save_header_expecting_stop(self, s, text, code):
        """From the title screen, FACTURE > SAUVER ENTETE, then the stop `text` with `code`."""
        driver.pass_title_screen(s)
        driver.choose(s, driver.FACTURE, 2)
        driver.answer_wait(s, "ENREGISTREMENT:    appuyez sur ENTREE")
        self.expect_stop(s, text, code)

    def test_a_second_program_in_the_folder_is_refused_and_touches_nothing(self):
        cwd = steps.prepare_directory(self.directory())
        first = self.start_billing(cwd)
        driver.pass_title_screen(first)
        pid = self.billing_pid(first)
        before = snapshot(cwd)
        for name in ("billing", "mkfiles"):
            with self.subTest(second=name):
                second = self.session([program(name)], cwd=cwd)
                self.assertEqual(second.wait_exit(), 2)
                second.wait_for(IN_USE)
                second.wait_for(f"(processus {pid})")
                self.assertEqual(snapshot(cwd), before)
                second.close()
        self.assertIsNone(first.exit_status(), "the first billing ended")
        driver.choose(first, 1, 1)
        self.assertEqual(first.wait_exit(), 0)
        # Once the first has ended the folder is free again.
        self.assertEqual(self.session([program("mkfiles")], cwd=cwd).wait_exit(), 0)

    def test_a_pipe_in_place_of_a_data_file_is_refused_at_once(self):
        def through(bar_item, item):
            """Past the title screen, the menu item that reads the file, and its wait."""
            return lambda s: (driver.pass_title_screen(s), driver.choose(s, bar_item, item),
                              driver.answer_wait(s))

        opened_by = {
            "coul.dat": lambda s: None,  # read as billing starts
            "ent.dat": through(driver.FACTURE, 3),
            "emp.dat": through(driver.PAYE, 4),
            "pay.dat": through(driver.PAYE, 8),
            # Printing the invoice reads its four files first, without a wait.
            "fac1.dat": lambda s: (driver.pass_title_screen(s),
                                   driver.choose(s, driver.IMPRIME, 3)),
        }
        for name, open_it in opened_by.items():
            with self.subTest(file=name):
                cwd = steps.prepare_directory(self.directory())
                (cwd / name).unlink()
                os.mkfifo(cwd / name)
                s = self.start_billing(cwd)
                open_it(s)
                s.wait_for(f"Accès refusé (fichier {name})")
                self.expect_stop(s, "Accès refusé", 70)
                self.assertTrue(stat.S_ISFIFO(os.lstat(cwd / name).st_mode))
                s.close()
        # mkfiles replaces the pipe with the data file instead of waiting for a reader.
        cwd = self.directory()
        os.mkfifo(cwd / "ent.dat")
        self.assertEqual(self.session([program("mkfiles")], cwd=cwd).wait_exit(), 0)
        self.assertEqual((cwd / "ent.dat").read_bytes(), b"")

    def test_a_huge_data_file_stops_without_being_read_into_memory(self):
        cwd = steps.prepare_directory(self.directory())
        with open(cwd / "ent.dat", "wb") as f:
            f.truncate(100 << 20)
        s = self.start_billing(cwd)
        driver.pass_title_screen(s)
        pid = self.billing_pid(s)
        driver.choose(s, driver.FACTURE, 3)
        driver.answer_wait(s, "LECTURE EN COURS appuyez sur une touche")
        s.wait_for("Disque défectueux (fichier ent.dat)")
        s.wait_for(STOP_KEY)
        with open(f"/proc/{pid}/status") as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        self.assertLess(peak, 32 * 1024, f"peak resident memory {peak} kB")
        s.press("Enter")
        self.assertEqual(s.wait_exit(), 72)

    @unittest.skipUnless(os.geteuid() == 0, "the access check alone already refuses other users")
    def test_root_does_not_replace_a_read_only_data_file(self):
        cwd = steps.prepare_directory(self.directory())
        (cwd / "ent.dat").write_bytes(b"lecture seule\r\n")
        os.chmod(cwd / "ent.dat", 0o444)
        s = self.start_billing(cwd)
        self.save_header_expecting_stop(s, "Accès refusé", 70)
        self.assertEqual((cwd / "ent.dat").read_bytes(), b"lecture seule\r\n")

    def test_mkfiles_replaces_a_link_to_an_outside_file_and_leaves_that_file_alone(self):
        outside = self.directory() / "victime.txt"
        outside.write_bytes(b"ne pas toucher\n")
        cwd = self.directory()
        os.symlink(outside, cwd / "emp.dat")
        self.assertEqual(self.session([program("mkfiles")], cwd=cwd).wait_exit(), 0)
        self.assertEqual(outside.read_bytes(), b"ne pas toucher\n")
        self.assertFalse(os.path.islink(cwd / "emp.dat"))
        self.assertEqual((cwd / "emp.dat").read_bytes(), b"")

    def test_a_file_size_limit_of_zero_stops_the_save_with_61(self):
        cwd = steps.prepare_directory(self.directory())
        s = self.start_billing(cwd, before_exec="ulimit -S -f 0; ")
        self.save_header_expecting_stop(s, "Disque saturé", 61)
        self.assertEqual((cwd / "ent.dat").read_bytes(), b"")

    def test_a_read_after_the_working_folder_was_removed_stops_with_76(self):
        # The menu item that reads the file, from the main screen.
        items = {"ent.dat": (driver.FACTURE, 3), "emp.dat": (driver.PAYE, 4)}
        for name, (bar_item, item) in items.items():
            with self.subTest(file=name):
                cwd = steps.prepare_directory(self.directory())
                s = self.start_billing(cwd)
                driver.pass_title_screen(s)
                shutil.rmtree(cwd)
                driver.choose(s, bar_item, item)
                driver.answer_wait(s)
                s.wait_for(f"Chemin d'accès introuvable (fichier {name})")
                self.expect_stop(s, "Chemin d'accès introuvable", 76)
                s.close()


if __name__ == "__main__":
    unittest.main()
