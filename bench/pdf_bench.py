"""One printed document to PDF, side by side: the whole prn2pdf process against the usual
Debian route for a text file (paps to PostScript, then ps2pdf) on the same document in UTF-8;
and the size of what each makes. Rows in run_bench.py's table form."""

import re
import shutil
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

GOLDEN = Path(__file__).resolve().parents[1] / "tests" / "golden"
DOCUMENT = "payslip_worked_example.prn"  # the longest reviewed document: 73 lines
PRINTER_FILE = ["letterhead_name10.prn", "invoice_ordinary.prn", "payslip_worked_example.prn"]
MOST_KIB_PER_PAGE = 40


def _timed(commands, given=None):
    """Seconds to run the commands one after the other (the first given `given` on its standard
    input); each must succeed."""
    start = time.perf_counter()
    for command, output in commands:
        with open(output, "wb") if output else open("/dev/null", "wb") as out:
            subprocess.run(command, check=True, stdout=out, stderr=subprocess.DEVNULL,
                           input=given)
        given = None
    return time.perf_counter() - start


def shared_objects(program):
    """The shared objects the dynamic loader maps for `program` (ldd), by name."""
    listed = subprocess.run(["ldd", str(program)], capture_output=True, text=True).stdout
    return [line.split()[0] for line in listed.splitlines() if line.strip()]


def _pages(pdf):
    text = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
    found = re.search(r"^Pages:\s+(\d+)", text, re.M)
    return int(found.group(1)) if found else 0


def measure(build, runs):
    """Median milliseconds and KiB per page of both routes; None where a tool is missing."""
    prn2pdf = Path(build) / "prn2pdf"
    work = Path(tempfile.mkdtemp(prefix="pdf-bench-"))
    try:
        document = work / "document.prn"
        document.write_bytes((GOLDEN / DOCUMENT).read_bytes())
        text = work / "document.txt"
        text.write_text(re.sub("\x1b~1[01]", "", document.read_bytes().decode("cp437"))
                        .replace("\r\n", "\n"), encoding="utf-8")
        printer_file = work / "lpt1.prn"
        printer_file.write_bytes(b"".join((GOLDEN / p).read_bytes() for p in PRINTER_FILE))
        ours = [work / "ours.pdf"]
        result = {"ours_ms": None, "theirs_ms": None, "ours_kib": None, "theirs_kib": None,
                  "file_kib": None, "copy_ms": None, "objects": None}
        if prn2pdf.exists():
            route = [([str(prn2pdf), "--une-page", str(document), str(ours[0])], None)]
            result["ours_ms"] = statistics.median(_timed(route) for _ in range(runs)) * 1000
            result["ours_kib"] = ours[0].stat().st_size / 1024 / _pages(ours[0])
            # The PDF copy billing makes of each printed document: its child's whole line
            # (contracts/prn2pdf.h), the bytes on standard input, the PDF on standard output.
            copy = [([str(prn2pdf), "--une-page", "--titre", "Bulletin de paye", "--date",
                      "2026-01-15T10:00:00", "-", "-"], None)]
            printed = document.read_bytes()
            result["copy_ms"] = statistics.median(_timed(copy, printed) for _ in range(runs)) * 1000
            result["objects"] = shared_objects(prn2pdf)
            whole = work / "lpt1.pdf"
            subprocess.run([str(prn2pdf), str(printer_file), str(whole)], check=True)
            result["file_kib"] = whole.stat().st_size / 1024 / _pages(whole)
        if shutil.which("paps") and shutil.which("ps2pdf"):
            ps, pdf = work / "theirs.ps", work / "theirs.pdf"
            route = [(["paps", str(text)], ps), (["ps2pdf", str(ps), str(pdf)], None)]
            result["theirs_ms"] = statistics.median(_timed(route) for _ in range(runs)) * 1000
            result["theirs_kib"] = pdf.stat().st_size / 1024 / _pages(pdf)
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def met(condition, *values):
    """A row's verdict: "-" when a figure is missing, else whether the goal holds."""
    if any(v is None for v in values):
        return "-"
    return "yes" if condition else "NO"


def rows(result, fmt):
    """(measure, ours, theirs, ratio, goal, met) rows; ours is prn2pdf, theirs paps + ps2pdf."""
    ours, theirs = result["ours_ms"], result["theirs_ms"]
    ratio = ours / theirs if ours is not None and theirs else None
    copy = result["copy_ms"]
    copy_ratio = copy / theirs if copy is not None and theirs else None
    objects = result["objects"]
    table = [("ms pay slip to PDF, prn2pdf (dialog column: paps + ps2pdf)", fmt(ours, 1),
              fmt(theirs, 1), fmt(ratio, 3), "<= 0.1 x paps + ps2pdf",
              met(ratio is not None and ratio <= 0.1, ratio)),
             ("ms PDF copy's child, billing's line (stdin to stdout)", fmt(copy, 1),
              fmt(theirs, 1), fmt(copy_ratio, 3), "<= 0.1 x paps + ps2pdf",
              met(copy_ratio is not None and copy_ratio <= 0.1, copy_ratio)),
             ("shared objects prn2pdf maps (ldd)",
              "-" if objects is None else str(len(objects)), "-", "-", "none of libcups",
              met(objects is not None and not any("libcups" in o for o in objects), objects))]
    for key, label in (("ours_kib", "KiB per page, pay slip PDF (dialog column: paps + ps2pdf)"),
                       ("file_kib", "KiB per page, lpt1.prn of three documents")):
        size = result[key]
        theirs_size = result["theirs_kib"] if key == "ours_kib" else None
        table.append((label, fmt(size, 1), fmt(theirs_size, 1),
                      fmt(size / theirs_size if size and theirs_size else None, 2),
                      "<= %d KiB" % MOST_KIB_PER_PAGE,
                      met(size is not None and size <= MOST_KIB_PER_PAGE, size)))
    return table
