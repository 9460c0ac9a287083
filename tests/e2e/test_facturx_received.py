"""facturx reading a received e-invoice as a user runs it: the display in a real terminal,
the exit statuses, keeping it in recues/ (whole, once, never replaced), the list of kept
invoices, its page drawn as a PDF, and hostile files refused quickly."""

import os
import shutil
import stat
import subprocess
import time
import unittest
from pathlib import Path

from facturx_folder import facturx, facturx_folder
from tmux_harness import E2ETestCase, build_dir

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "tests" / "received" / "data"
SUPPLIER = DATA / "supplier_invoice.xml"
KEPT = "recues/732829320_FA-2026-0117.xml"


def changed(text, old, new):
    assert old in text, old
    return text.replace(old, new, 1)


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Reading(E2ETestCase):
    def test_shown_in_the_terminal_with_its_verdict(self):
        cwd = self.directory()
        shutil.copy(SUPPLIER, cwd / "facture.xml")
        s = self.session([build_dir() / "facturx", "--lire", "facture.xml"], cwd=cwd)
        lines = s.wait_for("Vérification : les règles des factures électroniques sont respectées.")
        self.assertEqual(s.wait_exit(), 0)
        screen = "\n".join(lines)
        for shown in ("Montant à payer", "100,00 €", "Remise globale de 10,00 €",
                      "Paiement : virement SEPA · BIC AGRIFRPP",
                      "IBAN FR76 3000 6000 0112 3456 7890 189"):
            self.assertIn(shown, screen)
        # Nothing was wider than the terminal: no line was wrapped by it.
        self.assertTrue(any(line.startswith(" 1 Robinet thermostatique") for line in lines), screen)

    def test_an_ordinary_invoice_read_whole_on_one_screen(self):
        # The German set's simple invoice (two lines, terms, two notes): when the program ends,
        # its first line is still at the top of the 80x25 terminal and its verdict below.
        corpus = next((p for p in (ROOT.parent / "shared", ROOT.parent.parent / "shared")
                       if (p / "einvoice" / "corpus").is_dir()), None)
        if corpus is None:
            self.skipTest("no corpus beside the repository")
        cwd = self.directory()
        shutil.copy(corpus / "einvoice/corpus/xml-rechnung/cii/EN16931_Einfach.cii.xml",
                    cwd / "facture.xml")
        s = self.session([build_dir() / "facturx", "--lire", "facture.xml"], cwd=cwd)
        self.assertEqual(s.wait_exit(), 0)
        lines = s.wait_for("Vérification : les règles des factures électroniques sont respectées.")
        self.assertTrue(lines[0].startswith("Facture n° 471102"), "\n".join(lines))
        self.assertIn("Montant à payer             529,87 €", "\n".join(lines))

    def test_exit_statuses(self):
        cwd = self.directory()
        xml = SUPPLIER.read_text(encoding="utf-8")
        (cwd / "ok.xml").write_text(xml, encoding="utf-8")
        (cwd / "broken.xml").write_text(
            changed(xml, "<ram:GrandTotalAmount>144.00", "<ram:GrandTotalAmount>145.00"),
            encoding="utf-8")
        (cwd / "lettre.txt").write_text("Bonjour,\nvoici notre facture.\n", encoding="utf-8")
        (cwd / "autre.xml").write_text("<html><body/></html>", encoding="utf-8")
        cases = [
            (["--lire", "ok.xml"], 0, ""),
            (["--lire", "broken.xml"], 1, ""),
            (["--lire", "lettre.txt"], 3,
             "facturx : lettre.txt : ce n'est pas un XML bien formé (ligne 1).\n"),
            (["--lire", "autre.xml"], 3,
             "facturx : autre.xml : ce XML n'est ni une facture CII ni une facture UBL (son "
             "élément racine est « html »).\n"),
            (["--lire", "absente.xml"], 3, None),
            (["--lire", "."], 3, "facturx : . : c'est un dossier, pas un fichier.\n"),
            (["--garder"], 2, None),
            (["--lire", "ok.xml", "--verifier"], 2, None),
            (["--lire", "ok.xml", "--pdf", "-"], 2, None),
        ]
        for arguments, status, errors in cases:
            with self.subTest(arguments=arguments):
                done = facturx(*arguments, cwd=cwd)
                self.assertEqual(done.returncode, status, done.stderr.decode())
                if errors is not None:
                    self.assertEqual(done.stderr.decode(), errors)
                if status == 1:
                    self.assertIn("BR-CO-15 : Le total TTC est de 145,00 €", done.stdout.decode())
        self.assertFalse((cwd / "recues").exists())

    def test_addressed_to_someone_else_is_a_remark(self):
        cwd = facturx_folder(self)  # efacture.conf: SIREN 732 829 320
        done = facturx("--lire", SUPPLIER, cwd=cwd)
        self.assertEqual(done.returncode, 0)
        self.assertIn("Remarque : Cette facture ne vous est pas adressée : l'acheteur a le SIREN\n"
                      "           123456782", done.stdout.decode())

    def test_hostile_files_refused_quickly(self):
        cwd = self.directory()
        laughs = ('<?xml version="1.0"?><!DOCTYPE l [<!ENTITY a "aaaaaaaaaa">'
                  + "".join(f'<!ENTITY {chr(98 + n)} "{("&" + chr(97 + n) + ";") * 10}">'
                            for n in range(9))
                  + ']><l>&j;</l>')
        (cwd / "laughs.xml").write_text(laughs)
        (cwd / "deep.xml").write_text("<a>" * 200000 + "</a>" * 200000)
        (cwd / "cut.pdf").write_bytes(b"%PDF-1.7\n1 0 obj\n<< /Type /Catalog /AF [")
        for name in ("laughs.xml", "deep.xml", "cut.pdf"):
            with self.subTest(name=name):
                start = time.monotonic()
                done = facturx("--lire", name, cwd=cwd)
                self.assertEqual(done.returncode, 3)
                self.assertTrue(done.stderr.decode().startswith(f"facturx : {name} : "))
                self.assertLess(time.monotonic() - start, 10)


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Keeping(E2ETestCase):
    def test_kept_once_whole_and_never_replaced(self):
        cwd = self.directory()
        shutil.copy(SUPPLIER, cwd / "facture.xml")
        done = facturx("--lire", "facture.xml", "--garder", cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertTrue(done.stdout.decode().endswith(f"Gardée dans {KEPT}.\n"))
        kept = cwd / KEPT
        self.assertEqual(kept.read_bytes(), SUPPLIER.read_bytes())
        self.assertEqual(stat.S_IMODE(kept.stat().st_mode), 0o600)
        before = kept.stat()
        again = facturx("--lire", "facture.xml", "--garder", cwd=cwd)
        self.assertEqual(again.returncode, 0)
        self.assertIn("Déjà gardée à l'identique", again.stdout.decode())
        self.assertEqual((kept.stat().st_ino, kept.stat().st_mtime_ns),
                         (before.st_ino, before.st_mtime_ns))
        # Another file under the same seller and number, even one that breaks a rule.
        other = changed(SUPPLIER.read_text(encoding="utf-8"), "<ram:GrandTotalAmount>144.00",
                        "<ram:GrandTotalAmount>145.00")
        (cwd / "autre.xml").write_text(other, encoding="utf-8")
        refused = facturx("--lire", "autre.xml", "--garder", cwd=cwd)
        self.assertEqual(refused.returncode, 4)
        self.assertEqual(refused.stderr.decode(),
                         f"facturx : {KEPT} : un autre fichier est déjà gardé sous ce vendeur et ce "
                         "numéro ; rien n'est remplacé.\n")
        self.assertEqual(kept.read_bytes(), SUPPLIER.read_bytes())
        self.assertEqual(os.listdir(cwd / "recues"), [Path(KEPT).name])

    def test_a_broken_invoice_is_kept_with_its_status(self):
        cwd = self.directory()
        (cwd / "f.xml").write_text(changed(SUPPLIER.read_text(encoding="utf-8"),
                                           "<ram:GrandTotalAmount>144.00",
                                           "<ram:GrandTotalAmount>145.00"), encoding="utf-8")
        done = facturx("--lire", "f.xml", "--garder", cwd=cwd)
        self.assertEqual(done.returncode, 1)
        self.assertTrue((cwd / KEPT).is_file())

    def test_the_list_of_kept_invoices(self):
        cwd = self.directory()
        self.assertEqual(facturx("--recues", cwd=cwd).stdout.decode(),
                         "Aucune facture reçue n'est gardée (dossier recues/).\n")
        shutil.copy(SUPPLIER, cwd / "a.xml")
        (cwd / "b.xml").write_text(changed(changed(SUPPLIER.read_text(encoding="utf-8"),
                                                   "FA-2026-0117</ram:ID>", "FA-2025-0999</ram:ID>"),
                                           "20260112", "20251203"), encoding="utf-8")
        for name in ("a.xml", "b.xml"):
            self.assertEqual(facturx("--lire", name, "--garder", cwd=cwd).returncode, 0)
        done = facturx("--recues", cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode(),
                         "Date       Vendeur                   Numéro                 Total TTC Échéance\n"
                         "03/12/2025 Atelier Dupont            FA-2025-0999            144,00 € 11/02/2026\n"
                         "12/01/2026 Atelier Dupont            FA-2026-0117            144,00 € 11/02/2026\n")


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
@unittest.skipUnless(shutil.which("pdftotext"), "pdftotext (poppler-utils) is not installed")
class Page(E2ETestCase):
    def test_an_xml_drawn_on_a_page(self):
        cwd = self.directory()
        done = facturx("--lire", SUPPLIER, "--pdf", "facture.pdf", cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        pdf = (cwd / "facture.pdf").read_bytes()
        self.assertTrue(pdf.startswith(b"%PDF-"))
        text = subprocess.run(["pdftotext", "-layout", "facture.pdf", "-"], cwd=cwd,
                              capture_output=True, check=True).stdout.decode()
        for shown in ("FA-2026-0117", "Atelier Dupont", "Martin Paul", "Robinet thermostatique",
                      "Remise globale : Remise fidélité", "Majoration globale : Port"):
            self.assertIn(shown, text)
        info = subprocess.run(["pdfinfo", "facture.pdf"], cwd=cwd, capture_output=True,
                              check=True).stdout.decode()
        self.assertRegex(info, r"Pages:\s+1\n")


if __name__ == "__main__":
    unittest.main()
