"""Backups of a whole working folder, as a user makes them: `billing --sauvegarde DOSSIER` while
billing works in the folder (in another terminal) is refused and writes nothing; once billing has
ended it writes one dated .tar.gz for its owner only and prints its path; `billing --restaurer`
puts it back into an empty folder byte for byte (files, folders, links, permission bits,
modification times), refuses a folder that holds anything and an archive whose entries would
land outside the folder, and changes nothing then."""

import fcntl
import io
import os
import signal
import stat
import subprocess
import tarfile
import time
import unittest
from pathlib import Path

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
                content = Path(path).read_bytes()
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

        # Each refused by the restore's own reading of the names, before the extractor's own
        # guards (a link followed) are reached, and said with the entry.
        planted = "../" + outside.name + "/planted"
        cases = {
            "parent": (archive("parent.tar.gz", file("ent.dat"), file(planted)),
                       f"contient « {planted} »"),
            "parent_further_down": (archive("deep.tar.gz", file("a/../../" + outside.name + "/p")),
                                    "contient « a/../../"),
            "absolute": (archive("absolute.tar.gz", file(str(outside / "planted"))),
                         f"contient « {outside}/planted »"),
            "through_a_link": (archive("link.tar.gz", link("sortie", str(outside)),
                                       file("sortie/planted")),
                               "« sortie/planted » ne peut pas être restauré"),
            "hard_link_outside": (archive("hard.tar.gz",
                                          link("lien", "../" + outside.name + "/x",
                                               tarfile.LNKTYPE)),
                                  "contient « lien »"),
            "device": (archive("device.tar.gz", file("ent.dat"), device("null")),
                       "contient « null »"),
            "not_an_archive": (archives / "plain.tar.gz", "ce n'est pas une archive"),
        }
        (archives / "plain.tar.gz").write_bytes(b"ceci n'est pas une archive\n")
        for what, (path, reason) in cases.items():
            with self.subTest(archive=what):
                empty = self.directory()
                done = billing("--restaurer", path, cwd=empty)
                self.assertEqual(done.returncode, 1, done.stderr.decode())
                self.assertIn(reason, done.stderr.decode())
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


def large_working_folder(test):
    """A prepared folder with a file large enough (200 MB of zeros, a small archive) that a
    backup or a restore of it lasts long enough to be interrupted while at work."""
    cwd = prepared_directory(test)
    with open(cwd / "gros.bin", "wb") as f:
        for _ in range(200):
            f.write(bytes(1 << 20))
    return cwd


def wait_until(condition, what, timeout=30):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("still waiting for " + what)
        time.sleep(0.01)


def hidden(folder, prefix):
    return sorted(p.name for p in folder.iterdir() if p.name.startswith(prefix))


@unittest.skipUnless((build_dir() / "billing-backup").is_file(), "billing-backup is not built")
class InterruptedBackups(E2ETestCase):
    """A backup or a restore stopped while at work leaves nothing half made: an ending signal
    removes its work at once; kill -9 leaves it to the next backup, restore or start of billing,
    which finishes or removes it and says so."""

    def setUp(self):
        self.cwd = large_working_folder(self)
        self.destination = self.directory()

    def archive(self):
        if not hasattr(self, "_archive"):
            saved = billing("--sauvegarde", self.destination, cwd=self.cwd)
            self.assertEqual(saved.returncode, 0, saved.stderr.decode())
            self._archive = saved.stdout.decode().strip()
        return self._archive

    def started(self, arguments, cwd, working):
        """billing-backup started, and the moment its partial work holds data."""
        running = subprocess.Popen([program("billing"), *map(str, arguments)], cwd=cwd,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(running.kill)
        wait_until(lambda: working() or running.poll() is not None, "the work in progress")
        self.assertIsNone(running.poll(), "ended before it could be interrupted")
        return running

    def test_a_backup_ended_by_a_signal_leaves_no_partial_archive(self):
        def partial():
            return [p for p in self.destination.iterdir()
                    if p.name.startswith(".sauvegarde-") and p.stat().st_size > 4096]
        for sent in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sent.name):
                running = self.started(["--sauvegarde", self.destination], self.cwd, partial)
                running.send_signal(sent)
                _, errors = running.communicate(timeout=30)
                self.assertEqual(running.returncode, -sent)
                self.assertIn("sauvegarde interrompue par un signal", errors.decode())
                self.assertEqual(list(self.destination.iterdir()), [])

    def test_the_next_backup_removes_what_a_killed_backup_left(self):
        def partial():
            return [p for p in self.destination.iterdir()
                    if p.name.startswith(".sauvegarde-") and p.stat().st_size > 4096]
        running = self.started(["--sauvegarde", self.destination], self.cwd, partial)
        running.kill()
        running.wait()
        left = hidden(self.destination, ".sauvegarde-")
        self.assertEqual(len(left), 1)
        # Another backup's partial archive, being written (its lock held), stays.
        other = self.destination / ".sauvegarde-enCOUR"
        other.write_bytes(b"en cours")
        with open(other, "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            done = billing("--sauvegarde", self.destination, cwd=self.cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertIn(f"l'archive partielle {self.destination}/{left[0]}, laissée par une "
                      "sauvegarde interrompue, a été supprimée", done.stderr.decode())
        self.assertEqual(hidden(self.destination, ".sauvegarde-"), [other.name])
        self.assertEqual(len(list(self.destination.glob("sauvegarde_*.tar.gz"))), 1)

    def test_a_restore_ended_by_a_signal_leaves_the_folder_empty(self):
        archive = self.archive()
        empty = self.directory()
        for sent in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sent.name):
                running = self.started(["--restaurer", archive], empty,
                                       lambda: list(empty.glob(".restauration-*/gros.bin")))
                running.send_signal(sent)
                _, errors = running.communicate(timeout=30)
                self.assertEqual(running.returncode, -sent)
                self.assertIn("restauration interrompue par un signal : rien n'a été restauré",
                              errors.decode())
                self.assertEqual(sorted(p.name for p in empty.iterdir()), [LOCK])

    def test_a_killed_restore_is_removed_by_the_next_restore_then_done_whole(self):
        archive = self.archive()
        empty = self.directory()
        running = self.started(["--restaurer", archive], empty,
                               lambda: list(empty.glob(".restauration-*/gros.bin")))
        running.kill()
        running.wait()
        self.assertEqual(len(hidden(empty, ".restauration-en-cours-")), 1)
        done = billing("--restaurer", archive, cwd=empty)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertIn("une restauration interrompue pendant l'extraction a été annulée",
                      done.stderr.decode())
        self.assertEqual(tree(empty), tree(self.cwd))

    def test_billing_starting_in_a_folder_whose_restore_was_cut_finishes_it(self):
        # kill -9 between two moves: the extracted folder has its complete name, some entries
        # are in place and the others still hidden.
        archive = self.archive()
        restored = self.directory()
        self.assertEqual(billing("--restaurer", archive, cwd=restored).returncode, 0)
        whole = tree(restored)
        staging = restored / ".restauration-complete-Ab12Cd"
        staging.mkdir()
        for name in ("coul.dat", "fac1.dat", "gros.bin"):
            os.rename(restored / name, staging / name)
        s = self.session([program("billing")], cwd=restored)
        pass_title_screen(s)
        self.assertEqual(quit_from_printing_menu(s), 0)
        s.wait_for("billing : une restauration interrompue après l'extraction a été achevée")
        self.assertEqual(tree(restored), whole)


@unittest.skipUnless((build_dir() / "billing-backup").is_file(), "billing-backup is not built")
class HostileArchives(E2ETestCase):
    def archive_of(self, *members):
        path = self.directory() / "archive.tar.gz"
        with tarfile.open(path, "w:gz") as tar:
            for info, data in members:
                tar.addfile(info, io.BytesIO(data) if data is not None else None)
        return path

    def test_what_is_not_an_archive_is_refused_at_once_and_said_so(self):
        good = self.archive_of(*[member(f"f{i}.dat", bytes(range(256)) * 64)
                                 for i in range(4)])
        damaged = self.directory() / "abimee.tar.gz"
        data = bytearray(good.read_bytes())
        data[len(data) // 2:len(data) // 2 + 64] = bytes(64)
        damaged.write_bytes(bytes(data))
        pipe = self.directory() / "tube.tar.gz"
        os.mkfifo(pipe)
        cases = ((damaged, "abîmée"), (pipe, "n'est pas un fichier d'archive"),
                 (pipe.parent, "n'est pas un fichier d'archive"))
        for path, said in cases:
            with self.subTest(archive=path.name):
                empty = self.directory()
                done = billing("--restaurer", path, cwd=empty)
                errors = done.stderr.decode()
                self.assertEqual(done.returncode, 1, errors)
                self.assertIn(said, errors)
                self.assertNotIn("«  »", errors)
                self.assertIn("rien n'a été restauré", errors)
                self.assertEqual(sorted(p.name for p in empty.iterdir()), [LOCK])

    def test_a_restore_keeps_no_set_id_bit_and_takes_no_name_of_its_own_work(self):
        plain = self.archive_of(member("ent.dat", b"x", 0o6755), member("coul.dat", b"y", 0o1755))
        empty = self.directory()
        done = billing("--restaurer", plain, cwd=empty)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(stat.S_IMODE(os.stat(empty / "ent.dat").st_mode), 0o755)
        self.assertEqual(stat.S_IMODE(os.stat(empty / "coul.dat").st_mode), 0o755)
        # A lock file in the archive (one made by hand while billing ran) is not the folder's:
        # it is left out, the folder's own stays.
        empty = self.directory()
        done = billing("--restaurer", self.archive_of(member(LOCK, b"1\n"), member("ent.dat", b"x")),
                       cwd=empty)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual((empty / "ent.dat").read_bytes(), b"x")
        self.assertNotEqual((empty / LOCK).read_bytes(), b"1\n")
        for name in (".restauration-complete-Xy12Zt/ent.dat", ".restauration-en-cours-a/b"):
            with self.subTest(name=name):
                empty = self.directory()
                done = billing("--restaurer", self.archive_of(member(name, b"x")), cwd=empty)
                self.assertEqual(done.returncode, 1)
                self.assertIn(f"contient « {name} »", done.stderr.decode())
                self.assertEqual(sorted(p.name for p in empty.iterdir()), [LOCK])


def member(name, data, mode=0o644):
    info = tarfile.TarInfo(name)
    info.size, info.mode = len(data), mode
    return info, data


if __name__ == "__main__":
    unittest.main()
