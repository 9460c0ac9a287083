"""billing in a real terminal: the employee entered and saved, a month of pay entered over its
three screens, saved, viewed, and the pay slip printed; the printer file compared byte for byte
with the reviewed worked-example pay slip of the printing tests."""

import unittest

from billing_driver import (FACTURE, IMPRIME, PAYE, answer_prompts, answer_wait, choose,
                            crlf_lines, golden, pass_title_screen, prepared_directory,
                            quit_from_printing_menu)
from tmux_harness import E2ETestCase, build_dir, program

# The header and employee of the pay slip document; only memory holds them when it prints.
HEADER = [
    (8, "RAISON SOCIALE:    ", "BATIMENT DUPRE"),
    (10, "ADRESSE:  ", "3 place Bellecour"),
    (11, "CODE postal: ", "69002"),
    (12, "VILLE:  ", "LYON"),
    (14, "TEL:  ", "78 00 00 00"),
    (15, "FAX:  ", ""),
    (16, "N°registre:  ", "RC LYON B 123 456 789"),
    (17, "PUBLICITE: ", ""),
]
EMPLOYEE = [
    (9, "NOM:", "MARTIN Paul"),
    (10, "Adresse:", "12 rue des Lilas"),
    (11, "Code postal:", "69003"),
    (12, "Ville:", "LYON"),
    (13, "N°SS:", "1 55 03 69 123 456"),
    (14, "Qualif. :", "Maçon"),
]

# The worked example month: the prompt column of each screen, then (row, prompt, answer, the
# line it gives in pay.dat).
PAY_SCREENS = [
    (42, [
        (4, "MOIS de         : ", "MARS", "MARS"),
        (5, "Période du      : ", "01/03 au 31/03", "01/03 au 31/03"),
        (6, "Heures normales : ", "169", "169.00"),
        (7, "Taux normal f/h : ", "40", " 40.00"),
        (8, "Heures sup1     : ", "8", "  8.00"),
        (9, "Taux Hsup1.en % : ", "25", " 25.00"),
        (10, "Hsup2           : ", "2", "  2.00"),
        (11, "Taux Hsup2.en % : ", "50", " 50.00"),
        (12, "Nbre jrs fériés : ", "1", " 1 "),
    ]),
    (6, [
        (4, "Montant des primes : ", "500", " 500 "),
        (5, "% maladie          : ", "6.8", " 6.80"),
        (6, "% veuvage          : ", "0.1", " 0.10"),
        (7, "% vieil.plaf. A    : ", "6.55", " 6.55"),
        (8, "% chômage A & .ASF : ", "2.42", " 2.42"),
        (9, "% retr. compl.     : ", "2", " 2.00"),
        (10, "nbre déplacements  : ", "4", " 4 "),
        (11, "taux déplacement   : ", "30", " 30 "),
        (12, "nbre paniers       : ", "20", " 20 "),
        (13, "taux panier        : ", "15", " 15 "),
        (14, "acompte versé      : ", "1000", " 1000 "),
        (15, "salaire payé le    : ", "31/03/95", "31/03/95"),
        (16, "taux CSG %         : ", "2.4", " 2.40"),
        (17, "remise forfaitaire : ", "0", " 0.00"),
    ]),
    (42, [
        (5, "URSSAF de          : ", "LYON", "LYON"),
        (6, "Maladie part patr  : ", "12.8", "12.80"),
        (7, "Accident travail   : ", "2.5", " 2.50"),
        (8, "Alloc familiales   : ", "5.4", " 5.40"),
        (9, "Vieil plafonnée    : ", "8.2", " 8.20"),
        (10, "Vieil déplafonnée  : ", "1.6", " 1.60"),
        (11, "Chomage part patr  : ", "4.18", " 4.18"),
        (12, "Retr comp part patr: ", "3", " 3.00"),
        (13, "FNA Logement       : ", "0.1", " 0.10"),
        (14, "FNG salaire        : ", "0.25", " 0.25"),
    ]),
]
PAY_DAT = [line for _, fields in PAY_SCREENS for *_, line in fields]

# Values of the saved month where the view puts them (row, column, text).
VIEW = [
    (4, 12, "mois : MARS"),
    (5, 12, "période : 01/03 au 31/03"),
    (6, 12, " 169 "),
    (6, 29, " 40 fh"),
    (7, 29, " 25 % fh"),
    (9, 12, " 1 "),
    (9, 29, " 40 (J*fh)*8"),
    (11, 29, " 500 F"),
    (13, 12, " 6.55 %"),
    (13, 29, " 2.42 %"),
    (15, 43, " 30 F"),
    (17, 29, " 1000 f"),
    (17, 43, "31/03/95"),
    (20, 12, "LYON"),
]


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class PaySlipTest(E2ETestCase):
    def test_employee_and_month_entered_saved_viewed_and_the_slip_printed(self):
        cwd = prepared_directory(self)
        slip = golden("payslip_worked_example.prn")

        s = self.session([program("billing")], cwd=cwd)
        pass_title_screen(s)
        choose(s, FACTURE, 1)
        answer_prompts(s, [(row, 18, prompt, answer) for row, prompt, answer in HEADER])

        choose(s, PAYE, 2)
        answer_prompts(s, [(row, 18, prompt, answer) for row, prompt, answer in EMPLOYEE])
        answer_wait(s)
        choose(s, PAYE, 3)
        answer_wait(s, "ENREGISTREMENT DEMANDE une touche svp")
        s.wait_for_file("emp.dat", crlf_lines(answer for _, _, answer in EMPLOYEE))

        # The employee box and its wait first, then the three screens, then the last wait.
        choose(s, PAYE, 6)
        s.wait_for_text_at(17, 42, "nom: MARTIN Paul")
        s.wait_for_text_at(22, 42, "qualif.:Maçon")
        answer_wait(s)
        for column, fields in PAY_SCREENS:
            answer_prompts(s, [(row, column, prompt, answer) for row, prompt, answer, _ in fields])
        answer_wait(s)

        choose(s, PAYE, 7)
        answer_wait(s, "SAUVEGARDE DEMANDEE: une touche svp")
        s.wait_for_file("pay.dat", crlf_lines(PAY_DAT))

        choose(s, PAYE, 8)
        answer_wait(s, "LECTURE EN COURS une touche SVP")
        lines = s.wait_for_text_at(4, 12, "mois : MARS")
        for row, column, text in VIEW:
            self.assertEqual(lines[row - 1][column - 1:column - 1 + len(text)], text,
                             f"row {row}, column {column}")
        answer_wait(s)

        # The print reads pay.dat behind a wait of its own, then sends the slip at once.
        choose(s, IMPRIME, 4)
        answer_wait(s, "LECTURE EN COURS une touche SVP")
        s.wait_for_file("lpt1.prn", slip)
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), slip)
        self.assertEqual((cwd / "pay.dat").read_bytes(), crlf_lines(PAY_DAT))


if __name__ == "__main__":
    unittest.main()
