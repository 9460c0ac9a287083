"""billing in a real terminal: title screen, main screen, the header entered and saved, the
program left and started again, the header opened and shown in the main screen's summary."""

import unittest

import billing_driver as driver
from tmux_harness import PC_TO_ANSI, E2ETestCase, build_dir, program

DATA_FILES = ["ent.dat", "fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat", "emp.dat", "pay.dat",
              "charg.dat"]
HEADER = [
    ("RAISON SOCIALE:    ? ", 8, "Menuiserie Brévant"),
    ("ADRESSE:  ? ", 10, "12 rue des Lilas"),
    ("CODE postal: ? ", 11, "69003"),
    ("VILLE:  ? ", 12, "LYON"),
    ("TEL:  ? ", 14, "04 78 12 34 56"),
    ("FAX:  ? ", 15, "04 78 12 34 57"),
    ("N°registre:  ? ", 16, "RC Lyon 1234"),
    ("PUBLICITE: ? ", 17, "Bois et fenêtres"),
]
SUMMARY_LABELS = ["nom:", "adresse:", "codeP:", "ville:", "tel:", "fax:", "N°r:", "pub:"]


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class ShellSessionTest(E2ETestCase):
    def prepared_directory(self):
        cwd = self.directory()
        (cwd / "coul.dat").write_bytes(b" 6 \r\n")
        for name in DATA_FILES:
            (cwd / name).write_bytes(b"")
        return cwd

    def test_header_saved_then_opened_in_the_next_run(self):
        cwd = self.prepared_directory()

        s = self.session([program("billing")], cwd=cwd)
        driver.pass_title_screen(s)
        driver.wait_help(s, "SORTIE du logiciel")
        self.assertEqual(s.text_at(3, 2, 8), " SORTIE ")
        self.assertEqual(s.text_at(1, 9, 35), "FACTURE   PAYE    IMPRIME  COULEURS")
        # Scheme 6: brown work screen, blue bar with yellow items, black on cyan highlight.
        self.assertEqual(s.colours_at(7, 20), (PC_TO_ANSI[2], PC_TO_ANSI[6]))  # shade block, green row
        self.assertEqual(s.colours_at(1, 9), (PC_TO_ANSI[14], PC_TO_ANSI[1]))
        self.assertEqual(s.colours_at(3, 2), (PC_TO_ANSI[0], PC_TO_ANSI[3]))
        self.assertEqual(s.text_at(16, 5, 6), "nom:  ")

        s.press("Right")
        driver.wait_help(s, "facturation")
        s.press("Enter")
        s.wait_for_text_at(3, 9, " SAISIE ENTETE  ")
        s.press("Enter")
        for prompt, row, answer in HEADER:
            s.wait_for_text_at(row, 18, prompt)
            s.type(answer)
            s.press("Enter")
        s.wait_for_text_at(16, 5, "nom:" + HEADER[0][2])

        s.press("Enter")
        s.wait_for_text_at(4, 9, " SAUVER ENTETE  ")
        s.press("Down")
        driver.wait_help(s, "sauvegarde entête")
        s.press("Enter")
        driver.answer_wait(s, "ENREGISTREMENT:    appuyez sur ENTREE")
        saved = "".join(answer + "\r\n" for _, _, answer in HEADER).encode("cp437")
        self.assertEqual(s.wait_for_file("ent.dat", saved), saved)

        driver.wait_help(s, "facturation")
        s.press("Left")
        driver.wait_help(s, "SORTIE du logiciel")
        s.press("Enter")
        s.wait_for_text_at(3, 2, "  SORTIE  ")
        s.press("Enter")
        self.assertEqual(s.wait_exit(), 0)
        self.assertTrue(all(line.strip() == "" for line in s.capture()))

        s = self.session([program("billing")], cwd=cwd)
        driver.pass_title_screen(s)
        s.wait_for_text_at(16, 5, "nom:  ")
        s.press("Right")
        driver.wait_help(s, "facturation")
        s.press("Enter", "Down", "Down")
        driver.wait_help(s, "ouvrir l'entete sauvé")
        s.press("Enter")
        driver.answer_wait(s, "LECTURE EN COURS appuyez sur une touche")
        lines = s.wait_for_text_at(16, 5, "nom:" + HEADER[0][2])
        for row, (label, (_, _, answer)) in enumerate(zip(SUMMARY_LABELS, HEADER), start=16):
            self.assertEqual(lines[row - 1][4:4 + len(label + answer)], label + answer)

        # Out through the printing menu's own exit item.
        s.press("Right", "Right")
        driver.wait_help(s, "Choix imprimante")
        s.press("Enter", "Up")
        driver.wait_help(s, " sortie ORVANE")
        s.press("Enter")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual((cwd / "ent.dat").read_bytes(), saved)


if __name__ == "__main__":
    unittest.main()
