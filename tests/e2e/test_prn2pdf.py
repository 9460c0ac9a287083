"""prn2pdf as a user runs it: every reviewed printed document as one A4 page whose text gives
back the document column for column, in an embedded font; a printer file of several documents
on pages of continuous paper; the page as a picture; bad input and bad command lines."""

import os
import random
import stat
import subprocess
import unittest

from billing_driver import GOLDEN
from pdf_checks import (column_width, fonts, info, page_count, pdf_pages_text, printed_text,
                        run, ESCAPES)
from tmux_harness import E2ETestCase, build_dir, program

DOCUMENTS = sorted(p.name for p in GOLDEN.glob("*.prn"))
DATE = "2026-01-15T10:00:00"
# DejaVu Sans Mono: the advance of a column and the height of a line, per point of size.
ADVANCE, LINE = 1233 / 2048, 2384 / 2048
TOP_MARGIN = 13 / 25.4 * 72


def prn2pdf(*arguments, cwd=None, stdin=None, env=None):
    return subprocess.run([program("prn2pdf"), *map(str, arguments)], cwd=cwd, input=stdin,
                          capture_output=True, env=env, timeout=60)


def words(lines):
    return [" ".join(line.split()) for line in lines if line.strip()]


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class EveryDocumentOnOnePage(E2ETestCase):
    def test_text_page_and_font_of_each_reviewed_document(self):
        work = self.directory()
        for name in DOCUMENTS:
            with self.subTest(document=name):
                pdf = work / (name + ".pdf")
                done = prn2pdf("--une-page", "--titre", "Facture F-0042", "--date", DATE,
                               GOLDEN / name, pdf)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                document = (GOLDEN / name).read_bytes()
                fields = info(pdf)
                self.assertEqual(fields["Pages"], "1")
                self.assertIn("595.276 x 841.89 pts (A4)", fields["Page size"])
                self.assertEqual(fields["Title"], "Facture F-0042")
                self.assertEqual(fields["Creator"], "billing")
                self.assertIn("Jan 15 10:00:00 2026", fields["CreationDate"])
                self.assertEqual(pdf_pages_text(pdf), [printed_text(document)])
                # Without a fixed pitch, pdftotext still gives every line's words in order.
                plain = run("pdftotext", "-layout", pdf, "-").decode().split("\n")
                self.assertEqual(words(plain), words(printed_text(document)))
                used = fonts(pdf)
                self.assertTrue(used)
                for font, embedded, subset, unicode in used:
                    self.assertIn("DejaVuSansMono", font)
                    self.assertTrue(embedded and subset and unicode, font)

    def test_the_longest_pay_slip_keeps_nine_points(self):
        pdf = self.directory() / "slip.pdf"
        prn2pdf("--une-page", GOLDEN / "payslip_worked_example.prn", pdf)
        self.assertEqual((GOLDEN / "payslip_worked_example.prn").read_bytes().count(b"\r\n"), 73)
        self.assertGreaterEqual(column_width(pdf) / ADVANCE, 9.0)

    def test_same_document_and_date_give_the_same_file(self):
        work = self.directory()
        for out in ("a.pdf", "b.pdf"):
            prn2pdf("--une-page", "--date", DATE, GOLDEN / "invoice_ordinary.prn", work / out)
        self.assertEqual((work / "a.pdf").read_bytes(), (work / "b.pdf").read_bytes())


def pgm(path):
    """(width, height, rows of grey levels) of a binary PGM."""
    data = path.read_bytes()
    magic, width, height, _maximum, pixels = data.split(maxsplit=4)
    assert magic == b"P5"
    width, height = int(width), int(height)
    return width, height, [pixels[r * width:(r + 1) * width] for r in range(height)]


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class InvoicePicture(E2ETestCase):
    """The ordinary invoice at 100 dots per inch: its table frame and its bold title."""

    DPI = 100
    DARK = 128

    def setUp(self):
        work = self.directory()
        pdf = work / "invoice.pdf"
        prn2pdf("--une-page", GOLDEN / "invoice_ordinary.prn", pdf)
        run("pdftoppm", "-gray", "-r", str(self.DPI), "-singlefile", pdf, work / "invoice")
        self.width, self.height, self.rows = pgm(work / "invoice.pgm")
        column = column_width(pdf)
        self.column = column * self.DPI / 72
        self.line = column / ADVANCE * LINE * self.DPI / 72
        self.left = (self.width - 80 * self.column) / 2
        self.top = TOP_MARGIN * self.DPI / 72

    def band(self, line):  # the pixel rows of a printed line (1-based)
        start = self.top + (line - 1) * self.line
        return range(int(start + 1), int(start + self.line - 1))

    def dark(self, x, y):
        return self.rows[y][x] < self.DARK

    def test_table_frame_rows_are_unbroken_dark_runs(self):
        # Lines 22, 26 and 34 are the table's frame rows (╔═...═╗, ╠═...═╣, ╚═...═╝): their
        # ═ in columns 3 to 77 make one line across, edge to edge.
        across = range(int(self.left + 2 * self.column), int(self.left + 77 * self.column))
        for line in (22, 26, 34):
            with self.subTest(line=line):
                self.assertTrue(any(all(self.dark(x, y) for x in across) for y in self.band(line)))
        # A line of text has no such run.
        self.assertFalse(any(all(self.dark(x, y) for x in across) for y in self.band(27)))

    def test_table_sides_join_from_line_to_line(self):
        # ║ in columns 2 and 78 from the top corner to the bottom one: no gap between lines.
        for column in (2, 78):
            with self.subTest(column=column):
                x = range(int(self.left + (column - 1) * self.column),
                          int(self.left + column * self.column))
                first, last = self.band(22)[-1], self.band(34)[0]
                gaps = [y for y in range(first, last + 1) if not any(self.dark(i, y) for i in x)]
                self.assertEqual(gaps, [])

    def ink(self, line, first, last):
        """The darkness of the cells of columns first..last of a line, per cell."""
        total = sum(255 - self.rows[y][x] for y in self.band(line)
                    for x in range(int(self.left + (first - 1) * self.column),
                                   int(self.left + last * self.column)))
        return total / (last - first + 1)

    def test_bold_title_is_darker_than_plain_text(self):
        title = self.ink(3, 38, 44)  # FACTURE, in title mode
        plain = self.ink(24, 4, 9)  # NATURE, plain capitals
        self.assertGreater(title, 1.15 * plain)


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class PrinterFileOnContinuousPaper(E2ETestCase):
    PARTS = ["letterhead_name10.prn", "invoice_ordinary.prn", "payslip_worked_example.prn"]

    def setUp(self):
        self.work = self.directory()
        self.stream = b"".join((GOLDEN / part).read_bytes() for part in self.PARTS)
        (self.work / "lpt1.prn").write_bytes(self.stream)

    def expected_pages(self, lines_per_page):
        lines = ESCAPES.sub(b"", self.stream).split(b"\r\n")[:-1]
        return [printed_text(b"\r\n".join(lines[i:i + lines_per_page]))
                for i in range(0, len(lines), lines_per_page)]

    def test_default_output_beside_the_input_in_a4_pages(self):
        done = prn2pdf("lpt1.prn", cwd=self.work)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        pdf = self.work / "lpt1.pdf"
        self.assertEqual(stat.S_IMODE(pdf.stat().st_mode), 0o600)
        self.assertEqual(page_count(pdf), 3)  # 12 + 61 + 73 lines at 70 a page
        self.assertEqual(pdf_pages_text(pdf), self.expected_pages(70))
        self.assertLessEqual(pdf.stat().st_size, 40 * 1024 * 3)

    def test_lines_per_page_and_standard_streams(self):
        done = prn2pdf("--lignes", "61", "-", "-", stdin=self.stream)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        (self.work / "out.pdf").write_bytes(done.stdout)
        self.assertEqual(pdf_pages_text(self.work / "out.pdf"), self.expected_pages(61))

    def test_a_printer_file_larger_than_any_data_file(self):
        invoice = (GOLDEN / "invoice_ordinary.prn").read_bytes()
        (self.work / "lpt1.prn").write_bytes(invoice * 400)  # more than a megabyte
        done = prn2pdf("lpt1.prn", cwd=self.work)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(page_count(self.work / "lpt1.pdf"), -(-61 * 400 // 70))

    def test_form_feed_starts_a_page(self):
        (self.work / "ff.prn").write_bytes(b"un\r\n\fdeux\r\n\f\ftrois\r\n")
        prn2pdf("ff.prn", "ff.pdf", cwd=self.work)
        self.assertEqual(pdf_pages_text(self.work / "ff.pdf"), [["un"], ["deux"], [], ["trois"]])


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class BadInput(E2ETestCase):
    def setUp(self):
        self.work = self.directory()

    def assertRefused(self, done, status, *texts):
        self.assertEqual(done.returncode, status)
        message = done.stderr.decode()
        for text in texts:
            self.assertIn(text, message)
        self.assertEqual(done.stdout, b"")

    def test_missing_file_and_directory_are_reported_in_french(self):
        self.assertRefused(prn2pdf("absent.prn", cwd=self.work), 1, "absent.prn", "introuvable")
        (self.work / "dossier").mkdir()
        self.assertRefused(prn2pdf("dossier", cwd=self.work), 1, "dossier", "c'est un dossier")
        self.assertEqual(sorted(os.listdir(self.work)), ["dossier"])

    def test_unreadable_output_folder(self):
        (self.work / "lpt1.prn").write_bytes(b"a\r\n")
        self.assertRefused(prn2pdf("lpt1.prn", "absent/x.pdf", cwd=self.work), 1, "absent/x.pdf")

    def test_random_bytes_and_empty_file_give_valid_pdfs(self):
        noise = random.Random(15).randbytes(20000)
        for name, content in (("bruit.prn", noise), ("vide.prn", b"")):
            with self.subTest(input=name):
                (self.work / name).write_bytes(content)
                done = prn2pdf(name, cwd=self.work)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertGreaterEqual(page_count(self.work / name.replace(".prn", ".pdf")), 1)

    def test_command_line_refused_before_anything_is_touched(self):
        (self.work / "lpt1.prn").write_bytes(b"a\r\n")
        for arguments in (["--inconnue", "lpt1.prn"], ["-x", "lpt1.prn"], ["--lignes", "0",
                          "lpt1.prn"], ["--lignes"], ["--date", "hier", "lpt1.prn"], [],
                          ["a", "b", "c"]):
            with self.subTest(arguments=arguments):
                self.assertRefused(prn2pdf(*arguments, cwd=self.work), 2, "prn2pdf --help")
        self.assertEqual(os.listdir(self.work), ["lpt1.prn"])

    def test_help_and_version_touch_nothing(self):
        for option, text in (("--help", "Utilisation : prn2pdf [options] ENTRÉE [SORTIE]\n"),
                             ("--version", "prn2pdf 1.")):
            with self.subTest(option=option):
                done = prn2pdf(option, "lpt1.prn", cwd=self.work)
                self.assertEqual(done.returncode, 0)
                self.assertTrue(done.stdout.decode().startswith(text), done.stdout.decode())
        self.assertEqual(os.listdir(self.work), [])

    def test_missing_font_names_the_package(self):
        (self.work / "fonts.conf").write_text('<?xml version="1.0"?><fontconfig></fontconfig>\n')
        env = dict(os.environ, FONTCONFIG_FILE=str(self.work / "fonts.conf"))
        self.assertRefused(prn2pdf("-", "-", stdin=b"a\r\n", env=env), 3, "fonts-dejavu-core")


def peak_memory_mb(*arguments, cwd):
    """Runs prn2pdf; its exit status, its standard error and its peak resident memory (VmHWM)."""
    child = subprocess.Popen([program("prn2pdf"), *map(str, arguments)], cwd=cwd,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    errors = child.stderr.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return child.returncode, errors, usage.ru_maxrss / 1024


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class OutputsThatAreNotReplaced(E2ETestCase):
    """Only a regular file is ever replaced, and never the input itself."""

    def setUp(self):
        self.work = self.directory()
        self.input = self.work / "lpt1.prn"
        self.input.write_bytes(b"FACTURE\r\n")
        (self.work / "cible.pdf").write_bytes(b"autre PDF")

    def test_links_pipes_and_devices_stay_as_they_are(self):
        os.symlink("cible.pdf", self.work / "lien.pdf")
        os.mkfifo(self.work / "tube.pdf")
        outputs = {"lien.pdf": stat.S_ISLNK, "tube.pdf": stat.S_ISFIFO}
        if os.geteuid() == 0:  # a null device of its own, so the real one is never at stake
            os.mknod(self.work / "nul.pdf", 0o666 | stat.S_IFCHR, os.makedev(1, 3))
            outputs["nul.pdf"] = stat.S_ISCHR
        for name, kind in outputs.items():
            with self.subTest(output=name):
                done = prn2pdf("lpt1.prn", name, cwd=self.work)
                self.assertEqual(done.returncode, 1, done.stderr.decode())
                self.assertIn("n'est pas un fichier ordinaire", done.stderr.decode())
                self.assertTrue(kind(os.lstat(self.work / name).st_mode), name)
        self.assertEqual((self.work / "cible.pdf").read_bytes(), b"autre PDF")

    def test_the_input_is_never_its_own_output(self):
        (self.work / "sous").mkdir()
        os.link(self.input, self.work / "meme.prn")
        (self.work / "f.pdf").write_bytes(b"%PDF- ancien")
        for arguments in (["lpt1.prn", "lpt1.prn"], ["lpt1.prn", "sous/../lpt1.prn"],
                          ["lpt1.prn", "meme.prn"], ["f.pdf"]):
            with self.subTest(arguments=arguments):
                done = prn2pdf(*arguments, cwd=self.work)
                self.assertEqual(done.returncode, 2, done.stderr.decode())
                self.assertIn("prn2pdf : ", done.stderr.decode())
        self.assertEqual(self.input.read_bytes(), b"FACTURE\r\n")
        self.assertEqual((self.work / "f.pdf").read_bytes(), b"%PDF- ancien")


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class BoundedMemory(E2ETestCase):
    """Pages are drawn and written one at a time: the peak memory does not grow with them, and
    a stream past the limits is refused with its own status."""

    def test_peak_memory_does_not_grow_with_the_pages(self):
        work = self.directory()
        (work / "court.prn").write_bytes(b"Ligne 1\r\n")
        (work / "long.prn").write_bytes(b"".join(b"Ligne %06d\r\n" % i for i in range(100000)))
        status, errors, short = peak_memory_mb("court.prn", cwd=work)
        self.assertEqual(status, 0, errors)
        status, errors, long = peak_memory_mb("long.prn", cwd=work)
        self.assertEqual(status, 0, errors)
        self.assertEqual(page_count(work / "long.pdf"), 1429)
        self.assertLess(long, short + 20, "MB at its peak for 100000 lines")

    def test_streams_past_the_limits_are_refused(self):
        work = self.directory()
        (work / "sauts.prn").write_bytes(b"\f" * (1 << 20))
        (work / "lignes.prn").write_bytes(b"L\r\n" * 100000)
        for arguments, text in ((["sauts.prn"], "100000 pages"),
                                (["--une-page", "lignes.prn"], "2000 lignes")):
            with self.subTest(arguments=arguments):
                status, errors, peak = peak_memory_mb(*arguments, cwd=work)
                self.assertEqual(status, 4, errors)
                self.assertIn(text, errors)
                self.assertLess(peak, 100)
        self.assertEqual(sorted(os.listdir(work)), ["lignes.prn", "sauts.prn"])


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class CommandLineDetails(E2ETestCase):
    def test_dates_that_the_calendar_lacks_are_refused(self):
        work = self.directory()
        (work / "a.prn").write_bytes(b"A\r\n")
        for date in ("2026-13-45T99:99:99", "2026-02-29T10:00:00", "2026-01-15T24:00:00"):
            with self.subTest(date=date):
                self.assertEqual(prn2pdf("--date", date, "a.prn", cwd=work).returncode, 2)
        done = prn2pdf("--date", "2024-02-29T23:59:59", "a.prn", cwd=work)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertIn("Feb 29 23:59:59 2024", info(work / "a.pdf")["CreationDate"])

    def test_a_name_after_the_options_end_and_a_name_not_in_utf8(self):
        work = self.directory()
        name = b"-caf\xe9.prn"
        (work / os.fsdecode(name)).write_bytes(b"A\r\n")
        done = subprocess.run([os.fsencode(program("prn2pdf")), b"--", name], cwd=work,
                              capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertEqual(info(work / os.fsdecode(b"-caf\xe9.pdf"))["Title"], "-caf\ufffd.prn")


if __name__ == "__main__":
    unittest.main()
