"""The books as a user keeps them with facturx in a working folder: a week of use (payments
recorded, one refused, one cancelled, the unpaid list, a reminder) and a month's end (the receipts
book for a spreadsheet, the VAT, the accounting entries file read back as an auditor's tool reads
it); facturx killed while it records a payment leaves it whole or absent; the register is never
rewritten."""

import os
import random
import signal
import subprocess
import time
import unittest

from facturx_folder import BUSINESS, facturx, facturx_folder
from tmux_harness import E2ETestCase, build_dir, program

INVOICE = "F-0042"


def issued_folder(test):
    cwd = facturx_folder(test)
    (cwd / "efacture.conf").write_text(BUSINESS + "penalites_taux = 12\n", encoding="utf-8")
    done = facturx(cwd=cwd)
    test.assertEqual(done.returncode, 0, done.stderr.decode())
    # The rate changes after the issue: the invoice keeps the one of its issue (12 %).
    (cwd / "efacture.conf").write_text(BUSINESS + "penalites_taux = 50\n", encoding="utf-8")
    return cwd


def recorded(cwd):
    """The payment records of the folder (the record folder's own entries left out)."""
    return [n for n in os.listdir(cwd / "encaissements") if not n.startswith(".")]


def register_state(cwd):
    # The documents' files; the register's index and unit writer (hidden) are its own business.
    return {p.name: (p.stat().st_ino, p.stat().st_mtime_ns, p.read_bytes())
            for p in (cwd / "factures").iterdir() if not p.name.startswith(".")}


def ok(test, *arguments, cwd):
    done = facturx(*arguments, cwd=cwd)
    test.assertEqual(done.returncode, 0, done.stderr.decode())
    return done.stdout.decode()


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class AWeekAndAMonthsEnd(E2ETestCase):
    def test_payments_unpaid_reminder_receipts_vat_and_the_entries_file(self):
        cwd = issued_folder(self)
        register = register_state(cwd)
        state = ok(self, "--etat", INVOICE, cwd=cwd)
        self.assertIn("Facture F-0042 du 12/03/2026", state)
        due = int(state.split("Reste dû")[1].split("€")[0].replace(" ", "").replace(",", ""))

        said = ok(self, "--encaisser", INVOICE, "--date", "20/03/2026", "--montant", "100,00",
                  "--mode", "cheque", "--reference", "n° 1234", cwd=cwd)
        self.assertIn("Encaissement de 100,00 € du 20/03/2026 enregistré sur « F-0042 »", said)
        ok(self, "--encaisser", INVOICE, "--date", "21/03/2026", "--montant", "50.5", "--mode",
           "virement", cwd=cwd)
        # Refused, each in one sentence, nothing written.
        for arguments, status, says in (
                (["--montant", "999999"], 1, "dépasse ce qui reste dû"),
                (["--date", "01/01/2026"], 1, "antérieur à la facture"),
                (["--mode", "troc"], 2, "--mode attend virement"),
                (["--montant", "-5"], 2, "--montant attend"),
                (["--reference", "n° 1\nmontant = 5"], 2, "--reference attend"),
        ):
            with self.subTest(arguments=arguments):
                line = {"--date": "22/03/2026", "--montant": "10", "--mode": "carte"}
                line.update(dict(zip(arguments[::2], arguments[1::2])))
                done = facturx("--encaisser", INVOICE, *sum(map(list, line.items()), []), cwd=cwd)
                self.assertEqual(done.returncode, status)
                self.assertIn(says, done.stderr.decode())
                self.assertEqual(len(recorded(cwd)), 2)
        self.assertEqual(facturx("--encaisser", "F-9999", "--date", "22/03/2026", "--montant", "1",
                                 "--mode", "carte", cwd=cwd).returncode, 1)
        # The cheque bounces: cancelled by a reversal, both kept.
        said = ok(self, "--annuler-encaissement", INVOICE, "--date", "20/03/2026", "--montant",
                  "100", "--le", "25/03/2026", cwd=cwd)
        self.assertIn("annulé le 25/03/2026", said)
        self.assertEqual(len(recorded(cwd)), 3)
        state = ok(self, "--etat", INVOICE, cwd=cwd)
        self.assertIn("annulation de l'encaissement du 20/03/2026", state)
        remaining = due - 5050

        unpaid = ok(self, "--impayes", "--au", "30/04/2026", cwd=cwd)
        self.assertIn("  F-0042      12/03/2026 12/04/2026   18 j", unpaid)
        self.assertIn("40,00 €", unpaid)  # a business client owes the indemnity
        # 18 days at 12 % a year (the rate of the invoice's issue) on what remained each day.
        penalty = round(remaining * 18 * 12 / 36500)
        self.assertIn(f"{penalty // 100},{penalty % 100:02d} €", unpaid)

        letter = ok(self, "--relance", INVOICE, "--sortie", "lettre.pdf", cwd=cwd)
        self.assertIn("écrite dans relances/F-0042-", letter)
        kept = list((cwd / "relances").iterdir())
        self.assertEqual(len(kept), 1)
        self.assertEqual(kept[0].read_bytes(), (cwd / "lettre.pdf").read_bytes())
        text = subprocess.run(["pdftotext", "-layout", str(cwd / "lettre.pdf"), "-"],
                              capture_output=True, timeout=30).stdout.decode()
        self.assertIn("Relance : facture n° F-0042 impayée", text)
        self.assertIn("Indemnité forfaitaire pour frais de recouvrement", text)
        self.assertIn("SIREN 732 829 320", text)  # the letterhead

        csv = facturx("--recettes", "--du", "01/03/2026", "--au", "31/03/2026", "--csv", cwd=cwd)
        self.assertEqual(csv.returncode, 0)
        self.assertTrue(csv.stdout.startswith(b"\xef\xbb\xbf"))  # UTF-8 said to the spreadsheet
        rows = csv.stdout.decode("utf-8-sig").split("\r\n")
        self.assertEqual(rows[0], "Date;Client;Facture;Montant;Mode;Référence;"
                                  "Annule l'encaissement du")
        self.assertEqual(rows[1].split(";")[:6],
                         ["20/03/2026", "Martin Paul", "F-0042", "100,00", "chèque", "n° 1234"])
        self.assertEqual(rows[3].split(";")[3], "-100,00")
        self.assertEqual(rows[4], "Total;;;50,50;;;")

        vat = ok(self, "--tva", "--du", "01/03/2026", "--au", "31/03/2026", cwd=cwd)
        self.assertIn("TVA collectée", vat)
        self.assertIn("Total de la TVA collectée", vat)

        said = ok(self, "--fec", "2026", cwd=cwd)
        self.assertTrue(said.startswith("732829320FEC20261231.txt : "), said)
        lines = (cwd / "732829320FEC20261231.txt").read_bytes().decode("iso-8859-15").split("\r\n")
        self.assertEqual(lines[0].split("\t")[:3], ["JournalCode", "JournalLib", "EcritureNum"])
        balance = {}
        for line in lines[1:-1]:
            fields = line.split("\t")
            self.assertEqual(len(fields), 18)
            cents = lambda t: int(t.replace(",", ""))
            balance[fields[2]] = balance.get(fields[2], 0) + cents(fields[11]) - cents(fields[12])
        self.assertEqual(sorted(balance, key=int), [str(n) for n in range(1, len(balance) + 1)])
        self.assertTrue(all(v == 0 for v in balance.values()), balance)

        # Nothing of the register was rewritten by any of it.
        self.assertEqual(register_state(cwd), register)


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Killed(E2ETestCase):
    def test_a_payment_killed_at_any_moment_is_recorded_whole_or_not_at_all(self):
        cwd = issued_folder(self)
        randomly = random.Random(7)
        recorded_ok = 0
        for attempt in range(25):
            process = subprocess.Popen(
                [program("facturx"), "--encaisser", INVOICE, "--date", "20/03/2026", "--montant",
                 "1", "--mode", "especes"], cwd=cwd, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            time.sleep(randomly.uniform(0, 0.03))
            process.send_signal(signal.SIGKILL)
            process.wait(timeout=30)
            if process.returncode == 0:
                recorded_ok += 1
        records = recorded(cwd) if (cwd / "encaissements").exists() else []
        for name in records:
            self.assertEqual((cwd / "encaissements" / name).read_text(encoding="utf-8")
                             .splitlines()[-1].split(" = ")[0], "enregistre_le", name)
        # Every record there is whole: the books read them all, and the next payment settles
        # what a killed run left (finished when complete, else dropped).
        self.assertGreaterEqual(len(records), recorded_ok)
        ok(self, "--encaisser", INVOICE, "--date", "20/03/2026", "--montant", "1", "--mode",
           "especes", cwd=cwd)
        self.assertIn(f"Encaissé {len(recorded(cwd))},00 €".replace(" ", ""),
                      ok(self, "--etat", INVOICE, cwd=cwd).replace(" ", ""))
        # Nothing of a killed run is left aside either.
        self.assertEqual(os.listdir(cwd / "encaissements" / ".en-cours"), [])


if __name__ == "__main__":
    unittest.main()
