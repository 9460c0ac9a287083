"""billing's invoice print in a real terminal, in a folder set up for e-invoices: with
efacture.conf the print also issues the invoice into factures/ (the XML and the Factur-X PDF),
the printer file holding the same document as without it; when the invoice cannot be issued
(settings incomplete, factures/ read-only, the disk full) a box says why in one sentence, a key
returns to the menu, nothing is issued and the printed document stays; without efacture.conf
the print is exactly as before."""

import os
import subprocess
import unittest

from billing_driver import (BAR_HELP, FACTURE, IMPRIME, answer_wait, billing_unprivileged,
                            choose, confirmation, help_shown, pass_title_screen,
                            quit_from_printing_menu, wait_confirmation)
from facturx_folder import change_lines, facturx, facturx_folder, register_documents, validator
from tmux_harness import E2ETestCase, build_dir, program

ISSUED = ["F-0042.fiche", "F-0042.pdf", "F-0042.xml"]
BOX_END = "Appuyez sur une touche pour continuer"


def register(cwd):
    return register_documents(cwd)


def box_sentence(lines):
    """The sentence of the message box (rows 10 to 12), its rows joined by one blank."""
    return " ".join(line[9:71].strip() for line in lines[9:12] if line[9:71].strip())


@unittest.skipUnless(all((build_dir() / p).is_file() for p in ("billing", "facturx")),
                     "billing or facturx is not built")
class InvoicePrintIssues(E2ETestCase):
    def print_invoice(self, cwd, command=None):
        """Opens the letterhead and prints the invoice; returns the session, the printer file
        once the document is all there."""
        s = self.session(command or [program("billing")], cwd=cwd)
        pass_title_screen(s)
        choose(s, FACTURE, 3)
        answer_wait(s)
        choose(s, IMPRIME, 3)
        printed = s.wait_for_file("lpt1.prn", lambda data: data.endswith(b"fiscale.\r\n"))
        return s, printed

    def back_at_the_menu(self, s):
        s.wait_for(lambda lines: any(help_shown(lines, h) for h in BAR_HELP))
        self.assertNotIn(BOX_END, s.screen_text())

    def reference_print(self, changes=None):
        """The printer file of the same invoice printed where e-invoices are not set up."""
        cwd = facturx_folder(self)
        for name, lines in (changes or {}).items():
            change_lines(cwd, name, lines)
        (cwd / "efacture.conf").unlink()
        s, printed = self.print_invoice(cwd)
        self.back_at_the_menu(s)
        self.assertEqual(confirmation(s.capture()), "", "no confirmation without the settings")
        self.assertEqual(quit_from_printing_menu(s), 0)
        return cwd, printed

    def test_with_the_settings_the_print_issues_the_invoice(self):
        _, reference = self.reference_print()
        cwd = facturx_folder(self)
        s, printed = self.print_invoice(cwd)
        s.wait_until(lambda: register(cwd) == ISSUED, "the invoice issued into factures/")
        self.back_at_the_menu(s)
        # Said where the user looks, below the header's summary, without a key to press.
        wait_confirmation(s, "Facture électronique émise : factures/F-0042.pdf.")
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), reference)
        self.assertEqual(printed, reference)
        # Exactly what facturx issues from the same folder: printing again changes nothing.
        done = subprocess.run([program("facturx")], cwd=cwd, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertIn("déjà émise", done.stdout.decode())
        attached = subprocess.run(["qpdf", "--show-attachment=factur-x.xml",
                                   str(cwd / "factures" / "F-0042.pdf")], capture_output=True)
        self.assertEqual(attached.stdout, (cwd / "factures" / "F-0042.xml").read_bytes())
        if not os.access(validator(), os.X_OK):
            self.skipTest(f"printed and issued, but the e-invoice rules are not here "
                          f"({validator()}): set BILLING_EINVOICE_VALIDATE to check the files")
        run = subprocess.run([validator(), *(str(cwd / "factures" / f) for f in ISSUED
                                             if not f.endswith(".fiche"))],
                             capture_output=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout.decode() + run.stderr.decode())

    def test_the_print_of_a_quote_with_a_deposit_issues_the_final_invoice(self):
        cwd = facturx_folder(self)
        done = facturx("--acompte", "--numero", "F-0041", "--devis", "D-94-17", "--montant", "110",
                       "--date", "01/03/2026", cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        s, _ = self.print_invoice(cwd)
        s.wait_until(lambda: "F-0042.pdf" in (register(cwd) or []),
                     "the final invoice issued into factures/")
        self.back_at_the_menu(s)
        self.assertEqual(quit_from_printing_menu(s), 0)
        xml = (cwd / "factures" / "F-0042.xml").read_text(encoding="utf-8")
        self.assertIn("<ram:TotalPrepaidAmount>110.00</ram:TotalPrepaidAmount>", xml)
        self.assertIn("<ram:IssuerAssignedID>F-0041</ram:IssuerAssignedID>", xml)
        page = subprocess.run(["pdftotext", "-raw", str(cwd / "factures" / "F-0042.pdf"), "-"],
                              capture_output=True, timeout=60).stdout.decode()
        self.assertIn("Acompte F-0041 du 01/03/2026", page)
        self.assertIn("Reste à payer", page)

    def test_without_the_settings_nothing_changes(self):
        cwd, printed = self.reference_print()
        self.assertIsNone(register(cwd))
        self.assertTrue(printed.startswith(b"\x1b~11"))

    def expect_box(self, cwd, reason, command=None, changes=None):
        """Prints, expects the box with `reason`, a key back to the menu, nothing issued;
        `changes` are the saved invoice's lines changed in `cwd`, for the reference print."""
        _, reference = self.reference_print(changes)
        s, printed = self.print_invoice(cwd, command)
        lines = s.wait_for(BOX_END)
        sentence = box_sentence(lines)
        self.assertTrue(sentence.startswith("Facture électronique non émise :"), sentence)
        self.assertIn(reason, sentence)
        s.press("Enter")
        self.back_at_the_menu(s)
        self.assertEqual(quit_from_printing_menu(s), 0)
        self.assertEqual((cwd / "lpt1.prn").read_bytes(), reference)
        self.assertIn(register(cwd), (None, []))

    def test_incomplete_settings_show_why_and_issue_nothing(self):
        cwd = facturx_folder(self)
        (cwd / "clients.conf").write_text("[Dupont]\nsiren = 552 100 554\n", encoding="utf-8")
        self.expect_box(cwd, "clients.conf")

    def test_a_negative_invoice_points_to_a_credit_note(self):
        cwd = facturx_folder(self)
        # Only goods taken back: no labour, no travel, every supply's quantity below zero.
        returned = {"fac2.dat": {5: " 0 ", 6: " 0 ", 7: " 0 ", 8: " 0 "},
                    "fac3.dat": {4: " -3 ", 7: " -10 "},
                    "fac4.dat": {2: " -1 ", 7: " 0 ", 8: " 0 "}}
        for name, lines in returned.items():
            change_lines(cwd, name, lines)
        self.expect_box(cwd, "émettez plutôt un avoir sur la facture d'origine (facturx --avoir)",
                        changes=returned)

    def test_a_read_only_register_shows_why(self):
        cwd = facturx_folder(self)
        (cwd / "factures").mkdir()
        command = billing_unprivileged(cwd)
        (cwd / "factures").chmod(0o500)
        self.expect_box(cwd, "accès refusé", command)

    def test_a_full_disk_shows_why_and_leaves_no_half_file(self):
        cwd = facturx_folder(self)
        (cwd / "factures").mkdir()
        # 20 KiB: room for the XML, not for the PDF after it.
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=20k", "tmpfs",
                                  str(cwd / "factures")], capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("cannot mount a small file system on factures/ here (needs root and "
                          "the right to mount): the full disk was not tried")
        self.addCleanup(subprocess.run, ["umount", "-l", str(cwd / "factures")])
        self.expect_box(cwd, "disque saturé")


if __name__ == "__main__":
    unittest.main()
