"""mkfiles in a real terminal: its screens, its files, and billing starting on what it made."""

import os
import unittest

from tmux_harness import PC_TO_ANSI, E2ETestCase, build_dir, program

LIGHT_GREY_ON_BLACK = (PC_TO_ANSI[7], PC_TO_ANSI[0])
LIGHT_GREEN_ON_BLACK = (PC_TO_ANSI[10], PC_TO_ANSI[0])
TITLE = "CREATION DES FICHIERS GESTION PERIPHERIQUES"
DONE = " FICHIERS data CREES ! "
NAMES = ["coul.dat", "ent.dat", "fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat",
         "emp.dat", "pay.dat", "charg.dat"]


def file_lines_shown(lines):
    return lines[18].startswith("fichier 9")


class MkfilesScreenTest(E2ETestCase):
    def test_progress_screen_then_closing_screen_stays_after_exit(self):
        s = self.session([program("mkfiles")])
        # The long pause after the ninth file leaves the whole progress screen in view.
        lines = s.wait_for(file_lines_shown)
        self.assertEqual(lines[9][19:19 + len(TITLE)], TITLE)
        self.assertEqual(lines[9][:19].strip(), "")
        for n in range(1, 10):
            self.assertEqual(lines[9 + n].rstrip(), f"fichier {n}")
        self.assertEqual(s.colours_at(10, 20), LIGHT_GREY_ON_BLACK)
        self.assertEqual(s.colours_at(11, 1), LIGHT_GREEN_ON_BLACK)
        self.assertEqual(s.colours_at(19, 9), LIGHT_GREEN_ON_BLACK)

        self.assertEqual(s.wait_exit(), 0)
        end = s.capture()
        self.assertEqual(end[9], " " * 19 + DONE + " " * (80 - 19 - len(DONE)))
        for row, line in enumerate(end, start=1):
            if row != 10:
                self.assertEqual(line.strip(), "", f"row {row}")
        self.assertEqual(s.colours_at(10, 20), LIGHT_GREEN_ON_BLACK)
        # Cleared in black, not in the terminal's default background.
        self.assertEqual(s.colours_at(10, 1)[1], PC_TO_ANSI[0])

        sizes = [os.path.getsize(s.cwd / name) for name in NAMES]
        self.assertEqual(sizes, [5, 0, 0, 0, 0, 0, 0, 0, 0])
        self.assertEqual((s.cwd / "coul.dat").read_bytes(), b" 6 \r\n")

    def test_failing_file_shows_the_error_below_the_files_made(self):
        cwd = self.directory()
        (cwd / "fac2.dat").mkdir()
        (cwd / "emp.dat").write_bytes(b"Martin\r\n")
        s = self.session([program("mkfiles")], cwd=cwd)
        self.assertEqual(s.wait_exit(), 70)
        lines = s.capture()
        self.assertEqual(lines[9][19:19 + len(TITLE)], TITLE)
        self.assertEqual([line.rstrip() for line in lines[10:15]],
                         ["fichier 1", "fichier 2", "fichier 3", "", "Erreur 70  au cpt-pgm : 4"])
        self.assertEqual(s.colours_at(15, 1), LIGHT_GREY_ON_BLACK)
        # The folder's lock file aside, only the files made and those there before.
        self.assertEqual(sorted(p.name for p in cwd.iterdir() if p.name != ".billing.lock"),
                         ["coul.dat", "emp.dat", "ent.dat", "fac1.dat", "fac2.dat"])
        self.assertEqual((cwd / "emp.dat").read_bytes(), b"Martin\r\n")

    def test_ctrl_c_gives_the_shell_its_own_colours_back(self):
        # The shell outlives the Ctrl-C (its trap), and writes after mkfiles has gone.
        s = self.session(f"trap 'printf APRES' INT; {program('mkfiles')}; printf APRES")
        s.wait_for(lambda lines: lines[10].startswith("fichier 1"))
        s.press("C-c")
        lines = s.wait_for("APRES")
        row = next(n for n, line in enumerate(lines, start=1) if "APRES" in line)
        column = lines[row - 1].index("APRES") + 1
        self.assertEqual(s.colours_at(row, column), (None, None))


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class BillingAfterMkfilesTest(E2ETestCase):
    def prepared_directory(self):
        s = self.session([program("mkfiles")])
        self.assertEqual(s.wait_exit(), 0)
        return s.cwd

    def test_starts_in_scheme_6_then_opening_the_unsaved_header_stops_with_62(self):
        cwd = self.prepared_directory()
        b = self.session([program("billing")], cwd=cwd)
        b.wait_for("appuyez sur entrée")
        b.wait_for_text_at(8, 32, "PROGRAMME De ORVANE")
        self.assertEqual(b.colours_at(8, 32), (PC_TO_ANSI[4], PC_TO_ANSI[0]))
        b.press("Enter")

        # Scheme 6: brown work screen, blue bar with yellow items, black on cyan highlight.
        b.wait_for("ORVANE : VERSION 1.01")
        b.wait_for_text_at(3, 2, " SORTIE ")
        self.assertEqual(b.colours_at(6, 30), (PC_TO_ANSI[1], PC_TO_ANSI[6]))
        self.assertEqual(b.colours_at(1, 9), (PC_TO_ANSI[14], PC_TO_ANSI[1]))
        self.assertEqual(b.colours_at(3, 3), (PC_TO_ANSI[0], PC_TO_ANSI[3]))

        # FACTURE is right of the exit item on the bar; its third item opens ent.dat, still empty.
        b.press("Right", "Enter")
        b.wait_for(" OUVRIR ENTETE  ")
        b.press("Down", "Down", "Enter")
        b.wait_for("LECTURE EN COURS appuyez sur une touche")
        b.press("Enter")
        b.wait_for("Entrée hors des limites du fichier")
        b.wait_for("Appuyez sur une touche pour retourner au système")
        b.press("Enter")
        self.assertEqual(b.wait_exit(), 62)
        self.assertEqual((cwd / "ent.dat").read_bytes(), b"")

if __name__ == "__main__":
    unittest.main()
