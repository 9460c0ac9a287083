"""The Factur-X files facturx issues, read by Debian's PDF/A-1b checker (the preflight of
PDFBox): a PDF/A-3 file may break only what PDF/A-1 alone forbids (an attached file, a
transparency group, a font subset without its CIDSet, part 3 named in the metadata). Anything
else it names (a stream without its end of line, a malformed metadata packet, a broken cross
reference...) is a fault of the file. The same files pass the published rules in one run."""

import os
import re
import subprocess
import unittest
from pathlib import Path

from facturx_folder import validator
from test_facturx_rules import issue_cases
from tmux_harness import E2ETestCase, build_dir

JARS = ["preflight", "pdfbox2", "fontbox2", "xmpbox", "commons-logging", "javax.activation",
        "jaxb-api"]
CLASSPATH = [Path("/usr/share/java") / (jar + ".jar") for jar in JARS]

# What PDF/A-1 forbids and PDF/A-3 allows, as the checker says it: (its code, its words).
PDF_A1_ONLY = [
    ("1.4.7", "EmbeddedFile entry is present in the Names dictionary"),
    ("1.2.9", "EmbeddedFile entry is present in a FileSpecification dictionary"),
    ("2.2.1", "Group has a transparency S entry"),
    ("3.1.11", "The CIDSet entry is missing for the Composite Subset"),
    ("7.11.2", "part must be 1"),
]
ERROR = re.compile(r"^(\d+(?:\.\d+)+) : (.*)$")


def preflight_errors(pdf):
    """The checker's errors on `pdf`: (code, text) pairs."""
    run = subprocess.run(["java", "-cp", ":".join(map(str, CLASSPATH)),
                          "org.apache.pdfbox.preflight.Validator_A1b", pdf],
                         capture_output=True, text=True, timeout=120)
    if "Exception in thread" in run.stderr:
        raise AssertionError("the checker failed: " + run.stderr[-2000:])
    return [m.groups() for m in map(ERROR.match, run.stdout.splitlines()) if m]


def only_pdf_a1(errors):
    return [(code, text) for code, text in errors
            if not any(code == allowed and words in text for allowed, words in PDF_A1_ONLY)]


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
@unittest.skipUnless(all(jar.is_file() for jar in CLASSPATH),
                     "the PDF/A checker is not installed (Debian packages libpdfbox2-java, "
                     "libactivation-java, libjaxb-api-java: tools/deps tests)")
@unittest.skipUnless(os.access(validator(), os.X_OK), f"the e-invoice rules are not here "
                     f"({validator()})")
class PdfA(E2ETestCase):
    def test_issued_files_break_only_what_pdf_a1_alone_forbids(self):
        issued = issue_cases(self)
        run = subprocess.run([validator(), *issued], capture_output=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout.decode() + run.stderr.decode())
        for pdf in (path for path in issued if path.endswith(".pdf")):
            with self.subTest(pdf=pdf):
                errors = preflight_errors(pdf)
                self.assertNotEqual(errors, [], "the checker named nothing: not run?")
                self.assertEqual(only_pdf_a1(errors), [])


if __name__ == "__main__":
    unittest.main()
