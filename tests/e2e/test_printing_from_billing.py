"""billing with impression.conf naming a printer of a private printing server (cupsd started by
the test, its queue's device keeping each job): the letterhead, the invoice and the pay slip
printed from the menu each reach the printer as one job, a PDF whose text is the document and
whose title names it, while lpt1.prn gets the same bytes as ever; with impressions/ the job is
the PDF copy itself, and an invoice issued as an e-invoice goes as its Factur-X page. A stopped server or an unusable setting is one French sentence in a box;
a key brings the menu back, nothing is lost and the program goes on."""

import unittest

import test_pdf_copies
from billing_driver import (BAR_HELP, FACTURE, IMPRIME, answer_wait, choose, golden, help_shown,
                            pass_title_screen, prepared_directory, quit_from_printing_menu,
                            wait_confirmation)
from cups_server import QUEUE, CupsServer
from facturx_folder import facturx_folder
from pdf_checks import pdf_pages_text, printed_text
from test_invoice import invoice_document
from tmux_harness import E2ETestCase, build_dir, program

TITLES = ["En-tête", "Facture F-0042", "Bulletin de paye MARTIN Paul MARS"]
BOX_ROWS = range(10, 13)


def box_sentence(lines):
    """The words of the message box's sentence (rows 10 to 12, inside its borders)."""
    return " ".join(" ".join(lines[row - 1][9:71].split()) for row in BOX_ROWS).strip()


@unittest.skipUnless((build_dir() / "billing").is_file() and (build_dir() / "prn2pdf").is_file(),
                     "billing or prn2pdf is not built")
class PrintingFromBilling(E2ETestCase):
    def setUp(self):
        self.server = CupsServer(self.directory())
        self.server.start()
        self.addCleanup(self.server.stop)
        self.cwd = prepared_directory(self)
        test_pdf_copies.saved_records(self.cwd)

    def billing(self, setting="imprimante = " + QUEUE + "\n"):
        (self.cwd / "impression.conf").write_text(setting)
        return self.session([program("billing")], cwd=self.cwd, env=self.server.env)

    def test_each_document_reaches_the_printer_as_one_job(self):
        s = self.billing()
        documents = test_pdf_copies.PdfCopiesTest.print_three_documents(self, s)
        jobs = self.server.wait_for_jobs(3)
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((self.cwd / "lpt1.prn").read_bytes(), b"".join(documents))
        self.assertEqual([title for title, _ in jobs], TITLES)
        for (title, pdf), document in zip(jobs, documents):
            with self.subTest(document=title):
                path = self.directory() / "job.pdf"
                path.write_bytes(pdf)
                self.assertEqual(pdf_pages_text(path), [printed_text(document)])

    def test_with_impressions_the_job_is_the_pdf_copy(self):
        (self.cwd / "impressions").mkdir()
        s = self.billing("# le bureau\nimprimante = *\n")
        self.server.make_default()
        pass_title_screen(s)
        choose(s, IMPRIME, 2)
        answer_wait(s, "VERIFIEZ L'IMPRIMANTE EN LIGNE")
        [(title, pdf)] = self.server.wait_for_jobs(1)
        wait_confirmation(s, "Document envoyé à l'imprimante par défaut.")
        self.assertEqual(quit_from_printing_menu(s), 0)
        [copy] = (self.cwd / "impressions").iterdir()
        self.assertEqual((title, pdf), (TITLES[0], copy.read_bytes()))

    @unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
    def test_an_issued_invoice_goes_as_its_factur_x_page(self):
        self.cwd = facturx_folder(self)
        (self.cwd / "impressions").mkdir()
        s = self.billing()
        pass_title_screen(s)
        choose(s, FACTURE, 3)
        answer_wait(s)
        choose(s, IMPRIME, 3)
        [(title, pdf)] = self.server.wait_for_jobs(1)
        wait_confirmation(s, "Facture émise (factures/F-0042.pdf) et envoyée à l'imprimante "
                             f"« {QUEUE} ».")
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((title, pdf), (TITLES[1], (self.cwd / "factures" / "F-0042.pdf").read_bytes()))
        [copy] = (self.cwd / "impressions").iterdir()
        self.assertNotEqual(pdf, copy.read_bytes())

    def test_no_printer_is_a_box_then_the_menu_and_nothing_is_lost(self):
        cases = [
            ("imprimante = inconnue\n",
             "L'imprimante « inconnue » est inconnue du service d'impression : le document ne "
             "lui a pas été envoyé."),
            ("imprimantes = bureau\n",
             "Le fichier impression.conf est incorrect à la ligne 1 (clé inconnue « imprimantes »)"
             " : le document n'a pas été envoyé à l'imprimante."),
            ("imprimante = " + QUEUE + "\n",  # the server stopped
             "Le service d'impression ne répond pas : le document n'a pas été envoyé à "
             "l'imprimante « bureau »."),
        ]
        invoice = invoice_document("Orléans")
        for setting, sentence in cases:
            with self.subTest(sentence=sentence):
                if setting.startswith("imprimante = " + QUEUE):
                    self.server.stop()
                (self.cwd / "lpt1.prn").unlink(missing_ok=True)
                s = self.billing(setting)
                pass_title_screen(s)
                choose(s, FACTURE, 3)
                answer_wait(s)
                choose(s, IMPRIME, 3)
                lines = s.wait_for("Appuyez sur une touche pour continuer")
                self.assertEqual(box_sentence(lines), sentence)
                self.assertEqual((self.cwd / "lpt1.prn").read_bytes(), invoice)
                s.press("Enter")
                s.wait_for(lambda screen: any(help_shown(screen, h) for h in BAR_HELP))
                # The program goes on: the letterhead prints after the box.
                choose(s, IMPRIME, 2)
                answer_wait(s, "VERIFIEZ L'IMPRIMANTE EN LIGNE")
                s.wait_for("Appuyez sur une touche pour continuer")
                s.press("Enter")
                self.assertEqual(quit_from_printing_menu(s), 0)
                self.assertEqual((self.cwd / "lpt1.prn").read_bytes(),
                                 invoice + golden("letterhead_name10.prn"))
                s.close()


if __name__ == "__main__":
    unittest.main()
