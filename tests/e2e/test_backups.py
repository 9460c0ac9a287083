"""Backups of a whole working folder, as a user makes them: `billing --sauvegarde DOSSIER` while
billing works in the folder (in another terminal) is refused and writes nothing; once billing has
ended it writes one dated .tar.gz for its owner only and prints its path; `billing --restaurer`
puts it back into an empty folder byte for byte (files, folders, links, permission bits,
modification times), refuses a folder that holds anything and an archive whose entries would
land outside the folder, and changes nothing then."""

import io
import os
import stat
import subprocess
import tarfile
import unittest

from billing_driver import pass_title_screen, prepared_directory, quit_from_printing_menu
from test_pdf_copies import saved_records
from tmux_harness import E2ETestCase, build_dir, program

LOCK = ".billing.lock"


def billing(*arguments, cwd):
    return subprocess.run([program("billing"), *map(str, arguments)], cwd=cwd,
                          capture_output=True, timeout=60)


def tree(folder):
    """Every entry under `folder` but the lock file: its type, permission bits, modification
    second and content (a link's target)."""
    found = {}
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder)
            if relative == LOCK:
                continue
            info = os.lstat(path)
            if stat.S_ISLNK(info.st_mode):
                content = os.readlink(path)
            elif stat.S_ISREG(info.st_mode):
                content = open(path, "rb").read()
            else:
                content = None
            found[relative] = (stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode),
                               int(info.st_mtime), content)
    return found


def full_working_folder(test):
    """Saved records, a printer file, the settings, PDFs and issued e-invoices, a nested folder,
    files of several permission bits and a link."""
    cwd = prepared_directory(test)
    saved_records(cwd)
    (cwd / "lpt1.prn").write_bytes(b"\x1b~11FACTURE\r\n\x0c")
    (cwd / "impression.conf").write_text("imprimante = bureau\n")
    (cwd / "impressions").mkdir()
    (cwd / "impressions" / "2026-01-15_100210_facture_F-0042.pdf").write_bytes(
        b"%PDF-1.7\n" + bytes(range(256)) * 40)
    (cwd / "factures" / "2025").mkdir(parents=True)
    (cwd / "factures" / "F-0042.xml").write_text("<facture/>\n")
    (cwd / "factures" / "2025" / "F-0001.pdf").write_bytes(b"%PDF-1.7 ancienne\n")
    os.chmod(cwd / "factures" / "F-0042.xml", 0o640)
    (cwd / "lien-vers-la-facture").symlink_to("factures/F-0042.xml")
    os.utime(cwd / "ent.dat", (1700000000, 1700000000))
    return cwd


@unittest.skipUnless((build_dir() / "billing-backup").is_file(), "billing-backup is not built")
class Backups(E2ETestCase):
    def test_refused_while_billing_runs_then_saved_and_restored_byte_for_byte(self):
        cwd = full_working_folder(self)
        destination = self.directory()
        s = self.session([program("billing")], cwd=cwd)
        pass_title_screen(s)
        # The backup typed in another terminal while billing works in the folder.
        other = self.session([program("billing"), "--sauvegarde", str(destination)], cwd=cwd)
        self.assertEqual(other.wait_exit(), 2)
        other.wait_for("Ce dossier de travail est déjà utilisé par un autre programme")
        other.wait_for("billing : rien n'a été fait.")
        self.assertEqual(list(destination.iterdir()), [])
        self.assertEqual(quit_from_printing_menu(s), 0)

        before = tree(cwd)
        saved = billing("--sauvegarde", destination, cwd=cwd)
        self.assertEqual(saved.returncode, 0, saved.stderr.decode())
        path = saved.stdout.decode().strip()
        self.assertRegex(os.path.basename(path),
                         r"^sauvegarde_e2e-work-\w+_\d{4}-\d\d-\d\d_\d{6}\.tar\.gz$")
        self.assertEqual([p.name for p in destination.iterdir()], [os.path.basename(path)])
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o600)
        self.assertEqual(tree(cwd), before)

        empty = self.directory()
        restored = billing("--restaurer", path, cwd=empty)
        self.assertEqual(restored.returncode, 0, restored.stderr.decode())
        self.assertEqual(tree(empty), before)
        self.assertIn("factures/2025/F-0001.pdf", before)
        self.assertIn("impressions/2026-01-15_100210_facture_F-0042.pdf", before)

        again = billing("--sauvegarde", destination, cwd=cwd)
        self.assertEqual(again.returncode, 0)
        self.assertEqual(len(list(destination.iterdir())), 2)

    def test_restore_into_a_folder_that_holds_anything_is_refused(self):
        cwd = full_working_folder(self)
        destination = self.directory()
        path = billing("--sauvegarde", destination, cwd=cwd).stdout.decode().strip()
        occupied = self.directory()
        (occupied / "ent.dat").write_bytes(b"autre\r\n")
        before = tree(occupied)
        refused = billing("--restaurer", path, cwd=occupied)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("n'est pas vide (« ent.dat »)", refused.stderr.decode())
        self.assertEqual(tree(occupied), before)
        self.assertEqual(sorted(p.name for p in occupied.iterdir()), ["ent.dat"])

    def test_an_archive_reaching_outside_the_folder_restores_nothing(self):
        outside = self.directory()
        archives = self.directory()

        def archive(name, *members):
            path = archives / name
            with tarfile.open(path, "w:gz") as tar:
                for member, data in members:
                    tar.addfile(member, io.BytesIO(data) if data is not None else None)
            return path

        def file(name, data=b"x"):
            info = tarfile.TarInfo(name)
            info.size = len(data)
            return info, data

        def link(name, target, kind=tarfile.SYMTYPE):
            info = tarfile.TarInfo(name)
            info.type, info.linkname = kind, target
            return info, None

        def device(name):
            info = tarfile.TarInfo(name)
            info.type, info.devmajor, info.devminor = tarfile.CHRTYPE, 1, 3
            return info, None

        cases = {
            "parent": archive("parent.tar.gz", file("ent.dat"),
                              file("../" + outside.name + "/planted")),
            "absolute": archive("absolute.tar.gz", file(str(outside / "planted"))),
            "through_a_link": archive("link.tar.gz", link("sortie", str(outside)),
                                      file("sortie/planted")),
            "hard_link_outside": archive("hard.tar.gz",
                                         link("lien", "../" + outside.name + "/x",
                                              tarfile.LNKTYPE)),
            "device": archive("device.tar.gz", file("ent.dat"), device("null")),
            "not_an_archive": archives / "plain.tar.gz",
        }
        (archives / "plain.tar.gz").write_bytes(b"ceci n'est pas une archive\n")
        for what, path in cases.items():
            with self.subTest(archive=what):
                empty = self.directory()
                done = billing("--restaurer", path, cwd=empty)
                self.assertEqual(done.returncode, 1, done.stderr.decode())
                self.assertIn("rien n'a été restauré", done.stderr.decode())
                self.assertEqual(sorted(p.name for p in empty.iterdir()), [LOCK])
                self.assertEqual(list(outside.iterdir()), [])

    def test_a_mistyped_command_is_refused_in_the_name_of_billing(self):
        cwd = full_working_folder(self)
        before = tree(cwd)
        for arguments, why in ((["--sauvegarde"], "l'option « --sauvegarde » attend une valeur"),
                               (["--restaurer=a.tar.gz", "--sauvegarde", "."], "une seule fois"),
                               (["--sauvegarde", ".", "en-trop"], "« en-trop » refusé"),
                               (["--sauvegarde=.", "-x"], "option inconnue « -x »")):
            with self.subTest(arguments=arguments):
                done = billing(*arguments, cwd=cwd)
                self.assertEqual(done.returncode, 2)
                errors = done.stderr.decode()
                self.assertTrue(errors.startswith("billing : "), errors)
                self.assertIn(why, errors)
                self.assertIn("Essayez « billing --help »", errors)
                self.assertNotIn("billing-backup", errors)
        self.assertEqual(tree(cwd), before)

    def test_a_missing_backup_folder_writes_nothing(self):
        cwd = full_working_folder(self)
        done = billing("--sauvegarde", cwd / "absent", cwd=cwd)
        self.assertEqual(done.returncode, 1)
        self.assertIn("le dossier de sauvegarde", done.stderr.decode())
        self.assertFalse((cwd / "absent").exists())


if __name__ == "__main__":
    unittest.main()
