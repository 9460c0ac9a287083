"""Documents sent to a printer of the printing service (CUPS), to a private cupsd the test starts
with a queue whose device keeps each job's bytes. billing-print, the one program that talks to
the service, sends a finished PDF as one job; prn2pdf --imprimer sends the PDF it wrote through
it, byte for byte, titled like the PDF, to a named queue or the default one; a printer that is
unknown, a missing default, a stopped server or a missing billing-print is one French sentence,
status 6, and the PDF is still written. facturx --imprimer sends the issued invoice's page from
the register the same way (status 6 too when it is not printed, the invoice issued all the
same)."""

import os
import shutil
import subprocess
import unittest

from billing_driver import GOLDEN
from cups_server import QUEUE, CupsServer
from facturx_folder import facturx, facturx_folder
from pdf_checks import pdf_pages_text
from tmux_harness import E2ETestCase, build_dir, program

NOT_PRINTED = 6
TITLE = "Facture F-0042"


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class Prn2pdfToThePrinter(E2ETestCase):
    def setUp(self):
        self.server = CupsServer(self.directory())
        self.server.start()
        self.addCleanup(self.server.stop)
        self.work = self.directory()

    def prn2pdf(self, *arguments):
        return subprocess.run([program("prn2pdf"), *map(str, arguments)], cwd=self.work,
                              capture_output=True, timeout=60,
                              env={"PATH": "/usr/bin:/bin", **self.server.env})

    def test_the_written_pdf_is_the_one_job(self):
        self.server.make_default()
        for count, option in enumerate(("--imprimer=" + QUEUE, "--imprimer"), start=1):
            with self.subTest(option=option):
                done = self.prn2pdf("--une-page", "--titre", TITLE, option,
                                    GOLDEN / "invoice_ordinary.prn", "facture.pdf")
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                written = (self.work / "facture.pdf").read_bytes()
                self.assertEqual(self.server.wait_for_jobs(count)[-1], (TITLE, written))
                self.assertIn("F-0042", "\n".join(pdf_pages_text(self.work / "facture.pdf")[0]))

    def test_a_finished_pdf_is_sent_as_it_is(self):
        pdf = self.work / "page.pdf"
        pdf.write_bytes(b"%PDF-1.7\n" + bytes(range(256)) * 10 + b"%%EOF\n")
        done = self.prn2pdf("--imprimer=" + QUEUE, "--tel-quel", "--titre", TITLE, pdf)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(self.server.wait_for_jobs(1), [(TITLE, pdf.read_bytes())])
        self.assertEqual(sorted(p.name for p in self.work.iterdir()), ["page.pdf"])
        printer_bytes = self.prn2pdf("--imprimer=" + QUEUE, "--tel-quel",
                                     GOLDEN / "letterhead_name10.prn")
        self.assertEqual(printer_bytes.returncode, 1)
        self.assertIn("n'est pas un PDF", printer_bytes.stderr.decode())
        self.assertEqual(len(self.server.jobs()), 1)

    def test_no_printer_is_one_french_sentence_and_the_pdf_is_kept(self):
        cases = [
            ("--imprimer=inconnue", "L'imprimante « inconnue » est inconnue du service "
                                    "d'impression : le document ne lui a pas été envoyé."),
            ("--imprimer", "Aucune imprimante par défaut n'est définie : le document n'a pas "
                           "été envoyé à l'imprimante."),
            ("--imprimer=" + QUEUE, "Le service d'impression ne répond pas : le document n'a pas "
                                    "été envoyé à l'imprimante « bureau »."),
        ]
        for option, sentence in cases:
            with self.subTest(option=option):
                if sentence.startswith("Le service"):
                    self.server.stop()
                pdf = self.work / "sortie.pdf"
                pdf.unlink(missing_ok=True)
                done = self.prn2pdf(option, GOLDEN / "letterhead_name10.prn", pdf)
                self.assertEqual(done.returncode, NOT_PRINTED)
                self.assertEqual(done.stderr.decode().splitlines()[0], sentence)
                self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
        self.assertEqual(self.server.jobs(), [])

    def test_without_billing_print_beside_it_nothing_is_printed_and_it_says_so(self):
        alone = self.directory()
        shutil.copy(program("prn2pdf"), alone)
        done = subprocess.run([alone / "prn2pdf", "--imprimer=" + QUEUE,
                               GOLDEN / "letterhead_name10.prn", self.work / "sortie.pdf"],
                              capture_output=True, timeout=60,
                              env={"PATH": "/usr/bin:/bin", **self.server.env})
        self.assertEqual(done.returncode, NOT_PRINTED)
        self.assertEqual(done.stderr.decode().splitlines(),
                         ["Le document n'a pas été envoyé à l'imprimante « bureau » : le programme "
                          "billing-print est introuvable."])
        self.assertTrue((self.work / "sortie.pdf").read_bytes().startswith(b"%PDF-"))
        self.assertEqual(self.server.jobs(), [])

    def test_bad_printer_options_are_refused_before_anything(self):
        cases = [
            (["--imprimer="], "l'option « --imprimer » attend une valeur"),
            (["--tel-quel"], "--tel-quel ne va qu'avec --imprimer"),
            (["--tel-quel", "--imprimer"], "--tel-quel n'écrit aucun fichier : pas de SORTIE"),
        ]
        for options, why in cases:
            with self.subTest(options=options):
                done = self.prn2pdf(*options, GOLDEN / "letterhead_name10.prn", "x.pdf")
                self.assertEqual(done.returncode, 2)
                self.assertIn(why, done.stderr.decode())
                self.assertFalse((self.work / "x.pdf").exists())
        self.assertEqual(self.server.jobs(), [])


@unittest.skipUnless((build_dir() / "billing-print").is_file(), "billing-print is not built")
class TheSender(E2ETestCase):
    def setUp(self):
        self.server = CupsServer(self.directory())
        self.server.start()
        self.addCleanup(self.server.stop)
        self.work = self.directory()
        self.pdf = self.work / "page.pdf"
        self.pdf.write_bytes(b"%PDF-1.7\n" + bytes(range(256)) * 300 + b"%%EOF\n")

    def send(self, *arguments, stdin=None):
        return subprocess.run([program("billing-print"), *map(str, arguments)], cwd=self.work,
                              capture_output=True, timeout=60, input=stdin,
                              env={"PATH": "/usr/bin:/bin", **self.server.env})

    def test_a_file_or_standard_input_is_one_job_with_its_title(self):
        self.server.make_default()
        for count, (arguments, stdin) in enumerate([
                (["--imprimante", QUEUE, "--titre", TITLE, self.pdf], None),
                (["--titre=" + TITLE, "-"], self.pdf.read_bytes())], start=1):
            with self.subTest(arguments=arguments):
                done = self.send(*arguments, stdin=stdin)
                self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
                self.assertEqual(self.server.wait_for_jobs(count)[-1],
                                 (TITLE, self.pdf.read_bytes()))

    def test_what_cannot_be_sent_is_its_status_and_one_sentence(self):
        not_pdf = self.work / "lpt1.prn"
        not_pdf.write_bytes(b"\x1bE FACTURE\r\n")
        cases = [
            ([not_pdf], 1, ["billing-print : %s n'est pas un PDF" % not_pdf]),
            ([self.work / "absente.pdf"], 1,
             ["billing-print : lecture impossible de %s : " % (self.work / "absente.pdf")]),
            ([self.work], 1, ["billing-print : lecture impossible de %s : " % self.work]),
            (["--imprimante=inconnue", self.pdf], NOT_PRINTED,
             ["L'imprimante « inconnue » est inconnue du service d'impression : le document ne "
              "lui a pas été envoyé.", "billing-print : service d'impression : "]),
            ([], 2, ["billing-print : il manque un argument"]),
        ]
        for arguments, status, lines in cases:
            with self.subTest(arguments=arguments):
                done = self.send(*arguments)
                self.assertEqual(done.returncode, status)
                said = done.stderr.decode().splitlines()
                for line, start in zip(said, lines):
                    self.assertTrue(line.startswith(start), said)
                self.assertGreaterEqual(len(said), len(lines))
        self.assertEqual(self.server.jobs(), [])


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class FacturxToThePrinter(E2ETestCase):
    PAGE = "factures/F-0042.pdf"

    def setUp(self):
        self.server = CupsServer(self.directory())
        self.server.start()
        self.addCleanup(self.server.stop)
        self.cwd = facturx_folder(self)

    def facturx(self, *arguments):
        return subprocess.run([program("facturx"), *arguments], cwd=self.cwd, capture_output=True,
                              timeout=60, stdin=subprocess.DEVNULL,
                              env={**os.environ, **self.server.env})

    def test_the_issued_page_is_the_one_job(self):
        self.assertEqual(facturx(cwd=self.cwd).returncode, 0)
        page = self.cwd / self.PAGE
        if not page.exists():
            # The register's page as an issue with its PDF form leaves it.
            page.write_bytes(b"%PDF-1.7\n% page de la facture F-0042\n%%EOF\n")
        self.server.make_default()
        for count, option in enumerate(("--imprimer=" + QUEUE, "--imprimer"), start=1):
            with self.subTest(option=option):
                done = self.facturx(option)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertIn("factures/F-0042.xml", done.stdout.decode())
                self.assertEqual(self.server.wait_for_jobs(count)[-1],
                                 ("Facture F-0042", page.read_bytes()))

    def test_not_printed_is_status_6_and_the_invoice_is_issued(self):
        page = self.cwd / self.PAGE
        first = self.facturx("--imprimer=" + QUEUE)
        self.assertTrue((self.cwd / "factures" / "F-0042.xml").is_file())
        printed = 0
        if page.exists():  # an issue that writes the page prints it
            self.assertEqual(first.returncode, 0, first.stderr.decode())
            printed = 1
        else:
            self.assertEqual(first.returncode, NOT_PRINTED)
            self.assertEqual(first.stderr.decode().splitlines()[0],
                             "La facture F-0042 n'a pas de page PDF dans le registre (" +
                             self.PAGE + ") : elle n'a pas été envoyée à l'imprimante « bureau ».")
            page.write_bytes(b"%PDF-1.7\n%%EOF\n")
        cases = [
            ("--imprimer=inconnue", "L'imprimante « inconnue » est inconnue du service "
                                    "d'impression : le document ne lui a pas été envoyé."),
            ("--imprimer=" + QUEUE, "Le service d'impression ne répond pas : le document n'a pas "
                                    "été envoyé à l'imprimante « bureau »."),  # server stopped
        ]
        for option, sentence in cases:
            with self.subTest(option=option):
                if "ne répond pas" in sentence:
                    self.assertEqual(len(self.server.wait_for_jobs(printed)), printed)
                    self.server.stop()
                done = self.facturx(option)
                self.assertEqual(done.returncode, NOT_PRINTED)
                self.assertEqual(done.stderr.decode().splitlines()[0], sentence)
                self.assertIn("déjà émise", done.stdout.decode())

    def test_the_option_goes_only_with_an_issue(self):
        for arguments in (["--imprimer", "--verifier"], ["--imprimer="],
                          ["--xml", "-", "--imprimer=" + QUEUE]):
            with self.subTest(arguments=arguments):
                done = self.facturx(*arguments)
                self.assertEqual(done.returncode, 2)
                self.assertTrue(done.stderr.decode().startswith("facturx : "))
                self.assertIn("--imprimer", done.stderr.decode().splitlines()[0])
                self.assertFalse((self.cwd / "factures").exists())
        self.assertEqual(self.server.jobs(), [])


if __name__ == "__main__":
    unittest.main()
