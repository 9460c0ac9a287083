"""billing in a real terminal with an impressions/ folder: the letterhead, the invoice and the
pay slip printed from saved records, each also kept as a one-page PDF named after the date, its
kind and its reference, for its owner only, whose text is the document the printer got. Without
the folder nothing more is written; with a read-only one the program stops naming the PDF after
the printer has the document."""

import os
import re
import stat
import unittest

from billing_driver import (FACTURE, IMPRIME, PAYE, answer_wait, billing_unprivileged, choose,
                            crlf_lines, golden, pass_title_screen, prepared_directory,
                            quit_from_printing_menu)
from pdf_checks import info, pdf_pages_text, printed_text
from test_invoice import HEADER, INVOICE_FILES, invoice_document
from test_payroll import EMPLOYEE, PAY_DAT
from tmux_harness import E2ETestCase, build_dir, program

STAMP = r"\d{4}-\d\d-\d\d_\d{6}"


def saved_records(cwd):
    """The letterhead of the ten-character name, the ordinary invoice, the worked-example month
    and its employee, as saved files."""
    (cwd / "ent.dat").write_bytes(crlf_lines(answer for _, _, answer in HEADER))
    for name, lines in INVOICE_FILES.items():
        (cwd / name).write_bytes(crlf_lines(lines))
    (cwd / "emp.dat").write_bytes(crlf_lines(answer for _, _, answer in EMPLOYEE))
    (cwd / "pay.dat").write_bytes(crlf_lines(PAY_DAT))


def pdfs(cwd):
    folder = cwd / "impressions"
    return sorted(p.name for p in folder.iterdir()) if folder.is_dir() else []


@unittest.skipUnless((build_dir() / "billing").is_file() and (build_dir() / "prn2pdf").is_file(),
                     "billing or prn2pdf is not built")
class PdfCopiesTest(E2ETestCase):
    def print_three_documents(self, s):
        """Opens the header, prints the letterhead and the invoice, opens the employee and
        prints the pay slip; returns the printer file's three documents."""
        letterhead = golden("letterhead_name10.prn")
        invoice = invoice_document("Orléans")
        pass_title_screen(s)
        choose(s, FACTURE, 3)
        answer_wait(s)
        choose(s, IMPRIME, 2)
        answer_wait(s, "VERIFIEZ L'IMPRIMANTE EN LIGNE")
        s.wait_for_file("lpt1.prn", letterhead)
        choose(s, IMPRIME, 3)
        s.wait_for_file("lpt1.prn", letterhead + invoice)
        choose(s, PAYE, 4)
        answer_wait(s)
        s.wait_for_text_at(17, 42, "nom: MARTIN Paul")
        answer_wait(s)
        choose(s, IMPRIME, 4)
        answer_wait(s, "LECTURE EN COURS une touche SVP")
        # The whole slip, not its first lines: the file grows one line at a time, and the slip
        # has as many lines as the worked example's (its letterhead here is another).
        lines = golden("payslip_worked_example.prn").count(b"\r\n")
        printed = s.wait_for_file("lpt1.prn", lambda data: data.startswith(letterhead + invoice)
                                  and data[len(letterhead + invoice):].count(b"\r\n") == lines
                                  and data.endswith(b"\r\n"))
        return [letterhead, invoice, printed[len(letterhead + invoice):]]

    def test_each_printed_document_kept_as_its_own_pdf(self):
        cwd = prepared_directory(self)
        saved_records(cwd)
        (cwd / "impressions").mkdir()
        s = self.session([program("billing")], cwd=cwd)
        documents = self.print_three_documents(s)
        s.wait_until(lambda: len(pdfs(cwd)) == 3, "three PDFs")
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), b"".join(documents))

        names = pdfs(cwd)
        kinds = ["bulletin_MARTIN-Paul_MARS", "en-tete", "facture_F-0042"]
        by_kind = {}
        for name in names:
            found = re.fullmatch(STAMP + r"_(.*)\.pdf", name)
            self.assertTrue(found, name)
            by_kind[found.group(1)] = cwd / "impressions" / name
        self.assertEqual(sorted(by_kind), kinds)
        for kind, document in zip(["en-tete", "facture_F-0042", "bulletin_MARTIN-Paul_MARS"],
                                  documents):
            with self.subTest(kind=kind):
                pdf = by_kind[kind]
                self.assertEqual(stat.S_IMODE(pdf.stat().st_mode), 0o600)
                self.assertEqual(info(pdf)["Pages"], "1")
                self.assertEqual(info(pdf)["Creator"], "billing")
                self.assertEqual(pdf_pages_text(pdf), [printed_text(document)])
        self.assertEqual(info(by_kind["facture_F-0042"])["Title"], "Facture F-0042")

    def test_without_the_folder_nothing_more_is_written(self):
        cwd = prepared_directory(self)
        saved_records(cwd)
        before = sorted(os.listdir(cwd))
        s = self.session([program("billing")], cwd=cwd)
        documents = self.print_three_documents(s)
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), b"".join(documents))
        self.assertEqual(sorted(os.listdir(cwd)), sorted(before + ["lpt1.prn"]))

    def test_read_only_folder_stops_naming_the_pdf_after_the_print(self):
        cwd = prepared_directory(self)
        saved_records(cwd)
        (cwd / "impressions").mkdir()
        command = billing_unprivileged(cwd)
        (cwd / "impressions").chmod(0o500)
        os.chmod(cwd, 0o755)
        s = self.session(command, cwd=cwd)
        pass_title_screen(s)
        choose(s, FACTURE, 3)
        answer_wait(s)
        choose(s, IMPRIME, 3)
        lines = s.wait_for("Accès refusé (fichier impressions/")
        stop = next(line for line in lines if "Accès refusé" in line)
        self.assertRegex(stop, r"Accès refusé \(fichier impressions/" + STAMP +
                         r"_facture_F-0042\.pdf\)")
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), invoice_document("Orléans"))
        s.wait_for("Appuyez sur une touche pour retourner au système")
        s.press("Enter")
        self.assertEqual(s.wait_exit(), 70)
        self.assertEqual(pdfs(cwd), [])


if __name__ == "__main__":
    unittest.main()
