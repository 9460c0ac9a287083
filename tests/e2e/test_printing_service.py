"""Documents sent to a printer of the printing service (CUPS), to a private cupsd the test starts
with a queue whose device keeps each job's bytes: prn2pdf --imprimer sends the PDF it wrote, byte
for byte, as one job titled like the PDF, to a named queue or the default one; a printer that is
unknown, a missing default or a stopped server is one French sentence, status 4, and the PDF is
still written."""

import subprocess
import unittest

from billing_driver import GOLDEN
from cups_server import QUEUE, CupsServer
from pdf_checks import pdf_pages_text
from tmux_harness import E2ETestCase, build_dir, program

NOT_PRINTED = 4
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

    def test_bad_printer_options_are_refused_before_anything(self):
        cases = [
            (["--imprimer="], "--imprimer= attend le nom d'une imprimante"),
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


if __name__ == "__main__":
    unittest.main()
