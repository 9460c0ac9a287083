"""billing in a real terminal: a letterhead and an invoice entered, saved and printed, the
printer file compared byte for byte with the reviewed documents of the printing tests; then a
second run that prints the saved invoice without entering anything."""

import unittest

from billing_driver import (FACTURE, IMPRIME, answer_prompts, answer_wait, choose, crlf_lines,
                            golden, pass_title_screen, prepared_directory,
                            quit_from_printing_menu)
from tmux_harness import E2ETestCase, build_dir, program

# The header of the ten-character-name letterhead document.
HEADER = [
    (8, "RAISON SOCIALE:    ", "DUPONT SRL"),
    (10, "ADRESSE:  ", "3 place du Martroi"),
    (11, "CODE postal: ", "45000"),
    (12, "VILLE:  ", "Orléans"),
    (14, "TEL:  ", "0102"),
    (15, "FAX:  ", "0304"),
    (16, "N°registre:  ", "B 123 456"),
    (17, "PUBLICITE: ", "Devis gratuit"),
]

# The ordinary invoice of the printing tests, in entry order. Supply line 4 is left empty.
INVOICE = [
    (4, 7, "Nom client: ", "Martin Paul"),
    (5, 7, "Adresse : ", "12 rue des Lilas"),
    (6, 7, "Code postal:", "45000"),
    (6, 40, "Ville :", "Orléans"),
    (8, 7, "Réf.devis :", "D-94-17"),
    (8, 30, "Réf.facture:", "F-0042"),
    (8, 59, "Date:", "12/03/94"),
    (9, 7, "Date règlement:", "12/04/94"),
    (9, 30, "AVOIR HT:", "150"),
    (9, 59, "Escompte%:", "2"),
    (10, 7, "Main d'oeuvre1 F/h:", "150"),
    (10, 40, "Nombre1  :", "8"),
    (11, 7, "Main d'oeuvre2 F/h:", "95.5"),
    (11, 40, "Nombre2  :", "2.5"),
    (11, 59, "tva M.O%", "18.6"),
    (12, 7, "Four.nature1:", "Tuyau"),
    (12, 40, "unit1.HT:", "12.5"),
    (12, 59, "nombre1:", "3"),
    (13, 7, "Four.nature2:", "Coude"),
    (13, 40, "unit2.HT:", "4.2"),
    (13, 59, "nombre2:", "10"),
    (14, 7, "Four.nature3:", "Vanne"),
    (14, 40, "unit3.HT:", "89.9"),
    (14, 59, "nombre3:", "1"),
    (15, 7, "Four.nature4:", ""),
    (15, 40, "unit4.HT:", ""),
    (15, 59, "nombre4:", ""),
    (16, 7, "taux tva four.:", "18.6"),
    (17, 7, "Déplacement nbre:", "2"),
    (17, 45, "Taux dép.:", "50"),
]
UNIT_PRICE_1 = 16  # index of unit1.HT, which first gets a decimal comma

# The reserved numbers first (never entered: 0), then the fields in entry order; an empty
# number answer is 0.
INVOICE_FILES = {
    "fac1.dat": [" 0 ", " 0 ", "Martin Paul", "12 rue des Lilas", "45000", "Orléans", "D-94-17",
                 "F-0042"],
    "fac2.dat": ["12/03/94", "12/04/94", " 150 ", " 2 ", " 150 ", " 8 ", " 95.5 ", " 2.5 "],
    "fac3.dat": [" 18.6 ", "Tuyau", " 12.5 ", " 3 ", "Coude", " 4.2 ", " 10 ", "Vanne"],
    "fac4.dat": [" 89.9 ", " 1 ", "", " 0 ", " 0 ", " 18.6 ", " 2 ", " 50 "],
}

TOWN_LINE = 7  # the company town at column 55, the invoice's only field from the letterhead


def invoice_document(company_town):
    """The reviewed ordinary invoice document, printed with another company town."""
    lines = golden("invoice_ordinary.prn").split(b"\r\n")
    assert lines[TOWN_LINE - 1] == b" " * 54 + b"Orleans", "unexpected golden town line"
    lines[TOWN_LINE - 1] = b" " * 54 + company_town.encode("cp437")
    return b"\r\n".join(lines)


@unittest.skipUnless((build_dir() / "billing").is_file(), "billing is not built")
class InvoiceDocumentsTest(E2ETestCase):
    def enter_invoice_with_one_rejected_answer(self, s):
        answer_prompts(s, INVOICE[:UNIT_PRICE_1])
        row, column, prompt, _ = INVOICE[UNIT_PRICE_1]
        s.wait_for_text_at(row, column, prompt + "? ")
        s.type("12,5")
        s.press("Enter")
        # Asked again on the rows below: the message, then the prompt from column 1.
        s.wait_for_text_at(row + 1, 1, "Recommencer depuis le début")
        s.wait_for_text_at(row + 2, 1, prompt + "? ")
        s.type("12.5")
        s.press("Enter")
        # The next prompt still goes to its own place.
        answer_prompts(s, INVOICE[UNIT_PRICE_1 + 1:])

    def test_letterhead_and_invoice_printed_then_the_saved_invoice_in_the_next_run(self):
        cwd = prepared_directory(self)
        letterhead = golden("letterhead_name10.prn")
        invoice = invoice_document("Orléans")

        s = self.session([program("billing")], cwd=cwd)
        pass_title_screen(s)
        choose(s, FACTURE, 1)
        answer_prompts(s, [(row, 18, prompt, answer) for row, prompt, answer in HEADER])
        choose(s, FACTURE, 2)
        answer_wait(s, "ENREGISTREMENT:    appuyez sur ENTREE")
        s.wait_for_file("ent.dat", crlf_lines(answer for _, _, answer in HEADER))

        choose(s, FACTURE, 4)
        self.enter_invoice_with_one_rejected_answer(s)
        choose(s, FACTURE, 5)
        for name, lines in INVOICE_FILES.items():
            s.wait_for_file(name, crlf_lines(lines))

        choose(s, IMPRIME, 2)
        answer_wait(s, "VERIFIEZ L'IMPRIMANTE EN LIGNE")
        s.wait_for_file("lpt1.prn", letterhead)
        choose(s, IMPRIME, 3)
        s.wait_for_file("lpt1.prn", letterhead + invoice)
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), letterhead + invoice)

        # Nothing entered in this run: the print reloads the saved invoice, and the letterhead
        # in memory is empty, so the company town line holds only its positioning blanks.
        s = self.session([program("billing")], cwd=cwd)
        pass_title_screen(s)
        choose(s, IMPRIME, 3)
        s.wait_for_file("lpt1.prn", letterhead + invoice + invoice_document(""))
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(),
                         letterhead + invoice + invoice_document(""))
        for name, lines in INVOICE_FILES.items():
            self.assertEqual((cwd / name).read_bytes(), crlf_lines(lines), name)


if __name__ == "__main__":
    unittest.main()
