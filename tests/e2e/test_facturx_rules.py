"""What facturx issues (the XML and the Factur-X PDF beside it) passes the published rules: the
golden invoice made issuable, a client
name with markup characters, long texts with accents, a negative price, texts longer than the
entry allows, and the French cases (VAT franchise, EU client, exports, private client, reverse
charge, worksite with VAT on debits), each issued by the program in its own folder, then all
checked in one run of the validator."""

import os
import subprocess
import unittest

from facturx_folder import change_lines, facturx, facturx_folder, validator
from tmux_harness import E2ETestCase, build_dir

CASES = {
    "golden": {},
    "markup": {"fac1.dat": {3: "Dupont & Fils <\"SA\">", 8: "F-ESC"}},
    "accents": {"fac1.dat": {3: "Société Générale de Façades du Rhône", 8: "F-ACC/2026",
                             6: "Saint-Étienne"},
                "fac3.dat": {2: "Fenêtre à deux vantaux, chêne, vitrage ô ç é " + "x" * 180}},
    "negative": {"fac1.dat": {8: "F-NEG"}, "fac3.dat": {6: "-4.2"}},
    # Texts longer than the entry allows (an edited data file): drawn smaller, never cut.
    "long-texts": {"fac1.dat": {4: "a" * 600, 6: "v" * 600}, "fac3.dat": {2: "d" * 600}},
}

# The French cases: the lines changed and the settings files written (a text starting with
# "+" is added to the file).
ZERO_RATES = {"fac3.dat": {1: " 0 "}, "fac4.dat": {6: " 0 "}}
NO_SERVICES = {"fac2.dat": {n: " 0 " for n in range(5, 9)}, "fac4.dat": {6: " 0 ", 7: " 0 ",
                                                                       8: " 0 "}}
NO_SUPPLIES = {"fac3.dat": {1: " 0 ", 2: "", 3: " 0 ", 4: " 0 ", 5: "", 6: " 0 ", 7: " 0 ",
                            8: ""},
               "fac4.dat": {1: " 0 ", 2: " 0 ", 3: "", 4: " 0 ", 5: " 0 ", 6: " 0 "}}
SETTINGS_CASES = {
    "franchise": (ZERO_RATES, {"efacture.conf": "+franchise = oui\ncheque = oui\n"}),
    "eu-client": (ZERO_RATES, {"clients.conf": "[Martin Paul]\npays = DE\ntva = DE123456789\n"}),
    "export-goods": ({**NO_SERVICES, "fac3.dat": {1: " 0 "}},
                     {"clients.conf": "[Martin Paul]\npays = CA\n"
                                      "adresse_electronique = EM:ap@martin.example\n"}),
    "export-services": (NO_SUPPLIES, {"clients.conf": "[Martin Paul]\npays = CH\n"
                                                      "tva = CHE123456789\n"}),
    "private-client": ({}, {"clients.conf": "[Martin Paul]\nparticulier = oui\n"
                                            "adresse_electronique = EM:martin@exemple.fr\n"}),
    "reverse-charge": (ZERO_RATES, {"clients.conf": "+autoliquidation = oui\n"}),
    "worksite-debits": ({}, {"efacture.conf": "+tva_debits = oui\ncga = oui\n",
                             "facture.conf": "numero = F-0042\ndate_intervention = 10/03/2026\n"
                                             "livraison = Chantier Martin, 3 rue des Prés, "
                                             "45100 Orléans\n"}),
}


def issue_cases(test):
    """Each case issued by facturx in its own folder: the XML and the Factur-X PDF beside it."""
    issued = []
    for name, changes in CASES.items():
        cwd = facturx_folder(test)
        clients = (cwd / "clients.conf").read_text()
        client = changes.get("fac1.dat", {}).get(3)
        if client:
            clients += f"[{client}]\nsiren = 443061841\n"
        (cwd / "clients.conf").write_text(clients, encoding="utf-8")
        for file, lines in changes.items():
            change_lines(cwd, file, lines)
        issued += issue(test, name, cwd)
    for name, (changes, settings) in SETTINGS_CASES.items():
        cwd = facturx_folder(test)
        for file, text in settings.items():
            if text.startswith("+"):
                text = (cwd / file).read_text(encoding="utf-8") + text[1:]
            (cwd / file).write_text(text, encoding="utf-8")
        for file, lines in changes.items():
            change_lines(cwd, file, lines)
        issued += issue(test, name, cwd)
    return issued


def issue(test, name, cwd):
    """Issues the folder's invoice: its XML and Factur-X PDF."""
    done = facturx(cwd=cwd)
    test.assertEqual(done.returncode, 0, f"{name}: {done.stderr.decode()}")
    xml = cwd / done.stdout.decode().splitlines()[0]
    return [str(xml), str(xml.with_suffix(".pdf"))]


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
@unittest.skipUnless(os.access(validator(), os.X_OK),
                     f"the e-invoice rules are not here ({validator()}): set "
                     "BILLING_EINVOICE_VALIDATE to their validate script")
class PublishedRules(E2ETestCase):
    def test_every_issued_invoice_passes(self):
        issued = issue_cases(self)
        run = subprocess.run([validator(), *issued], capture_output=True, timeout=600)
        report = run.stdout.decode() + run.stderr.decode()
        self.assertEqual(run.returncode, 0, report)
        self.assertIn(f"{len(issued)} passed, 0 failed", report)

if __name__ == "__main__":
    unittest.main()
