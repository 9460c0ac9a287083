"""What facturx issues (the XML and the Factur-X PDF beside it) passes the published rules: the
golden invoice made issuable, a client
name with markup characters, long texts with accents, and a negative price, each issued by the
program in its own folder, then all checked in one run of the validator."""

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
        done = facturx(cwd=cwd)
        test.assertEqual(done.returncode, 0, f"{name}: {done.stderr.decode()}")
        xml = cwd / done.stdout.decode().strip()
        issued += [str(xml), str(xml.with_suffix(".pdf"))]
    return issued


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
